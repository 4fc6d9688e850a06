// The window procedure's handling of its own scroll bars. Every scroll first lets the view
// leave the caret (the next command or typed character brings it back).
#include <algorithm>

#include "pages/pages.h"
#include "core/navigation/caret.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/render/ruler.h"
#include "core/window/window_proc.h"

namespace kal {

namespace {

void BeginScroll(WindowState* state) {
  if (state->caretInView) SaveCaretOffset(state);
  if (state->pictHandlesWanted) {
    state->blockMode = 0;
    state->pictHandlesWanted = 0;
  }
}

// The vertical thumb let go at `position` (0..100).
void VerticalThumb(WindowState* state, int16_t position) {
  if (position == state->vThumbPos) return;
  if (state->pageMode) {
    VertThumbToPage(state, position);
    return;
  }
  // A host may send any position: it is held to the thumb's range, and the product is
  // taken in 64 bits.
  const int64_t share = std::clamp<int16_t>(position, 0, 100);
  const auto target = static_cast<int32_t>(state->lineCount * share / 100 + 1);
  GoToLine(state, target);
  // The thumb at the bottom shows the last line at the top of the window.
  const int32_t last = state->lineCount - 1;
  if (state->curLine == last && state->curLine != state->topLine) {
    state->topLine = last;
    state->curRow = 0;
    PaintWindow(state);
  }
}

}  // namespace

Handled OnVScroll(MessageContext& m) {
  WindowState* state = m.state;
  BeginScroll(state);
  const auto position = static_cast<int16_t>(LOWORD(m.lParam));
  switch (m.wParam) {
    case SB_LINEUP:
      ScrollLineUp(state);
      break;
    case SB_LINEDOWN:
      ScrollLineDown(state);
      break;
    case SB_PAGEUP:
      PageUp(state, 0);
      break;
    case SB_PAGEDOWN:
      PageDown(state, 0);
      break;
    case SB_THUMBPOSITION:
      VerticalThumb(state, position);
      break;
    case SB_THUMBTRACK:
      if (state->thumbPageIndicator) ShowThumbPage(state, state->hDC, position);
      break;
    case SB_ENDSCROLL:
      if ((state->framesBuilt && !!state->scrollBitmap) || state->repaintAll) PaintWindow(state);
      state->pageScrollBegun = 0;
      break;
    default:
      break;  // SB_TOP, SB_BOTTOM
  }
  return {0, true};
}

Handled OnHScroll(MessageContext& m) {
  WindowState* state = m.state;
  BeginScroll(state);
  const auto position = static_cast<int16_t>(LOWORD(m.lParam));
  switch (m.wParam) {
    case SB_LINELEFT:
      ScrollLeft(state, 0);
      break;
    case SB_LINERIGHT:
      ScrollRight(state, 0);
      break;
    case SB_PAGELEFT:
      ScrollLeft(state, 1);
      break;
    case SB_PAGERIGHT:
      ScrollRight(state, 1);
      break;
    case SB_THUMBPOSITION:
      ScrollToColumn(state, 'T', position);
      break;
    default:
      break;
  }
  return {0, true};
}

}  // namespace kal
