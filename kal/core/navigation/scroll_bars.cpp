// The scroll-bar thumbs: 0..100 on both bars, from the view. Products are taken in 64 bits
// and every division is by a value known to be positive.
#include <algorithm>

#include "core/navigation/caret.h"
#include "core/layout/geometry.h"
#include "core/layout/line_widths.h"
#include "core/render/paint.h"

namespace kal {

namespace {

constexpr uint32_t kNoLineBreaking = 0x0800;  // window flag

int16_t Percent(int64_t part, int64_t whole) {
  if (whole <= 0 || part <= 0) return 0;
  return static_cast<int16_t>(std::min<int64_t>(part * 100 / whole, 100));
}

int16_t VerticalPosition(WindowState* state) {
  if (state->pageMode) {
    // Page mode counts in pages until the page layout gives the heights of the pages.
    return Percent(state->curPage, state->pageCount);
  }
  if (state->lineCount <= 0) return 0;
  if (state->topLine > 0 && state->topLine == state->lineCount - 1) return 100;
  return Percent(state->topLine, state->lineCount);
}

// The widest of the lines from topLine to the last line the first frame shows, with their
// trailing characters.
int32_t WidestShownExtent(WindowState* state) {
  int32_t last = state->topLine + std::max<int16_t>(state->windowRows, 1) - 1;
  const PageFrame* frame = LaidOutFrame(state, 0);
  if (frame && frame->firstLineShown >= 0 && frame->lastLineShown >= state->topLine)
    last = frame->lastLineShown;
  last = std::min<int32_t>(last, state->lineCount - 1);
  int32_t widest = 0;
  for (int32_t line = std::max<int32_t>(state->topLine, 0); line <= last; ++line)
    widest = std::max<int32_t>(widest, LineTextExtent(state, line, 1, 1));
  return widest;
}

int16_t HorizontalPosition(WindowState* state) {
  const int32_t scroll = state->scrollX;
  if (scroll <= 0) {
    if (state->wordWrap && !(state->flags & kNoLineBreaking)) return 0;
    // Without word wrap a view at the left edge shows 0 while all of the text fits.
    if (state->textWidth > WidestShownExtent(state)) return 0;
  }
  if (state->wordWrap && !(state->flags & kNoLineBreaking)) {
    const int32_t width =
        state->pageMode ? PageWidthPix(state) : LineTextWidth(state, state->curLine);
    if (scroll >= width - state->textWidth) return 100;
    return Percent(scroll, width);
  }
  const int32_t widest = WidestShownExtent(state);
  if (scroll + state->textWidth >= widest) return 100;
  return Percent(scroll, widest - state->textWidth);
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
