// Choosing the window's printer and loading its device mode from the printer driver.
#include <cstring>

#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "format/format.h"
#include "drivinit.h"
#include "pages/pages.h"
#include "pages/printer.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int kNameBytes = 60;  // device, driver and port texts
constexpr int kDeviceEntryChars = 80;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWithDrv(const char* name) {
  int n = lstrlen(name);
  if (n < 4) return false;
  const char* tail = name + n - 4;
  return UpperChar(tail[0]) == '.' && UpperChar(tail[1]) == 'D' && UpperChar(tail[2]) == 'R' &&
         UpperChar(tail[3]) == 'V';
}

bool ContainsDrv(const char* name) {
  for (const char* p = name; *p; ++p) {
    if (p[0] == '.' && UpperChar(p[1]) == 'D' && UpperChar(p[2]) == 'R' && UpperChar(p[3]) == 'V') {
      return true;
    }
  }
  return false;
}

// Appends a suffix when the name leaves room for it in its 60-byte field.
void AppendSuffix(char* name, const char* suffix) {
  if (lstrlen(name) + lstrlen(suffix) < kNameBytes) lstrcat(name, suffix);
}

// The part of `text` from `from` up to the next comma (or the end), spaces after the comma
// skipped; answers where the next part begins.
const char* TakePart(const char* from, char* out, bool toEnd) {
  while (*from == ' ') ++from;
  int n = 0;
  while (*from && (toEnd || *from != ',')) {
    if (n < kNameBytes - 1) out[n++] = *from;
    ++from;
  }
  out[n] = 0;
  if (*from == ',') ++from;
  return from;
}

// A driver is named by its file name only: a name with a drive or a folder is no driver.
bool IsPlainDriverName(const char* name) {
  if (!name[0]) return false;
  for (const char* p = name; *p; ++p) {
    if (*p == ':' || *p == '\\' || *p == '/') return false;
  }
  return true;
}

void FreeDevMode(WindowState* state) {
  if (!!state->hDevMode) {
    GlobalUnlock(state->hDevMode);
    GlobalFree(state->hDevMode);
  }
  state->hDevMode = HGLOBAL{};
  state->devMode = nullptr;
}

enum class DriverResult { kDone, kNoEntry, kLoadFailed, kFailed };

// Loads the driver and fetches its current device mode through "ExtDeviceMode".
DriverResult LoadDriverDevMode(WindowState* state) {
  if (!IsPlainDriverName(state->printerDriver)) {
    ReportError(state, kMsgInvalidPrinterDriver, nullptr);
    return DriverResult::kLoadFailed;
  }
  HINSTANCE driver = LoadLibrary(state->printerDriver);
  if (HandleValue(driver) < 32) {
    ReportError(state, kMsgInvalidPrinterDriver, nullptr);
    return DriverResult::kLoadFailed;
  }
  auto extDeviceMode = reinterpret_cast<LPFNDEVMODE>(
      reinterpret_cast<void (*)()>(GetProcAddress(driver, "ExtDeviceMode")));
  if (!extDeviceMode) {
    FreeLibrary(driver);
    return DriverResult::kNoEntry;
  }
  DriverResult result = DriverResult::kDone;
  int size = extDeviceMode(state->hWnd, driver, nullptr, state->printerDevice, state->printerPort,
                           nullptr, nullptr, 0);
  if (size <= 0) {
    ReportError(state, kMsgPrinterInitError, "InitPrinter");
    result = DriverResult::kFailed;
  } else {
    // Never less than the record itself, so that its fields can always be read.
    DWORD bytes =
        static_cast<DWORD>(size) < sizeof(DEVMODE) ? sizeof(DEVMODE) : static_cast<DWORD>(size);
    state->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    state->devMode =
        !!state->hDevMode ? static_cast<DEVMODE*>(GlobalLock(state->hDevMode)) : nullptr;
    if (!state->devMode) {
      if (!!state->hDevMode) GlobalFree(state->hDevMode);
      state->hDevMode = HGLOBAL{};
      ReportError(state, kMsgOutOfMemory, "InitPrinter");
      result = DriverResult::kFailed;
    } else if (extDeviceMode(state->hWnd, driver, state->devMode, state->printerDevice,
                             state->printerPort, nullptr, nullptr, DM_COPY) < 0) {
      ReportError(state, kMsgPrinterInitError, "InitPrinter(2)");
      FreeDevMode(state);
      result = DriverResult::kFailed;
    }
  }
  FreeLibrary(driver);
  return result;
}

}  // namespace

int16_t GetDefaultDevice(WindowState* state, char* device, char* driver, char* port) {
  LibraryState& lib = Lib();
  if (lib.defPrinterDevice[0]) {
    lstrcpyn(device, lib.defPrinterDevice, kNameBytes);
    lstrcpyn(driver, lib.defPrinterDriver, kNameBytes);
    lstrcpyn(port, lib.defPrinterPort, kNameBytes);
    state->printerReady = 1;
    return 1;
  }
  device[0] = driver[0] = port[0] = 0;
  state->printerReady = 0;
  char entry[kDeviceEntryChars + 1] = {};
  if (GetProfileString("windows", "device", "", entry, sizeof entry) <= 0 || !entry[0]) return 0;
  const char* p = entry;
  // The device name is taken as it stands, up to the first comma.
  int n = 0;
  while (*p && *p != ',') {
    if (n < kNameBytes - 1) device[n++] = *p;
    ++p;
  }
  device[n] = 0;
  if (*p == ',') ++p;
  p = TakePart(p, driver, false);
  TakePart(p, port, true);
  if (lstrlen(driver) > 4) {
    if (!EndsWithDrv(driver)) AppendSuffix(driver, ".DRV");
  } else {
    AppendSuffix(driver, ".drv");
  }
  state->printerReady = 1;
  return 1;
}

int16_t InitPrinter(WindowState* state) {
  DriverResult result = LoadDriverDevMode(state);
  return (result == DriverResult::kDone || result == DriverResult::kNoEntry) ? 1 : 0;
}

int16_t OpenWindowPrinter(WindowState* state) {
  FreeDevMode(state);
  if (!GetDefaultDevice(state, state->printerDevice, state->printerDriver, state->printerPort)) {
    return 1;
  }
  switch (LoadDriverDevMode(state)) {
    case DriverResult::kDone:
    case DriverResult::kNoEntry:
      return 1;
    case DriverResult::kLoadFailed:  // message 4: the creation fails
    case DriverResult::kFailed:
      break;
  }
  state->printerReady = 0;
  return 0;
}

}  // namespace kal

using namespace kal;

extern "C" int32_t KALSETPRINTER(HWND hwnd, const char* device, const char* driver,
                                 const char* port, HGLOBAL devMode) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  FreeDevMode(state);
  state->printerReady = 0;

  bool given = device && device[0] && driver && driver[0] && port && port[0];
  if (given) {
    lstrcpyn(state->printerDevice, device, kNameBytes);
    lstrcpyn(state->printerDriver, driver, kNameBytes);
    lstrcpyn(state->printerPort, port, kNameBytes);
    if (!ContainsDrv(state->printerDriver)) AppendSuffix(state->printerDriver, ".drv");
  } else if (!GetDefaultDevice(state, state->printerDevice, state->printerDriver,
                               state->printerPort)) {
    return 0;
  }

  if (!!devMode) {
    // The printer is the host's device mode, when it can be taken.
    state->printerReady = 0;
    DWORD size = GlobalSize(devMode);
    const auto* source = static_cast<const DEVMODE*>(GlobalLock(devMode));
    if (source) {
      // A block too small for the record, or for the private bytes it says follow, is no
      // device mode.
      if (size >= sizeof(DEVMODE) &&
          static_cast<DWORD>(source->dmSize) + source->dmDriverExtra <= size) {
        state->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 1);
        state->devMode =
            !!state->hDevMode ? static_cast<DEVMODE*>(GlobalLock(state->hDevMode)) : nullptr;
        if (!state->devMode) {
          if (!!state->hDevMode) GlobalFree(state->hDevMode);
          state->hDevMode = HGLOBAL{};
          GlobalUnlock(devMode);
          ReportError(state, kMsgOutOfMemory, "KalSetPrinter");
          return 0;
        }
        std::memcpy(state->devMode, source, size);
        state->printerReady = 1;
      }
      GlobalUnlock(devMode);
    }
  } else {
    state->printerReady = InitPrinter(state);
  }

  if (!!state->hPrinterDC && state->printerReady) {
    if (state->devMode) {
      state->paperSize = state->devMode->dmPaperSize;
      state->defOrientation = state->devMode->dmOrientation;
      if (state->flags & 0x8) SetAllSectionsOrient(state, state->devMode->dmOrientation);
    }
    OpenCurPrinter(state);
    SectionPageSizes(state);
    if (state->printView) {
      RecreateFonts(state);
      state->pageCount = 1;
      for (int32_t i = 0; i < state->lineCount; ++i) {
        LineRecord* line = Line(state, i);
        if (!line) continue;
        line->lineY = 0;
        line->lineX = 0;
        line->lineHeight = 0;
      }
      Repaginate(state, 0, 0, 0, 0);
      // Counted as a change, and paginated again after the message.
      ++state->modifyCount;
      state->linesPaginated = 0;
    }
    state->repaintMode = kRepaintWindow;
    PaintWindow(state);
  }
  return MAKELONG(state->printerReady ? 1 : 0, 0);
}

extern "C" int16_t KALSETDEFPRINTER(const char* device, const char* driver, const char* port) {
  LibraryState& lib = Lib();
  lstrcpyn(lib.defPrinterDevice, device ? device : "", sizeof lib.defPrinterDevice);
  lstrcpyn(lib.defPrinterDriver, driver ? driver : "", sizeof lib.defPrinterDriver);
  lstrcpyn(lib.defPrinterPort, port ? port : "", sizeof lib.defPrinterPort);
  return 1;
}

namespace kal {

namespace {

constexpr int16_t kUserPaper = 256;  // DMPAPER_USER
constexpr int kInOutBuffers = 10;    // DM_IN_BUFFER | DM_OUT_BUFFER

// Twips to tenths of a millimetre, in 32 bits so that no width of the 16-bit range wraps.
int16_t TwipsToTenthMm(int16_t twips) {
  return static_cast<int16_t>(static_cast<int32_t>(twips) * 254 / 1440);
}

// Hands the window's device mode to the printer driver; a driver that cannot be loaded or
// has no "ExtDeviceMode" is passed over.
void ApplyDevModeToDriver(WindowState* state) {
  if (!IsPlainDriverName(state->printerDriver)) return;
  HINSTANCE driver = LoadLibrary(state->printerDriver);
  if (HandleValue(driver) < 32) return;
  auto extDeviceMode = reinterpret_cast<LPFNDEVMODE>(
      reinterpret_cast<void (*)()>(GetProcAddress(driver, "ExtDeviceMode")));
  if (extDeviceMode &&
      extDeviceMode(state->hWnd, driver, state->devMode, state->printerDevice,
                    state->printerPort, state->devMode, nullptr, kInOutBuffers) < 0) {
    ReportError(state, kMsgPrinterInitError, "Printer Error");
  }
  FreeLibrary(driver);
}

// With `repaint` the pages are laid out anew (print view) and the window repainted.
void RepaintPages(WindowState* state, int16_t repaint) {
  if (!repaint) return;
  if (state->printView) {
    Repaginate(state, 0, 0, 0, 0);
    ++state->modifyCount;
    state->linesPaginated = 0;
  }
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
}

void SetCursorSectionOrient(WindowState* state, int16_t orientation) {
  const int16_t sec = GetLineSection(state, state->curLine);
  if (state->sections.items && sec >= 0 && sec < state->sections.count &&
      sec < state->sections.capacity)
    state->sections.items[sec].orientation = orientation;
}

}  // namespace

}  // namespace kal

extern "C" int16_t KALSETPAPEREX(HWND hwnd, int16_t paperSize, int16_t widthTwips,
                                 int16_t heightTwips, int16_t orientation, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  DEVMODE* dm = state->devMode;
  if (!state->printerReady || !dm) return 1;
  dm->dmOrientation = orientation;
  dm->dmPaperSize = paperSize;
  dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  state->paperSize = paperSize;
  state->defOrientation = orientation;
  if (paperSize == 0) {
    dm->dmPaperSize = kUserPaper;
    dm->dmPaperWidth = TwipsToTenthMm(widthTwips);
    dm->dmPaperLength = TwipsToTenthMm(heightTwips);
    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  }
  // The RTF reader sets the orientation of its sections itself.
  if (!state->rtfReading) SetCursorSectionOrient(state, orientation);
  ApplyDevModeToDriver(state);
  OpenCurPrinter(state);
  SectionPageSizes(state);
  RepaintPages(state, repaint);
  return 1;
}

extern "C" int16_t KALSETPAPER(HWND hwnd, int16_t paperSize, int16_t orientation,
                               int16_t repaint) {
  return KALSETPAPEREX(hwnd, paperSize, 0, 0, orientation, repaint);
}

extern "C" int16_t KALSETSECTORIENT(HWND hwnd, int16_t orientation, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || (orientation != 1 && orientation != 2)) return 0;
  SetCursorSectionOrient(state, orientation);
  SectionPageSizes(state);
  RepaintPages(state, repaint);
  return 1;
}
