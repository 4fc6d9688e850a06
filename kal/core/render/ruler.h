// The ruler and the status ribbon.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Sets up the status ribbon of a new window.
int16_t InitStatusRibbon(WindowState* state);
int16_t PaintRuler(WindowState* state, int16_t whole);
int16_t ShowThumbPage(WindowState* state, HDC hdc, int16_t position);

}  // namespace kal
