// BitBlt's ternary raster operations on real pixels: the named codes against their formulas,
// every one of the 256 codes against its own truth table, and ROPs that need no source.
#include <gtest/gtest.h>

#include <functional>

#include "bitmaps_test_support.h"

namespace {

using bmtest::MemoryCanvas;

DWORD Blt(DWORD rop, COLORREF pattern, COLORREF source, COLORREF dest) {
  MemoryCanvas src(1, 1), dst(1, 1);
  SetPixel(src.dc, 0, 0, source);
  SetPixel(dst.dc, 0, 0, dest);
  HBRUSH brush = CreateSolidBrush(pattern);
  HBRUSH old = SelectObject(dst.dc, brush);
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, rop));
  DWORD got = GetPixel(dst.dc, 0, 0);
  SelectObject(dst.dc, old);
  DeleteObject(brush);
  return got;
}

struct RopCase {
  const char* name;
  DWORD rop;
  std::function<DWORD(DWORD p, DWORD s, DWORD d)> expect;
};

TEST(BitmapsRop3, NamedCodesCombineSourcePatternAndDestination) {
  platform::gdi::SetScreenDepth(24);
  const RopCase cases[] = {
      {"SRCCOPY", SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
      {"SRCPAINT", SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
      {"SRCAND", SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
      {"SRCINVERT", SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
      {"SRCERASE", SRCERASE, [](DWORD, DWORD s, DWORD d) { return s & ~d; }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
      {"NOTSRCERASE", NOTSRCERASE, [](DWORD, DWORD s, DWORD d) { return ~(s | d); }},
      {"MERGECOPY", MERGECOPY, [](DWORD p, DWORD s, DWORD) { return p & s; }},
      {"MERGEPAINT", MERGEPAINT, [](DWORD, DWORD s, DWORD d) { return ~s | d; }},
      {"PATCOPY", PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
      {"PATPAINT", PATPAINT, [](DWORD p, DWORD s, DWORD d) { return p | ~s | d; }},
      {"PATINVERT", PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
      {"DSTINVERT", DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
      {"BLACKNESS", BLACKNESS, [](DWORD, DWORD, DWORD) { return 0u; }},
      {"WHITENESS", WHITENESS, [](DWORD, DWORD, DWORD) { return 0xFFFFFFu; }},
      // Less common codes, by their reverse-Polish names (only the index in bits 16..23 counts).
      {"PSDPxax", 0x00B8074A, [](DWORD p, DWORD s, DWORD d) { return p ^ (s & (d ^ p)); }},
      {"DSPDxax", 0x00E20746, [](DWORD p, DWORD s, DWORD d) { return d ^ (s & (p ^ d)); }},
      {"DPSxxn", 0x00690000, [](DWORD p, DWORD s, DWORD d) { return ~(d ^ p ^ s); }},
      {"DPna", 0x000A0000, [](DWORD p, DWORD, DWORD d) { return d & ~p; }},
      {"SDPSnaox", 0x00760000, [](DWORD p, DWORD s, DWORD d) { return s ^ (d | (p & ~s)); }},
  };
  const COLORREF p = RGB(0x5A, 0x3C, 0xF0), s = RGB(0x33, 0xCC, 0x0F), d = RGB(0x96, 0x69, 0x81);
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Blt(c.rop, p, s, d), c.expect(p, s, d) & 0xFFFFFF);
  }
}

// With pattern 0xF0, source 0xCC and destination 0xAA in every channel, each result bit is
// the code's truth table entry for that bit's inputs: the result is the code's index.
TEST(BitmapsRop3, EveryCodeGivesItsTruthTable) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas src(16, 16), dst(16, 16);
  PatBlt(src.dc, 0, 0, 16, 16, WHITENESS);
  HBRUSH fill = CreateSolidBrush(RGB(0xCC, 0xCC, 0xCC));
  RECT all{0, 0, 16, 16};
  FillRect(src.dc, &all, fill);
  HBRUSH pattern = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  HBRUSH dest = CreateSolidBrush(RGB(0xAA, 0xAA, 0xAA));
  FillRect(dst.dc, &all, dest);
  HBRUSH old = SelectObject(dst.dc, pattern);
  for (int code = 0; code < 256; ++code) {
    int x = code % 16, y = code / 16;
    ASSERT_TRUE(BitBlt(dst.dc, x, y, 1, 1, src.dc, x, y, static_cast<DWORD>(code) << 16));
  }
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(GetPixel(dst.dc, code % 16, code / 16), RGB(code, code, code));
  }
  SelectObject(dst.dc, old);
  for (HBRUSH b : {fill, pattern, dest}) DeleteObject(b);
}

TEST(BitmapsRop3, CodesWithoutSourceNeedNoSourceDC) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas dst(4, 1);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  HBRUSH old = SelectObject(dst.dc, brush);
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 1, HDC{}, 0, 0, PATCOPY));
  EXPECT_TRUE(BitBlt(dst.dc, 1, 0, 2, 1, HDC{}, 0, 0, DSTINVERT));
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(245, 235, 225));
  EXPECT_EQ(GetPixel(dst.dc, 2, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dst.dc, 3, 0), RGB(255, 255, 255));
  // Codes that read a source fail without one, or with a DC that has no pixels.
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, HDC{}, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, static_cast<HDC>(0x1234), 0, 0, SRCCOPY));
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, ic, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(ic, 0, 0, 1, 1, dst.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(HDC{}, 0, 0, 1, 1, dst.dc, 0, 0, SRCCOPY));
  DeleteDC(ic);
  // A hollow brush gives no pattern: codes that read one leave the pixels alone.
  SelectObject(dst.dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, HDC{}, 0, 0, PATINVERT));
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(10, 20, 30));
  SelectObject(dst.dc, old);
  DeleteObject(brush);
}

}  // namespace
