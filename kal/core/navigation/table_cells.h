// Moving between the cells of a table.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Tab in a table cell: moves the caret to the next cell and selects its text. 1 when it
// moved, 0 when there is no next cell to go to.
int16_t FindNextCellLines(WindowState* state);

}  // namespace kal
