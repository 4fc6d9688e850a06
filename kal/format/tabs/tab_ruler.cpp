// Tab stops from the ruler: a click near a stop clears it, elsewhere on the strip it sets one.
#include "format/format.h"

#include <cstdlib>

#include "core/layout/geometry.h"
#include "kal.h"
#include "format/tabs/tab_stops.h"

namespace kal {

namespace {

// The x of the ruler's zero point: the cursor line's page frame and its text indent.
int16_t RulerOrigin(WindowState* state) {
  int16_t frame = FrameOfLine(state, state->curLine);
  if (frame < 0) frame = 0;
  const Table<PageFrame>& frames = state->pageFrames;
  if (!frames.items || frame >= frames.count) return 0;
  const PageFrame& f = frames.items[frame];
  return static_cast<int16_t>(f.screenX + f.textXOffset);
}

int16_t ClickTabType(UINT message) {
  const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (shift) return right ? 3 : 2;
  return right ? 1 : 0;
}

// The table the click works on: the recorded paragraph style's, else the cursor paragraph's.
// The style's is read in style-edit mode because that is the table the calls then change.
TabTable ClickedTable(WindowState* state) {
  const int16_t styleTabs = EditedStyleTabId(state);
  if (styleTabs >= 0) return CopyTabTable(state, styleTabs);
  return CopyTabTable(state, LineTabId(state, state->curLine));
}

}  // namespace

int16_t RulerTabClick(WindowState* state, UINT message, int16_t x) {
  if (!state->wordWrap) return 1;
  if (state->editStyleItem >= 0 && !state->styleEditMode) {
    MessageBeep(0);  // a character style has no stops
    return 1;
  }
  int32_t pixels = x - state->rulerRect.left + state->scrollX - RulerOrigin(state);
  if (pixels < 0) pixels = 0;
  const int16_t perInch = state->pxPerInchX > 0 ? state->pxPerInchX : 96;
  int32_t twips = MulDiv(static_cast<int>(pixels), 1440, perInch);
  if (twips > 32767) twips = 32767;
  int16_t position = static_cast<int16_t>(twips);
  if (state->snapToGrid) {
    const int16_t step = (state->flags & 0x2) ? 71 : 90;
    position = static_cast<int16_t>((position + step / 2) / step * step);
  }
  const int16_t type = ClickTabType(message);

  const TabTable t = ClickedTable(state);
  for (int16_t i = 0; i < t.count; ++i) {
    if (std::abs(t.positions[i] - position) < kTabClearDistance) {
      CLEARTAB(state->hWnd, t.positions[i], 1);
      return 1;
    }
  }
  if (position > 0) SETTAB(state->hWnd, type, position, 1);
  return 1;
}

}  // namespace kal
