// Mapping thousandths of an inch on a page of the sheet to the device: the sheet mapping,
// the page origin (stretched so a page's content stays inside the printable area) and the
// sub-viewport that draws a whole page into a rectangle.
#include <cstdlib>

#include "output/output_internal.h"
#include "output/output_layer.h"

namespace vlrpt::output {

namespace {

void SetOffsets(OutputState& s, int16_t side) {
  if (s.form == nullptr) {
    s.leftOffset = 0;
    s.topOffset = 0;
    return;
  }
  // On the back of a sheet left and right change places.
  s.leftOffset = side != 0 ? s.form->offsetLeft : s.form->offsetRight;
  s.topOffset = s.form->offsetTop;
}

// One direction of the page origin on the printer. `start` and `end` are the content's
// bounds in page units, `origin` its page's origin; answers the window origin and extent.
struct Axis {
  int origin;  // window origin
  int extent;  // window extent
};

Axis StretchAxis(int pageOrigin, int start, int end, int16_t ppi, int offset, int deviceSize,
                 int physicalSize, int sheetSize) {
  Axis axis{-pageOrigin, sheetSize};
  int deviceStart = MulDiv(start, ppi, 1000);
  int deviceEnd = MulDiv(end, ppi, 1000);
  if (deviceStart >= offset && deviceEnd <= deviceSize + offset) return axis;
  int o = deviceStart > offset ? deviceStart : offset;
  int t = deviceEnd < deviceSize + offset - 1 ? deviceEnd : deviceSize + offset - 1;
  int b = std::abs(t - o);
  // A content edge on the device's origin or a content of no width leaves no stretch.
  if (b == 0 || o == 0) return axis;
  int32_t c = (static_cast<int32_t>(o) * end + b / 2 - static_cast<int32_t>(start) * t) / b;
  if (o < t) c = -c;
  axis.origin = c - pageOrigin;
  axis.extent = (physicalSize * (start - c) + o / 2) / o;
  return axis;
}

}  // namespace

const PaperForm* SetCurrentForm(const PaperForm* form, int16_t side) {
  OutputState& s = State();
  const PaperForm* previous = s.form;
  s.form = form;
  SetOffsets(s, side);
  return previous;
}

void SetSheetMapping(int16_t side) {
  OutputState& s = State();
  if (s.current == s.printer && s.printer != HDC{} && s.form != nullptr) {
    SetMapMode(s.printer, MM_ISOTROPIC);
    SetWindowExt(s.printer, s.form->sheetWidth, s.form->sheetHeight);
    SetViewportExt(s.printer, s.physicalSize.x, s.physicalSize.y);
    if (s.form->fitToPrinter == 0)
      SetViewportOrg(s.printer, static_cast<int16_t>(-s.printOffset.x),
                     static_cast<int16_t>(-s.printOffset.y));
  }
  if (s.current != HDC{}) SetWindowOrg(s.current, 0, 0);
  SetOffsets(s, side);
}

int16_t SetPageOrigin(int16_t row, int16_t column, int16_t pageXOffset, int16_t turn) {
  OutputState& s = State();
  const PaperForm* f = s.form;
  HDC dc = s.current;
  if (f != nullptr && dc != HDC{}) {
    int e = row * (f->pageHeight + s.gapDown) + s.topOffset;
    int g = column * (f->pageWidth + s.gapAcross) + s.leftOffset;
    Axis x{-g, f->sheetWidth};
    Axis y{-e, f->sheetHeight};
    if (dc == s.preview) {
      x.extent = f->sheetWidth * 100 / s.previewScale;
      y.extent = f->sheetHeight * 100 / s.previewScale;
      x.origin += s.previewOrigin.x;
      y.origin += s.previewOrigin.y;
    } else if (f->fitToPrinter != 0) {
      if (s.physicalSize.x != 0) x.origin += s.printOffset.x * f->sheetWidth / s.physicalSize.x;
      if (s.physicalSize.y != 0) y.origin += s.printOffset.y * f->sheetHeight / s.physicalSize.y;
    } else {
      int m = pageXOffset == f->marginLeft ? f->marginRight : f->marginLeft;
      x = StretchAxis(g, g + pageXOffset, g + f->pageWidth - m, s.ppiX, s.printOffset.x,
                      s.deviceWidth, s.physicalSize.x, f->sheetWidth);
      y = StretchAxis(e, e + f->marginTop, e + f->pageHeight - f->marginBottom, s.ppiY,
                      s.printOffset.y, s.deviceHeight, s.physicalSize.y, f->sheetHeight);
    }
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, static_cast<int16_t>(x.extent), static_cast<int16_t>(y.extent));
    SetWindowOrg(dc, static_cast<int16_t>(x.origin), static_cast<int16_t>(y.origin));
  }
  s.turn = turn != 0;
  if (dc != HDC{}) SetBkMode(dc, TRANSPARENT);
  return 1;
}

void SetSubViewport(const RECT* deviceRect) {
  OutputState& s = State();
  if (s.printer == HDC{}) return;
  if (deviceRect != nullptr) {
    s.savedLeft = s.leftOffset;
    s.savedTop = s.topOffset;
    s.subViewportLevel = SaveDC(s.printer);
    SetMapMode(s.printer, MM_ANISOTROPIC);
    if (s.form != nullptr) SetWindowExt(s.printer, s.form->pageWidth, s.form->pageHeight);
    SetWindowOrg(s.printer, 0, 0);
    SetViewportOrg(s.printer, deviceRect->left, deviceRect->top);
    SetViewportExt(s.printer, static_cast<int16_t>(deviceRect->right - deviceRect->left),
                   static_cast<int16_t>(deviceRect->bottom - deviceRect->top));
    s.leftOffset = 0;
    s.topOffset = 0;
    return;
  }
  if (s.subViewportLevel != 0) RestoreDC(s.printer, s.subViewportLevel);
  s.subViewportLevel = 0;
  s.leftOffset = s.savedLeft;
  s.topOffset = s.savedTop;
}

bool SetTurn(bool turn) {
  bool previous = State().turn;
  State().turn = turn;
  return previous;
}

void ClearTurn() { State().turn = false; }

POINT Turned(int x, int y) {
  const OutputState& s = State();
  if (!s.turn) return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  int height = s.form != nullptr ? s.form->pageHeight : 0;
  return POINT{static_cast<int16_t>(y), static_cast<int16_t>(height - x)};
}

RECT TurnedRect(int left, int top, int right, int bottom) {
  POINT a = Turned(left, top);
  POINT b = Turned(right, bottom);
  RECT r;
  r.left = a.x < b.x ? a.x : b.x;
  r.right = a.x < b.x ? b.x : a.x;
  r.top = a.y < b.y ? a.y : b.y;
  r.bottom = a.y < b.y ? b.y : a.y;
  return r;
}

}  // namespace vlrpt::output
