// The pixel services the other GDI areas draw through: PutMask and PutPixel within the
// drawable area, colour mapping per depth, ROP3, and the log's pixel counts.
#include <gtest/gtest.h>

#include "gdi/dc.h"
#include "gdi_test_support.h"

namespace {

using namespace platform::gdi;

TEST(GdiServices, PutMaskWritesOnlyWhereTheDCMayDraw) {
  SetScreenDepth(24);
  gditest::RegisterTestClass("GdiServices", 0);
  HWND hwnd = CreateWindow("GdiServices", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 20, 20,
                           HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  HDC dc = GetDC(hwnd);
  StartDCLog(dc);
  IntersectClipRect(dc, 0, 0, 18, 1);  // the client's top row
  DC* d = LookupDC(dc);
  ASSERT_NE(d, nullptr);
  const uint8_t mask[] = {1, 0, 1, 9,   // row 0, then a stride byte not read
                          1, 1, 1, 9};  // row 1: clipped away
  PutMask(*d, -1, 0, 3, 2, mask, 4, 0x000000, R2_COPYPEN);
  PutPixel(*d, 5, 0, 0xFF0000, R2_COPYPEN);
  PutPixel(*d, 5, 1, 0xFF0000, R2_COPYPEN);  // outside the clip
  DrawLogEntry* entry = LogCall(*d, "Glyphs", {-1, 0}, "ab");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->pixels, 2);  // mask pixel (1, 0) and one red pixel; (-1, 0) is frame
  EXPECT_EQ(entry->text, "ab");
  ReleaseDC(hwnd, dc);

  HDC whole = GetWindowDC(hwnd);
  EXPECT_EQ(GetPixel(whole, 0, 1), RGB(255, 255, 255));  // the frame is not the client's
  EXPECT_EQ(GetPixel(whole, 2, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(whole, 6, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(whole, 2, 2), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(whole, 6, 2), RGB(255, 255, 255));
  ReleaseDC(hwnd, whole);
  DestroyWindow(hwnd);
}

TEST(GdiServices, ColourMappingFollowsTheSurfaceDepth) {
  HDC mem = CreateCompatibleDC(HDC{});  // the stock monochrome bitmap
  DC* d = LookupDC(mem);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(MapColor(*d, 0x808080), 0xFFFFFFu);
  EXPECT_EQ(MapColor(*d, 0x7F7F7F), 0x000000u);
  EXPECT_EQ(MapColor(*d, 0x00FF00), 0xFFFFFFu);
  EXPECT_EQ(MapColor(*d, 0x0000FF), 0x000000u);
  EXPECT_EQ(DevicePixel(*d, RGB(250, 250, 250)), 0xFFFFFFu);
  DeleteDC(mem);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);  // 8 bits
  d = LookupDC(screen);
  EXPECT_EQ(MapColor(*d, 0xFE0101), 0xFF0000u);
  EXPECT_EQ(DevicePixel(*d, RGB(0, 0, 250)), 0x0000FFu);
  DeleteDC(screen);
}

struct Rop3Case {
  DWORD rop;
  uint32_t expect;
};

TEST(GdiServices, Rop3CombinesPatternSourceAndDestination) {
  const uint32_t p = 0xF0F0F0, s = 0xCCCCCC, dst = 0xAAAAAA;
  const Rop3Case cases[] = {
      {SRCCOPY, s},
      {SRCPAINT, s | dst},
      {SRCAND, s & dst},
      {SRCINVERT, s ^ dst},
      {SRCERASE, s & ~dst & 0xFFFFFF},
      {NOTSRCCOPY, ~s & 0xFFFFFF},
      {NOTSRCERASE, ~(s | dst) & 0xFFFFFF},
      {MERGECOPY, p & s},
      {MERGEPAINT, (~s | dst) & 0xFFFFFF},
      {PATCOPY, p},
      {PATPAINT, (p | ~s | dst) & 0xFFFFFF},
      {PATINVERT, p ^ dst},
      {DSTINVERT, ~dst & 0xFFFFFF},
      {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},
  };
  for (const Rop3Case& c : cases)
    EXPECT_EQ(ApplyRop3(c.rop, p, s, dst), c.expect) << std::hex << c.rop;
  EXPECT_TRUE(Rop3UsesSource(SRCCOPY));
  EXPECT_FALSE(Rop3UsesSource(PATINVERT));
  EXPECT_TRUE(Rop3UsesPattern(MERGECOPY));
  EXPECT_FALSE(Rop3UsesPattern(SRCAND));
  EXPECT_TRUE(Rop3UsesDest(DSTINVERT));
  EXPECT_FALSE(Rop3UsesDest(PATCOPY));
  EXPECT_FALSE(Rop3UsesDest(WHITENESS));
}

}  // namespace
