// The built-in commands: the one command table that the menu, the accelerator table, command
// dispatch and the menu-state calls read, and the control menu's grey and check state.
#pragma once

#include <cstdint>
#include <span>

#include "core/dispatch/command_ids.h"
#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Who may run a command: always, only in a writable window, or in a writable window with
// word wrap off.
enum class RunRule : uint8_t { kAlways, kEdit, kEditNoWrap };

// A key of the accelerator table: a virtual key with FSHIFT, FCONTROL and FALT as needed
// (every entry is FVIRTKEY | FNOINVERT).
struct CommandKey {
  uint16_t vk;
  uint8_t mods;
};

// One built-in command.
struct CommandRow {
  CommandId id;
  const char* caption;  // as the menu holds it, a tab before the key text; null: no item
  CommandKey keys[3];   // vk 0 ends the list
  bool shiftToo;        // each key also with Shift, which extends the selection
  RunRule runs;
  int16_t (*run)(WindowState* state);
  bool (*enabled)(const WindowState* state);  // KALMENUENABLE: null always
  bool (*checked)(const WindowState* state);  // KALMENUSELECT: null never checked
  bool view = false;         // changes only the view: the view stays where it was scrolled
  bool housekeeping = true;  // false: the window may be gone afterwards
  // The gate of the command's keys where it is wider than the menu's (null: `enabled`).
  bool (*keyEnabled)(const WindowState* state) = nullptr;
};

// Every command, in id order.
std::span<const CommandRow> Commands();
// The command with the id, null when none has it.
const CommandRow* FindCommand(uint16_t id);

// Menu predicates the areas share.
bool Always(const WindowState* state);
// A writable window in which no style item is being edited.
bool Edit(const WindowState* state);
bool EditWrap(const WindowState* state);
bool EditNotOnNote(const WindowState* state);

// The menu state of a command: MF_GRAYED when it may not run now, else 0 (also for an id
// without a rule); MF_CHECKED when its toggle is on, else 0. KALMENUENABLE and KALMENUSELECT
// answer these for a window.
uint16_t CommandGrey(const WindowState* state, uint16_t id);
uint16_t CommandCheck(const WindowState* state, uint16_t id);
// Whether a key of the accelerator table may run the command now.
bool CommandKeyAllowed(const WindowState* state, uint16_t id);

// Sets the grey and check state of every command item of the menu (Help excepted) as
// CommandGrey and CommandCheck answer them; answers 1.
int16_t InitControlMenu(WindowState* state, HMENU menu);

// What RunCommand did with a command id.
enum class CommandRun : int16_t {
  kNone = -1,           // no command has the id: the message goes to the default handling
  kNoHousekeeping = 0,  // ran, and the window may be gone (Exit): no housekeeping follows
  kRan = 1,             // ran; the housekeeping follows
};
// Runs one built-in command id (600..746).
CommandRun RunCommand(WindowState* state, uint16_t id);

}  // namespace kal
