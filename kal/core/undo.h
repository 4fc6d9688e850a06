// The window's undo list.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// Frees every entry of the undo list.
int16_t FreeUndo(WindowState* state);

}  // namespace kal
