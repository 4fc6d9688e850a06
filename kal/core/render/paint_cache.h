// The cache of painted segments.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// 1 when an identical segment is on the screen (the caller draws nothing), 0 when the
// caller must draw it. An empty rectangle answers 1.
int16_t CachePaintedSegment(WindowState* state, int16_t x, int16_t y, const RECT* rect,
                            int16_t count, const char* text);
// Empties the cache (texts and saved bitmaps freed); redraw 1 draws the background picture
// again. Sets repaintMode to 3; answers 1.
int16_t FlushPaintCache(WindowState* state, int16_t redraw);
// Releases one entry, putting its saved background back when restore is set; an index out
// of range or a free entry is ignored. Answers 1.
int16_t ReleasePaintCacheEntry(WindowState* state, int16_t index, int16_t restore);

}  // namespace kal
