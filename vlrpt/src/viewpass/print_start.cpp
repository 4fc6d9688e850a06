// Starting the printer: the caller's printer context is copied, the driver asked for a
// device mode that fits the form, and the printer device context handed to the output
// layer with the form's page mapping.
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "output/output_layer.h"
#include "viewpass/allocator.h"
#include "viewpass/printing.h"
#include "viewpass/printing_dialog.h"
#include "vlos/vlos.h"
#include "vlplatform/modules.h"

namespace vlrpt {

namespace {

// The device, driver and port pointers in this copy lead into its own names field, so they hold
// until the next start overwrites it.
PrinterContext g_context{};

constexpr int16_t kTenthsMm = 254;  // tenths of a millimetre per inch, over 1000

// Points the three name pointers at the names packed one after the other; false when one
// is empty or the names run past their field.
bool SplitNames(PrinterContext& c) {
  // With "Printer", "DRV" and "LPT1:" packed in a row, the names start at offsets 0, 8 and 12.
  char* names[3];
  size_t at = 0;
  for (char*& name : names) {
    if (at >= sizeof c.names) return false;
    name = c.names + at;
    const size_t n = strnlen(name, sizeof c.names - at);
    // strnlen answers the whole remaining room when it meets no terminator, so the second test
    // rejects a name that is not closed inside the field.
    if (n == 0 || at + n >= sizeof c.names) return false;
    at += n + 1;
  }
  c.device = names[0];
  c.driver = names[1];
  c.port = names[2];
  return true;
}

// A paper code, when the form has one and the driver reports one, decides alone. Otherwise the
// sizes must agree exactly in tenths of a millimetre, taken from the form if the driver reports
// both, else from the physical sheet.
bool PaperMatches(const PaperForm& form, const DEVMODE& dm, POINT physical) {
  if (form.paperCode != 0 && (dm.dmFields & DM_PAPERSIZE)) return dm.dmPaperSize == form.paperCode;
  int16_t length, width;
  if ((dm.dmFields & DM_PAPERLENGTH) && (dm.dmFields & DM_PAPERWIDTH)) {
    length = static_cast<int16_t>(MulDiv(form.sheetHeight, kTenthsMm, 1000));
    width = static_cast<int16_t>(MulDiv(form.sheetWidth, kTenthsMm, 1000));
  } else {
    const output::OutputState& s = output::State();
    // Without a resolution the sheet cannot be measured, and the paper counts as matching.
    if (s.ppiX == 0 || s.ppiY == 0) return true;
    // 3300 device units at 300 per inch give 2794 tenths of a millimetre.
    length = static_cast<int16_t>(MulDiv(physical.y, 254, s.ppiY));
    width = static_cast<int16_t>(MulDiv(physical.x, 254, s.ppiX));
  }
  return dm.dmPaperLength == length && dm.dmPaperWidth == width;
}

// Spreads the room left on a sheet between its pages. Two pages of 5000 across a sheet of 11000
// with offsets of 250 on both sides leave 500, all of it the one gap. A single page, or no room
// left, keeps the gap at 0.
void Gaps(const PaperForm& form) {
  output::OutputState& s = output::State();
  s.gapAcross = s.gapDown = 0;
  if (form.fitToPrinter) return;
  const int across = form.pagesAcross ? form.pagesAcross : 1;
  const int down = form.pagesDown ? form.pagesDown : 1;
  const int roomAcross = form.sheetWidth - form.offsetRight - form.offsetLeft - across * form.pageWidth;
  const int roomDown = form.sheetHeight - form.offsetTop - form.offsetBottom - down * form.pageHeight;
  if (across > 1 && roomAcross > 0) s.gapAcross = static_cast<int16_t>(roomAcross / (across - 1));
  if (down > 1 && roomDown > 0) s.gapDown = static_cast<int16_t>(roomDown / (down - 1));
}

// Word n of a paper-handling record.
int16_t Answer(const uint8_t* record, int n) {
  int16_t word;
  std::memcpy(&word, record + 2 * n, 2);
  return word;
}

}  // namespace

// BeginPrinting overwrites this object before it checks the names, so a start that fails there has
// changed it too.
const PrinterContext& CopiedPrinterContext() { return g_context; }

// Works on the copied context from the names onward. Once the driver is loaded, a failing step
// leaves through the local fail, which frees the working mode and unloads the driver; after the
// device context is made, nothing fails any more.
int16_t BeginPrinting(const PrinterContext* context) {
  if (!context) return 0;
  output::OutputState& s = output::State();
  s.previewScale = 100;
  s.previewOrigin = POINT{};
  g_context = *context;
  if (!SplitNames(g_context)) return 0;
  PrinterContext& c = g_context;
  const PaperForm* form = c.pass ? &c.pass->form : nullptr;

  char file[CCHDEVICENAME + 8];
  // At most 31 characters of the driver name are taken, so the extension and terminator fit the
  // buffer.
  std::snprintf(file, sizeof file, "%.*s.DRV", CCHDEVICENAME - 1, c.driver);
  HINSTANCE driver = LoadLibrary(file);
  // LoadLibrary reports errors as values below 32, not as null.
  if (static_cast<uint16_t>(driver) < 32) return 0;
  LPFNDEVMODE extDeviceMode = platform::ProcAs<std::remove_pointer_t<LPFNDEVMODE>>(
      GetProcAddress(driver, "EXTDEVICEMODE"));
  auto fail = [&] {
    if (s.workingDevMode != HGLOBAL{}) GlobalFree(s.workingDevMode);
    s.workingDevMode = HGLOBAL{};
    FreeLibrary(driver);
    return int16_t{0};
  };
  if (!extDeviceMode) return fail();

  // A call with mode 0 asks just for the size of the driver's device mode, private data included.
  // The caller's mode may be larger, and the block must hold either.
  int size = extDeviceMode(c.owner, driver, nullptr, c.device, c.port, nullptr, nullptr, 0);
  if (c.devMode && c.devMode->dmSize + c.devMode->dmDriverExtra > size)
    size = c.devMode->dmSize + c.devMode->dmDriverExtra;
  if (size < static_cast<int>(sizeof(DEVMODE))) return fail();
  s.workingDevMode = GlobalAlloc(GHND, static_cast<DWORD>(size));
  auto* working = static_cast<DEVMODE*>(GlobalLock(s.workingDevMode));
  if (!working) return fail();
  // The caller's mode is the starting point if there is one, else the driver's current settings.
  if (c.devMode)
    std::memcpy(working, c.devMode, c.devMode->dmSize + c.devMode->dmDriverExtra);
  else if (extDeviceMode(c.owner, driver, working, c.device, c.port, nullptr, nullptr,
                         DM_OUT_BUFFER) < 0) {
    GlobalUnlock(s.workingDevMode);
    return fail();
  }

  // The request carries just the members flagged in dmFields. Copies and paper source repeat the
  // working mode, so merging leaves them as they were.
  DEVMODE request{};
  std::memcpy(request.dmDeviceName, working->dmDeviceName, sizeof request.dmDeviceName);
  request.dmSpecVersion = DM_SPECVERSION;
  request.dmSize = sizeof(DEVMODE);
  if (form) {
    request.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE;
    request.dmOrientation = form->orientation;
    request.dmPaperSize = form->paperCode;
    request.dmCopies = working->dmCopies;
    request.dmDefaultSource = working->dmDefaultSource;
    // A form without a paper code is asked for by size: a height of 11000 becomes 2794 tenths of a
    // millimetre.
    if (form->paperCode == 0) {
      request.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
      request.dmPaperLength = static_cast<int16_t>(MulDiv(form->sheetHeight, kTenthsMm, 1000));
      request.dmPaperWidth = static_cast<int16_t>(MulDiv(form->sheetWidth, kTenthsMm, 1000));
    }
  }

  s.passCount = 1;
  s.driverDuplexes = false;
  if (c.twoSided) {
    // Answer 4 of the paper handling: the printer prints both sides by itself.
    if (Answer(c.paperHandling, 3) && (working->dmFields & DM_DUPLEX)) {
      request.dmFields |= DM_DUPLEX;
      // Landscape sheets turn over the short edge, all others over the long edge.
      request.dmDuplex = form && form->orientation == 2 ? DMDUP_HORIZONTAL : DMDUP_VERTICAL;
      s.driverDuplexes = true;
    } else {
      // Without duplexing by the driver, the two sides take two passes.
      s.passCount = 2;
    }
  }
  // The driver merges the flagged members of the request and writes the complete result over the
  // working mode.
  const WORD mode = DM_IN_BUFFER | DM_OUT_BUFFER;
  if (extDeviceMode(c.owner, driver, working, c.device, c.port, &request, nullptr, mode) < 0) {
    GlobalUnlock(s.workingDevMode);
    return fail();
  }
  // If the size that comes back differs from the caller's own mode, the request is repeated with
  // the user-defined paper code in place of 0.
  if (form && form->paperCode == 0 && c.devMode &&
      (working->dmPaperLength != c.devMode->dmPaperLength ||
       working->dmPaperWidth != c.devMode->dmPaperWidth)) {
    request.dmPaperSize = DMPAPER_USER;
    if (extDeviceMode(c.owner, driver, working, c.device, c.port, &request, nullptr, mode) < 0) {
      GlobalUnlock(s.workingDevMode);
      return fail();
    }
  }

  HDC dc = CreateDC(c.driver, c.device, c.port, working);
  if (dc == HDC{}) {
    GlobalUnlock(s.workingDevMode);
    return fail();
  }
  SetBkMode(dc, TRANSPARENT);
  // These three are kept across AttachPrinter and written back after it, so they hold whatever
  // attaching does to the shared state.
  const HGLOBAL keptDevMode = s.workingDevMode;
  const int16_t passes = s.passCount;
  const bool duplexes = s.driverDuplexes;
  output::AttachPrinter(dc, Answer(c.paperHandling, 7));
  s.workingDevMode = keptDevMode;
  s.passCount = passes;
  s.driverDuplexes = duplexes;
  // The driver stays loaded from here on, its handle kept in the output state. The owner must be
  // set before the dialog is opened below, which takes its parent from there.
  s.driverModule = driver;
  s.owner = c.owner;

  if (form && form->fitToPrinter && s.ppiX && s.ppiY) {
    // Written through the pass, which form also points into, so the paper check and the gaps below
    // see the new size. 3300 units at 300 per inch become 11000.
    c.pass->form.sheetHeight = static_cast<int16_t>(MulDiv(s.physicalSize.y, 1000, s.ppiY));
    c.pass->form.sheetWidth = static_cast<int16_t>(MulDiv(s.physicalSize.x, 1000, s.ppiX));
  }
  // A mismatch just warns; the start goes on.
  if (form && !PaperMatches(*form, *working, s.physicalSize)) {
    MessageBoxObject box;
    box.Show("Printer may be loaded with the wrong size paper.", "Warning", MB_ICONINFORMATION);
  }
  GlobalUnlock(s.workingDevMode);
  if (form) Gaps(*form);
  s.penWidth = 1;
  output::SetCurrentForm(form, 1);
  output::SetSheetMapping(1);
  // The user cancels formatting and printing through it; without it the run goes on.
  ShowPrintingDialog();
  return 1;
}

}  // namespace vlrpt

// Reads the shared output state, so it takes no pass and answers whatever handle is there at the
// time of the call.
extern "C" HDC GETDCFROMVIEW() { return vlrpt::output::State().printer; }
