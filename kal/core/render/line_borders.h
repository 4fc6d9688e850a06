// The border bits of a line of a bordered paragraph, for the painter.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// ORs the line's border bits into lineBorderBits: 0x10 top and 0x20 bottom when the line
// carries them, the paragraph's left 0x40, right 0x80, double 0x100 and thick 0x200. 1.
int16_t CollectLineBorders(WindowState* state, int32_t line);

}  // namespace kal
