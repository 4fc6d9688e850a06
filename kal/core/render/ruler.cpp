// The ruler and the status ribbon.
#include "core/render/ruler.h"

namespace kal {

int16_t InitStatusRibbon(WindowState* state) {
  // The ribbon's rules are 15 twips high, at least one pixel; nothing written yet.
  int16_t width = static_cast<int16_t>(MulDiv(15, state->pxPerInchY, 1440));
  state->ribbonLineWidth = width < 1 ? 1 : width;
  state->ribbonRowX = state->ribbonLineX = state->ribbonColX = 0;
  return 1;
}

// Not drawn yet: a shown ruler stays due for drawing.
int16_t PaintRuler(WindowState* state, int16_t) {
  if (state->showRuler) state->rulerDirty = 1;
  return 0;
}

// The page indicator of thumb tracking is not shown yet: it does not apply.
int16_t ShowThumbPage(WindowState*, HDC, int16_t) { return 0; }

}  // namespace kal
