// The room that paragraph frames take across a line of the text column.
#pragma once

#include <cstdint>

#include "../core/window_state.h"
#include "windows.h"

namespace kal {

// The band the paragraph frames of the line's page (line -1: across the area on the current
// page) block, as a left x and a width in printer pixels relative to the text column; both
// 0 when no frame crosses it. 1.
int16_t FrameWrapRoom(WindowState* state, int32_t line, const RECT* area, int16_t* left,
                      int16_t* width, int16_t* spacerHeight);

}  // namespace kal
