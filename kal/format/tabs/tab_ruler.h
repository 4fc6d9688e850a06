// Tab stops set and cleared with the mouse on the ruler.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// A press (mouse message) at client x on the ruler's tab strip; answers 1.
int16_t RulerTabClick(WindowState* state, UINT message, int16_t x);

}  // namespace kal
