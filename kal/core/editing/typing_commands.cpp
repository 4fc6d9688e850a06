// The commands of the typing keys and of undo.
#include "core/dispatch/commands.h"
#include "core/text/line_store.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"

namespace kal {

namespace {

int16_t InsertNoBreakSpace(WindowState* state) { return InsertChar(state, kNoBreakSpaceChar); }
int16_t InsertNoBreakDash(WindowState* state) { return InsertChar(state, kNoBreakDashChar); }

bool EditUndoable(const WindowState* state) { return Edit(state) && state->undoCount > 0; }
bool EditInsertable(const WindowState* state) {
  auto* s = const_cast<WindowState*>(state);
  return Edit(state) && CanInsertAt(s, state->curLine, state->curCol);
}
bool InsertOn(const WindowState* state) { return state->insertMode != 0; }

// The character at the cursor is c; never at or past the end of the line.
bool CursorOn(const WindowState* state, char c) {
  const LineRecord* rec = Line(const_cast<WindowState*>(state), state->curLine);
  return rec && rec->text && state->curCol >= 0 && state->curCol < rec->length &&
         rec->text[state->curCol] == c;
}
bool OnNoBreakSpace(const WindowState* state) { return CursorOn(state, kNoBreakSpaceChar); }
bool OnNoBreakDash(const WindowState* state) { return CursorOn(state, kNoBreakDashChar); }

constexpr CommandRow kTypingCommands[] = {
    {606, KeyDelete, true, Always, nullptr, true},
    {608, KalInsertTab, true, Always, nullptr, true},
    {614, KalInsertTab, true, Always, nullptr, true},
    {638, Undo, true, EditUndoable, nullptr, true},
    {639, ToggleInsertMode, true, Always, InsertOn, true},
    {740, InsertNoBreakSpace, true, EditInsertable, OnNoBreakSpace, true},
    {745, DeletePrevWord, true, Always, nullptr, true},
    {746, InsertNoBreakDash, true, EditInsertable, OnNoBreakDash, true},
};

}  // namespace

std::span<const CommandRow> TypingCommands() { return kTypingCommands; }

}  // namespace kal
