// Drawing objects of the page layout (lines and rectangles of paragraph frames), the box
// lines of bordered paragraphs and the background picture of the text area.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// The line drawing object held by a page frame; 1.
int16_t DrawLineObject(WindowState* state, HDC dc, int16_t frame);
// The rectangle drawing object held by a page frame; 1.
int16_t DrawFrameObject(WindowState* state, HDC dc, int16_t frame);
// The part of the current line's paragraph box inside the segment; first is 1 from callers.
int16_t DrawParaBorders(WindowState* state, HDC dc, const RECT* segment, int16_t first);
// The background picture: 1 drawn or nothing to draw, 0 when the off-screen copy fails.
int16_t DrawBackgroundPicture(WindowState* state, HDC dc);
// The background picture with its top-left corner at (x, y) in the DC; 1.
int16_t DrawBackgroundTiles(WindowState* state, HDC dc, int16_t x, int16_t y);

}  // namespace kal
