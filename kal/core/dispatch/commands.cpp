// The built-in command tables: which routine runs for a command id, and the grey and check
// rules the control menu shows for it. Each area keeps the table of its own commands; an id
// without a row answers the default handling.
#include "core/dispatch/commands.h"

#include "core/window/control_window.h"
#include "kal.h"
#include "core/text/line_store.h"
#include "core/window/window_proc.h"
#include "format/format.h"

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
    ViewCommands,  TypingCommands, MoveCommands,      LineCommands,
    MouseCommands, BlockCommands,  ClipboardCommands, FormatCommands};

const CommandRow* FindCommand(uint16_t id) {
  for (auto table : kTables)
    for (const CommandRow& row : table())
      if (row.id == id) return &row;
  return nullptr;
}

constexpr uint16_t kHelpCommand = 637;  // WinHelp: the menu leaves its item alone

// The non-breaking space and dash are never "at the cursor" at or past the end of its line.
bool CursorBeforeLineEnd(const WindowState* state) {
  const LineRecord* rec = Line(const_cast<WindowState*>(state), state->curLine);
  return rec && state->curCol >= 0 && state->curCol < rec->length;
}

// Greys and checks the command items of one menu level and of its popups.
void InitMenuLevel(WindowState* state, HMENU menu, int depth) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU popup = GetSubMenu(menu, i); !!popup) {
      if (depth < 8) InitMenuLevel(state, popup, depth + 1);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);  // separators are 0
    if (id < 600 || id > 746 || id == kHelpCommand) continue;
    const uint16_t command = static_cast<uint16_t>(id);
    EnableMenuItem(menu, id, MF_BYCOMMAND | CommandGrey(state, command));
    const CommandRow* row = FindCommand(command);
    if (row && row->checked) CheckMenuItem(menu, id, MF_BYCOMMAND | CommandCheck(state, command));
  }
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

uint16_t CommandGrey(const WindowState* state, uint16_t id) {
  const CommandRow* row = FindCommand(id);
  if (!state || !row || !row->enabled) return 0;
  return row->enabled(state) ? 0 : MF_GRAYED;
}

uint16_t CommandCheck(const WindowState* state, uint16_t id) {
  const CommandRow* row = FindCommand(id);
  if (!state || !row || !row->checked) return 0;
  if ((id == 740 || id == 746) && !CursorBeforeLineEnd(state)) return 0;
  return row->checked(state) ? MF_CHECKED : 0;
}

// Items are addressed by command id, so a command in a popup is reached like any other.
int16_t InitControlMenu(WindowState* state, HMENU menu) {
  if (!state || !menu) return 1;
  InitMenuLevel(state, menu, 0);
  return 1;
}

}  // namespace kal

// A window the library does not know answers 0 (enabled, not checked).
extern "C" int16_t KALMENUENABLE(HWND hwnd, int16_t id) {
  const kal::WindowState* state = kal::GetWindowState(hwnd);
  return state ? static_cast<int16_t>(kal::CommandGrey(state, static_cast<uint16_t>(id))) : 0;
}

extern "C" int16_t KALMENUSELECT(HWND hwnd, int16_t id) {
  const kal::WindowState* state = kal::GetWindowState(hwnd);
  return state ? static_cast<int16_t>(kal::CommandCheck(state, static_cast<uint16_t>(id))) : 0;
}
