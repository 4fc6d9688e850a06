// Colours between monochrome and colour surfaces: what a monochrome bitmap keeps, BitBlt's
// conversions both ways (the background and text colours), palette bitmaps keeping the
// nearest colour of their table, and the masked drawing that is built from them.
#include <gtest/gtest.h>

#include "bitmaps_test_support.h"

namespace {

using bmtest::Ink;
using bmtest::MemoryCanvas;
using bmtest::Paint;
using bmtest::Picture;

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGrey = RGB(192, 192, 192),
                   kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kGreen = RGB(0, 255, 0);

const std::map<char, COLORREF> kPaints = {{'r', kRed},   {'b', kBlue},  {'g', kGrey},
                                          {'.', kWhite}, {'#', kBlack}, {'G', kGreen}};
const std::map<COLORREF, char> kLegend = {{kRed, 'r'},   {kBlue, 'b'},  {kGrey, 'g'},
                                          {kWhite, '.'}, {kBlack, '#'}, {kGreen, 'G'}};

TEST(BitmapsMonoColor, MonochromeKeepsBlackOrWhiteByBrightness) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas mono(4, 1, 1);
  SetPixel(mono.dc, 0, 0, RGB(200, 200, 0));        // light
  SetPixel(mono.dc, 1, 0, RGB(100, 0, 100));        // dark
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));  // dark blue
  RECT r{2, 0, 4, 1};
  FillRect(mono.dc, &r, brush);
  EXPECT_EQ(Ink(mono.dc, 0, 0, 4, 1), std::vector<std::string>{".###"});
  DeleteObject(brush);
}

// Colour to monochrome: the source's background colour becomes white, every other colour
// black (white too). Monochrome to colour: black takes the destination's text colour, white
// its background colour. Monochrome to monochrome copies as it is.
TEST(BitmapsMonoColor, BitBltConvertsByTheDCsColours) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas colour(5, 1), mono(5, 1, 1), back(5, 1);
  Paint(colour.dc, 0, 0, {"rg.gb"}, kPaints);
  SetBkColor(colour.dc, kGrey);
  SetTextColor(mono.dc, kRed);  // no effect on a monochrome destination
  ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 5, 1, colour.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(Ink(mono.dc, 0, 0, 5, 1), std::vector<std::string>{"#.#.#"});

  SetTextColor(back.dc, kGreen);
  SetBkColor(back.dc, kBlue);
  ASSERT_TRUE(BitBlt(back.dc, 0, 0, 5, 1, mono.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(Picture(back.dc, 0, 0, 5, 1, kLegend), std::vector<std::string>{"GbGbG"});

  MemoryCanvas mono2(5, 1, 1);
  SetTextColor(mono2.dc, kRed);
  SetBkColor(mono2.dc, kGreen);
  ASSERT_TRUE(BitBlt(mono2.dc, 0, 0, 5, 1, mono.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(Ink(mono2.dc, 0, 0, 5, 1), std::vector<std::string>{"#.#.#"});
}

// The transparent drawing built from those rules: a mask of the key colour, the key pixels
// blacked out in the picture, the picture's area cleared on the target, the picture ORed in.
TEST(BitmapsMonoColor, MaskedDrawingLeavesTheKeyColourTransparent) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas picture(4, 2), mask(4, 2, 1), target(4, 2);
  Paint(picture.dc, 0, 0, {"grrg", "bggb"}, kPaints);
  Paint(target.dc, 0, 0, {"GGGG", "GGGG"}, kPaints);
  SetBkColor(picture.dc, kGrey);
  BitBlt(mask.dc, 0, 0, 4, 2, picture.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(Ink(mask.dc, 0, 0, 4, 2), (std::vector<std::string>{".##.", "#..#"}));
  SetBkColor(picture.dc, kBlack);
  SetTextColor(picture.dc, kWhite);
  BitBlt(picture.dc, 0, 0, 4, 2, mask.dc, 0, 0, SRCAND);
  EXPECT_EQ(Picture(picture.dc, 0, 0, 4, 2, kLegend), (std::vector<std::string>{"#rr#", "b##b"}));
  SetBkColor(target.dc, kWhite);
  SetTextColor(target.dc, kBlack);
  BitBlt(target.dc, 0, 0, 4, 2, mask.dc, 0, 0, SRCAND);
  BitBlt(target.dc, 0, 0, 4, 2, picture.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(Picture(target.dc, 0, 0, 4, 2, kLegend), (std::vector<std::string>{"GrrG", "bGGb"}));
}

// An 8-bit bitmap set from a DIB keeps the DIB's colours: drawing into it takes the nearest of
// them. One without a table takes the nearest colour the palette device has.
TEST(BitmapsMonoColor, PaletteBitmapsKeepTheNearestColourOfTheirTable) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);  // 8 bits: a palette device
  ASSERT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
  const std::vector<COLORREF> table = {RGB(10, 20, 30), RGB(200, 0, 0), RGB(0, 200, 0),
                                       RGB(0, 0, 200)};
  bmtest::Locked info(bmtest::InfoHeader(2, 2, 8, table, BI_RGB, 0, 4));
  bmtest::Bytes bits = bmtest::DibBits(2, 8, {{0, 1}, {2, 3}});
  HBITMAP withTable = CreateBitmap(2, 2, 1, 8, nullptr);
  ASSERT_EQ(SetDIBits(screen, withTable, 0, 2, bits.data(), info.info(), DIB_RGB_COLORS), 2);
  HBITMAP plain = CreateCompatibleBitmap(screen, 2, 2);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP old = SelectObject(mem, withTable);
  EXPECT_EQ(GetPixel(mem, 1, 0), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(mem, 0, 1), RGB(0, 200, 0));
  SetPixel(mem, 0, 0, RGB(190, 10, 10));
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(200, 0, 0));
  SelectObject(mem, plain);
  SetPixel(mem, 0, 0, RGB(190, 10, 10));
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(128, 0, 0));  // the nearest static colour
  // Copying the table's colours onto the screen gives the screen's nearest colours.
  SelectObject(mem, withTable);
  BitBlt(screen, 0, 0, 2, 2, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(screen, 1, 0), GetNearestColor(screen, RGB(200, 0, 0)));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(withTable);
  DeleteObject(plain);
  DeleteDC(screen);
}

}  // namespace
