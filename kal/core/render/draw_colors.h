// Fonts and colours of the segments the painter draws, the shared colour table and the
// window's palette, and the picture characters of a line (bitmaps, metafiles, controls).
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Colour modes of SetDrawColors and SelectRunFont.
constexpr char kColorText = 'T';       // the slot's colours over the frame or window background
constexpr char kColorHighlight = 'H';  // the 'T' colours inverted (the selection)
constexpr char kColorPlain = 'P';      // the slot's text over the window background
constexpr char kColorStatus = 'S';     // the status-ribbon colours
constexpr char kColorNone = 'N';       // font only, no colour change

// Sets the colours of `mode` for `slot` (unless 'N') and selects the slot's font into `dc`
// when it is not a picture and differs from curFontObj; 1.
int16_t SelectRunFont(WindowState* state, HDC dc, int16_t slot, char mode);
// Works out the text and background colours of a segment, maps them onto the colour table
// and the window palette, and sets them into `dc` when they changed; 1.
int16_t SetDrawColors(WindowState* state, HDC dc, char mode, int16_t slot);
// Dark components (1..64) become 96; with `paletteFlag` the answer is palette-relative.
COLORREF AdjustDrawColor(WindowState* state, COLORREF color, int16_t paletteFlag);

// The picture's stored size in its own units (bitmap pixels, metafile window units): the
// first two picture words of the slot (width, height) when both are positive; a bitmap
// without them takes the size in its header. False when there is none.
bool PictureStoredSize(WindowState* state, int16_t slot, int16_t* width, int16_t* height);

// A run of `count` picture characters of `slot` within `rect`, through the paint cache; 1.
int16_t DrawPictureRun(WindowState* state, HDC dc, int16_t x, int16_t y, RECT* rect, int16_t slot,
                       int16_t count);
// The size a picture slot draws at (the width of '_', the line height) and its picture kind;
// false for a slot that holds no picture or has no size.
bool PictureSlotSize(WindowState* state, int16_t slot, int16_t* width, int16_t* height,
                     int16_t* kind);
// The slot's picture `count` times side by side from (x, y), each at the slot's size; 1.
int16_t DrawPicture(WindowState* state, HDC dc, int16_t x, int16_t y, int16_t slot, int16_t count);

}  // namespace kal
