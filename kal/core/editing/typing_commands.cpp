// The routines and rules of the typing-key and undo commands.
#include "core/dispatch/command_routines.h"
#include "core/dispatch/commands.h"
#include "core/text/line_store.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"

namespace kal {

int16_t InsertNoBreakSpace(WindowState* state) { return InsertChar(state, kNoBreakSpaceChar); }
int16_t InsertNoBreakDash(WindowState* state) { return InsertChar(state, kNoBreakDashChar); }

bool EditUndoable(const WindowState* state) { return Edit(state) && state->undoCount > 0; }
bool EditInsertable(const WindowState* state) {
  auto* s = const_cast<WindowState*>(state);
  return Edit(state) && CanInsertAt(s, state->curLine, state->curCol);
}
bool InsertOn(const WindowState* state) { return state->insertMode != 0; }

namespace {

// The character at the cursor is c; never at or past the end of the line.
bool CursorOn(const WindowState* state, char c) {
  const LineRecord* rec = Line(const_cast<WindowState*>(state), state->curLine);
  return rec && rec->text && state->curCol >= 0 && state->curCol < rec->length &&
         rec->text[state->curCol] == c;
}
}  // namespace

bool OnNoBreakSpace(const WindowState* state) { return CursorOn(state, kNoBreakSpaceChar); }
bool OnNoBreakDash(const WindowState* state) { return CursorOn(state, kNoBreakDashChar); }

}  // namespace kal
