// The width a line's text may take and the width its text does take.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// Pixels available to the line's text: the window (at least one inch) outside print view;
// else the cell, paragraph frame or section column that holds it.
int16_t LineTextWidth(WindowState* state, int32_t line);
// Width of the line's text; without `keepTrailing` a trailing section break, paragraph or
// cell end, spaces and tabs are left out. Screen pixels with `screen` or outside print view,
// else printer pixels. 0 for a missing or empty line.
int16_t LineTextExtent(WindowState* state, int32_t line, int16_t keepTrailing, int16_t screen);

}  // namespace kal
