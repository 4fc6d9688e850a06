// The system caret and the view-follows-caret pair.
#include "core/navigation/caret.h"

#include "core/dispatch/commands.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/navigation/moves.h"
#include "core/text/offsets.h"
#include "core/render/paint.h"
#include "core/editing/typing.h"

namespace kal {

namespace {

// Commands that change only the view: the view stays where the user scrolled it.
bool IsViewCommand(int16_t command) {
  const CommandRow* row = command > 0 ? FindCommand(static_cast<uint16_t>(command)) : nullptr;
  return row && row->view;
}

// A protected character, a drawing-object frame, a style being edited or a block hides it.
bool HiddenAt(WindowState* state, int32_t line, int16_t col) {
  if (!state->caretOnProtected && (FontStyle(state, CharFontIdAt(state, line, col)) & CS_PROTECTED))
    return true;
  const LineRecord* rec = Line(state, line);
  if (rec && rec->paraFrameId > 0 && state->paraFrames.items &&
      rec->paraFrameId < state->paraFrames.count &&
      (state->paraFrames.items[rec->paraFrameId].frameFlags & 0x0300))
    return true;
  return state->editStyleItem >= 0 || state->blockMode != 0;
}

}  // namespace

void CaretTarget(WindowState* state, int32_t* line, int16_t* col, int16_t* y, int16_t* height) {
  *line = state->curLine;
  *col = state->curCol;
  if (!state->caretInView) OffsetToLineCol(state, state->savedCaretOffset, line, col);
  int16_t before = 0;
  GetParaSpacing(state, *line, 0, &before, nullptr, 1);
  int top = LineToPix(state, *line) + before;
  int h = ScreenLineTextHeight(state, *line);
  if (state->scrollY > top) {
    h -= state->scrollY - top;
    top = state->scrollY;
  }
  if (top + h - state->scrollY > state->textHeight) h = state->textHeight - top + state->scrollY;
  if (h <= 0) h = DefaultLineHeight(state);
  *y = static_cast<int16_t>(top < -32768 ? -32768 : top > 32767 ? 32767 : top);
  *height = static_cast<int16_t>(h);
}

// The platform places a caret in client pixels; the text area's logical coordinates start at
// its top-left corner shifted by the scroll offsets.
void PlaceSystemCaret(WindowState* state, int32_t line, int16_t col, int16_t y) {
  const int x = ColToPix(state, col, line, 0x400);
  SetCaretPos(state->textRect.left + x - state->scrollX, state->textRect.top + y - state->scrollY);
}

int16_t DestroyControlCaret(WindowState* state) {
  // The thread has one caret; another window's caret is left alone.
  if (!state->caretHidden) DestroyCaret();
  state->caretCreated = 0;
  state->caretHidden = 1;
  return 1;
}

int16_t PositionCaret(WindowState* state) {
  const HWND hwnd = state->hWnd;
  if ((state->readOnly && !(state->flags & 0x80)) || GetFocus() != hwnd || !IsWindowVisible(hwnd)) {
    DestroyControlCaret(state);
    state->caretHeight = 0;
    return 1;
  }
  int32_t line = 0;
  int16_t col = 0;
  int16_t y = 0;
  int16_t height = 0;
  CaretTarget(state, &line, &col, &y, &height);
  if (height != state->caretHeight) DestroyControlCaret(state);
  state->caretHeight = height;
  state->caretCreated = 1;
  if (CaretPosVisible(state, line, col)) PlaceSystemCaret(state, line, col, y);
  return 1;
}

int16_t CaretPosVisible(WindowState* state, int32_t line, int16_t col) {
  if (line == -1) OffsetToLineCol(state, state->savedCaretOffset, &line, &col);
  bool visible = true;
  if (!state->caretInView) {
    // While the view is away from the caret, it shows only where a page frame shows its line.
    const PageFrame* frame = LaidOutFrame(state, FrameOfLine(state, line));
    const int x = ColToPix(state, col, line, 0x400);
    visible = frame && line >= frame->firstLineShown && line <= frame->lastLineShown &&
              x >= state->scrollX && x < state->scrollX + state->textWidth;
    if (visible && !!state->scrollBitmap) {
      const int y = ScreenLineY(state, line);
      visible = y >= state->scrollY && y < state->scrollY + state->textHeight;
    }
  }
  if (visible && HiddenAt(state, line, col)) visible = false;
  if (visible && state->caretHidden) {
    int width = state->defaultMetrics.tmAveCharWidth / 4;
    CreateCaret(state->hWnd, HBITMAP{}, width, state->caretHeight);
    ShowCaret(state->hWnd);
    state->caretHidden = 0;
  } else if (!visible && !state->caretHidden) {
    DestroyCaret();
    state->caretHidden = 1;
  }
  return visible ? 1 : 0;
}

int16_t SaveCaretOffset(WindowState* state) {
  // Repeated calls keep the first saved position.
  if (!state->caretInView) return 1;
  state->savedCaretOffset = LineColToOffset(state, state->curLine, state->curCol);
  state->savedCaretPage = state->curPage;
  state->caretInView = 0;
  return 1;
}

int16_t RestoreCaretView(WindowState* state, int16_t command) {
  if (state->caretInView || IsViewCommand(command)) return 1;
  state->caretInView = 1;
  // Page moves start from the view; a new frame is placed where the view is.
  if (command == 600 || command == 601 || command == 718) return 1;
  int32_t line = 0;
  int16_t col = 0;
  OffsetToLineCol(state, state->savedCaretOffset, &line, &col);
  state->curCol = col;
  if (state->pageMode) {
    state->curPage = state->savedCaretPage;
    state->curLine = line;
    PaintWindow(state);
  } else {
    GoToLine(state, line + 1);
  }
  return 1;
}

}  // namespace kal
