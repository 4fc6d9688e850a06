// Line primitives of the painter and the ruler: plain and shadowed lines, dotted lines,
// the border lines of paragraphs and cells, and the input-field frame of a table cell.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// The line with `pen` (end point excluded); with a shadow pen the same line again one pixel
// right and down with it. The pen selected before is selected again. 1.
int16_t DrawShadowLine(WindowState* state, HDC dc, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       HPEN pen, HPEN shadowPen);
// Horizontal when y1 = y2, else vertical, both ends included: single pixels of the colour
// every 3 pixels on the screen; black dashes while merge printing. 1.
int16_t DrawDottedLine(WindowState* state, HDC dc, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       COLORREF color);
// One border line of a paragraph or table cell (side 1 top, 2 bottom, 4 left, 8 right) of
// `width` twips on the window's DC. 1.
int16_t DrawBorderLine(WindowState* state, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       int16_t width, int16_t side);
// The raised-and-sunken frame of a cell shown as an input field; margins are twips (top,
// bottom, left, right). 1.
int16_t DrawCell3D(WindowState* state, int16_t cell, int16_t left, int16_t top, int16_t right,
                   int16_t bottom, const int16_t margins[4]);

}  // namespace kal
