// Lines and shapes on pixels: which pixels GDI's integer rules give to the pen and to the
// brush, line ends, wide and styled pens, fill modes and the pie family.
#include <gtest/gtest.h>

#include "gdi_test_support.h"

namespace {

using gditest::Ink;
using gditest::TrueColorScreen;
using Rows = std::vector<std::string>;

TEST(GdiShapes, RectangleOutlineAndInterior) {
  HDC dc = TrueColorScreen();
  Rectangle(dc, 1, 1, 6, 5);  // black pen, white brush
  EXPECT_EQ(Ink(dc, 0, 0, 7, 6),
            (Rows{".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
  // Without a pen the fill is one pixel smaller across and down.
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 11, 1, 16, 5);
  EXPECT_EQ(Ink(dc, 10, 0, 7, 6),
            (Rows{".......", ".####..", ".####..", ".####..", ".......", "......."}));
  // Corners given the other way round make the same rectangle.
  Rectangle(dc, 26, 5, 21, 1);
  EXPECT_EQ(Ink(dc, 20, 0, 7, 6), Ink(dc, 10, 0, 7, 6));
  DeleteDC(dc);
}

TEST(GdiShapes, EllipseFillsItsBoxWithAThinJoinedEdge) {
  HDC dc = TrueColorScreen();
  Ellipse(dc, 0, 0, 8, 8);
  EXPECT_EQ(Ink(dc, 0, 0, 9, 9),
            (Rows{"..####...", ".#....#..", "#......#.", "#......#.", "#......#.", "#......#.",
                  ".#....#..", "..####...", "........."}));
  // The brush alone covers what CreateEllipticRgn covers for the box one smaller.
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Ellipse(dc, 20, 0, 29, 9);
  HRGN region = CreateEllipticRgn(20, 0, 28, 8);
  for (int y = 0; y < 10; ++y) {
    for (int x = 19; x < 30; ++x) {
      EXPECT_EQ(GetPixel(dc, x, y) == RGB(0, 0, 0), PtInRegion(region, x, y) != 0) << x << "," << y;
    }
  }
  DeleteObject(region);
  DeleteDC(dc);
}

TEST(GdiShapes, LinesLeaveOutTheirLastPixel) {
  HDC dc = TrueColorScreen();
  MoveTo(dc, 0, 0);
  LineTo(dc, 5, 0);
  LineTo(dc, 5, 3);
  MoveTo(dc, 0, 2);
  LineTo(dc, 3, 5);
  EXPECT_EQ(Ink(dc, 0, 0, 7, 6),
            (Rows{"######.", ".....#.", "#....#.", ".#.....", "..#....", "......."}));
  EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(3, 5)));

  // A closed polyline draws every pixel once: XOR leaves no joint undone.
  SetROP2(dc, R2_XORPEN);
  SelectObject(dc, GetStockObject(WHITE_PEN));
  const POINT square[] = {{10, 0}, {14, 0}, {14, 4}, {10, 4}, {10, 0}};
  EXPECT_TRUE(Polyline(dc, square, 5));
  EXPECT_EQ(Ink(dc, 10, 0, 5, 5), (Rows{"#####", "#...#", "#...#", "#...#", "#####"}));
  EXPECT_FALSE(Polyline(dc, square, 1));

  std::vector<POINT> seen;
  LineDDA(
      0, 0, 3, 2,
      [](int x, int y, LPARAM data) {
        reinterpret_cast<std::vector<POINT>*>(data)->push_back(
            POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
      },
      reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].x, 0);
  EXPECT_EQ(seen[2].x, 2);
  DeleteDC(dc);
}

TEST(GdiShapes, WidePensAndInsideFrame) {
  HDC dc = TrueColorScreen();
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  SelectObject(dc, wide);
  MoveTo(dc, 10, 10);
  LineTo(dc, 20, 10);
  // Three rows, round ends one and a half pixels past each end's centre.
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 40, 20, RGB(0, 0, 0)), 3 * 13);
  EXPECT_EQ(Ink(dc, 8, 9, 15, 1), (Rows{".#############."}));
  // A centred wide pen reaches one pixel out of the rectangle, an inside frame stays in it.
  PatBlt(dc, 0, 0, 100, 100, WHITENESS);
  Rectangle(dc, 10, 10, 20, 20);
  EXPECT_EQ(GetPixel(dc, 9, 9), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 12, 12), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 0));
  HPEN frame = CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 0));
  SelectObject(dc, frame);
  PatBlt(dc, 0, 0, 100, 100, WHITENESS);
  Rectangle(dc, 10, 10, 20, 20);
  EXPECT_EQ(GetPixel(dc, 9, 9), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 12, 12), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 13, 13), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 19, 19), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 255, 255));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  DeleteObject(frame);
  DeleteDC(dc);
}

TEST(GdiShapes, StyledPensDrawGapsInTheBackgroundWhenOpaque) {
  HDC dc = TrueColorScreen();
  HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(dc, dots);
  SetBkColor(dc, RGB(255, 0, 0));
  MoveTo(dc, 0, 0);
  LineTo(dc, 12, 0);
  SetBkMode(dc, TRANSPARENT);
  MoveTo(dc, 0, 1);
  LineTo(dc, 12, 1);
  auto rows = gditest::Picture(dc, 0, 0, 13, 2,
                               {{0, '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}});
  EXPECT_EQ(rows, (Rows{"###rrr###rrr.", "###...###...."}));
  // Wide pens are solid whatever their style.
  HPEN wideDash = CreatePen(PS_DASH, 2, RGB(0, 0, 0));
  SelectObject(dc, wideDash);
  MoveTo(dc, 0, 10);
  LineTo(dc, 40, 10);
  EXPECT_EQ(gditest::CountColor(dc, 0, 9, 40, 1, RGB(0, 0, 0)), 40);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(dots);
  DeleteObject(wideDash);
  DeleteDC(dc);
}

TEST(GdiShapes, PolygonFillModes) {
  HDC dc = TrueColorScreen();
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // An outer and an inner square walked the same way round.
  const POINT ring[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10},
                        {15, 15}, {25, 15}, {25, 25}, {15, 25}, {15, 15}};
  EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
  EXPECT_TRUE(Polygon(dc, ring, 10));
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 12, 20), RGB(0, 0, 0));
  // Right and bottom edges are left out of the fill.
  EXPECT_EQ(GetPixel(dc, 29, 29), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 30, 20), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 20, 30), RGB(255, 255, 255));
  EXPECT_EQ(SetPolyFillMode(dc, WINDING), ALTERNATE);
  EXPECT_TRUE(Polygon(dc, ring, 10));
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 0));
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 40, 40, RGB(0, 0, 0)), 400);

  // Two squares in one call.
  PatBlt(dc, 0, 0, 100, 100, WHITENESS);
  const POINT two[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {10, 0}, {12, 0}, {12, 2}, {10, 2}};
  const int counts[] = {4, 4};
  EXPECT_TRUE(PolyPolygon(dc, two, counts, 2));
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 20, 10, RGB(0, 0, 0)), 16 + 4);
  const int bad[] = {4, 1};
  EXPECT_FALSE(PolyPolygon(dc, two, bad, 2));
  DeleteDC(dc);
}

TEST(GdiShapes, PieChordAndArcTakeTheirSweep) {
  HDC dc = TrueColorScreen();
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // Counter-clockwise from east to north: the top right quarter.
  Pie(dc, 0, 0, 20, 20, 20, 10, 10, 0);
  EXPECT_EQ(GetPixel(dc, 15, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 5, 15), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 255, 255));
  // East to west: the top half, cut straight.
  Chord(dc, 30, 0, 50, 20, 50, 10, 30, 10);
  EXPECT_EQ(GetPixel(dc, 40, 3), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 33, 8), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 40, 15), RGB(255, 255, 255));
  // The arc draws only with the pen, here the upper half of the edge.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Arc(dc, 60, 0, 80, 20, 80, 10, 60, 10);
  EXPECT_EQ(GetPixel(dc, 70, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 70, 19), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 70, 10), RGB(255, 255, 255));
  // The same radial twice is the whole ellipse.
  PatBlt(dc, 0, 0, 100, 100, WHITENESS);
  Arc(dc, 0, 0, 8, 8, 8, 4, 8, 4);
  EXPECT_EQ(Ink(dc, 0, 0, 8, 8), (Rows{"..####..", ".#....#.", "#......#", "#......#", "#......#",
                                       "#......#", ".#....#.", "..####.."}));
  DeleteDC(dc);
}

TEST(GdiShapes, RoundRectCutsItsCorners) {
  HDC dc = TrueColorScreen();
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  RoundRect(dc, 0, 0, 12, 10, 6, 6);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 6, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 0, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 11, 9), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 12, 5), RGB(255, 255, 255));
  // Left-right and top-bottom symmetric.
  auto rows = Ink(dc, 0, 0, 12, 10);
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(rows[y], std::string(rows[y].rbegin(), rows[y].rend()));
    EXPECT_EQ(rows[y], rows[9 - y]);
  }
  DeleteDC(dc);
}

// Shapes follow the mapping mode: in MM_LOMETRIC a 254-unit square is one inch of pixels.
TEST(GdiShapes, ShapesAreMappedToDeviceUnits) {
  HDC dc = TrueColorScreen();
  SetMapMode(dc, MM_LOMETRIC);
  SetViewportOrg(dc, 0, 200);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 0, 254, 254, 0);  // device (0, 104) .. (96, 200), less a pixel without a pen
  EXPECT_EQ(GetPixel(dc, 1, 253), RGB(0, 0, 0));  // GetPixel is mapped too
  SetMapMode(dc, MM_TEXT);
  SetViewportOrg(dc, 0, 0);
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 200, 300, RGB(0, 0, 0)), 95 * 95);
  EXPECT_EQ(GetPixel(dc, 0, 104), RGB(0, 0, 0));
  DeleteDC(dc);
}

// Shapes whose device coordinates run far past any surface are drawn where they show,
// without walking what cannot.
TEST(GdiShapes, HugeShapesDrawOnlyWhatShows) {
  HDC dc = TrueColorScreen();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExt(dc, 1, 1);
  SetViewportExt(dc, 30000, 30000);  // one logical unit is 30000 pixels
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Ellipse(dc, -30000, -30000, 30000, 30000);
  MoveTo(dc, -30000, 0);
  LineTo(dc, 30000, 0);
  const POINT tri[] = {{-30000, -30000}, {30000, -30000}, {0, 30000}};
  Polygon(dc, tri, 3);
  HPEN wide = CreatePen(PS_SOLID, 1, 0);  // 30000 pixels wide
  SelectObject(dc, wide);
  LineTo(dc, 30000, 30000);
  SetMapMode(dc, MM_TEXT);
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 64, 48, RGB(0, 0, 0)), 64 * 48);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  DeleteDC(dc);
}

}  // namespace
