// Drawing the screen lines of one page frame: each row's geometry, alignment, spacing bands,
// selection span, bullet and marks, and the runs of its characters (text, tabs with
// leaders, stretched spaces of justified lines, inline gaps beside frames, pictures).
// Every drawn rectangle is offered to the painted-segment cache first.
//
// Coordinates are the window DC's logical text coordinates.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Rows of the frame `curFrame` from `firstRow` to `lastRow` (row = line - the frame's first
// line shown); a negative first row counts as 0; row 99 means as far as the frame goes.
// Answers 1.
int16_t DrawScreenLine(WindowState* state, int32_t firstRow, int32_t lastRow);

// The characters `column` .. `column` + `count` - 1 of `text` (the whole line, stored or its
// display copy) from drawX on; with
// `fillToEnd` the rest of the frame width after them is filled; mode 'T' or 'H'. Answers 1.
int16_t DrawLineRuns(WindowState* state, HDC hdc, int16_t column, int16_t rowTop, int16_t rowHeight,
                     int16_t ascent, const char* text, int16_t count, int32_t line,
                     int16_t fillToEnd, char mode);

// One segment: `count` characters at (x, y) clipped to `rect`, or with no text an opaque
// fill of `rect`. Answers 1.
int16_t DrawTextSegment(WindowState* state, HDC hdc, int16_t x, int16_t y, RECT* rect,
                        const char* text, int16_t count);

// A horizontal line at y from x over `width` with the caption centred in it; a pen of 0
// draws the line dotted. Answers 1.
int16_t DrawCaptionLine(WindowState* state, const char* caption, int16_t x, int16_t y,
                        int16_t width, HPEN pen);

// Empty segments: a rectangle (split around the room of paragraph frames in page mode), and
// a row area clipped to the window. Answer 1.
int16_t FillLineGap(WindowState* state, HDC hdc, RECT* rect);
int16_t FillRowArea(WindowState* state, HDC hdc, int16_t left, int16_t top, int16_t right,
                    int16_t height);

// The tab at drawX with its leader; a stretched space of a justified line; the gap beside a
// paragraph frame. Answer 1.
int16_t DrawTabRun(WindowState* state, HDC hdc, int32_t line, int16_t top, int16_t height,
                   int16_t baseline);
int16_t DrawStretchedSpace(WindowState* state, HDC hdc, int32_t line, int16_t spaceWidth,
                           int16_t top, int16_t height);
int16_t DrawInlineGap(WindowState* state, HDC hdc, int32_t line, int16_t top, int16_t height);

}  // namespace kal
