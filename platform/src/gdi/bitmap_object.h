// Bitmap objects as the bitmap, DIB and blit code share them: making one, the colours its
// pixels may take, the colours its device-dependent indexes name, and how far a caller's
// buffer really reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gdi/dc.h"
#include "kernel/block_extent.h"

namespace platform::gdi {

// Every bitmap keeps its pixels in one plane: a planes form (4 planes of 1 bit) becomes the
// single-plane depth it adds up to, as the screen's own DCs answer.
bool ValidBitmapDepth(int bitsPixel);  // 1, 4, 8, 16 or 24
// The largest bitmap made: sides of 16-bit coordinates, and no more pixels than this.
constexpr int kMaxBitmapSide = 0x7FFF;
constexpr int64_t kMaxBitmapPixels = kMaxSurfacePixels;
bool ValidBitmapSize(int width, int height);

// A new bitmap, every pixel black (all bits 0); null for a depth or size out of range.
HBITMAP NewBitmap(int width, int height, int bitsPixel);
Bitmap* FindBitmap(HBITMAP bitmap);

// Bytes in a row of device-dependent bits: rows are padded to a WORD.
size_t DeviceRowBytes(int width, int bitsPixel);

// Device-dependent bits: rows top first, each padded to a WORD; in the planes form each scan
// line holds one such row per plane, plane 0 giving the lowest bits of the pixel's value.
// 1 bit: 0 black, 1 white; 4 and 8 bits: indexes (DeviceIndexColors); 16 bits: 5-6-5 words;
// 24 bits: blue, green, red bytes.
size_t DeviceBitsSize(int width, int height, int planes, int bitsPerPlane);
// Sets the pixels whose bits lie within the first `size` bytes.
void ReadDeviceBits(HBITMAP handle, Bitmap& bitmap, const uint8_t* bits, size_t size, int planes,
                    int bitsPerPlane);
// Writes the first `size` bytes of the bitmap's bits (one plane).
void WriteDeviceBits(HBITMAP handle, const Bitmap& bitmap, uint8_t* out, size_t size);

// The pixel a bitmap keeps for a wanted colour (0x00RRGGBB): black or white by brightness
// in a monochrome bitmap, the nearest colour of its colour table, else the nearest VGA or
// system palette colour; exact in 24 bits. Answers are remembered per colour.
class BitmapColors {
 public:
  BitmapColors(HBITMAP handle, const Bitmap& bitmap);
  uint32_t Map(uint32_t pixel);

 private:
  DC standIn_;  // a memory DC holding the bitmap, for the DC-wide colour rules
  bool exact_ = false;
  std::unordered_map<uint32_t, uint32_t> memo_;
};

// The colours the indexes of a 4- or 8-bit bitmap's device bits name: its colour table,
// else the 16 VGA colours or the system palette's 256; empty for other depths.
std::vector<uint32_t> DeviceIndexColors(const Bitmap& bitmap);

// The index of a pixel in a list of colours: the exact one when present (the first of
// equals), else the nearest. Answers are remembered per colour.
class ColorIndexer {
 public:
  explicit ColorIndexer(std::vector<uint32_t> colors);
  int Index(uint32_t pixel);
  const std::vector<uint32_t>& Colors() const { return colors_; }

 private:
  std::vector<uint32_t> colors_;
  std::unordered_map<uint32_t, int> memo_;
};

// Callers' buffers are bounded by the blocks they lie in.
using kernel::FitsExtent;
using kernel::KnownExtent;

}  // namespace platform::gdi
