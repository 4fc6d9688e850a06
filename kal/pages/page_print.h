// The steps of printing a laid-out page: one line, one run of a line, tab widths, shaded
// rectangles, frame backgrounds and frame borders. All positions are pixels of the print
// device; drawing goes to the drawing DC, measuring to the print device DC.
#pragma once

#include <cstdint>

#include "core/text/line_records.h"
#include "core/window/window_state.h"
#include "format/parafmt/para_records.h"
#include "pages/page_records.h"
#include "windows.h"

namespace kal {

// The metrics a font slot prints with: the printer's companion entry in print view, else
// the slot's own.
struct PrintFontMetrics {
  int16_t height = 0, ascent = 0, extLeading = 0;
  const int16_t* widths = nullptr;  // 256 entries, null when the slot has none
};
PrintFontMetrics PrintMetricsOf(const WindowState* state, int16_t fontId);

// Twips to print-device pixels across (x) and down (y).
int16_t PrintTwipsX(const WindowState* state, int32_t twips);
int16_t PrintTwipsY(const WindowState* state, int32_t twips);

// One line at (x, top): `text` and `fontIds` are its `length` printed characters. `line`
// names the line whose layout record and paragraph are used. Answers 1.
int16_t PrintOneLine(WindowState* state, HDC drawDC, HDC deviceDC, int16_t x, int16_t top,
                     int32_t line, const char* text, const int16_t* fontIds, int16_t length,
                     int16_t height, int16_t ascent, int16_t spaceBefore, int16_t spaceAfter,
                     int16_t extLeading);
// One run of `count` characters of one font at x; the run's width, or 0 when nothing was
// drawn.
int16_t PrintOneSegment(WindowState* state, HDC drawDC, HDC deviceDC, int16_t fontId, int16_t x,
                        int16_t textTop, const char* text, int16_t count, int16_t lineAscent,
                        int16_t extLeading);
// The width of the line's tab number `tabIndex` starting at x; never negative.
int16_t PrintTabWidth(WindowState* state, int16_t x, int16_t tabIndex, const LineInfo* info);
// The rectangle in the grey of the paragraph shading `shading` (0..10000); nothing for 0.
int16_t FillPrintRect(WindowState* state, HDC dc, int16_t shading, const RECT& rect);
// The frame's background and its borders with its top-left corner at (x, y); 1.
int16_t PrintShading(WindowState* state, HDC dc, const PageFrame& frame, int16_t x, int16_t y);
// One border side (1 top, 2 bottom, 4 left, 8 right) of the rectangle; 1.
int16_t PrintBorders(WindowState* state, HDC dc, const PageFrame& frame, const RECT& rect,
                     int16_t side);

}  // namespace kal
