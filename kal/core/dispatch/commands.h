// The built-in command dispatch and the control menu's grey and check state.
#pragma once

#include <cstdint>
#include <span>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// One built-in command: the routine that runs it and the state the menu shows for it.
struct CommandRow {
  uint16_t id;
  int16_t (*run)(WindowState* state);
  bool housekeeping;  // false: the window may be gone afterwards
  bool (*enabled)(const WindowState* state);
  bool (*checked)(const WindowState* state);  // null: never checked
  bool edits = false;                         // changes text: not run in a read-only window
};

// The command tables of the areas; RunCommand and the menu read them all (with the
// formatting table, FormatCommands in format/format.h).
std::span<const CommandRow> ViewCommands();       // the window and its views
std::span<const CommandRow> TypingCommands();     // typing, editing keys and undo
std::span<const CommandRow> MoveCommands();       // cursor moves and scrolling
std::span<const CommandRow> LineCommands();       // breaks and line commands
std::span<const CommandRow> MouseCommands();      // the line-block toggle
std::span<const CommandRow> BlockCommands();      // copying and moving blocks
std::span<const CommandRow> ClipboardCommands();  // cut, copy and paste

// Menu predicates the tables share.
bool Always(const WindowState* state);
// A writable window in which no style item is being edited.
bool Edit(const WindowState* state);
bool EditWrap(const WindowState* state);

// The menu state of a command: MF_GRAYED when it may not run now, else 0 (also for an id
// without a rule); MF_CHECKED when its toggle is on, else 0. KALMENUENABLE and KALMENUSELECT
// answer these for a window.
uint16_t CommandGrey(const WindowState* state, uint16_t id);
uint16_t CommandCheck(const WindowState* state, uint16_t id);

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
