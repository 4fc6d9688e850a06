// Drawing objects of the page layout (lines and rectangles of paragraph frames), the box
// lines of bordered paragraphs and the background picture of the text area.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// The paragraph frame a laid-out page frame shows; null for none.
const ParaFrame* FrameParaFrame(const WindowState* state, const PageFrame& frame);
// The line drawing object held by a page frame (its ends from GetFrameLineEnds; a pen of the
// object's width and colour, dotted of width 1 for a dotted line); 1.
int16_t DrawLineObject(WindowState* state, HDC dc, int16_t frame);
// The rectangle drawing object held by a page frame: filled when it has a fill, outlined when
// it draws its border and has a line width (dotted left and right sides for a dotted one); 1.
int16_t DrawFrameObject(WindowState* state, HDC dc, int16_t frame);
// The part of the current line's paragraph box (lineBorderBits, paraBoxLeft/Right) inside the
// segment, double lines as two outlines with the outer one outside the box; first is 1 from
// callers. 1.
int16_t DrawParaBorders(WindowState* state, HDC dc, const RECT* segment, int16_t first);
// The background picture: 1 drawn or nothing to draw, 0 when the off-screen copy fails.
int16_t DrawBackgroundPicture(WindowState* state, HDC dc);
// The background picture with its top-left corner at (x, y) in the DC: stretched once, tiled
// over the text area, or placed once with the rest of the window's area in its background; 1.
int16_t DrawBackgroundTiles(WindowState* state, HDC dc, int16_t x, int16_t y);

}  // namespace kal
