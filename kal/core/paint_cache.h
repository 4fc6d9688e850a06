// The cache of painted segments.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// Empties the cache (texts and saved bitmaps freed); redraw 1 repaints the window afterwards.
int16_t FlushPaintCache(WindowState* state, int16_t redraw);

}  // namespace kal
