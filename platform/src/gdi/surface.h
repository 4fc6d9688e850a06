// A raster surface: what every device context draws on (a window's own pixels, a bitmap,
// a printer page). Pixels are 32-bit 0x00RRGGBB values, rows top first. Bitmaps of every
// depth keep their pixels here; their depth decides which colours a pixel may take (a
// monochrome bitmap only black and white, a palette bitmap its colour table) and how the
// bits are read back.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi {

// The most pixels one surface holds (64 MB of them). A window larger than this keeps only
// the part of it that can be seen; a surface that still cannot be had stays empty, and
// drawing on it does nothing.
constexpr int64_t kMaxSurfacePixels = int64_t{1} << 24;
inline bool SurfaceFits(int64_t width, int64_t height) {
  return width >= 0 && height >= 0 && width * height <= kMaxSurfacePixels;
}

struct Surface {
  Surface() = default;
  Surface(int w, int h, uint32_t fill = 0xFFFFFF)
      : width(w < 0 ? 0 : w),
        height(h < 0 ? 0 : h),
        pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  uint32_t Get(int x, int y) const { return Contains(x, y) ? Row(y)[x] : 0; }
  void Set(int x, int y, uint32_t v) {
    if (Contains(x, y)) Row(y)[x] = v;
  }
};

// COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB) convert through these two.
inline uint32_t PixelFromColor(uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
inline uint32_t ColorFromPixel(uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace platform::gdi
