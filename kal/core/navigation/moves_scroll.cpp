// The scroll steps behind the scroll bars and the drag auto-scroll: a line up or down (a top
// line taller than the text area is shown shifted, in sixths of the window height), left
// and right by a step or half a window, to a thumb position, and a column at a time.
#include <algorithm>

#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/layout/line_widths.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

constexpr uint32_t kNoLineBreaking = 0x0800;  // window flag

// The line is taller than the text area.
int16_t TallLineHeight(WindowState* state, int32_t line) {
  int16_t ascent = 0;
  int16_t leading = 0;
  const int16_t height = LineMetrics(state, line, &ascent, &leading);
  return height > state->textHeight ? height : 0;
}

// A sixth of the text area's height, at least one pixel so that a shift always advances.
int16_t ShiftStep(const WindowState* state) {
  return static_cast<int16_t>(std::max(state->textHeight / 6, 1));
}

int16_t ScrolledView(WindowState* state) {
  state->paintCacheValid = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

// Scrolls by the cursor line's width (the text column) with word wrap on and line breaking.
bool ScrollsByLineWidth(const WindowState* state) {
  return state->wordWrap && !(state->flags & kNoLineBreaking);
}

// The widest line on screen with its trailing characters, for the range without word wrap.
int32_t WidestShownExtent(WindowState* state) {
  int32_t widest = 0;
  const int32_t last = LastShownLine(state);
  for (int32_t line = std::max<int32_t>(state->topLine, 0); line <= last; ++line)
    widest = std::max<int32_t>(widest, LineTextExtent(state, line, 1, 1));
  return widest;
}

int16_t EndHorizontalScroll(WindowState* state) {
  RefreshScrollOrigin(state);
  state->paintCacheValid = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

// Width of the character at a column; beyond the line's end a space of slot 0.
int16_t CharWidthAt(WindowState* state, int32_t line, int16_t col) {
  if (col >= 0 && col < LineLength(state, line)) {
    const int width =
        ColToPix(state, static_cast<int16_t>(col + 1), line, 0) - ColToPix(state, col, line, 0);
    if (width > 0) return static_cast<int16_t>(width);
  }
  return PlainCharWidth(state, ' ');
}

}  // namespace

int16_t ScrollLineUp(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kScrollLineUp, 0)) return 1;
  state->lastMoveKind = 3;
  if (state->scrollShiftLine == state->topLine && state->scrollShift > 0 &&
      TallLineHeight(state, state->topLine)) {
    // The shifted top line comes down a sixth at a time and stays on top until it is whole.
    state->scrollShift = static_cast<int16_t>(std::max(state->scrollShift - ShiftStep(state), 0));
    if (state->scrollShift == 0) state->scrollShiftLine = -1;
    return ScrolledView(state);
  }
  if (state->curLine <= 0 && state->topLine <= 0) return 1;
  state->curLine = std::max<int32_t>(state->curLine - 1, 0);
  state->topLine = std::min(std::max<int32_t>(state->topLine - 1, 0), state->curLine);
  state->curRow = static_cast<int16_t>(std::min<int32_t>(state->curLine - state->topLine, 0x7FFF));
  if (state->wordWrap) state->curCol = ClampMoveColumn(state, state->curLine, state->curCol);
  // A new top line taller than the text area first shows its bottom part.
  if (const int16_t height = TallLineHeight(state, state->topLine)) {
    state->scrollShiftLine = state->topLine;
    state->scrollShift = static_cast<int16_t>(height - state->textHeight);
  } else {
    state->scrollShiftLine = -1;
    state->scrollShift = 0;
  }
  return ScrolledView(state);
}

int16_t ScrollLineDown(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kScrollLineDown, 0)) return 1;
  state->lastMoveKind = 4;
  if (const int16_t height = TallLineHeight(state, state->topLine)) {
    // The top line moves up a sixth at a time while some of it remains.
    const int16_t shift = state->scrollShiftLine == state->topLine ? state->scrollShift : 0;
    const int32_t next = static_cast<int32_t>(shift) + ShiftStep(state);
    if (next < height) {
      state->scrollShiftLine = state->topLine;
      state->scrollShift = static_cast<int16_t>(next);
      return ScrolledView(state);
    }
  }
  state->scrollShiftLine = -1;
  state->scrollShift = 0;
  const int32_t last = std::max<int32_t>(state->lineCount - 1, 0);
  state->curLine = std::min(state->curLine + 1, last);
  state->topLine = std::min(std::min(state->topLine + 1, last), state->curLine);
  state->curRow = static_cast<int16_t>(std::min<int32_t>(state->curLine - state->topLine, 0x7FFF));
  if (state->wordWrap) state->curCol = ClampMoveColumn(state, state->curLine, state->curCol);
  return ScrolledView(state);
}

int16_t ScrollLeft(WindowState* state, int16_t page) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kScrollLeft, page)) return 1;
  if (!ScrollsByLineWidth(state)) return ScrollToColumn(state, page ? 'L' : 'l', 0);
  const int32_t step = state->textWidth / (page ? 2 : 6);
  state->scrollX = static_cast<int16_t>(std::max<int32_t>(state->scrollX - step, 0));
  return EndHorizontalScroll(state);
}

int16_t ScrollRight(WindowState* state, int16_t page) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kScrollRight, page)) return 1;
  if (!ScrollsByLineWidth(state)) return ScrollToColumn(state, page ? 'R' : 'r', 0);
  const int32_t width = LineTextWidth(state, state->curLine);
  if (width < state->textWidth) return 1;
  const int32_t step = state->textWidth / (page ? 2 : 6);
  const int32_t x = std::min<int32_t>(state->scrollX + step, width - state->textWidth);
  state->scrollX = static_cast<int16_t>(std::max<int32_t>(x, 0));
  return EndHorizontalScroll(state);
}

// With flag 0x800 the range is that of the widest line, as without word wrap (the thumb of
// UpdateScrollBars counts the same way).
int16_t ScrollToColumn(WindowState* state, char code, int16_t percent) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kHorzPercent, percent)) return 1;
  const int32_t share = std::clamp<int16_t>(percent, 0, 100);
  if (ScrollsByLineWidth(state)) {
    const int32_t width = LineTextWidth(state, state->curLine);
    if (width < state->textWidth) return 1;
    const int32_t range = width - state->textWidth;
    state->scrollX = static_cast<int16_t>(std::min<int32_t>(share * range / 100, range));
    return EndHorizontalScroll(state);
  }
  const int32_t range = std::max<int32_t>(WidestShownExtent(state) - state->textWidth, 0);
  int32_t x = state->scrollX;
  switch (code) {
    case 'L':
      x -= state->textWidth / 2;
      break;
    case 'R':
      x += state->textWidth / 2;
      break;
    case 'l':
      x -= PlainCharWidth(state, 'M');
      break;
    case 'r':
      x += PlainCharWidth(state, 'M');
      break;
    default:
      x = share * range / 100;
      break;
  }
  state->scrollX =
      static_cast<int16_t>(std::clamp<int32_t>(x, 0, std::min<int32_t>(range, 0x7FFF)));
  return EndHorizontalScroll(state);
}

int16_t ColumnRight(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kColumnRight, 0)) return 1;
  if (state->curCol + 1 >= state->maxLineLength) return 1;
  const int16_t passed = CharWidthAt(state, state->curLine, state->curCol);
  state->curCol = static_cast<int16_t>(state->curCol + 1);
  state->scrollX = static_cast<int16_t>(std::min<int32_t>(state->scrollX + passed, 0x7FFF));
  if (state->wordWrap) {
    state->curCol = ClampMoveColumn(state, state->curLine, state->curCol);
    state->wrapScope = 0;
  }
  RefreshScrollOrigin(state);
  state->paintCacheValid = 0;
  PaintWindow(state);
  return 1;
}

int16_t ColumnLeft(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kColumnLeft, 0)) return 1;
  if (state->curCol <= 0) return 1;
  const int16_t passed = CharWidthAt(state, state->curLine, state->curCol);
  state->curCol = static_cast<int16_t>(state->curCol - 1);
  state->scrollX = static_cast<int16_t>(std::max(state->scrollX - passed, 0));
  if (state->wordWrap) {
    state->curCol = ClampMoveColumn(state, state->curLine, state->curCol);
    state->wrapScope = 0;
  }
  RefreshScrollOrigin(state);
  state->paintCacheValid = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
