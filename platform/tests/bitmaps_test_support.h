// Shared by the bitmap tests: DIBs built byte by byte, global blocks holding them (so that
// the calls know how far they reach), and pictures of pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gdi_test_support.h"
#include "vlplatform/gdi.h"
#include "windows.h"

namespace bmtest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A BITMAPINFOHEADER and its colour table (COLORREFs, written as RGBQUADs).
inline Bytes InfoHeader(int32_t width, int32_t height, int bitCount,
                        const std::vector<COLORREF>& colors, uint32_t compression = BI_RGB,
                        uint32_t sizeImage = 0, uint32_t clrUsed = 0, uint16_t planes = 1) {
  Bytes b;
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, planes);
  Put16(b, static_cast<uint16_t>(bitCount));
  Put32(b, compression);
  Put32(b, sizeImage);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, clrUsed);
  Put32(b, 0);
  for (COLORREF c : colors) {
    b.push_back(GetBValue(c));
    b.push_back(GetGValue(c));
    b.push_back(GetRValue(c));
    b.push_back(0);
  }
  return b;
}

// The same as a BITMAPCOREHEADER with RGBTRIPLEs.
inline Bytes CoreHeader(uint16_t width, uint16_t height, int bitCount,
                        const std::vector<COLORREF>& colors) {
  Bytes b;
  Put32(b, 12);
  Put16(b, width);
  Put16(b, height);
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(bitCount));
  for (COLORREF c : colors) {
    b.push_back(GetBValue(c));
    b.push_back(GetGValue(c));
    b.push_back(GetRValue(c));
  }
  return b;
}

inline size_t DibRowBytes(int width, int bitCount) {
  return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
}

// Uncompressed bits from colour indexes (or for 24 bits COLORREFs) given top row first:
// the DIB stores them bottom row first, each row padded to 32 bits.
inline Bytes DibBits(int width, int bitCount,
                     const std::vector<std::vector<uint32_t>>& rowsTopFirst) {
  size_t rowBytes = DibRowBytes(width, bitCount);
  Bytes bits;
  for (size_t r = rowsTopFirst.size(); r-- > 0;) {
    Bytes row(rowBytes, 0);
    for (int x = 0; x < width; ++x) {
      uint32_t v = rowsTopFirst[r][static_cast<size_t>(x)];
      switch (bitCount) {
        case 1:
          row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<uint8_t>((v & 0xF) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = static_cast<uint8_t>(v);
          break;
        default:
          row[x * 3] = GetBValue(v);
          row[x * 3 + 1] = GetGValue(v);
          row[x * 3 + 2] = GetRValue(v);
          break;
      }
    }
    bits.insert(bits.end(), row.begin(), row.end());
  }
  return bits;
}

inline Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A global block holding exactly these bytes.
inline HGLOBAL ToGlobal(const Bytes& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  if (h == HGLOBAL{}) return h;
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
  }
  return h;
}

// Holds bytes in a global block, locked, for as long as it lives.
class Locked {
 public:
  explicit Locked(const Bytes& bytes) : handle_(ToGlobal(bytes)) {
    data_ = handle_ != HGLOBAL{} ? static_cast<uint8_t*>(GlobalLock(handle_)) : nullptr;
  }
  ~Locked() {
    if (handle_ != HGLOBAL{}) {
      GlobalUnlock(handle_);
      GlobalFree(handle_);
    }
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  uint8_t* data() const { return data_; }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(data_); }
  HGLOBAL handle() const { return handle_; }

 private:
  HGLOBAL handle_{};
  uint8_t* data_ = nullptr;
};

using gditest::Ink;
using gditest::Picture;

// Sets pixels from rows of legend characters.
inline void Paint(HDC dc, int left, int top, const std::vector<std::string>& rows,
                  const std::map<char, COLORREF>& legend) {
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      SetPixel(dc, left + static_cast<int>(x), top + static_cast<int>(y), legend.at(rows[y][x]));
    }
  }
}

// A memory DC of a true-colour screen holding a new bitmap of that size, cleared to white.
// The screen's depth must be set before the first DC, so the tests using it set it first.
struct MemoryCanvas {
  HDC dc{};
  HBITMAP bitmap{};
  HBITMAP old{};
  MemoryCanvas(int width, int height, int bits = 24) {
    dc = CreateCompatibleDC(HDC{});
    bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bits), nullptr);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
  }
  ~MemoryCanvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;
};

}  // namespace bmtest
