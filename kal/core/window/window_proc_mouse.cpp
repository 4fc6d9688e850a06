// The window procedure's handlers of the mouse messages: tracking, pressing, dragging,
// releasing and double-clicking.
#include "pages/pages.h"
#include "core/navigation/moves.h"
#include "core/mouse/mouse.h"
#include "core/render/paint.h"
#include "core/window/window_proc.h"

namespace kal {

namespace {

constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;  // 0x13

}  // namespace

Handled OnMouseMove(MessageContext& m) {
  WindowState* state = m.state;
  const POINT p = MAKEPOINT(m.lParam);
  if (state->mouseReleased) {
    // No press in the text is in progress: only the cursor shape follows the mouse.
    if (GetFocus() == m.hwnd || state->hyperlinkCursor) TrackMouseCursor(state, p.x, p.y, 0);
    return {0, false};
  }
  if (m.wParam & kAnyButton) {
    if (state->curDragObject >= 0) {
      TrackDrag(state, p.x, p.y);
    } else {
      MouseDragSelect(state, m.wParam, p.x, p.y);
    }
  }
  return {0, true};
}

Handled OnButtonDown(MessageContext& m) {
  WindowState* state = m.state;
  const POINT p = MAKEPOINT(m.lParam);
  MouseButtonDown(state, m.editable ? 1 : 0, m.message, m.wParam, p.x, p.y);
  // A press on a drag object: the drag runs on the following moves.
  if (state->curDragObject >= 0) return {1, false};
  return {0, true};
}

Handled OnButtonUp(MessageContext& m) {
  WindowState* state = m.state;
  const POINT p = MAKEPOINT(m.lParam);
  state->selecting = 0;
  if (state->blockMode == 2) ExtendSelToCells(state);
  if (state->blockMode && BlockEndsEqual(state)) state->blockMode = 0;
  state->mouseReleased = 1;
  ReleaseCapture();
  if (state->curDragObject >= 0) {
    PaintWindow(state);
    state->curDragObject = -1;
  } else if (state->blockMode) {
    PaintWindow(state);
  }
  TrackMouseCursor(state, p.x, p.y, 1);
  state->pendingFontId = -1;
  return {0, true};
}

Handled OnDoubleClick(MessageContext& m) {
  // Only a double click inside the text area selects a word.
  if (m.state->mouseEdge == ' ') SelectWord(m.state);
  return {0, true};
}

}  // namespace kal
