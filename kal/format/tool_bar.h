// The window's tool bar.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

int16_t CreateToolBar(WindowState* state);
int16_t DestroyToolBar(WindowState* state);
int16_t UpdateToolBar(WindowState* state, int16_t force);

}  // namespace kal
