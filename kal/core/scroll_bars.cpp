// The scroll-bar thumbs: 0..100 on both bars, from the view.
#include <algorithm>

#include "caret.h"
#include "paint.h"

namespace kal {

namespace {

// Computes each scroll thumb as a whole percentage of the view's position and passes it to Windows
// only when it differs from the value kept in the window state. UpdateScrollBars drives this,
// asking one function per existing bar; the horizontal one measures lines. The scroll range is not
// set here, so it must already be 0 to 100.
int16_t VerticalPosition(WindowState* state) {
  if (state->pageMode) {
    // Page mode counts in pages until page heights come with the page layout.
    if (state->pageCount <= 0) return 0;
    return static_cast<int16_t>(std::clamp<int32_t>(
        static_cast<int32_t>(state->curPage) * 100 / state->pageCount, 0, 100));
  }
  if (state->lineCount <= 0) return 0;
  // Without this, the last of 50 lines at the top would give 98.
  if (state->topLine > 0 && state->topLine == state->lineCount - 1) return 100;
  return static_cast<int16_t>(std::clamp<int32_t>(state->topLine * 100 / state->lineCount, 0, 100));
}

// The widest of the lines from topLine to the last line shown.
int32_t WidestShownLine(WindowState* state) {
  int32_t last = state->topLine + std::max<int16_t>(state->windowRows, 1) - 1;
  // Replaces the estimate from windowRows, unless the frame's value lies above topLine.
  if (state->pageFrames.items && state->pageFrames.count > 0 &&
      state->pageFrames.items[0].lastLineShown >= state->topLine)
    last = state->pageFrames.items[0].lastLineShown;
  last = std::min<int32_t>(last, state->lineCount - 1);
  int32_t widest = 0;
  for (int32_t line = state->topLine; line <= last; ++line)
    widest = std::max<int32_t>(widest, PlainLineWidth(state, line));
  return widest;
}

int16_t HorizontalPosition(WindowState* state) {
  const int32_t scroll = state->scrollX;
  if (state->wordWrap && !(state->flags & 0x800)) {
    const int32_t width = PlainLineWidth(state, state->curLine);
    // Must precede the next test, which would give 100 for a line narrower than the window.
    if (scroll == 0) return 0;
    if (scroll >= width - state->textWidth || width <= 0) return 100;
    return static_cast<int16_t>(std::clamp<int32_t>(scroll * 100 / width, 0, 100));
  }
  const int32_t widest = WidestShownLine(state);
  if (scroll == 0 && state->textWidth > widest) return 0;
  if (scroll + state->textWidth >= widest) return 100;
  // Widest 900, window 500, scroll 100: range 400, position 25.
  const int32_t range = std::max<int32_t>(widest - state->textWidth, 1);
  return static_cast<int16_t>(std::clamp<int32_t>(scroll * 100 / range, 0, 100));
}

}  // namespace

int16_t UpdateScrollBars(WindowState* state) {
  if (state->vScrollBar) {
    const int16_t position = VerticalPosition(state);
    if (position != state->vThumbPos) {
      state->vThumbPos = position;
      SetScrollPos(state->hWnd, SB_VERT, position, TRUE);
    }
  }
  if (state->hScrollBar) {
    const int16_t position = HorizontalPosition(state);
    if (position != state->hThumbPos) {
      state->hThumbPos = position;
      SetScrollPos(state->hWnd, SB_HORZ, position, TRUE);
    }
  }
  return 1;
}

}  // namespace kal
