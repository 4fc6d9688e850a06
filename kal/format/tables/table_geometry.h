// Where a cell stands among its neighbours: its column index and edges, the cell above or
// below it by column index or by right edge, and whether two adjacent rows line up. Edges
// agree when they lie less than 60 twips apart.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

constexpr int kEdgeTolerance = 60;  // twips

// 0-based position of the cell in its row's chain; 0 for an id naming no cell in use, or a
// cell its row's chain does not reach.
int16_t CellColumnIndex(WindowState* state, int16_t cell);
// Left and right edge of the cell in twips: the row's leftPos plus the widths of the row's
// cells before it (and, for the right edge, its own). 0 for an id naming no cell in use.
int16_t CellLeftX(WindowState* state, int16_t cell);
int16_t CellRightX(WindowState* state, int16_t cell);

// The cell at the same column index in the previous (next) row, the row's last one when that
// row is shorter; with `check` only when its cellX and width each lie within the tolerance of
// the cell's. -1 when there is none.
int16_t CellAbove(WindowState* state, int16_t cell, int16_t check);
int16_t CellBelow(WindowState* state, int16_t cell, int16_t check);

// The first cell of the nearest row above (below) whose right edge lies within the tolerance
// of the cell's; -1 when the table ends first.
int16_t CellAboveByPos(WindowState* state, int16_t cell);
int16_t CellBelowByPos(WindowState* state, int16_t cell);

// The row above (direction 0) or below (1): the cell standing at the cell's position when the
// two rows have the same left position and alignment and every running sum of cell widths
// agrees within the tolerance; 0 when they do not line up.
int16_t IsSameRowLayout(WindowState* state, int16_t cell, int16_t direction);

}  // namespace kal
