// The built-in command dispatch and the control menu's grey and check state.
#pragma once

#include <cstdint>

#include "window_state.h"
#include "windows.h"

namespace kal {

// Sets the grey and check state of the control menu's items; answers 1.
int16_t InitControlMenu(WindowState* state, HMENU menu);

// What RunCommand did with a command id.
enum class CommandRun : int16_t {
  kNone = -1,          // no command has the id: the message goes to the default handling
  kNoHousekeeping = 0, // ran, and the window may be gone (Exit): no housekeeping follows
  kRan = 1,            // ran; the housekeeping follows
};

// Runs one built-in command id (600..746).
CommandRun RunCommand(WindowState* state, uint16_t id);

}  // namespace kal
