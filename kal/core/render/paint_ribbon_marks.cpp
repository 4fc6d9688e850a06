// The status ribbon's part of a pass, the margins, and the page-end and frame marks.
#include "core/render/paint.h"
#include "wingdi.h"

namespace kal {

// The ribbon's numbers are not drawn yet, and the host is not told of caret moves yet
// (notification 2730): nothing is done (0).
int16_t UpdateStatusValues(WindowState*) { return 0; }

// The ribbon is not drawn yet (0).
int16_t PaintStatusRibbon(WindowState*) { return 0; }

// Margins are not redrawn yet (0).
int16_t RepaintMargins(WindowState*) { return 0; }

int16_t DrawSparseDottedLine(WindowState*, HDC dc, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!dc) return 1;
  if (y1 == y2) {
    for (int x = x1; x <= x2; x += 4) SetPixel(dc, x, y1, RGB(0, 0, 0));
  } else {
    for (int y = y1; y <= y2; y += 4) SetPixel(dc, x1, y, RGB(0, 0, 0));
  }
  return 1;
}

// Frame rules are not drawn yet (0).
int16_t DrawFrameRules(WindowState*, HDC, int16_t) { return 0; }

}  // namespace kal
