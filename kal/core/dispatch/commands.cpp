// Command dispatch and the menu state: runs a command id through its row of the command
// table, and answers the grey and check state the control menu shows for it.
#include "core/dispatch/commands.h"

#include "core/window/control_window.h"
#include "kal.h"

namespace kal {

namespace {

// Greys and checks the command items of one menu level and of its popups; Help is left alone.
void InitMenuLevel(WindowState* state, HMENU menu, int depth) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU popup = GetSubMenu(menu, i); !!popup) {
      if (depth < 8) InitMenuLevel(state, popup, depth + 1);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);  // separators are 0
    const CommandRow* row = id <= 0xFFFF ? FindCommand(static_cast<uint16_t>(id)) : nullptr;
    if (!row || row->id == kCmdHelp) continue;
    EnableMenuItem(menu, id, MF_BYCOMMAND | CommandGrey(state, row->id));
    if (row->checked) CheckMenuItem(menu, id, MF_BYCOMMAND | CommandCheck(state, row->id));
  }
}

}  // namespace

bool Always(const WindowState*) { return true; }
bool Edit(const WindowState* state) { return !state->readOnly && state->editStyleItem < 0; }
bool EditWrap(const WindowState* state) { return Edit(state) && state->wordWrap; }
bool EditNotOnNote(const WindowState* state) { return Edit(state) && !state->caretOnNote; }

const CommandRow* FindCommand(uint16_t id) {
  const std::span<const CommandRow> rows = Commands();
  // The rows are in id order.
  size_t lo = 0, hi = rows.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (rows[mid].id < id) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < rows.size() && rows[lo].id == id ? &rows[lo] : nullptr;
}

CommandRun RunCommand(WindowState* state, uint16_t id) {
  const CommandRow* row = FindCommand(id);
  if (!row) return CommandRun::kNone;
  // Editing commands do nothing in a read-only window, the plain-text line commands nothing
  // with word wrap on.
  const bool refused = (row->runs != RunRule::kAlways && state->readOnly) ||
                       (row->runs == RunRule::kEditNoWrap && state->wordWrap);
  if (!refused) row->run(state);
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
  return row->checked(state) ? MF_CHECKED : 0;
}

bool CommandKeyAllowed(const WindowState* state, uint16_t id) {
  const CommandRow* row = FindCommand(id);
  if (!state || !row) return true;
  if (row->keyEnabled) return row->keyEnabled(state);
  return CommandGrey(state, id) == 0;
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
