// The room that paragraph frames take across a line of the text column.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// The band the paragraph frames of the line's page (line -1: across the area on the current
// page) block, as a left x and a width in printer pixels relative to the text column; both
// 0 when no frame crosses it. 1.
int16_t FrameWrapRoom(WindowState* state, int32_t line, const RECT* area, int16_t* left,
                      int16_t* width, int16_t* spacerHeight);

// 1 when bits 9 to 11 of the paragraph format's aux id hold 3 (an HTML paragraph kind whose
// lines take no paragraph spacing in HTML-table mode and refuse typing).
int16_t IsParaKind3(WindowState* state, int16_t paraId);

}  // namespace kal
