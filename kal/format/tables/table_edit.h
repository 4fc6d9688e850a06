// Changing the shape of tables: what the rest of the control and the cell formatting calls
// use of it.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Marks the cells a table call acts on (cellFlags 0x1, and 0x2 for the cells a column or row
// range adds) for a range code of kal_dlg.h: all cells of the caret's table, the selected
// cells (the block's, else the caret cell), their columns or their rows. 1, 0 when the block
// cannot be normalised.
int16_t ApplyToSelectedCells(WindowState* state, int16_t range);

// The cell-end marker line of a new cell at `line`: the cell-end character, the font id, the
// paragraph id of the line there and `cellId`. False when no line can be had.
bool InsertCellEndLine(WindowState* state, int32_t line, int16_t fontId, int16_t cellId);

}  // namespace kal
