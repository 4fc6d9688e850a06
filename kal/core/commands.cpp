// The built-in command tables: which routine runs for a command id, and the grey and check
// rules the control menu shows for it. Each area keeps the table of its own commands; an id
// without a row answers the default handling.
#include "commands.h"

#include "kal.h"
#include "window_proc.h"

namespace kal {

namespace {

int16_t ExitCommand(WindowState* state) {
  if (state->userCanClose) CLOSEKAL(state->hWnd, 0);
  return 1;
}

bool CanClose(const WindowState* state) { return state->userCanClose != 0; }
bool EditNotFitted(const WindowState* state) { return Edit(state) && !state->fittedView; }

bool RulerShown(const WindowState* state) { return state->showRuler != 0; }
bool RibbonShown(const WindowState* state) { return state->showStatusRibbon != 0; }
bool HiddenShown(const WindowState* state) { return state->showHidden != 0; }
bool MarksShown(const WindowState* state) { return state->showParaMarks != 0; }
bool FootnotesShown(const WindowState* state) { return state->showFootnoteText != 0; }

constexpr CommandRow kViewCommands[] = {
    {642, ExitCommand, false, CanClose, nullptr},
    {680, ToggleRuler, true, Always, RulerShown},
    {682, ToggleStatusRibbon, true, Always, RibbonShown},
    {686, ToggleHiddenText, true, Edit, HiddenShown},
    {692, ToggleParaMarker, true, EditWrap, MarksShown},
    {722, ToggleFootnoteText, true, EditNotFitted, FootnotesShown},
};

constexpr std::span<const CommandRow> (*kTables[])() = {
    ViewCommands,  TypingCommands, MoveCommands,     LineCommands,
    MouseCommands, BlockCommands,  ClipboardCommands};

const CommandRow* FindCommand(uint16_t id) {
  for (auto table : kTables)
    for (const CommandRow& row : table())
      if (row.id == id) return &row;
  return nullptr;
}

}  // namespace

bool Always(const WindowState*) { return true; }
bool Edit(const WindowState* state) { return !state->readOnly && state->editStyleItem < 0; }
bool EditWrap(const WindowState* state) { return Edit(state) && state->wordWrap; }

std::span<const CommandRow> ViewCommands() { return kViewCommands; }

CommandRun RunCommand(WindowState* state, uint16_t id) {
  const CommandRow* row = FindCommand(id);
  if (!row) return CommandRun::kNone;
  // Editing commands do nothing in a read-only window.
  if (!(row->edits && state->readOnly)) row->run(state);
  return row->housekeeping ? CommandRun::kRan : CommandRun::kNoHousekeeping;
}

// Items of commands not in the table keep the state the menu resource gave them.
int16_t InitControlMenu(WindowState* state, HMENU menu) {
  if (!menu) return 1;
  for (auto table : kTables) {
    for (const CommandRow& row : table()) {
      EnableMenuItem(menu, row.id,
                     MF_BYCOMMAND | (row.enabled(state) ? MF_ENABLED : MF_GRAYED));
      if (row.checked)
        CheckMenuItem(menu, row.id,
                      MF_BYCOMMAND | (row.checked(state) ? MF_CHECKED : MF_UNCHECKED));
    }
  }
  return 1;
}

}  // namespace kal
