// The deleting keys: Backspace, Delete and deleting the previous word.
#include "pages/pages.h"
#include "core/blocks/block_delete.h"
#include "core/layout/geometry.h"
#include "core/editing/line_commands.h"
#include "core/text/line_store.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

// After a character went: the cursor line alone is rewrapped while it ends its paragraph
// after the cursor, else the paragraph. In the normal layout only the cursor line is
// repainted either way: the rewrap widens the repaint to the window when it changes any
// other line.
void RepaintAfterDelete(WindowState* state) {
  const LineRecord* rec = Line(state, state->curLine);
  const bool quick =
      rec && (rec->lineFlags & LF_ENDS_PARAGRAPH) && state->curCol < LineLength(rec) - 1;
  state->wrapScope = quick ? 1 : 2;
  state->repaintMode = quick || !state->pageMode ? kRepaintCursorLine : kRepaintWindow;
  state->frameHandlesWanted = 0;
  PaintWindow(state);
}

}  // namespace

int16_t KeyBackspace(WindowState* state) {
  if (!state) return 0;
  if (state->blockMode) {
    DeleteBlock(state, 1);
    return 1;
  }
  const int32_t startLine = state->curLine;
  const int16_t startCol = state->curCol;
  const int16_t startRow = state->curRow;
  if (state->curCol <= 0) {
    if (state->curLine <= 0) return 1;
    const int16_t previousLength = LineLength(Line(state, state->curLine - 1));
    state->curLine -= 1;
    state->curRow = static_cast<int16_t>(state->curRow - 1);
    state->curCol = previousLength;
    if (!state->wordWrap) {
      KalJoinLine(state);
      return 1;
    }
    // With word wrap the last character of the line above goes: a paragraph end joins the
    // two paragraphs.
  }
  const LineRecord* rec = Line(state, state->curLine);
  if (!rec) return 1;
  const int16_t length = LineLength(rec);
  if (state->curCol > length) {
    // Virtual space: the cursor only moves.
    state->curCol = static_cast<int16_t>(state->curCol - 1);
    state->repaintMode = kRepaintCaret;
    PaintWindow(state);
    return 1;
  }
  if (length > 0 && state->curCol > 0) {
    const int16_t victim = static_cast<int16_t>(state->curCol - 1);
    if (IsDeleteBlocked(state, state->curLine, victim)) {
      state->curLine = startLine;
      state->curCol = startCol;
      state->curRow = startRow;
      MessageBeep(0);
      return 0;
    }
    if (IsHiddenStyle(state, FontStyle(state, CharFontIdAt(state, state->curLine, victim)))) {
      // Hidden text is stepped over and the character before it goes.
      state->curCol = victim;
      state->lastMoveKind = 2;
      SkipHiddenChars(state);
      state->lastPaintLine = state->curLine;
      state->lastPaintCol = state->curCol;
      state->lastMoveKind = 1;
      return KeyDelete(state);
    }
    SaveUndo(state, state->curLine, victim, state->curLine, victim, 'D');
    MoveLineChars(state, state->curLine, victim, 1, 'D');
  }
  if (state->curCol > 0) state->curCol = static_cast<int16_t>(state->curCol - 1);
  RepaintAfterDelete(state);
  return 1;
}

int16_t KeyDelete(WindowState* state) {
  if (!state) return 0;
  if (state->blockMode) {
    DeleteBlock(state, 1);
    return 1;
  }
  if (state->frameHandlesWanted) {
    ConfirmDeleteObject(state);
    return 1;
  }
  const LineRecord* rec = Line(state, state->curLine);
  if (!rec) return 1;
  const int16_t length = LineLength(rec);
  if (state->curCol >= length) {
    // With word wrap nothing follows in the line; without, the next line joins it.
    if (!state->wordWrap) KalJoinLine(state);
    return 1;
  }
  if (state->curCol < 0) return 1;
  if (IsDeleteBlocked(state, state->curLine, state->curCol)) {
    MessageBeep(0);
    return 1;
  }
  SaveUndo(state, state->curLine, state->curCol, state->curLine, state->curCol, 'D');
  MoveLineChars(state, state->curLine, state->curCol, 1, 'D');
  RepaintAfterDelete(state);
  return 1;
}

int16_t DeletePrevWord(WindowState* state) {
  if (!state) return 0;
  const int32_t line = state->curLine;
  const int16_t col = state->curCol;
  PrevWord(state, 0);
  state->blockMode = 2;
  state->blockBeginLine = state->curLine;
  state->blockBeginCol = state->curCol;
  state->blockEndLine = line;
  state->blockEndCol = col;
  return DeleteBlock(state, 1);
}

}  // namespace kal
