// Shared by the metafile tests: a metafile's bits and records read back independently of
// the player, and memory DCs to draw and play on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vlplatform/gdi.h"
#include "windows.h"

namespace mftest {

using Bytes = std::vector<uint8_t>;

struct Rec {
  WORD function = 0;
  std::vector<WORD> params;
  bool operator==(const Rec& o) const { return function == o.function && params == o.params; }
};

inline WORD W(const Bytes& b, size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }
inline DWORD D(const Bytes& b, size_t at) {
  return W(b, at) | (static_cast<DWORD>(W(b, at + 2)) << 16);
}

// The bytes of a global block.
inline Bytes BlockBytes(HGLOBAL block) {
  Bytes out(GlobalSize(block));
  if (const void* p = GlobalLock(block)) {
    if (!out.empty()) std::memcpy(out.data(), p, out.size());
    GlobalUnlock(block);
  }
  return out;
}

// A block holding these bytes.
inline HGLOBAL BytesBlock(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  if (void* p = GlobalLock(block)) {
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

// A metafile's bits, leaving the metafile as it was (through a copy of it).
inline Bytes Bits(HMETAFILE metafile) {
  HMETAFILE copy = CopyMetaFile(metafile, nullptr);
  HGLOBAL block = GetMetaFileBits(copy);
  Bytes bytes = BlockBytes(block);
  GlobalFree(block);
  return bytes;
}

// The records after the header, the closing record included.
inline std::vector<Rec> Records(const Bytes& bits) {
  std::vector<Rec> out;
  size_t at = 18;
  while (at + 6 <= bits.size()) {
    DWORD words = D(bits, at);
    if (words < 3 || at + words * 2 > bits.size()) break;
    Rec r;
    r.function = W(bits, at + 4);
    for (DWORD i = 3; i < words; ++i) r.params.push_back(W(bits, at + i * 2));
    out.push_back(r);
    at += words * 2;
    if (r.function == 0) break;
  }
  return out;
}

// Bits made of a header and these records (a closing record is not added).
inline Bytes Build(const std::vector<Rec>& records, WORD objects, WORD type = 1) {
  Bytes body;
  DWORD maxRecord = 0;
  for (const Rec& r : records) {
    DWORD words = static_cast<DWORD>(3 + r.params.size());
    if (words > maxRecord) maxRecord = words;
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(words >> (8 * i)));
    body.push_back(static_cast<uint8_t>(r.function));
    body.push_back(static_cast<uint8_t>(r.function >> 8));
    for (WORD p : r.params) {
      body.push_back(static_cast<uint8_t>(p));
      body.push_back(static_cast<uint8_t>(p >> 8));
    }
  }
  DWORD size = static_cast<DWORD>(9 + body.size() / 2);
  Bytes bits = {static_cast<uint8_t>(type), 0, 9, 0, 0x00, 0x03};
  for (int i = 0; i < 4; ++i) bits.push_back(static_cast<uint8_t>(size >> (8 * i)));
  bits.push_back(static_cast<uint8_t>(objects));
  bits.push_back(static_cast<uint8_t>(objects >> 8));
  for (int i = 0; i < 4; ++i) bits.push_back(static_cast<uint8_t>(maxRecord >> (8 * i)));
  bits.push_back(0);
  bits.push_back(0);
  bits.insert(bits.end(), body.begin(), body.end());
  return bits;
}

inline const Rec kEnd{0x0000, {}};

// A metafile of these bits (through SetMetaFileBits); a refused block is freed.
inline HMETAFILE FromBits(const Bytes& bits) {
  HGLOBAL block = BytesBlock(bits);
  HMETAFILE mf = SetMetaFileBits(block);
  if (mf == HMETAFILE{}) GlobalFree(block);
  return mf;
}

// A memory DC with a white 24-bit bitmap of its own; the screen must be true colour.
struct Canvas {
  HDC dc{};
  HBITMAP bitmap{};
  HBITMAP old{};
  int width = 0, height = 0;
  Canvas(int w, int h) : width(w), height(h) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    DeleteDC(screen);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, w, h, WHITENESS);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) out.push_back(GetPixel(dc, x, y));
    }
    return out;
  }
};

// How many pixels differ between two pictures of one size.
inline int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

}  // namespace mftest
