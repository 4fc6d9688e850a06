// DIB bits to pixels: uncompressed bottom-up rows, and the RLE8 and RLE4 run encodings.
#include <algorithm>

#include "gdi/dib_format.h"

namespace platform::gdi {

namespace {

uint32_t ColorOf(const std::vector<uint32_t>& colors, uint32_t index) {
  return index < colors.size() ? colors[index] : 0x000000;  // past the table: black
}

void DecodeRow(const DibFormat& f, const std::vector<uint32_t>& colors, const uint8_t* in,
               uint32_t* out) {
  for (int x = 0; x < f.width; ++x) {
    switch (f.bitCount) {
      case 1:
        out[x] = ColorOf(colors, (in[x / 8] >> (7 - x % 8)) & 1);
        break;
      case 4:
        out[x] = ColorOf(colors, (in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
        break;
      case 8:
        out[x] = ColorOf(colors, in[x]);
        break;
      default: {
        const uint8_t* p = in + static_cast<size_t>(x) * 3;  // blue, green, red
        out[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        break;
      }
    }
  }
}

// Runs of (count, index) pairs, or escapes: 0 end of line, 1 end of bitmap, 2 a move by
// (dx, dy), 3 and more that many indexes given as they are, padded to a WORD. Pixels beyond a
// row's end are dropped. A run that promises more bytes than there are fails the DIB.
bool DecodeRle(const DibFormat& f, const std::vector<uint32_t>& colors, const uint8_t* d,
               size_t size, DibPixels* out) {
  const bool four = f.compression == BI_RLE4;
  int x = 0, y = 0;  // y counts scan lines from the bottom
  auto put = [&](uint32_t index) {
    if (x < f.width && y < f.height) {
      size_t at = static_cast<size_t>(f.height - 1 - y) * static_cast<size_t>(f.width) + x;
      out->pixels[at] = ColorOf(colors, index);
      out->present[at] = 1;
    }
    if (x < f.width) ++x;  // x stops at the row's end, so it never grows without bound
  };
  size_t p = 0;
  while (p + 1 < size && y < f.height) {
    uint8_t count = d[p], value = d[p + 1];
    p += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k) {
        put(four ? ((k % 2 ? value : value >> 4) & 0xF) : value);
      }
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:
        return true;  // end of bitmap
      case 2: {
        if (p + 1 >= size) return false;
        x = std::min(f.width, x + d[p]);
        y += d[p + 1];
        p += 2;
        break;
      }
      default: {
        size_t bytes = four ? (size_t{value} + 1) / 2 : value;
        if (bytes > size - p) return false;
        for (int k = 0; k < value; ++k) {
          uint8_t b = d[p + (four ? k / 2 : k)];
          put(four ? ((k % 2 ? b : b >> 4) & 0xF) : b);
        }
        p += bytes + (bytes & 1);
        break;
      }
    }
  }
  return true;
}

}  // namespace

bool DecodeDib(const DibFormat& f, const std::vector<uint32_t>& colors, const void* bits,
               std::optional<size_t> extent, UINT start, UINT lines, DibPixels* out) {
  if (!bits || !out) return false;
  const auto* in = static_cast<const uint8_t*>(bits);
  DibPixels band;
  band.width = f.width;
  if (f.compression != BI_RGB) {
    if (extent && f.imageBytes > *extent) return false;
    band.top = 0;
    band.rows = f.height;
    size_t n = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
    band.pixels.assign(n, 0);
    band.present.assign(n, 0);
    if (!DecodeRle(f, colors, in, f.imageBytes, &band)) return false;
    *out = std::move(band);
    return true;
  }
  UINT height = static_cast<UINT>(f.height);
  UINT count = start >= height ? 0 : std::min(lines, height - start);
  if (extent && static_cast<size_t>(count) * f.rowBytes > *extent) return false;
  band.rows = static_cast<int>(count);
  band.top = static_cast<int>(height - start - count);
  band.pixels.assign(static_cast<size_t>(f.width) * count, 0);
  band.present.assign(band.pixels.size(), 1);
  for (UINT i = 0; i < count; ++i) {
    // Band row i (top first) is scan line start + count - 1 - i of the bits.
    const uint8_t* row = in + static_cast<size_t>(count - 1 - i) * f.rowBytes;
    DecodeRow(f, colors, row, band.pixels.data() + static_cast<size_t>(i) * f.width);
  }
  *out = std::move(band);
  return true;
}

}  // namespace platform::gdi
