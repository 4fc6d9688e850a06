// The in-process server: its class object, the module's export table and registration.
#include <atomic>
#include <string>

#include "object_model.h"
#include "vlplatform/modules.h"
#include "winreg.h"

namespace mailclient {

namespace {

// Clients reach the application through one static class object: the export table offers
// GetClassObject, which checks the class id and passes the interface request on, and
// CreateInstance then asks for a new Application on each call. CanUnloadNow agrees only when both
// the live-object count and this lock count are zero. RegisterServer writes the registry keys
// leading from program id to class id to module name, so it must run before a client can create by
// program id.
std::atomic<long> g_locks{0};

class ClassObject final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  // The class object lives as long as the module.
  ULONG AddRef() override { return 2; }
  // The constant answers mean no client can destroy this static object, and references to it do
  // not count towards CanUnloadNow; LockServer does.
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    IDispatch* app = NewApplication();
    if (!app) return CO_E_SERVER_EXEC_FAILURE;
    // The caller gets its own reference here, so dropping the creation reference leaves it sole
    // owner, or frees the object when the interface is refused.
    HRESULT hr = app->QueryInterface(riid, object);
    app->Release();
    return hr;
  }
  HRESULT LockServer(BOOL lock) override {
    g_locks += lock ? 1 : -1;
    return S_OK;
  }
};

ClassObject g_classObject;

HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_Application) return CLASS_E_CLASSNOTAVAILABLE;
  return g_classObject.QueryInterface(riid, object);
}

HRESULT CanUnloadNow() { return LiveObjects() == 0 && g_locks == 0 ? S_OK : S_FALSE; }

HRESULT RegisterServerEntry() { return RegisterServer(); }

std::string GuidText(REFGUID guid) {
  OLECHAR wide[39];
  StringFromGUID2(guid, wide, 39);
  return platform::com::Utf8(wide);
}

bool SetDefault(const std::string& key, const std::string& value) {
  // The size of a REG_SZ value includes the ending zero: "MAILCLNT.DLL" has 12 characters and is
  // written as 13 bytes.
  return RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                     static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

// The module is found by LoadLibrary("MAILCLNT.DLL"), and its entries by GetProcAddress.
struct ModuleLoad {
  ModuleLoad() {
    platform::RegisterModule("MAILCLNT.DLL",
                             {platform::Export("DllGetClassObject", &GetClassObject),
                              platform::Export("DllCanUnloadNow", &CanUnloadNow),
                              platform::Export("DllRegisterServer", &RegisterServerEntry)});
  }
};
const ModuleLoad g_moduleLoad;

}  // namespace

HRESULT RegisterServer() {
  const std::string clsid = GuidText(CLSID_Application);
  const std::string name = "Mail Client Application";
  bool ok = SetDefault(std::string("CLSID\\") + clsid, name) &&
            SetDefault("CLSID\\" + clsid + "\\InprocServer32", "MAILCLNT.DLL") &&
            SetDefault("CLSID\\" + clsid + "\\ProgID", kProgId) &&
            SetDefault(kProgId, name) && SetDefault(std::string(kProgId) + "\\CLSID", clsid);
  return ok ? S_OK : SELFREG_E_CLASS;
}

}  // namespace mailclient
