// DllRegisterServer: the class, its program ids and the type library under
// HKEY_CLASSES_ROOT, key by key in a fixed order.
#include <optional>
#include <string>

#include "server/server_app.h"
#include "vlplatform/dispatch.h"
#include "winbase.h"
#include "winreg.h"

namespace vlcomp {

namespace {

constexpr char kDescription[] = "Vantelo Outlook Component";
constexpr char kDefaultTypeLib[] = "c:\\vantelo\\dlls\\vlcomp.tlb";
constexpr char kTypeLibFile[] = "vlcomp.tlb";
constexpr int kModuleNameSize = 512;

std::string RegistryForm(REFGUID guid) {
  OLECHAR text[39];
  StringFromGUID2(guid, text, 39);
  return platform::com::Utf8(text);
}

// Creates (or opens) the key and sets its default value when one is given; false when the
// key or its value could not be written.
bool WriteKey(const std::string& path, const std::optional<std::string>& value) {
  HKEY key{};
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                     KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS) {
    return false;
  }
  bool ok = true;
  if (value) {
    ok = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>(value->size() + 1)) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

}  // namespace

std::string TypeLibPath(const std::string& moduleFileName) {
  size_t slash = moduleFileName.find_last_of("\\/:");
  if (slash == std::string::npos) return kDefaultTypeLib;
  return moduleFileName.substr(0, slash + 1) + kTypeLibFile;
}

}  // namespace vlcomp

extern "C" HRESULT DllRegisterServer() {
  using vlcomp::kDescription;
  char module[vlcomp::kModuleNameSize] = {};
  GetModuleFileName(vlcomp::TheApp().instance(), module, sizeof(module));
  const std::string clsid = vlcomp::RegistryForm(CLSID_VLKComponent);
  const std::string cls = "CLSID\\" + clsid;
  const std::string lib = "TypeLib\\" + vlcomp::RegistryForm(LIBID_VLKComponent);
  const std::optional<std::string> none;
  const struct {
    std::string key;
    std::optional<std::string> value;
  } kKeys[] = {
      {cls, kDescription},
      {cls + "\\InprocServer32", std::string(module)},
      {cls + "\\ProgID", kVLKProgIdVersion},
      {cls + "\\VersionIndependentProgID", kVLKProgId},
      {kVLKProgId, kDescription},
      {std::string(kVLKProgId) + "\\CLSID", clsid},
      {std::string(kVLKProgId) + "\\CurVer", kVLKProgIdVersion},
      {kVLKProgIdVersion, kDescription},
      {std::string(kVLKProgIdVersion) + "\\CLSID", clsid},
      {lib, none},
      {lib + "\\1.0", kDescription},
      {lib + "\\1.0\\0", none},
      {lib + "\\1.0\\0\\Win32", vlcomp::TypeLibPath(module)},
      {lib + "\\1.0\\FLAGS", "0"},
      {lib + "\\1.0\\HELPDIR", none},
  };
  // A key that cannot be written is skipped; the rest are still written, and the failure
  // is reported.
  bool ok = true;
  for (const auto& k : kKeys) {
    if (!vlcomp::WriteKey(k.key, k.value)) ok = false;
  }
  return ok ? S_OK : SELFREG_E_CLASS;
}
