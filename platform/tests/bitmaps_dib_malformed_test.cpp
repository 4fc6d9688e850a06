// Malformed and truncated DIBs are refused by every call that takes one, without reading
// past the caller's blocks (each buffer here is a global block of exactly its bytes, so the
// address sanitizer stops any read beyond it).
#include <gtest/gtest.h>

#include <functional>

#include "bitmaps_test_support.h"

namespace {

using bmtest::Bytes;
using bmtest::CoreHeader;
using bmtest::DibBits;
using bmtest::InfoHeader;
using bmtest::Joined;
using bmtest::Locked;
using bmtest::ToGlobal;

constexpr size_t kHeader = 40;

struct Bad {
  const char* what;
  Bytes info;  // header and colour table
  // Whether it stays bad with bits after it: a table running past its own block reaches
  // into the bits of a packed DIB.
  bool packedToo = true;
};

Bytes Patched(Bytes b, size_t at, uint32_t v, int size = 4) {
  for (int i = 0; i < size; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
  return b;
}

std::vector<Bad> BadHeaders() {
  const Bytes good = InfoHeader(5, 3, 4, std::vector<COLORREF>(16, RGB(1, 2, 3)));
  return {
      {"header size 0", Patched(good, 0, 0)},
      {"header size 11", Patched(good, 0, 11)},
      {"header size 39", Patched(good, 0, 39)},
      {"header size 41", Patched(good, 0, 41)},
      {"header size 108", Patched(good, 0, 108)},
      {"width 0", Patched(good, 4, 0)},
      {"width -5", Patched(good, 4, static_cast<uint32_t>(-5))},
      {"width 40000", Patched(good, 4, 40000)},
      {"height 0", Patched(good, 8, 0)},
      {"top-down height -3", Patched(good, 8, static_cast<uint32_t>(-3))},
      {"2 planes", Patched(good, 12, 2, 2)},
      {"bit count 0", Patched(good, 14, 0, 2)},
      {"bit count 2", Patched(good, 14, 2, 2)},
      {"bit count 16", Patched(good, 14, 16, 2)},
      {"bit count 32", Patched(good, 14, 32, 2)},
      {"bit fields", Patched(good, 16, 3)},
      {"unknown compression", Patched(good, 16, 7)},
      {"RLE8 at 4 bits", Patched(good, 16, BI_RLE8)},
      {"RLE4 at 8 bits", Patched(Patched(good, 14, 8, 2), 16, BI_RLE4)},
      {"RLE without image size", Patched(good, 16, BI_RLE4)},
      {"image size short of the rows", Patched(good, 20, 11)},
      {"17 colours at 4 bits", Patched(good, 32, 17)},
      {"3 colours at 1 bit", Patched(Patched(good, 14, 1, 2), 32, 3)},
      {"257 colours at 8 bits", Patched(Patched(good, 14, 8, 2), 32, 257)},
      {"300 colours at 24 bits", Patched(Patched(good, 14, 24, 2), 32, 300)},
      {"table past the block", Patched(Patched(good, 14, 8, 2), 32, 20), false},
      {"core 0 planes",
       [] {
         Bytes c = CoreHeader(5, 3, 4, std::vector<COLORREF>(16));
         return Patched(c, 8, 0, 2);
       }()},
      {"core bit count 3",
       [] {
         Bytes c = CoreHeader(5, 3, 4, std::vector<COLORREF>(16));
         return Patched(c, 10, 3, 2);
       }()},
      {"core width 0", Patched(CoreHeader(5, 3, 4, std::vector<COLORREF>(16)), 4, 0, 2)},
  };
}

// Every call that takes a DIB, each answering its failure value for a refused one.
std::vector<std::pair<const char*, std::function<bool(HDC, const BITMAPINFO*, const void*)>>>
Takers() {
  return {
      {"SetDIBits",
       [](HDC dc, const BITMAPINFO* info, const void* bits) {
         HBITMAP bm = CreateBitmap(5, 3, 1, 24, nullptr);
         int n = SetDIBits(dc, bm, 0, 3, bits, info, DIB_RGB_COLORS);
         DeleteObject(bm);
         return n == 0;
       }},
      {"CreateDIBitmap",
       [](HDC dc, const BITMAPINFO* info, const void* bits) {
         HBITMAP bm = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
         if (bm != HBITMAP{}) DeleteObject(bm);
         return bm == HBITMAP{};
       }},
      {"SetDIBitsToDevice",
       [](HDC dc, const BITMAPINFO* info, const void* bits) {
         return SetDIBitsToDevice(dc, 0, 0, 5, 3, 0, 0, 0, 3, bits, info, DIB_RGB_COLORS) == 0;
       }},
      {"StretchDIBits",
       [](HDC dc, const BITMAPINFO* info, const void* bits) {
         return StretchDIBits(dc, 0, 0, 10, 6, 0, 0, 5, 3, bits, info, DIB_RGB_COLORS, SRCCOPY) ==
                0;
       }},
  };
}

TEST(BitmapsDibMalformed, RefusedByEveryCallThatTakesADib) {
  platform::gdi::SetScreenDepth(24);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const Bytes bits(4096, 0x11);
  Locked bitsBlock(bits);
  for (const Bad& bad : BadHeaders()) {
    SCOPED_TRACE(bad.what);
    Locked info(bad.info);
    for (auto& [name, refuses] : Takers()) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(refuses(screen, info.info(), bitsBlock.data()));
    }
    if (!bad.packedToo) continue;
    Bytes packed = Joined(bad.info, bits);
    HGLOBAL block = ToGlobal(packed);
    EXPECT_EQ(CreateDIBPatternBrush(block, DIB_RGB_COLORS), HBRUSH{});
    void* p = GlobalLock(block);
    EXPECT_EQ(CreateDC("DIB", nullptr, nullptr, p), HDC{});
    GlobalUnlock(block);
    GlobalFree(block);
  }
  // The same DIB made sound is taken by all of them: the table above tests the refusals.
  Locked sound(InfoHeader(5, 3, 4, std::vector<COLORREF>(16, RGB(1, 2, 3))));
  for (auto& [name, refuses] : Takers()) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(refuses(screen, sound.info(), bitsBlock.data()));
  }
  DeleteDC(screen);
}

// A sound DIB cut short anywhere, in its header, its table or its bits.
TEST(BitmapsDibMalformed, TruncatedAtEveryCutPoint) {
  platform::gdi::SetScreenDepth(24);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const std::vector<std::vector<uint32_t>> rows = {
      {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}};
  for (bool core : {false, true}) {
    SCOPED_TRACE(core ? "core" : "info");
    const Bytes info = core ? CoreHeader(5, 3, 4, std::vector<COLORREF>(16, RGB(9, 9, 9)))
                            : InfoHeader(5, 3, 4, std::vector<COLORREF>(16, RGB(9, 9, 9)));
    const Bytes bits = DibBits(5, 4, rows);
    const Locked fullInfo(info);
    const Locked fullBits(bits);
    for (size_t cut = 1; cut < info.size(); ++cut) {
      SCOPED_TRACE(cut);
      Locked part(Bytes(info.begin(), info.begin() + static_cast<long>(cut)));
      for (auto& [name, refuses] : Takers()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(refuses(screen, part.info(), fullBits.data()));
      }
    }
    for (size_t cut = 1; cut < bits.size(); ++cut) {
      SCOPED_TRACE(cut);
      Locked part(Bytes(bits.begin(), bits.begin() + static_cast<long>(cut)));
      for (auto& [name, refuses] : Takers()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(refuses(screen, fullInfo.info(), part.data()));
      }
    }
    const Bytes packed = Joined(info, bits);
    for (size_t cut = 1; cut <= packed.size(); ++cut) {
      SCOPED_TRACE(cut);
      Locked part(Bytes(packed.begin(), packed.begin() + static_cast<long>(cut)));
      HBRUSH brush = CreateDIBPatternBrush(part.handle(), DIB_RGB_COLORS);
      HDC dibDC = CreateDC("DIB", nullptr, nullptr, part.data());
      EXPECT_EQ(brush != HBRUSH{}, cut == packed.size());
      EXPECT_EQ(dibDC != HDC{}, cut == packed.size());
      if (brush != HBRUSH{}) DeleteObject(brush);
      if (dibDC != HDC{}) DeleteDC(dibDC);
    }
  }
  DeleteDC(screen);
}

// RLE runs that promise more than the bits hold, and image sizes beyond the block.
TEST(BitmapsDibMalformed, RunsThatOverrunTheirData) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateBitmap(8, 2, 1, 8, nullptr);
  const std::vector<COLORREF> colors(16, RGB(5, 5, 5));
  const Bytes cases[] = {
      {0, 6, 1, 2, 3},  // an absolute run of 6 with 3 bytes left
      {0, 2, 1},        // a move missing its second byte
      {0, 9, 1, 2},     // RLE4: 9 nibbles need 5 bytes
  };
  for (const Bytes& runs : cases) {
    bool four = &runs == &cases[2];
    Locked info(InfoHeader(8, 2, four ? 4 : 8, colors, four ? BI_RLE4 : BI_RLE8,
                           static_cast<uint32_t>(runs.size()), 16));
    Locked block(runs);
    EXPECT_EQ(SetDIBits(screen, bm, 0, 2, block.data(), info.info(), DIB_RGB_COLORS), 0);
    // An image size beyond the block is refused before any run is read.
    Locked longer(InfoHeader(8, 2, four ? 4 : 8, colors, four ? BI_RLE4 : BI_RLE8,
                             static_cast<uint32_t>(runs.size() + 1), 16));
    EXPECT_EQ(SetDIBits(screen, bm, 0, 2, block.data(), longer.info(), DIB_RGB_COLORS), 0);
  }
  DeleteObject(bm);
  DeleteDC(screen);
}

// GetDIBits writes the header, table and bits only where the caller's blocks have room, and
// refuses forms it cannot write.
TEST(BitmapsDibMalformed, GetDIBitsRefusesWhatItCannotFill) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateBitmap(5, 3, 1, 8, nullptr);
  const Bytes query = InfoHeader(0, 0, 8, std::vector<COLORREF>(256));
  for (size_t cut : {size_t{3}, size_t{12}, kHeader - 1, kHeader, kHeader + 1023}) {
    SCOPED_TRACE(cut);
    Locked part(Bytes(query.begin(), query.begin() + static_cast<long>(cut)));
    EXPECT_EQ(GetDIBits(screen, bm, 0, 3, nullptr, reinterpret_cast<BITMAPINFO*>(part.data()),
                        DIB_RGB_COLORS),
              0);
  }
  Locked whole(query);
  auto* info = reinterpret_cast<BITMAPINFO*>(whole.data());
  Locked shortBits(Bytes(8 * 3 - 1, 0));
  EXPECT_EQ(GetDIBits(screen, bm, 0, 3, shortBits.data(), info, DIB_RGB_COLORS), 0);
  Locked bits(Bytes(8 * 3, 0));
  EXPECT_EQ(GetDIBits(screen, bm, 0, 3, bits.data(), info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(GetDIBits(screen, bm, 0, 3, bits.data(), info, 2), 0);
  EXPECT_EQ(GetDIBits(HDC{}, bm, 0, 3, bits.data(), info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(
      GetDIBits(screen, static_cast<HBITMAP>(0x1234), 0, 3, bits.data(), info, DIB_RGB_COLORS), 0);
  for (auto [at, value] : {std::pair<size_t, uint32_t>{14, 3}, {14, 16}, {16, BI_RLE8}, {0, 64}}) {
    Locked odd(Patched(query, at, value, at == 14 ? 2 : 4));
    EXPECT_EQ(GetDIBits(screen, bm, 0, 3, bits.data(), reinterpret_cast<BITMAPINFO*>(odd.data()),
                        DIB_RGB_COLORS),
              0);
  }
  DeleteObject(bm);
  DeleteDC(screen);
}

}  // namespace
