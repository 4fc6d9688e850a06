// The caret's part of a pass: the horizontal follow of the caret column, and moving the
// cursor off text that is not shown.
#include <algorithm>

#include "core/navigation/caret.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/layout/line_widths.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/editing/typing.h"

namespace kal {

namespace {

constexpr uint32_t kNoLineBreaking = 0x0800;                       // window flag
constexpr uint16_t kMarkerLine = LI_PAGE_HEADER | LI_PAGE_FOOTER;  // structure markers
constexpr uint16_t kPageModeSkip = LI_ROW_END | LI_FIXED_HEIGHT;   // row end, spacer
constexpr uint16_t kSkippedLine = kMarkerLine | kPageModeSkip;     // 0xB20

bool HiddenChar(WindowState* state, int32_t line, int16_t col) {
  if (state->showHidden && state->showFootnoteText) return false;
  if (col < 0 || col >= LineLength(state, line)) return false;
  return IsHiddenStyle(state, FontStyle(state, CharFontIdAt(state, line, col))) != 0;
}

// The first character from `col` on (or back) that is shown, -1 none on the line.
int16_t FirstShown(WindowState* state, int32_t line, int16_t col, int16_t step) {
  const int16_t length = LineLength(state, line);
  for (; col >= 0 && col < length; col = static_cast<int16_t>(col + step))
    if (!HiddenChar(state, line, col)) return col;
  return -1;
}

bool MovesForward(WindowState* state) {
  if (state->lastMoveKind == 1 || state->lastMoveKind == 4) return true;
  if (state->lastMoveKind == 2 || state->lastMoveKind == 3) return false;
  const bool atOrAfterCol =
      state->curLine == state->lastPaintLine && state->curCol >= state->lastPaintCol;
  if (state->pageMode) {
    if (state->curPage != state->lastPaintPage) return state->curPage > state->lastPaintPage;
    return state->cursorLineOffset + state->scrollY > state->lastPaintY || atOrAfterCol;
  }
  return state->curLine > state->lastPaintLine || atOrAfterCol;
}

}  // namespace

int16_t FollowCaretColumn(WindowState* state) {
  if (state->wordWrap && state->scrollX == 0 && !(state->flags & kNoLineBreaking)) {
    const int16_t width =
        state->pageMode ? PageWidthPix(state) : LineTextWidth(state, state->curLine);
    if (state->textWidth >= width) return 1;
  }
  if (!state->caretCreated || !state->caretInView) return 1;
  const int32_t x = ColToPix(state, state->curCol, state->curLine, 0x400);
  if (x >= state->scrollX && x <= static_cast<int32_t>(state->scrollX) + state->textWidth) return 1;
  // Half-window steps, so that the caret lies in the second half of the window. A window
  // narrower than two pixels steps by one pixel rather than dividing by zero.
  const int32_t half = std::max(state->textWidth / 2, 1);
  const int32_t n = std::max<int32_t>(x / half, 1);
  state->scrollX = static_cast<int16_t>(std::clamp<int32_t>(half * (n - 1), 0, 0x7FFF));
  RefreshScrollOrigin(state);
  FlushPaintCache(state, 1);
  return 1;
}

int16_t SkipHiddenChars(WindowState* state) {
  if (state->lineCount <= 0 || !Line(state, state->curLine)) return 0;
  const bool pageFlag = state->pageMode && !state->hdrFtrMode;
  const int32_t line0 = state->curLine;
  const uint16_t info = LineInfoFlags(state, line0);
  const bool needed = (state->pageMode && (info & kPageModeSkip)) || (info & kMarkerLine) ||
                      (pageFlag && IsHdrFtrText(state, line0)) ||
                      HiddenChar(state, line0, state->curCol);
  if (!needed) return 0;

  const bool forward = MovesForward(state);
  const int16_t step = forward ? 1 : -1;
  const bool vertical =
      forward ? (state->curCommand == 603 || state->curCommand == 601 || state->lastMoveKind == 4)
              : (state->curCommand == 602 || state->curCommand == 600 || state->lastMoveKind == 3);
  for (int32_t line = line0; line >= 0 && line < state->lineCount; line += step) {
    const int16_t length = LineLength(state, line);
    if (length == 0 || (LineInfoFlags(state, line) & kSkippedLine) ||
        (pageFlag && IsHdrFtrText(state, line)))
      continue;
    const int16_t from = line == line0 ? static_cast<int16_t>(state->curCol + step)
                                       : (forward ? 0 : static_cast<int16_t>(length - 1));
    const int16_t start = forward ? std::min(from, length) : std::min<int16_t>(from, length - 1);
    int16_t col = FirstShown(state, line, start, step);
    if (col < 0) continue;
    // A vertical move that went past the last painted line prefers the column under the
    // wanted x when it lies on in the direction of travel.
    if (vertical && (forward ? line > state->lastPaintLine : line < state->lastPaintLine)) {
      const int16_t wanted = PixToCol(state, state->wantedCol, line);
      if (forward ? wanted >= col : wanted <= col) {
        const int16_t shown = FirstShown(state, line, wanted, step);
        if (shown >= 0) col = shown;
      }
    }
    if (state->topLine == line0) {
      state->topLine = line;
      state->curRow = 0;
    }
    state->curLine = line;
    state->curCol = col;
    return 1;
  }
  return 0;
}

}  // namespace kal
