// The view switches that commands toggle: hidden text, footnote text, status ribbon, ruler
// and paragraph marks.
#include "format/format.h"
#include "core/render/paint.h"
#include "core/window/window_proc.h"

namespace kal {

namespace {

int16_t Flip(int16_t value) { return value ? 0 : 1; }

// Hidden or footnote text shown or not changes every line's layout: the fonts are made
// again and the whole document is paginated afresh.
int16_t RedrawWithNewLayout(WindowState* state) {
  RecreateFonts(state);
  state->paginationModifyCount = -1;
  state->linesPaginated = 0;
  PaintWindow(state);
  return 1;
}

}  // namespace

int16_t ToggleHiddenText(WindowState* state) {
  state->showHidden = Flip(state->showHidden);
  return RedrawWithNewLayout(state);
}

int16_t ToggleFootnoteText(WindowState* state) {
  state->showFootnoteText = Flip(state->showFootnoteText);
  return RedrawWithNewLayout(state);
}

// The ribbon and the ruler change the text area: the whole window is painted again.
int16_t ToggleStatusRibbon(WindowState* state) {
  state->showStatusRibbon = Flip(state->showStatusRibbon);
  InvalidateRect(state->hWnd, nullptr, TRUE);
  return 1;
}

int16_t ToggleRuler(WindowState* state) {
  state->showRuler = Flip(state->showRuler);
  InvalidateRect(state->hWnd, nullptr, TRUE);
  return 1;
}

int16_t ToggleParaMarker(WindowState* state) {
  state->showParaMarks = Flip(state->showParaMarks);
  PaintWindow(state);
  return 1;
}

}  // namespace kal
