// Shared by the drawing reference tests: the demo's drawing page, its pixels read back, and
// printed pages rendered and compared with raster ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../../examples/drawing_page.h"
#include "printers_test_support.h"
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

// A pixel of one picture is matched by the other when a pixel of nearly its colour lies
// within `reach` pixels of it there.
inline bool Matched(const Image& a, const Image& b, int x, int y, int reach) {
  const uint32_t p = a.At(x, y);
  auto close = [](uint32_t u, uint32_t v) {
    for (int shift = 0; shift < 24; shift += 8) {
      int d = static_cast<int>((u >> shift) & 0xFF) - static_cast<int>((v >> shift) & 0xFF);
      if (d > 40 || d < -40) return false;
    }
    return true;
  };
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      int bx = x + dx, by = y + dy;
      if (bx < 0 || by < 0 || bx >= b.width || by >= b.height) continue;
      if (close(p, b.At(bx, by))) return true;
    }
  }
  return false;
}

// Pixels of `a` (within its size) that `b` has nowhere near.
inline int Unmatched(const Image& a, const Image& b, int reach) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += Matched(a, b, x, y, reach) ? 0 : 1;
  return n;
}

// A page rendered from a PDF (pdftoppm, no anti-aliasing), cut to a rectangle.
inline Image RenderedPage(const std::string& pdf, int dpi, int left, int top, int width,
                          int height) {
  Image img;
  std::string ppm = printertest::Run(
      "pdftoppm -aa no -aaVector no -r " + std::to_string(dpi) + " -x " + std::to_string(left) +
      " -y " + std::to_string(top) + " -W " + std::to_string(width) + " -H " +
      std::to_string(height) + " -f 1 -l 1 " + printertest::Quoted(pdf));
  int maxval = 0, consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &img.width, &img.height, &maxval, &consumed) != 3)
    return {};
  const size_t start = static_cast<size_t>(consumed) + 1;
  const size_t count = static_cast<size_t>(img.width) * img.height;
  if (ppm.size() < start + count * 3) return {};
  img.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + start + i * 3);
    img.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return img;
}

}  // namespace drawpage
