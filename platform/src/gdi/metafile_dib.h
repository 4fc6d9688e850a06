// Packed device-independent bitmaps as metafile records carry them. Their headers are read
// with the bitmap code's DibFormat (dib_format.h); this adds the bytes a record's DIB takes
// and the packing of a DC's pixels into one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/dib_format.h"
#include "gdi/surface.h"

namespace platform::gdi::meta {

// The bytes of the bits a record keeps: every row (or the runs), or only `lines` rows of an
// uncompressed DIB given to SetDIBitsToDevice (lines > 0); nullopt when it has fewer rows.
std::optional<size_t> RecordedImageBytes(const DibFormat& format, UINT lines);

// A packed DIB at the end of a record (`size` bytes there): its format and the offset of its
// bits, nullopt when the header is refused or the bits do not fit.
std::optional<size_t> RecordDib(const uint8_t* data, size_t size, UINT usage, UINT lines,
                                DibFormat* format);

// Pixels of an area of a surface (surface coordinates) as a packed DIB: one bit per pixel
// with a black and white colour table when `mono`, else 24 bits. Pixels outside the surface
// are white. `flipX` and `flipY` mirror the area across and down.
std::vector<uint8_t> PackDib(const Surface& surface, int left, int top, int width, int height,
                             bool mono, bool flipX = false, bool flipY = false);

}  // namespace platform::gdi::meta
