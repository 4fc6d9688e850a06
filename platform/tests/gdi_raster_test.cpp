// Raster operations on real pixels: every ROP2 code, the brush/destination ROP3 codes of
// PatBlt, hatched brushes and the background mode, pixels and flood fills.
#include <gtest/gtest.h>

#include <functional>

#include "gdi_test_support.h"

namespace {

using gditest::Ink;
using gditest::TrueColorScreen;

// Draws into a true-colour screen DC and reads the pixels back to check the bitwise result of
// pens, brushes, fills and inversions. The two table-driven tests pair a raster code with a lambda
// that computes the expected value from a pen or brush colour and a known destination colour. The
// other tests compare small character pictures, pixel counts or single pixels. Checks on untouched
// pixels rely on the DC starting out white. Objects created by a test are deleted only once no DC
// has them selected, by selecting another object or deleting the DC first.
constexpr COLORREF kDest = RGB(0x5A, 0x3C, 0xF0);
// In the red and green bytes, kPen and kDest together contain the four bit pairs 0/0, 0/1, 1/0 and
// 1/1, so two different ROP2 codes cannot give the same pixel. For example, red 0x33 and 0x5A give
// 0x12 for AND, 0x7B for OR and 0x69 for XOR.
constexpr COLORREF kPen = RGB(0x33, 0xCC, 0x0F);

struct Rop2Case {
  int rop;
  // The lambda may return set bits above the 24 colour bits, because ~ works on the full DWORD.
  // The caller masks the result before comparing.
  std::function<DWORD(DWORD p, DWORD d)> expect;
};

// Each code against a known destination, written out as the operation it names.
TEST(GdiRaster, EveryRop2CodeCombinesPenAndDestination) {
  HDC dc = TrueColorScreen();
  const Rop2Case cases[] = {
      {R2_BLACK, [](DWORD, DWORD) { return 0u; }},
      {R2_NOTMERGEPEN, [](DWORD p, DWORD d) { return ~(p | d); }},
      {R2_MASKNOTPEN, [](DWORD p, DWORD d) { return ~p & d; }},
      {R2_NOTCOPYPEN, [](DWORD p, DWORD) { return ~p; }},
      {R2_MASKPENNOT, [](DWORD p, DWORD d) { return p & ~d; }},
      {R2_NOT, [](DWORD, DWORD d) { return ~d; }},
      {R2_XORPEN, [](DWORD p, DWORD d) { return p ^ d; }},
      {R2_NOTMASKPEN, [](DWORD p, DWORD d) { return ~(p & d); }},
      {R2_MASKPEN, [](DWORD p, DWORD d) { return p & d; }},
      {R2_NOTXORPEN, [](DWORD p, DWORD d) { return ~(p ^ d); }},
      {R2_NOP, [](DWORD, DWORD d) { return d; }},
      {R2_MERGENOTPEN, [](DWORD p, DWORD d) { return ~p | d; }},
      {R2_COPYPEN, [](DWORD p, DWORD) { return p; }},
      {R2_MERGEPENNOT, [](DWORD p, DWORD d) { return p | ~d; }},
      {R2_MERGEPEN, [](DWORD p, DWORD d) { return p | d; }},
      {R2_WHITE, [](DWORD, DWORD) { return 0xFFFFFFu; }},
  };
  HPEN pen = CreatePen(PS_SOLID, 1, kPen);
  HPEN old = SelectObject(dc, pen);
  int y = 10;
  for (const Rop2Case& c : cases) {
    SCOPED_TRACE(c.rop);
    // Both pixels get the known destination first, since most codes read it. Pixel 22 stays white
    // to show where the line ends.
    SetPixel(dc, 20, y, kDest);
    SetPixel(dc, 21, y, kDest);
    // SetROP2 returns the previous mode, so this also checks the DC's default on the first pass
    // and the reset below on later ones.
    EXPECT_EQ(SetROP2(dc, c.rop), R2_COPYPEN);
    MoveTo(dc, 20, y);
    LineTo(dc, 22, y);
    SetROP2(dc, R2_COPYPEN);
    // ~kPen has 0xFF in its top byte, while GetPixel returns a plain RGB value with zero there.
    DWORD want = c.expect(kPen, kDest) & 0xFFFFFF;
    EXPECT_EQ(GetPixel(dc, 20, y), want);
    EXPECT_EQ(GetPixel(dc, 21, y), want);
    EXPECT_EQ(GetPixel(dc, 22, y), RGB(255, 255, 255));  // the line's last pixel is not drawn
    // Leaves an untouched row between cases, so no case draws over another's pixels.
    y += 2;
  }
  // Valid codes run from 1 to 16. A code just outside either end is refused with 0, which is not a
  // mode.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  EXPECT_EQ(SetROP2(dc, 17), 0);
  // The pen has to leave the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
  DeleteDC(dc);
}

struct PatCase {
  DWORD rop;
  std::function<DWORD(DWORD p, DWORD d)> expect;
};

TEST(GdiRaster, PatBltAppliesBrushAndDestinationCodes) {
  HDC dc = TrueColorScreen();
  HBRUSH brush = CreateSolidBrush(kPen);
  SelectObject(dc, brush);
  const PatCase cases[] = {
      {PATCOPY, [](DWORD p, DWORD) { return p; }},
      {PATINVERT, [](DWORD p, DWORD d) { return p ^ d; }},
      {DSTINVERT, [](DWORD, DWORD d) { return ~d; }},
      {BLACKNESS, [](DWORD, DWORD) { return 0u; }},
      {WHITENESS, [](DWORD, DWORD) { return 0xFFFFFFu; }},
      {0x00A000C9, [](DWORD p, DWORD d) { return p & d; }},     // DPa
      {0x00FA0089, [](DWORD p, DWORD d) { return p | d; }},     // DPo
      {0x000500A9, [](DWORD p, DWORD d) { return ~(p | d); }},  // DPon
      {0x00AF0229, [](DWORD p, DWORD d) { return ~p | d; }},    // DPno
      {0x00AA0029, [](DWORD, DWORD d) { return d; }},           // D
  };
  for (const PatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.rop);
    // Right and bottom are exclusive, so this is the same 4 by 3 block that PatBlt covers below.
    // Refilling it gives each code a fresh kDest to work on.
    RECT r{30, 30, 34, 33};
    HBRUSH dest = CreateSolidBrush(kDest);
    FillRect(dc, &r, dest);
    DeleteObject(dest);
    EXPECT_TRUE(PatBlt(dc, 30, 30, 4, 3, c.rop));
    DWORD want = c.expect(kPen, kDest) & 0xFFFFFF;
    // 4 * 3 = 12, so the whole block must have the expected colour. The next two checks look one
    // pixel past its right and bottom edges.
    EXPECT_EQ(gditest::CountColor(dc, 30, 30, 4, 3, want), 12);
    EXPECT_EQ(GetPixel(dc, 34, 30), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 30, 33), RGB(255, 255, 255));
  }
  // A code that reads a source is not PatBlt's; a negative size counts from the other side.
  EXPECT_FALSE(PatBlt(dc, 30, 30, 4, 3, SRCCOPY));
  // PATPAINT combines the pattern with an inverted source, so it is refused despite its name.
  EXPECT_FALSE(PatBlt(dc, 30, 30, 4, 3, PATPAINT));
  PatBlt(dc, 50, 50, 640, 480, WHITENESS);
  // From (53, 52), width -3 and height -2 cover columns 50 to 52 and rows 50 to 51. The start
  // column and row are themselves left out, as the blank border in the picture shows.
  EXPECT_TRUE(PatBlt(dc, 53, 52, -3, -2, BLACKNESS));
  EXPECT_EQ(Ink(dc, 49, 49, 5, 4), (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
  DeleteDC(dc);
  DeleteObject(brush);
}

TEST(GdiRaster, HatchedBrushesDrawTheirGapsOnlyWhenOpaque) {
  HDC dc = TrueColorScreen();
  HBRUSH cross = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
  SelectObject(dc, cross);
  SetBkColor(dc, RGB(255, 0, 0));
  PatBlt(dc, 0, 0, 8, 8, PATCOPY);  // OPAQUE: gaps in the background colour
  // The pattern repeats every 8 pixels, with its lines on the first row and first column of the
  // cell. Three rows are enough to show one line and the gaps below it.
  auto cell = gditest::Picture(dc, 0, 0, 8, 3,
                               {{0, '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}});
  EXPECT_EQ(cell, (std::vector<std::string>{"########", "#rrrrrrr", "#rrrrrrr"}));
  SetBkMode(dc, TRANSPARENT);
  // Column 8 starts the next repeat, so the cell has the same phase as before and only the gaps
  // differ.
  PatBlt(dc, 8, 0, 8, 8, PATCOPY);  // TRANSPARENT: gaps leave the destination
  cell = gditest::Picture(dc, 8, 0, 8, 2,
                          {{0, '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}});
  EXPECT_EQ(cell, (std::vector<std::string>{"########", "#......."}));
  // The pattern is aligned to the brush origin.
  SetBrushOrg(dc, 2, 1);
  // With origin (2, 1) the vertical line falls on column 2 and the horizontal one on row 17, the
  // second row drawn. The brush is not selected again, so the new origin has to apply to the brush
  // already in the DC.
  PatBlt(dc, 0, 16, 8, 3, PATCOPY);
  EXPECT_EQ(Ink(dc, 0, 16, 8, 3), (std::vector<std::string>{"..#.....", "########", "..#....."}));
  DeleteDC(dc);
  DeleteObject(cross);
}

TEST(GdiRaster, PixelsAndFloodFills) {
  HDC dc = TrueColorScreen();
  EXPECT_EQ(SetPixel(dc, 5, 5, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(1, 2, 3));
  // Column 640 is one past the right edge. Drawing there reports CLR_INVALID instead of a colour.
  EXPECT_EQ(SetPixel(dc, 640, 5, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);

  // A black frame with a gap-free border; the fill stays inside it.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  // The default black pen draws columns 100 to 109 and rows 100 to 107, leaving an interior of 8
  // by 6.
  Rectangle(dc, 100, 100, 110, 108);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc, red);
  // Here the colour argument names the border: the fill spreads until it meets black, whatever
  // colours it crosses.
  EXPECT_TRUE(FloodFill(dc, 104, 104, RGB(0, 0, 0)));
  EXPECT_EQ(gditest::CountColor(dc, 100, 100, 10, 8, RGB(255, 0, 0)), 8 * 6);
  EXPECT_EQ(GetPixel(dc, 111, 104), RGB(255, 255, 255));
  EXPECT_FALSE(FloodFill(dc, 100, 100, RGB(0, 0, 0)));  // starting on the border
  // Surface fill: the red area, connected to the point, becomes white.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // With FLOODFILLSURFACE the colour names the area to replace, so the start pixel must already be
  // red.
  EXPECT_TRUE(ExtFloodFill(dc, 101, 101, RGB(255, 0, 0), FLOODFILLSURFACE));
  EXPECT_EQ(gditest::CountColor(dc, 100, 100, 10, 8, RGB(255, 0, 0)), 0);
  // The first call turned the start pixel white, so there is no red surface left to fill from.
  EXPECT_FALSE(ExtFloodFill(dc, 101, 101, RGB(255, 0, 0), FLOODFILLSURFACE));
  EXPECT_FALSE(ExtFloodFill(dc, 101, 101, RGB(255, 0, 0), 7));
  DeleteDC(dc);
  DeleteObject(red);
}

TEST(GdiRaster, InvertAndFocusRectanglesUndoThemselves) {
  HDC dc = TrueColorScreen();
  RECT r{10, 10, 16, 14};
  InvertRect(dc, &r);
  // 6 * 4 = 24 pixels; white inverts to black, and a second inversion restores it.
  EXPECT_EQ(gditest::CountColor(dc, 10, 10, 6, 4, RGB(0, 0, 0)), 24);
  InvertRect(dc, &r);
  EXPECT_EQ(gditest::CountColor(dc, 10, 10, 6, 4, RGB(255, 255, 255)), 24);
  DrawFocusRect(dc, &r);
  // The focus frame is one pixel thick and touches every second pixel, those where x + y is even.
  // The dots carry on around the corners, which is why the left and right sides alternate.
  EXPECT_EQ(Ink(dc, 10, 10, 6, 4),
            (std::vector<std::string>{"#.#.#.", ".....#", "#.....", ".#.#.#"}));
  // The dots are XORed in, so drawing the same rectangle again erases them. A different rectangle
  // would leave marks behind.
  DrawFocusRect(dc, &r);
  EXPECT_EQ(gditest::CountColor(dc, 10, 10, 6, 4, RGB(255, 255, 255)), 24);
  DeleteDC(dc);
}

}  // namespace
