// The conversions behind the formats the clipboard makes itself. Each reads the source's
// handle, never past what its block holds, and answers a new handle (0 when it cannot).
#pragma once

#include <cstdint>

#include "windows.h"

namespace platform::clipboard {

// Text up to its first 0 (or the block's end), converted by `convert`, ended with a 0.
uint16_t ConvertText(uint16_t textBlock, void (*convert)(LPCSTR, LPSTR, UINT));

// A packed DIB (header, colour table, bits) of a bitmap, at the bitmap's own depth (16-bit
// bitmaps as 24-bit DIBs).
uint16_t DibFromBitmap(uint16_t bitmap);

// A bitmap of the screen's depth made from a packed DIB.
uint16_t BitmapFromDib(uint16_t dibBlock);

}  // namespace platform::clipboard
