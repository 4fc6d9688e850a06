// Looking up row and cell records by id, and relinking the tables from the lines.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/parafmt/para_records.h"

namespace kal {

// The record an id names: null for an id outside 1 .. count - 1 or beyond the block.
CellRecord* CellAt(WindowState* state, int32_t id);
const CellRecord* CellAt(const WindowState* state, int32_t id);
RowRecord* RowAt(WindowState* state, int32_t id);
const RowRecord* RowAt(const WindowState* state, int32_t id);
// Rebuilds every row and cell link from the lines; 1.
int16_t RelinkTables(WindowState* state);

}  // namespace kal
