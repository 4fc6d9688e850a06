// Line primitives: plain and shadowed lines, dotted lines, border lines and cell frames.
#include "core/render/line_drawing.h"
#include "format/tables/table_records.h"

#include <algorithm>

#include "core/layout/geometry.h"
#include "wingdi.h"

namespace kal {

namespace {

constexpr uint16_t kCellMergedAway = 0x10;
constexpr uint16_t kTextBoxOwnColour = 0x0080;

// Depends on curFrame already naming the frame being painted; the thin-line rule and the colour
// choice in DrawBorderLine both read the frame through here.
const PageFrame* CurrentFrame(WindowState* state) { return LaidOutFrame(state, state->curFrame); }

// The cell the frame being drawn shows, null for none.
const CellRecord* FrameCell(WindowState* state) {
  const PageFrame* frame = CurrentFrame(state);
  return frame ? CellAt(state, frame->cellId) : nullptr;
}

// The right and bottom edges are exclusive, as FillRect treats them. An empty or inverted box
// draws nothing, so a margin that rounds to zero pixels needs no test in the caller.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
         static_cast<int16_t>(bottom)};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Line(WindowState* state, HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  DrawShadowLine(state, dc, static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                 static_cast<int16_t>(x2), static_cast<int16_t>(y2), pen, HPEN{});
  DeleteObject(pen);
}

}  // namespace

// LineTo stops short of its end point, so the pixel at (x2, y2) stays unpainted and callers that
// need it pass one more. Both pens still belong to the caller.
int16_t DrawShadowLine(WindowState*, HDC dc, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       HPEN pen, HPEN shadowPen) {
  if (!dc) return 1;
  HPEN old = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  if (!!shadowPen) {
    SelectObject(dc, shadowPen);
    MoveTo(dc, x1 + 1, y1 + 1);
    LineTo(dc, x2 + 1, y2 + 1);
  }
  // Puts the earlier pen back so that the caller can delete its own, which must not be selected in
  // a DC at that time.
  SelectObject(dc, old);
  return 1;
}

// Handles only horizontal and vertical lines: unless y1 equals y2, the line is drawn vertically at
// x1. The ends may come in either order. When merge prints, the dots become short black dashes and
// `color` is not used.
int16_t DrawDottedLine(WindowState* state, HDC dc, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       COLORREF color) {
  if (!dc) return 1;
  const bool horizontal = y1 == y2;
  const int from = horizontal ? std::min(x1, x2) : std::min(y1, y2);
  const int to = horizontal ? std::max(x1, x2) : std::max(y1, y2);
  if (state->mergePrinting) {
    const int dpi = horizontal ? state->printerPxPerInchX : state->printerPxPerInchY;
    // At 600 pixels per inch the step is 15: a dash of 7 and a gap of 8. The minimum of 2 keeps
    // the loop advancing and the dash at least one pixel long at low resolutions.
    const int step = std::max(dpi / 40, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    for (int p = from; p <= to; p += step) {
      // The limit is to + 1 because the end of a line is not painted; the last dash can then still
      // cover `to`.
      const int end = std::min(p + step / 2, to + 1);
      if (horizontal)
        DrawShadowLine(state, dc, static_cast<int16_t>(p), y1, static_cast<int16_t>(end), y1, pen,
                       HPEN{});
      else
        DrawShadowLine(state, dc, x1, static_cast<int16_t>(p), x1, static_cast<int16_t>(end), pen,
                       HPEN{});
    }
    DeleteObject(pen);
    return 1;
  }
  for (int p = from; p <= to; p += 3) {
    if (horizontal)
      SetPixel(dc, p, y1, color);
    else
      SetPixel(dc, x1, p, color);
  }
  return 1;
}

// `width` is in twips and is converted with the resolution across the line: vertical for a
// horizontal line, horizontal for a vertical one. `side` is 1 top, 2 bottom, 4 left, and 8 or any
// other value right.
int16_t DrawBorderLine(WindowState* state, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       int16_t width, int16_t side) {
  HDC dc = state->hDC;
  if (!dc) return 1;
  const bool horizontal = y1 == y2;
  int w = 0;
  if (width > 0)
    w = MulDiv(width, horizontal ? ZoomedPxPerInchY(state) : ZoomedPxPerInchX(state), 1440);
  // A positive width can round to nothing: 5 twips at 96 pixels per inch give 0.33, so 0. Inside a
  // cell such a line becomes one pixel, and an edge shared by two cells is drawn once, as the top
  // or left of the later cell. Right edges are drawn only by a row's last cell, bottom edges only
  // by the last row.
  if (width > 0 && w == 0) {
    if (const CellRecord* cell = FrameCell(state)) {
      if (side == 1 || side == 4)
        w = 1;
      else if (side == 8 && cell->nextCell <= 0)
        w = 1;
      else if (side == 2) {
        const RowRecord* row = RowAt(state, cell->row);
        const bool lastRow = !row || row->nextRow <= 0;
        if (!lastRow) return 1;
        w = 1;
      } else {
        return 1;  // the neighbouring cell draws it
      }
    }
  }
  const COLORREF white = RGB(255, 255, 255);
  // Reached for a width of zero or less, and for a thin line when the current frame shows no cell.
  if (w == 0) {
    DrawDottedLine(state, dc, x1, y1, x2, y2, state->selectToEdge ? white : RGB(0, 0, 0));
    return 1;
  }
  COLORREF color = RGB(0, 0, 0);
  const PageFrame* frame = CurrentFrame(state);
  const Table<ParaFrame>& frames = state->paraFrames;
  if (frame && frame->paraFrameId > 0 && frames.items && frame->paraFrameId < frames.count &&
      frame->paraFrameId <= frames.capacity &&
      (frames.items[frame->paraFrameId].frameFlags & kTextBoxOwnColour))
    color = frames.items[frame->paraFrameId].lineColor;
  // Comes after the frame's own colour so that it overrides it.
  if (state->selectToEdge) color = white;
  if (w == 1) {
    Line(state, dc, x1, y1, x2, y2, color);
    return 1;
  }
  // Thick lines grow into the box from the given edge. With w = 3 and y1 = 100, a top line fills
  // rows 101 to 103 and a bottom line rows 97 to 99.
  switch (side) {
    case 1:
      FillBox(dc, x1, y1 + 1, x2, y1 + 1 + w, color);
      break;
    case 2:
      FillBox(dc, x1, y1 - w, x2, y1, color);
      break;
    case 4:
      FillBox(dc, x1, y1, x1 + w, y2, color);
      break;
    default:
      FillBox(dc, x1 - w, y1, x1, y2, color);
      break;
  }
  return 1;
}

// The margins are twips in the order top, bottom, left, right. Their bands are cleared to the
// window background first, since the edge lines are drawn over them.
int16_t DrawCell3D(WindowState* state, int16_t cellId, int16_t left, int16_t top, int16_t right,
                   int16_t bottom, const int16_t margins[4]) {
  HDC dc = state->hDC;
  const CellRecord* found = CellAt(state, cellId);
  if (!dc || !margins || !found) return 1;
  const CellRecord& cell = *found;
  if (cell.cellFlags & kCellMergedAway) return 1;
  const int mt = MulDiv(margins[0], ZoomedPxPerInchY(state), 1440);
  const int mb = MulDiv(margins[1], ZoomedPxPerInchY(state), 1440);
  const int ml = MulDiv(margins[2], ZoomedPxPerInchX(state), 1440);
  const int mr = MulDiv(margins[3], ZoomedPxPerInchX(state), 1440);
  const COLORREF back = state->windowBackColor;
  FillBox(dc, left, top, right, top + mt, back);
  FillBox(dc, left, bottom - mb, right, bottom, back);
  FillBox(dc, left, top, left + ml, bottom, back);
  FillBox(dc, right - mr, top, right, bottom, back);
  // White lines would vanish on a white background, so grey takes their place there.
  const COLORREF light = (back & 0xFFFFFF) == 0xFFFFFF ? RGB(0xAF, 0xAF, 0xAF) : RGB(255, 255, 255);
  const COLORREF black = RGB(0, 0, 0);
  const int b = 2 * cell.borderTop;
  int l = left, t = top, r = right, bt = bottom;
  // Each outer line needs a margin wider than `b`, and moves its edge inwards for the lines that
  // follow. A cell from (10, 20) to (110, 70) with all four outer lines leaves l = 12, t = 22, r =
  // 109 and bt = 69.
  if (b < margins[0]) {
    Line(state, dc, l, t, r, t, light);
    t += 2;
  }
  if (b < margins[1]) {
    Line(state, dc, l, bt - 1, r, bt - 1, black);
    bt -= 1;
  }
  if (b < margins[2]) {
    Line(state, dc, l, t, l, bt, light);
    l += 2;
  }
  if (b < margins[3]) {
    Line(state, dc, r - 1, t, r - 1, bt, black);
    r -= 1;
  }
  // The inner outline swaps the shades, dark at top and left and light at bottom and right, so the
  // cell looks sunken inside a raised rim. In the example above its light lines lie at y = 66 and
  // x = 106.
  Line(state, dc, l, t, r - 2, t, black);
  Line(state, dc, l, t, l, bt - 2, black);
  bt -= 3;
  r -= 3;
  Line(state, dc, l + 1, bt, r, bt, light);
  Line(state, dc, r, t + 1, r, bt, light);
  return 1;
}

}  // namespace kal
