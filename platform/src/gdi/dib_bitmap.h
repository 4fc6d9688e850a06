// Device bitmaps set from DIBs: the work SetDIBits, CreateDIBitmap and LoadBitmap share.
#pragma once

#include "gdi/dib_format.h"

namespace platform::gdi {

// Sets scan lines start .. start+lines-1 of a DIB (the whole of an RLE one) into the bitmap,
// the DIB's top-left on the bitmap's. A 4- or 8-bit bitmap set wholly from a DIB with a colour
// table that fits its depth takes that table as its own, so its pixels keep the DIB's colours.
// `dc` gives the palette of DIB_PAL_COLORS. Answers the scan lines set, 0 for a refused DIB.
int SetBitmapFromDib(HBITMAP handle, Bitmap& bitmap, const DC* dc, UINT start, UINT lines,
                     const void* bits, const BITMAPINFO* info, UINT usage);

// Whether a DIB is two-coloured in black and white (LoadBitmap makes those monochrome).
bool IsBlackWhiteDib(const DibFormat& format, const std::vector<uint32_t>& colors);

}  // namespace platform::gdi
