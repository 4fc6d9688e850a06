// A bitmap's device-dependent bits (GetBitmapBits, SetBitmapBits, CreateBitmap's initial
// bits) and its dimension (SetBitmapDimension).
#include <algorithm>
#include <cstring>

#include "gdi/bitmap_object.h"

namespace platform::gdi {

namespace {

// The value of pixel x in a row of `bits` bits a pixel: sub-byte pixels from the high bits
// of each byte first, wider ones as little-endian bytes.
uint32_t ValueAt(const uint8_t* row, int x, int bits) {
  if (bits < 8) {
    size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
    int shift = 8 - bits - static_cast<int>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
  }
  const uint8_t* p = row + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
  uint32_t v = 0;
  for (int i = 0; i < bits / 8; ++i) v |= uint32_t{p[i]} << (8 * i);
  return v;
}

void PutValue(uint8_t* row, int x, int bits, uint32_t v) {
  if (bits < 8) {
    size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
    int shift = 8 - bits - static_cast<int>(bit % 8);
    uint8_t mask = static_cast<uint8_t>(((1u << bits) - 1) << shift);
    row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((v << shift) & mask));
    return;
  }
  uint8_t* p = row + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
  for (int i = 0; i < bits / 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The last byte of a row that pixel x's bits reach, counted from the row's start.
size_t LastByteOf(int x, int bits) {
  return (static_cast<size_t>(x) * static_cast<size_t>(bits) + static_cast<size_t>(bits) - 1) / 8;
}

uint32_t Expand565(uint32_t v) {
  uint32_t r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
  r = (r << 3) | (r >> 2);
  g = (g << 2) | (g >> 4);
  b = (b << 3) | (b >> 2);
  return (r << 16) | (g << 8) | b;
}

uint32_t Pack565(uint32_t pixel) {
  return (((pixel >> 19) & 0x1F) << 11) | (((pixel >> 10) & 0x3F) << 5) | ((pixel >> 3) & 0x1F);
}

}  // namespace

size_t DeviceBitsSize(int width, int height, int planes, int bitsPerPlane) {
  if (height <= 0 || planes <= 0) return 0;
  return DeviceRowBytes(width, bitsPerPlane) * static_cast<size_t>(planes) *
         static_cast<size_t>(height);
}

void ReadDeviceBits(HBITMAP handle, Bitmap& bm, const uint8_t* bits, size_t size, int planes,
                    int bitsPerPlane) {
  if (!bits || !bm.surface || planes <= 0 || planes * bitsPerPlane != bm.bitsPixel) return;
  const int w = bm.Width(), h = bm.Height(), depth = bm.bitsPixel;
  const size_t planeRow = DeviceRowBytes(w, bitsPerPlane);
  const size_t lineBytes = planeRow * static_cast<size_t>(planes);
  std::vector<uint32_t> colors = DeviceIndexColors(bm);
  BitmapColors mapper(handle, bm);
  for (int y = 0; y < h; ++y) {
    const size_t line = static_cast<size_t>(y) * lineBytes;
    if (line >= size) return;
    uint32_t* out = bm.surface->Row(y);
    for (int x = 0; x < w; ++x) {
      // The pixel is set only when every plane's bits of it were given.
      size_t last = line + planeRow * static_cast<size_t>(planes - 1) + LastByteOf(x, bitsPerPlane);
      if (last >= size) return;
      uint32_t v = 0;
      for (int p = 0; p < planes; ++p) {
        v |= ValueAt(bits + line + planeRow * static_cast<size_t>(p), x, bitsPerPlane)
             << (p * bitsPerPlane);
      }
      uint32_t pixel = 0;
      switch (depth) {
        case 1:
          pixel = v ? 0xFFFFFF : 0x000000;
          break;
        case 4:
        case 8:
          pixel = v < colors.size() ? colors[v] : 0x000000;
          break;
        case 16:
          pixel = mapper.Map(Expand565(v));
          break;
        default:
          pixel = v;
          break;  // blue, green, red bytes: 0x00RRGGBB read little-endian
      }
      out[x] = pixel;
    }
  }
}

void WriteDeviceBits(HBITMAP handle, const Bitmap& bm, uint8_t* out, size_t size) {
  if (!out || !bm.surface) return;
  const int w = bm.Width(), h = bm.Height(), depth = bm.bitsPixel;
  const size_t rowBytes = DeviceRowBytes(w, depth);
  ColorIndexer indexer(DeviceIndexColors(bm));
  BitmapColors mapper(handle, bm);
  std::vector<uint8_t> row(rowBytes);
  size_t done = 0;
  for (int y = 0; y < h && done < size; ++y) {
    std::fill(row.begin(), row.end(), 0);
    const uint32_t* in = bm.surface->Row(y);
    for (int x = 0; x < w; ++x) {
      uint32_t p = in[x] & 0xFFFFFF, v = 0;
      switch (depth) {
        case 1:
          v = mapper.Map(p) != 0 ? 1 : 0;
          break;
        case 4:
        case 8:
          v = static_cast<uint32_t>(indexer.Index(p));
          break;
        case 16:
          v = Pack565(p);
          break;
        default:
          v = p;
          break;
      }
      PutValue(row.data(), x, depth, v);
    }
    size_t n = std::min(rowBytes, size - done);
    std::memcpy(out + done, row.data(), n);
    done += n;
  }
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

extern "C" {

// Copies up to `bytes` bytes of the bits; answers how many were copied, 0 for a bad handle
// or a buffer known to be shorter than asked.
LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits) {
  Bitmap* bm = FindBitmap(bitmap);
  if (!bm || !bits || bytes <= 0) return 0;
  size_t total = DeviceBitsSize(bm->Width(), bm->Height(), 1, bm->bitsPixel);
  size_t n = std::min(static_cast<size_t>(bytes), total);
  if (!FitsExtent(bits, n)) return 0;
  WriteDeviceBits(bitmap, *bm, static_cast<uint8_t*>(bits), n);
  return static_cast<LONG>(n);
}

// Sets the pixels the first `bytes` bytes cover; answers the bytes used.
LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits) {
  Bitmap* bm = FindBitmap(bitmap);
  if (!bm || !bits || bytes == 0) return 0;
  size_t total = DeviceBitsSize(bm->Width(), bm->Height(), 1, bm->bitsPixel);
  size_t n = std::min(static_cast<size_t>(bytes), total);
  if (!FitsExtent(bits, n)) return 0;
  ReadDeviceBits(bitmap, *bm, static_cast<const uint8_t*>(bits), n, 1, bm->bitsPixel);
  return static_cast<LONG>(n);
}

// The dimension is the program's own note of the bitmap's size in tenths of a millimetre;
// GDI keeps it and never uses it.
DWORD GetBitmapDimension(HBITMAP bitmap) {
  Bitmap* bm = FindBitmap(bitmap);
  if (!bm) return 0;
  return static_cast<DWORD>(MAKELONG(bm->dimensionX, bm->dimensionY));
}

DWORD SetBitmapDimension(HBITMAP bitmap, int x, int y) {
  Bitmap* bm = FindBitmap(bitmap);
  if (!bm) return 0;
  DWORD old = static_cast<DWORD>(MAKELONG(bm->dimensionX, bm->dimensionY));
  bm->dimensionX = static_cast<int16_t>(x);
  bm->dimensionY = static_cast<int16_t>(y);
  return old;
}

}  // extern "C"
