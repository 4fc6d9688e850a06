// The output layer's devices: taking over the printer context, sheets on the printer, the
// preview's context while it paints, and the release at the end of a view pass.
#include <cstdio>

#include "output/output_layer.h"
#include "output/output_internal.h"
#include "library.h"

namespace vlrpt::output {

// Keeps the one output state and moves device contexts in and out of it. AttachPrinter fills the
// state from the printer, StartSheet and EndSheet bracket each sheet, and ReleasePrinter undoes
// everything and puts the defaults back. Between BeginPreviewOutput and EndPreviewOutput,
// `current` is the preview's context, so drawing goes there while the printer's context stays
// attached for measuring. The state is built on the first call, so it is usable from any
// initialiser.
OutputState& State() {
  static OutputState state;
  return state;
}

// SelectObject answers the object it replaces, so stock objects are selected only to learn what
// was there, and the originals then go back.
MadeObjects SelectedObjects(HDC dc) {
  MadeObjects made;
  made.brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  made.pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  made.font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SelectObject(dc, made.brush);
  SelectObject(dc, made.pen);
  SelectObject(dc, made.font);
  return made;
}

// Null handles are skipped, so an empty record changes nothing.
void SelectMadeObjects(HDC dc, const MadeObjects& made) {
  if (dc == HDC{}) return;
  if (made.brush != HGDIOBJ{}) SelectObject(dc, made.brush);
  if (made.pen != HGDIOBJ{}) SelectObject(dc, made.pen);
  if (made.font != HGDIOBJ{}) SelectObject(dc, made.font);
}

void AttachPrinter(HDC printer, int16_t greyLevel) {
  OutputState& s = State();
  s.printer = printer;
  s.current = printer;
  s.greyLevel = greyLevel;
  s.printerMade = SelectedObjects(printer);
  s.printerLevel = SaveDC(printer);
  s.ppiX = static_cast<int16_t>(GetDeviceCaps(printer, LOGPIXELSX));
  s.ppiY = static_cast<int16_t>(GetDeviceCaps(printer, LOGPIXELSY));
  s.deviceWidth = static_cast<int16_t>(GetDeviceCaps(printer, HORZRES));
  s.deviceHeight = static_cast<int16_t>(GetDeviceCaps(printer, VERTRES));
  s.printOffset = POINT{};
  // Preset to the printable size, which stays in force if the driver doesn't answer the escape
  // below.
  s.physicalSize = POINT{s.deviceWidth, s.deviceHeight};
  Escape(printer, GETPRINTINGOFFSET, 0, nullptr, &s.printOffset);
  Escape(printer, GETPHYSPAGESIZE, 0, nullptr, &s.physicalSize);
  s.sheetCounter = 0;
  s.errorFlag = false;
  s.penWidth = 1;
}

void ReleasePrinter() {
  OutputState& s = State();
  if (s.printingDialog != HWND{}) DestroyWindow(s.printingDialog);
  s.printingDialog = HWND{};
  if (s.owner != HWND{}) EnableWindow(s.owner, TRUE);
  if (s.driverModule != HINSTANCE{}) FreeLibrary(s.driverModule);
  s.driverModule = HINSTANCE{};
  if (s.printer != HDC{}) {
    SelectMadeObjects(s.printer, s.printerMade);
    if (s.printerLevel != 0) RestoreDC(s.printer, s.printerLevel);
  }
  // Needs the printer context still alive, because it selects the original font there before
  // deleting the cached ones. DeleteDC therefore comes later.
  EmptyFontCache();
  DeletePenAndBrushes();
  if (s.printer != HDC{}) DeleteDC(s.printer);
  if (s.workingDevMode != HGLOBAL{}) GlobalFree(s.workingDevMode);
  // Every field returns to its default, such as preview scale 100 and pass count 1, and no stale
  // handle survives.
  OutputState fresh;
  s = fresh;
}

// On the preview no page is started, but the sheet is still counted and mapped. A failed StartPage
// answers 0 before the counter moves.
int16_t StartSheet(int16_t side) {
  OutputState& s = State();
  if (s.current == s.printer && s.printer != HDC{}) {
    if (StartPage(s.printer) <= 0) {
      s.errorFlag = true;
      return 0;
    }
    s.sheetLevel = SaveDC(s.printer);
  }
  ++s.sheetCounter;
  SetSheetMapping(side);
  SetBkMode(s.current, TRANSPARENT);
  return 1;
}

// Does nothing but answer 1 on the preview. On the printer the context returns to its state from
// StartSheet before the page is ended.
int16_t EndSheet() {
  OutputState& s = State();
  if (s.current != s.printer || s.printer == HDC{}) return 1;
  if (s.printingDialog != HWND{}) {
    char status[80];
    std::snprintf(status, sizeof status, "Sending Sheet %d to Printer Driver", s.sheetCounter);
    SetDlgItemText(s.printingDialog, kStatusControl, status);
  }
  SelectMadeObjects(s.printer, s.printerMade);
  if (s.sheetLevel != 0) RestoreDC(s.printer, s.sheetLevel);
  s.sheetLevel = 0;
  // The restore dropped the cached fonts and pens from the context; they are chosen again.
  if (EndPage(s.printer) <= 0) {
    s.errorFlag = true;
    return 0;
  }
  return 1;
}

// A null pointer or null context leaves `current` as it was, and EndPreviewOutput then has nothing
// to undo.
void BeginPreviewOutput(HDC* previewDC) {
  OutputState& s = State();
  if (previewDC == nullptr || *previewDC == HDC{}) return;
  s.preview = *previewDC;
  s.previewLevel = SaveDC(s.preview);
  s.previewMade = SelectedObjects(s.preview);
  SelectObject(s.preview, GetStockObject(BLACK_BRUSH));
  SelectObject(s.preview, GetStockObject(BLACK_PEN));
  SelectObject(s.preview, GetStockObject(SYSTEM_FONT));
  s.current = s.preview;
}

void EndPreviewOutput() {
  OutputState& s = State();
  if (s.preview == HDC{}) return;
  SelectMadeObjects(s.preview, s.previewMade);
  if (s.previewLevel != 0) RestoreDC(s.preview, s.previewLevel);
  s.current = s.printer;
  // Runs while `preview` is still set, so that cached fonts are deselected from that context too
  // before they are deleted.
  EmptyFontCache();
  DeletePenAndBrushes();
  s.preview = HDC{};
  s.previewLevel = 0;
  s.previewMade = MadeObjects{};
}

void SetPreviewScale(int16_t percent) {
  // SetPageOrigin divides by the scale, so zero and negative values are ignored. At 200 a sheet
  // 8500 wide gets a window extent of 4250 and is drawn twice as large.
  if (percent > 0) State().previewScale = percent;
}

void SetPreviewOrigin(int16_t x, int16_t y) { State().previewOrigin = POINT{x, y}; }

const char* LoadResourceText(UINT id) {
  static char text[256];
  // Leaves an empty text when the string can't be loaded.
  text[0] = 0;
  LoadString(Instance(), id, text, sizeof text);
  return text;
}

bool DriverDuplexes() { return State().driverDuplexes; }
int16_t PassCount() { return State().passCount; }
int16_t LeftOffset() { return State().leftOffset; }
int16_t TopOffset() { return State().topOffset; }
int16_t GapAcross() { return State().gapAcross; }
int16_t GapDown() { return State().gapDown; }
int16_t SmallerResolution() {
  const OutputState& s = State();
  return s.ppiX < s.ppiY ? s.ppiX : s.ppiY;
}

}  // namespace vlrpt::output
