// Where blits put their pixels: stretching by each stretch mode, mirroring, mapping modes,
// the source clipped to its surface, copies within one surface, the destination's clipping,
// the drawing log, and the DIB calls' bottom-left source origin and scan-line bands.
#include <gtest/gtest.h>

#include "bitmaps_test_support.h"

namespace {

using bmtest::Bytes;
using bmtest::Ink;
using bmtest::Locked;
using bmtest::MemoryCanvas;
using bmtest::Paint;
using bmtest::Picture;

const std::map<char, COLORREF> kPaints = {{'r', RGB(255, 0, 0)},   {'b', RGB(0, 0, 255)},
                                          {'y', RGB(255, 255, 0)}, {'.', RGB(255, 255, 255)},
                                          {'#', RGB(0, 0, 0)},     {'c', RGB(0, 255, 255)}};
const std::map<COLORREF, char> kLegend = {{RGB(255, 0, 0), 'r'},   {RGB(0, 0, 255), 'b'},
                                          {RGB(255, 255, 0), 'y'}, {RGB(255, 255, 255), '.'},
                                          {RGB(0, 0, 0), '#'},     {RGB(0, 255, 255), 'c'}};

std::vector<std::string> Stretched(const std::vector<std::string>& source, int mode, int width,
                                   int height) {
  const int sw = static_cast<int>(source[0].size()), sh = static_cast<int>(source.size());
  MemoryCanvas src(sw, sh), dst(width, height);
  Paint(src.dc, 0, 0, source, kPaints);
  EXPECT_EQ(SetStretchBltMode(dst.dc, mode), BLACKONWHITE);
  EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, width, height, src.dc, 0, 0, sw, sh, SRCCOPY));
  return Picture(dst.dc, 0, 0, width, height, kLegend);
}

TEST(BitmapsStretch, HalvingFollowsTheStretchModeAndDoublingRepeats) {
  platform::gdi::SetScreenDepth(24);
  const std::vector<std::string> checks = {"#..#", ".##.", "#.#.", "...."};
  // BLACKONWHITE ANDs the four pixels that meet (black wins), WHITEONBLACK ORs them (white
  // wins), COLORONCOLOR keeps the first.
  EXPECT_EQ(Stretched(checks, BLACKONWHITE, 2, 2), (std::vector<std::string>{"##", "##"}));
  EXPECT_EQ(Stretched(checks, WHITEONBLACK, 2, 2), (std::vector<std::string>{"..", ".."}));
  EXPECT_EQ(Stretched(checks, COLORONCOLOR, 2, 2), (std::vector<std::string>{"#.", "##"}));
  // Colours AND and OR bit by bit: red & yellow is red, red | blue is magenta ('?').
  EXPECT_EQ(Stretched({"ry"}, BLACKONWHITE, 1, 1), std::vector<std::string>{"r"});
  EXPECT_EQ(Stretched({"rb"}, WHITEONBLACK, 1, 1), std::vector<std::string>{"?"});
  for (int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Stretched({"rb", "y#"}, mode, 4, 4),
              (std::vector<std::string>{"rrbb", "rrbb", "yy##", "yy##"}));
    EXPECT_EQ(Stretched({"rby"}, mode, 6, 1), std::vector<std::string>{"rrbbyy"});
  }
}

TEST(BitmapsStretch, OppositeSignsMirror) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas src(3, 2), dst(3, 2);
  Paint(src.dc, 0, 0, {"rby", "#.c"}, kPaints);
  ASSERT_TRUE(StretchBlt(dst.dc, 3, 0, -3, 2, src.dc, 0, 0, 3, 2, SRCCOPY));
  EXPECT_EQ(Picture(dst.dc, 0, 0, 3, 2, kLegend), (std::vector<std::string>{"ybr", "c.#"}));
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 3, 2, src.dc, 0, 2, 3, -2, SRCCOPY));
  EXPECT_EQ(Picture(dst.dc, 0, 0, 3, 2, kLegend), (std::vector<std::string>{"#.c", "rby"}));
  // Both signs turned: no mirror.
  ASSERT_TRUE(StretchBlt(dst.dc, 3, 2, -3, -2, src.dc, 3, 2, -3, -2, SRCCOPY));
  EXPECT_EQ(Picture(dst.dc, 0, 0, 3, 2, kLegend), (std::vector<std::string>{"rby", "#.c"}));
}

// BitBlt's extents are logical in both DCs: a destination scaled by two doubles the picture.
TEST(BitmapsStretch, BitBltBetweenMappingModesStretches) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas src(2, 1), dst(4, 2);
  Paint(src.dc, 0, 0, {"rb"}, kPaints);
  SetMapMode(dst.dc, MM_ANISOTROPIC);
  SetWindowExt(dst.dc, 1, 1);
  SetViewportExt(dst.dc, 2, 2);
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY));
  SetViewportExt(dst.dc, 1, 1);  // read the pixels back one for one
  EXPECT_EQ(Picture(dst.dc, 0, 0, 4, 2, kLegend), (std::vector<std::string>{"rrbb", "rrbb"}));
}

TEST(BitmapsStretch, SourceClippedToItsSurfaceAndDestinationToItsClip) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas src(2, 2), dst(4, 4);
  Paint(src.dc, 0, 0, {"rb", "yc"}, kPaints);
  // One pixel to the left of and above the source: those destination pixels stay as they were.
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 3, src.dc, -1, -1, SRCCOPY));
  EXPECT_EQ(Picture(dst.dc, 0, 0, 4, 4, kLegend),
            (std::vector<std::string>{"....", ".rb.", ".yc.", "...."}));
  PatBlt(dst.dc, 0, 0, 4, 4, WHITENESS);
  IntersectClipRect(dst.dc, 1, 0, 4, 1);
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, SRCCOPY));
  SelectClipRgn(dst.dc, HRGN{});
  EXPECT_EQ(Picture(dst.dc, 0, 0, 4, 2, kLegend), (std::vector<std::string>{".b..", "...."}));
}

// Overlapping copies on one surface come out as if made through a copy, whichever way.
TEST(BitmapsStretch, OverlappingCopyWithinOneSurface) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas c(5, 2);
  Paint(c.dc, 0, 0, {"rby#.", "....."}, kPaints);
  ASSERT_TRUE(BitBlt(c.dc, 1, 0, 4, 1, c.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(Picture(c.dc, 0, 0, 5, 1, kLegend), std::vector<std::string>{"rrby#"});
  ASSERT_TRUE(BitBlt(c.dc, 0, 0, 4, 1, c.dc, 1, 0, SRCCOPY));
  EXPECT_EQ(Picture(c.dc, 0, 0, 5, 1, kLegend), std::vector<std::string>{"rby##"});
  ASSERT_TRUE(BitBlt(c.dc, 0, 1, 5, 1, c.dc, 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(c.dc, 0, 0, 5, 2, c.dc, 0, 1, SRCINVERT));  // row 0 ^ row 1 = black
  EXPECT_EQ(Ink(c.dc, 0, 0, 5, 1), std::vector<std::string>{"#####"});
}

// Arguments at the ends of the int range are taken as far-away rectangles, not overflowed.
TEST(BitmapsStretch, ExtremeArgumentsStayInRange) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas src(2, 2), dst(3, 3);
  Paint(src.dc, 0, 0, {"rb", "yc"}, kPaints);
  constexpr int kMax = 0x7FFFFFFF, kMin = -kMax - 1;
  EXPECT_TRUE(StretchBlt(dst.dc, kMin, kMin, kMax, kMax, src.dc, kMax, kMax, kMax, kMax, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, kMax, kMax, src.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(GetPixel(dst.dc, 2, 2), RGB(255, 0, 0));  // the first source pixel, hugely grown
  EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, kMin, kMin, kMax, kMax, SRCCOPY));
  EXPECT_TRUE(BitBlt(dst.dc, kMax, kMax, kMax, kMax, src.dc, kMin, kMin, SRCINVERT));
  Locked info(bmtest::InfoHeader(2, 2, 24, {}));
  Bytes bits(16, 0);
  StretchDIBits(dst.dc, kMin, 0, kMax, kMax, kMin, kMax, kMax, kMin, bits.data(), info.info(),
                DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dst.dc, kMax, kMin, kMax, kMax, kMin, kMax, 0, 2, bits.data(), info.info(),
                    DIB_RGB_COLORS);
}

TEST(BitmapsStretch, BlitsAreLoggedInDeviceUnits) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas src(4, 4), dst(8, 8);
  platform::gdi::StartDCLog(dst.dc);
  SetViewportOrg(dst.dc, 2, 1);
  BitBlt(dst.dc, 1, 1, 3, 2, src.dc, 0, 1, SRCCOPY);
  StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCINVERT);
  auto log = platform::gdi::DCLog(dst.dc);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].call, "BitBlt");
  EXPECT_EQ(log[0].args, (std::vector<int>{3, 2, 3, 2, 0, 1, static_cast<int>(SRCCOPY)}));
  EXPECT_EQ(log[0].pixels, 6);
  EXPECT_EQ(log[1].call, "StretchBlt");
  EXPECT_EQ(log[1].args, (std::vector<int>{2, 1, 4, 4, 0, 0, 2, 2, static_cast<int>(SRCINVERT)}));
  EXPECT_EQ(log[1].pixels, 16);
}

// A DIB's source rectangle counts rows from its bottom-left corner.
TEST(BitmapsStretch, StretchDIBitsTakesItsSourceFromTheBottomLeft) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas dst(4, 4);
  // 2x2: top row red, blue; bottom row yellow, cyan.
  Locked info(bmtest::InfoHeader(2, 2, 24, {}));
  Bytes bits = bmtest::DibBits(
      2, 24, {{RGB(255, 0, 0), RGB(0, 0, 255)}, {RGB(255, 255, 0), RGB(0, 255, 255)}});
  EXPECT_EQ(StretchDIBits(dst.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits.data(), info.info(), DIB_RGB_COLORS,
                          SRCCOPY),
            2);
  EXPECT_EQ(Picture(dst.dc, 0, 0, 4, 4, kLegend),
            (std::vector<std::string>{"rrbb", "rrbb", "yycc", "yycc"}));
  // Scan line 1 (the top row) only, squeezed into one pixel by COLORONCOLOR: its first.
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  EXPECT_EQ(StretchDIBits(dst.dc, 0, 0, 1, 1, 0, 1, 2, 1, bits.data(), info.info(), DIB_RGB_COLORS,
                          SRCCOPY),
            1);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(255, 0, 0));
  // With a ROP: the DIB inverted onto white.
  PatBlt(dst.dc, 0, 0, 4, 4, WHITENESS);
  StretchDIBits(dst.dc, 0, 0, 2, 2, 0, 0, 2, 2, bits.data(), info.info(), DIB_RGB_COLORS,
                SRCINVERT);
  EXPECT_EQ(Picture(dst.dc, 0, 0, 2, 2, kLegend), (std::vector<std::string>{"cy", "br"}));
  // Mirrored by a negative width.
  StretchDIBits(dst.dc, 2, 0, -2, 2, 0, 0, 2, 2, bits.data(), info.info(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(Picture(dst.dc, 0, 0, 2, 2, kLegend), (std::vector<std::string>{"br", "cy"}));
}

// SetDIBitsToDevice draws pixel for pixel; a band of scan lines draws only those lines.
TEST(BitmapsStretch, SetDIBitsToDeviceDrawsTheLinesGiven) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas dst(3, 3);
  const std::vector<COLORREF> colors = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                                        RGB(0, 255, 255)};
  Locked info(bmtest::InfoHeader(3, 3, 4, colors, BI_RGB, 0, 4));
  Bytes all = bmtest::DibBits(3, 4, {{0, 0, 0}, {1, 1, 1}, {2, 3, 2}});
  EXPECT_EQ(
      SetDIBitsToDevice(dst.dc, 0, 0, 3, 3, 0, 0, 0, 3, all.data(), info.info(), DIB_RGB_COLORS),
      3);
  EXPECT_EQ(Picture(dst.dc, 0, 0, 3, 3, kLegend), (std::vector<std::string>{"rrr", "bbb", "ycy"}));
  PatBlt(dst.dc, 0, 0, 3, 3, WHITENESS);
  // Scan line 1 only (the middle row): its bits are the second row of the buffer.
  const size_t row = bmtest::DibRowBytes(3, 4);
  EXPECT_EQ(SetDIBitsToDevice(dst.dc, 0, 0, 3, 3, 0, 0, 1, 1, all.data() + row, info.info(),
                              DIB_RGB_COLORS),
            1);
  EXPECT_EQ(Picture(dst.dc, 0, 0, 3, 3, kLegend), (std::vector<std::string>{"...", "bbb", "..."}));
  // A part of the DIB: 2x1 from (1, 0), the bottom row's last two pixels, at (1, 2).
  PatBlt(dst.dc, 0, 0, 3, 3, WHITENESS);
  SetDIBitsToDevice(dst.dc, 1, 2, 2, 1, 1, 0, 0, 3, all.data(), info.info(), DIB_RGB_COLORS);
  EXPECT_EQ(Picture(dst.dc, 0, 0, 3, 3, kLegend), (std::vector<std::string>{"...", "...", ".cy"}));
}

}  // namespace
