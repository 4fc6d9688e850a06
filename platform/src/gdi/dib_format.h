// Device-independent bitmaps as callers hand them over: reading and checking the header
// (BITMAPINFOHEADER or BITMAPCOREHEADER), the colour table, and the bits (bottom-up rows
// padded to 32 bits, or RLE8/RLE4 runs), never reading past what the caller's buffers hold.
// The metafile code may use these to measure a DIB it copies into a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/dc.h"

namespace platform::gdi {

class ColorIndexer;

struct DibFormat {
  bool core = false;          // BITMAPCOREHEADER with RGBTRIPLE colours
  uint32_t headerSize = 0;    // 12 or 40
  int width = 0, height = 0;  // both > 0: Windows 3.1 has no top-down DIBs
  int bitCount = 0;           // 1, 4, 8 or 24
  uint32_t compression = BI_RGB;
  uint32_t colors = 0;    // entries in the colour table
  size_t tableBytes = 0;  // the table's size for the usage (WORD indexes for DIB_PAL_COLORS)
  size_t rowBytes = 0;    // an uncompressed row, padded to 32 bits
  size_t imageBytes = 0;  // the bits: every row uncompressed, or the header's image size
  size_t InfoBytes() const { return headerSize + tableBytes; }
};

// Reads the header and sizes its colour table. `extent` is how many bytes can be read at
// `info` (nullopt: not known). False for a header Windows 3.1 refuses (other sizes, planes,
// bit counts or compressions, sizes of 0, negative or beyond what a bitmap may be, more colours
// than the bit count allows, an image size that cannot hold the rows) or one whose colour table
// does not fit in the extent.
bool ReadDibFormat(const void* info, std::optional<size_t> extent, UINT usage, DibFormat* out);

// Only the size a header gives, for calls that take the header apart from the colours
// (CreateDIBitmap): false unless it is a known header of a size a bitmap may have.
bool ReadDibSize(const void* header, std::optional<size_t> extent, int* width, int* height);

// The colours of the table as pixels (0x00RRGGBB): RGBQUAD or RGBTRIPLE entries, or for
// DIB_PAL_COLORS indexes into the DC's selected palette (the default palette without a DC).
std::vector<uint32_t> DibColors(const DibFormat& format, const void* info, UINT usage,
                                const DC* dc);

// A band of a DIB's rows in pixels, top row first. `top` is the band's first row counted from
// the top of the whole DIB; `present` marks the pixels the bits gave (RLE runs may skip some).
struct DibPixels {
  int width = 0;
  int top = 0;
  int rows = 0;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> present;
};

// Decodes the scan lines start .. start+lines-1 (scan line 0 is the bottom row; the bits hold
// those lines only) of an uncompressed DIB, or the whole of an RLE one. `extent` bounds the
// bits. False when the bits are known to be too short, or RLE runs overrun their data.
bool DecodeDib(const DibFormat& format, const std::vector<uint32_t>& colors, const void* bits,
               std::optional<size_t> extent, UINT start, UINT lines, DibPixels* out);

// Writes scan lines start .. start+count-1 of a surface (scan line 0 is its bottom row; the
// caller keeps them within it) as uncompressed rows of rowBytes bytes, each pixel as its index
// in the indexer's colours (24 bits: blue, green, red).
void EncodeDibRows(const Surface& surface, int bitCount, size_t rowBytes, UINT start, UINT count,
                   ColorIndexer& indexer, uint8_t* out);

// The packed form: header, colour table and bits in one buffer of `size` bytes (nullopt: not
// known). Answers the offset of the bits, nullopt when the header is refused or the bits do
// not fit.
std::optional<size_t> PackedDibBitsOffset(const void* packed, std::optional<size_t> size,
                                          UINT usage, DibFormat* out);

}  // namespace platform::gdi
