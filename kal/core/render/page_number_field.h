// The page-number field of a line.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Refreshes the text of the line's page-number field for the page; 1.
int16_t UpdatePageNumberField(WindowState* state, int32_t line, int16_t page);

}  // namespace kal
