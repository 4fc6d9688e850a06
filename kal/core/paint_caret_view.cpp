// The caret's part of a pass: the horizontal follow of the caret column, and moving the
// cursor off text that is not shown.
#include "caret.h"
#include "geometry.h"
#include "line_widths.h"
#include "paint.h"
#include "paint_cache.h"

namespace kal {

namespace {
constexpr uint32_t kNoLineBreaking = 0x0800;  // window flag
}  // namespace

int16_t FollowCaretColumn(WindowState* state) {
  if (state->wordWrap && state->scrollX == 0 && !(state->flags & kNoLineBreaking)) {
    const int16_t width =
        state->pageMode ? PageWidthPix(state) : LineTextWidth(state, state->curLine);
    if (state->textWidth >= width) return 1;
  }
  if (!state->caretCreated || !state->caretInView) return 1;
  const int16_t x = ColToPix(state, state->curCol, state->curLine, 0x400);
  if (x >= state->scrollX && x <= state->scrollX + state->textWidth) return 1;
  // Half-window steps, so that the caret lies in the second half of the window.
  const int16_t half = static_cast<int16_t>(state->textWidth / 2);
  if (half <= 0) return 1;
  int16_t n = static_cast<int16_t>(x / half);
  if (n < 1) n = 1;
  state->scrollX = static_cast<int16_t>(half * (n - 1));
  RefreshScrollOrigin(state);
  FlushPaintCache(state, 1);
  return 1;
}

// Does not move the cursor yet (hidden text is drawn like other text for now); answers 0.
int16_t SkipHiddenChars(WindowState*) { return 0; }

}  // namespace kal
