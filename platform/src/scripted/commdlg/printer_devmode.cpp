// A printer's device mode through its driver's ExtDeviceMode entry: the size first (mode 0),
// then the device mode itself (DM_COPY, with DM_MODIFY to merge a caller's settings).
#include "printer_devmode.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "commdlg.h"
#include "windows.h"

namespace platform::commdlg {

namespace {

// A device mode lives in one 16-bit segment.
constexpr int kMaxDevMode = 0xFFFF;

// ExtDeviceMode takes the device and port through non-const pointers, so each name is copied into
// a zero-ended buffer of its own.
std::vector<char> Writable(const std::string& s) {
  std::vector<char> v(s.begin(), s.end());
  v.push_back('\0');
  return v;
}

// Keeps the driver loaded while MakeDevMode uses it: the entry point found in the module is valid
// only until FreeLibrary. Copying is deleted because a second owner would free the module twice.
class Driver {
 public:
  explicit Driver(const std::string& name) {
    // "ABC" becomes "ABC.DRV"; a name that already has a dot is used as it stands.
    std::string file = name.find('.') == std::string::npos ? name + ".DRV" : name;
    HINSTANCE m = LoadLibrary(file.c_str());
    // LoadLibrary reports failure as a value below 32, which must not be kept or the destructor
    // would free it.
    if (HandleValue(m) >= 32) module_ = m;
  }
  ~Driver() {
    if (module_ != HINSTANCE{}) FreeLibrary(module_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  HINSTANCE module() const { return module_; }

 private:
  HINSTANCE module_{};
};

}  // namespace

std::string DeviceNameOf(HGLOBAL devMode) {
  if (GlobalSize(devMode) < CCHDEVICENAME) return {};
  const char* p = static_cast<const char*>(GlobalLock(devMode));
  if (!p) return {};
  // The name is the first field of a DEVMODE. It may fill the field without an ending zero, so the
  // read is bounded.
  std::string name(p, strnlen(p, CCHDEVICENAME));
  GlobalUnlock(devMode);
  return name;
}

bool IsDevModeFor(HGLOBAL devMode, const std::string& device) {
  DWORD size = GlobalSize(devMode);
  if (size < sizeof(DEVMODE)) return false;
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(devMode));
  if (!dm) return false;
  bool whole =
      dm->dmSize >= sizeof(DEVMODE) && DWORD{dm->dmSize} + DWORD{dm->dmDriverExtra} <= size;
  std::string name(dm->dmDeviceName, strnlen(dm->dmDeviceName, CCHDEVICENAME));
  GlobalUnlock(devMode);
  // The device mode holds at most CCHDEVICENAME - 1 characters of the name.
  std::string wanted = device.substr(0, CCHDEVICENAME - 1);
  // The part that does not fit in the field is cut from the wanted name too, or a long device name
  // would never match.
  return whole && strcasecmp(name.c_str(), wanted.c_str()) == 0;
}

DWORD MakeDevMode(HWND owner, const PrinterNames& printer, HGLOBAL given, HGLOBAL& made) {
  made = HGLOBAL{};
  Driver driver(printer.driver);
  if (driver.module() == HINSTANCE{}) return PDERR_LOADDRVFAILURE;
  FARPROC entry = GetProcAddress(driver.module(), "ExtDeviceMode");
  if (!entry) return 0;
  // Through the generic function type: the export keeps its own signature.
  auto extDeviceMode = reinterpret_cast<LPFNDEVMODE>(reinterpret_cast<void (*)()>(entry));
  std::vector<char> device = Writable(printer.device);
  std::vector<char> port = Writable(printer.port);

  int size = extDeviceMode(owner, driver.module(), nullptr, device.data(), port.data(), nullptr,
                           nullptr, 0);
  // The cast keeps the comparison signed: a failure of -1 would otherwise turn into a huge
  // unsigned value and pass both tests.
  if (size < static_cast<int>(sizeof(DEVMODE)) || size > kMaxDevMode) return PDERR_GETDEVMODEFAIL;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size));
  auto* out = static_cast<DEVMODE*>(GlobalLock(block));
  // One test covers a failed allocation and a failed lock; only the second leaves a block to free.
  if (!out) {
    if (block != HGLOBAL{}) GlobalFree(block);
    return CDERR_MEMALLOCFAILURE;
  }
  const bool merge = given != HGLOBAL{} && IsDevModeFor(given, printer.device);
  // If the lock fails, `in` is null and the call below asks for the driver's defaults alone.
  auto* in = merge ? static_cast<DEVMODE*>(GlobalLock(given)) : nullptr;
  int answer = extDeviceMode(owner, driver.module(), out, device.data(), port.data(), in, nullptr,
                             static_cast<WORD>(in ? DM_COPY | DM_MODIFY : DM_COPY));
  if (in) GlobalUnlock(given);
  GlobalUnlock(block);
  if (answer < 0) {
    GlobalFree(block);
    return PDERR_GETDEVMODEFAIL;
  }
  made = block;
  return 0;
}

}  // namespace platform::commdlg
