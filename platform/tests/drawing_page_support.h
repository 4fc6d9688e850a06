// Shared by the drawing reference tests: the demo's drawing page, and its pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../../examples/drawing_page.h"
#include "vltest_images.h"
#include "windows.h"

namespace drawpage {

using vltest::Image;

// A memory DC's bitmap, read back through GetDIBits as a 24-bit DIB (rows bottom first).
inline Image ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  Image img;
  img.width = width;
  img.height = height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> bits(rowBytes * height);
  img.pixels.assign(static_cast<size_t>(width) * height, 0);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS) !=
      height)
    return img;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bits.data() + rowBytes * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      img.pixels[static_cast<size_t>(y) * width + x] =
          (uint32_t{row[x * 3 + 2]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) | row[x * 3];
    }
  }
  return img;
}

}  // namespace drawpage
