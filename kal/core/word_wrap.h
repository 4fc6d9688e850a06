// Word wrap: rewrapping a range of lines into the text width.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// Rewraps `count` lines from `first`, paragraph by paragraph, keeping the cursor on the same
// character; nothing with word wrap off. Clears wrapDeferred. Answers 1 when the lines were
// rewrapped, 0 when nothing was done.
int16_t WordWrap(WindowState* state, int32_t first, int32_t count);

}  // namespace kal
