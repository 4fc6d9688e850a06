// A mouse button press: the hit test, the ruler's tab strip, placing the cursor, Shift+click
// blocks, selecting a picture by a click on it, and single-click hyperlinks.
#include <algorithm>

#include "format/format.h"
#include "pages/pages.h"
#include "core/layout/geometry.h"
#include "core/mouse/mouse.h"
#include "core/navigation/moves.h"
#include "core/text/offsets.h"
#include "core/render/paint.h"
#include "core/render/ruler.h"
#include "core/mouse/select_word_hooks.h"
#include "core/editing/typing.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

// Places the cursor on the clicked line and column (no drag object under the point).
void PlaceCursorAtClick(WindowState* state) {
  state->curCol = state->mouseCol;
  if (state->mouseLine == state->curLine && !state->scrollBitmap && state->blockMode != 2) {
    UpdateStatusValues(state);
  } else if (!!state->scrollBitmap || state->blockMode == 2) {
    GoToLine(state, state->mouseLine + 1);
  } else {
    state->curLine = state->mouseLine;
    state->curRow = Saturate16(state->curLine - state->topLine);
    UpdateStatusValues(state);
    PaintRuler(state, 0);
    if (state->pictHandlesShown) TogglePictureHandles(state);
    if (state->frameHandlesShown) ToggleFrameHandles(state);
    ClearDragObjects(state, 1, 3);
  }
  // A click in the text ends the recording of a style, as the Edit Style command does.
  if (state->editStyleItem >= 0) KALEDITSTYLE(state->hWnd, 1, nullptr, 1, 0, 1);
}

// A click on a picture or object selects it as a one-character block with its handles.
void SelectClickedPicture(WindowState* state) {
  const uint16_t style = FontStyle(state, CharFontIdAt(state, state->curLine, state->curCol));
  if (!(style & CS_PICTURE) || (style & CS_PROTECTED)) return;
  if (state->blockMode || state->frameHandlesWanted || state->readOnly || state->htmlTables) return;
  state->pictHandlesWanted = 1;
  state->blockMode = 2;
  state->blockBeginLine = state->blockEndLine = state->curLine;
  state->blockBeginCol = state->curCol;
  state->blockEndCol = static_cast<int16_t>(state->curCol + 1);
  state->selecting = 0;
}

void PressInText(WindowState* state, WPARAM keys) {
  state->frameHandlesWanted = 0;
  state->pictHandlesWanted = 0;
  const bool shift = (keys & MK_SHIFT) != 0;
  const bool dragObject = state->curDragObject >= 0;
  if (state->blockMode == 2) {
    if (shift) {
      state->selecting = 1;  // the block's end follows the click
    } else {
      state->blockMode = 0;
      if (!dragObject) PaintWindow(state);
    }
  } else if (!state->blockMode && shift) {
    // A block from the caret to the click.
    int32_t line = state->curLine;
    int16_t col = state->curCol;
    if (!state->caretInView) OffsetToLineCol(state, state->savedCaretOffset, &line, &col);
    state->blockMode = 2;
    state->blockBeginLine = line;
    state->blockBeginCol = col;
    state->blockEndLine = state->mouseLine;
    state->blockEndCol = state->mouseCol;
    state->selecting = 1;
  }
  if (dragObject)
    UpdateStatusValues(state);
  else
    PlaceCursorAtClick(state);

  if (state->pageMode) {
    const int16_t index = FrameOfLine(state, state->curLine);
    const PageFrame* frame = index >= 0 ? LaidOutFrame(state, index) : nullptr;
    if (frame && frame->paraFrameId > 0) state->frameHandlesWanted = 1;
  }
  SelectClickedPicture(state);
}

}  // namespace

int16_t MouseButtonDown(WindowState* state, int16_t editable, UINT message, WPARAM keys, int16_t x,
                        int16_t y) {
  const HWND hwnd = state->hWnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  MouseToTextPos(state, x, y, 1);
  const bool onRuler = state->mouseOnRuler != 0;
  const bool inText = !onRuler && state->mouseEdge == ' ';
  if (onRuler) {
    if (editable && state->curDragObject < 0) RulerTabClick(state, message, x);
  } else if (inText) {
    PressInText(state, keys);
  }

  // A press in the text, or on a drag object, begins a selection or a drag; the right button
  // selects lines only without word wrap.
  if (inText || state->curDragObject >= 0) {
    if (message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN) state->mouseReleased = 0;
    if (message == WM_RBUTTONDOWN && !state->wordWrap) state->mouseReleased = 0;
  }
  state->caretInView = 1;
  state->controlCommandId = -1;

  // A hyperlink the host takes on a single click: the following moves do not select.
  if (!state->hyperlinkOnDoubleClick && inText && NotifyHyperlink(state)) state->mouseReleased = 1;
  return 1;
}

}  // namespace kal
