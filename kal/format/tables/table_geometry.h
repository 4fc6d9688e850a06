// Neighbours of a cell in the rows above and below, found by the position of its right edge
// (within 60 twips).
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// The first cell of the nearest row above (below) whose right edge lies within 60 twips of
// the cell's; -1 when there is none.
int16_t CellAboveByPos(WindowState* state, int16_t cellId);
int16_t CellBelowByPos(WindowState* state, int16_t cellId);

}  // namespace kal
