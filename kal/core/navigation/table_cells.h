// Moving between the cells of a table.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Tab in a table cell: moves the caret to the end of the next cell and selects the cell's
// text; in the table's last cell nothing happens. 1.
int16_t FindNextCellLines(WindowState* state);

}  // namespace kal
