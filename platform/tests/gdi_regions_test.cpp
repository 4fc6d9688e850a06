// Region objects and DC clipping: the combine modes, point and rectangle tests, the shapes'
// pixels, and clip regions cutting fills exactly.
#include <gtest/gtest.h>

#include "gdi_test_support.h"

namespace {

using gditest::TrueColorScreen;

// Builds regions and checks them through the kind each call returns, point and box queries, and
// the pixels left when a region clips or fills a DC. The kind tells an empty region, a single
// rectangle and anything more complex apart, with ERROR for bad arguments. The first tests use
// region objects alone; the later ones select, cut, move, save and restore a DC's clip. A clip
// also limits what GetPixel can read, so some tests remove it before looking at pixels.
struct Probe {
  int x, y;
  bool inside;
};

// kind is the value CombineRgn must return for mode, and probes are points checked against the
// region it leaves behind.
struct CombineCase {
  int mode;
  int kind;
  std::vector<Probe> probes;
};

TEST(GdiRegions, CombineModes) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // CombineRgn writes into an existing region, so the destination is created empty first.
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  // The squares overlap in 5 to 10 both ways, so AND holds (7, 7) but not (10, 7) on the excluded
  // right edge. Point (9, 4) is in a only, because b starts at row 5. COPY takes a and ignores b.
  const CombineCase cases[] = {
      {RGN_AND, SIMPLEREGION, {{7, 7, true}, {2, 2, false}, {12, 12, false}, {10, 7, false}}},
      {RGN_OR, COMPLEXREGION, {{2, 2, true}, {12, 12, true}, {12, 2, false}, {2, 12, false}}},
      {RGN_XOR, COMPLEXREGION, {{7, 7, false}, {2, 2, true}, {12, 12, true}, {9, 4, true}}},
      {RGN_DIFF, COMPLEXREGION, {{2, 2, true}, {9, 4, true}, {7, 7, false}, {12, 12, false}}},
      {RGN_COPY, SIMPLEREGION, {{0, 0, true}, {9, 9, true}, {10, 10, false}, {12, 12, false}}},
  };
  for (const CombineCase& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind);
    for (const Probe& p : c.probes)
      EXPECT_EQ(PtInRegion(out, p.x, p.y) != 0, p.inside) << p.x << "," << p.y;
  }
  // Disjoint parts meet in nothing; a destination may also be a source.
  HRGN distant = CreateRectRgn(100, 100, 110, 110);
  // An empty result is a success with its own kind, not ERROR.
  EXPECT_EQ(CombineRgn(out, a, distant, RGN_AND), NULLREGION);
  // From here on a holds the union, which is why (14, 14), formerly only in b, is now inside it.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(a, 14, 14));
  EXPECT_EQ(CombineRgn(out, a, HRGN{}, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(out, a, b, 9), ERROR);
  for (HRGN r : {a, b, out, distant}) EXPECT_TRUE(DeleteObject(r));
}

TEST(GdiRegions, RegionsAreCanonical) {
  // Two halves make the same single rectangle as the whole.
  HRGN left = CreateRectRgn(0, 0, 5, 10);
  // Starts at the column that left excludes, so the halves meet with neither gap nor overlap.
  HRGN right = CreateRectRgn(5, 0, 10, 10);
  HRGN whole = CreateRectRgn(0, 0, 10, 10);
  HRGN joined = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(joined, left, right, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(joined, whole));
  EXPECT_FALSE(EqualRgn(joined, left));
  // Taking a middle out and putting it back gives the rectangle again.
  HRGN middle = CreateRectRgn(3, 3, 6, 6);
  EXPECT_EQ(CombineRgn(joined, whole, middle, RGN_DIFF), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(joined, joined, middle, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(joined, whole));

  RECT box{};
  // The box moves from 0..10 to -2..8 across and to 3..13 down.
  EXPECT_EQ(OffsetRgn(joined, -2, 3), SIMPLEREGION);
  EXPECT_EQ(GetRgnBox(joined, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, -2);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 13);
  // Left equals right, so the region becomes empty while its handle stays usable. The box, whose
  // right was 8, is then reset to zeros.
  SetRectRgn(joined, 4, 4, 4, 9);
  EXPECT_EQ(GetRgnBox(joined, &box), NULLREGION);
  EXPECT_EQ(box.right, 0);
  // Shares just the pixel (9, 9) with the region, which is enough. The next probe starts at the
  // excluded column 10 and only touches it.
  RECT probe{9, 9, 20, 20};
  EXPECT_TRUE(RectInRegion(whole, &probe));
  probe = RECT{10, 0, 20, 20};
  EXPECT_FALSE(RectInRegion(whole, &probe));
  for (HRGN r : {left, right, whole, joined, middle}) DeleteObject(r);
}

TEST(GdiRegions, ShapeRegionsLeaveOutRightAndBottomEdges) {
  // A triangle: pixel centres inside the edges belong.
  const POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  // The slanted edge is x + y = 10. Pixel (8, 0) has its centre at (8.5, 0.5), sum 9, and is
  // inside; (9, 0) sums to exactly 10 and is left out. The box therefore ends at 9, not 10.
  HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
  EXPECT_TRUE(PtInRegion(t, 0, 0));
  EXPECT_TRUE(PtInRegion(t, 8, 0));
  EXPECT_FALSE(PtInRegion(t, 9, 0));
  EXPECT_TRUE(PtInRegion(t, 0, 8));
  EXPECT_FALSE(PtInRegion(t, 0, 9));
  EXPECT_FALSE(PtInRegion(t, 5, 5));
  RECT box{};
  EXPECT_EQ(GetRgnBox(t, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 9);
  EXPECT_EQ(box.bottom, 9);
  // A single point makes no polygon, and 7 is no fill mode; both give a null handle.
  EXPECT_EQ(CreatePolygonRgn(tri, 1, ALTERNATE), HRGN{});
  EXPECT_EQ(CreatePolygonRgn(tri, 3, 7), HRGN{});

  // An ellipse touches every side of its box.
  HRGN e = CreateEllipticRgn(0, 0, 8, 6);
  EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 6);
  EXPECT_FALSE(PtInRegion(e, 0, 0));
  EXPECT_TRUE(PtInRegion(e, 4, 3));

  // The last two arguments are the width and height of the corner ellipse, so each corner has
  // radius 4 around a centre such as (4, 4). Pixel (0, 0) is too far from it, (3, 3) is close.
  // With size 0 the shape is a plain rectangle.
  HRGN rr = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 10, 0));
  EXPECT_TRUE(PtInRegion(rr, 3, 3));
  HRGN square = CreateRoundRectRgn(0, 0, 20, 20, 0, 0);
  EXPECT_EQ(GetRgnBox(square, &box), SIMPLEREGION);
  for (HRGN r : {t, e, rr, square}) DeleteObject(r);
}

TEST(GdiRegions, IntersectAndExcludeCutAFillExactly) {
  HDC dc = TrueColorScreen();
  EXPECT_EQ(IntersectClipRect(dc, 10, 10, 30, 30), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(dc, 15, 15, 20, 20), COMPLEXREGION);
  PatBlt(dc, 0, 0, 640, 480, BLACKNESS);
  // The clip is 20 * 20 = 400 pixels less the 5 * 5 hole, although the fill covers the whole
  // screen.
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 40, 40, RGB(0, 0, 0)), 400 - 25);
  EXPECT_FALSE(PtVisible(dc, 16, 16));
  EXPECT_TRUE(PtVisible(dc, 14, 16));
  // edge shares only pixel (29, 29) with the clip, while outside begins at the excluded column 30.
  RECT inHole{15, 15, 20, 20}, edge{29, 29, 40, 40}, outside{30, 0, 40, 40};
  EXPECT_FALSE(RectVisible(dc, &inHole));
  EXPECT_TRUE(RectVisible(dc, &edge));
  EXPECT_FALSE(RectVisible(dc, &outside));
  RECT box{};
  // The box surrounds the clip and does not show the hole; only the returned kind hints at it.
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 30);
  // GetPixel reads only inside the clip.
  EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);
  EXPECT_EQ(OffsetClipRgn(dc, 100, 0), COMPLEXREGION);
  EXPECT_TRUE(PtVisible(dc, 112, 12));
  // A null region removes the clip, so (5, 5) can be read again and is still white.
  EXPECT_EQ(SelectClipRgn(dc, HRGN{}), SIMPLEREGION);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  DeleteDC(dc);
}

TEST(GdiRegions, SelectedRegionIsACopyInDeviceUnits) {
  HDC dc = TrueColorScreen();
  const POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
  HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
  SetViewportOrg(dc, 100, 100);  // the clip region does not move with the origin
  EXPECT_EQ(SelectClipRgn(dc, t), COMPLEXREGION);
  // The same triangle is built again, because t is deleted before the comparison.
  HRGN reference = CreatePolygonRgn(tri, 3, ALTERNATE);
  DeleteObject(t);  // the DC holds its own copy
  // With the origin back at zero, the fill below starts at device (0, 0), where the clip must have
  // stayed.
  SetViewportOrg(dc, 0, 0);
  PatBlt(dc, 0, 0, 40, 40, BLACKNESS);
  // Pixels outside the triangle have to be readable for the comparison.
  SelectClipRgn(dc, HRGN{});
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      EXPECT_EQ(GetPixel(dc, x, y) == RGB(0, 0, 0), PtInRegion(reference, x, y) != 0)
          << x << "," << y;
    }
  }
  // Selecting a region through SelectObject answers its kind.
  HRGN r = CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(HandleValue(SelectObject(dc, static_cast<HGDIOBJ>(r))), SIMPLEREGION);
  EXPECT_EQ(SelectClipRgn(dc, static_cast<HRGN>(0x1234)), ERROR);
  DeleteObject(r);
  DeleteObject(reference);
  DeleteDC(dc);
}

TEST(GdiRegions, RegionFillsAndSaveRestoreOfTheClip) {
  HDC dc = TrueColorScreen();
  HRGN r = CreateRectRgn(10, 10, 20, 20);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_TRUE(FillRgn(dc, r, red));
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 40, 40, RGB(255, 0, 0)), 100);
  // Sides 2 wide and top and bottom 1 high leave 6 by 8 = 48 red pixels, so 52 turn black.
  EXPECT_TRUE(FrameRgn(dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1));
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 40, 40, RGB(0, 0, 0)), 100 - 8 * 6);
  // Red becomes cyan and the black frame becomes white.
  EXPECT_TRUE(InvertRgn(dc, r));
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 40, 40, RGB(0, 255, 255)), 8 * 6);
  SelectObject(dc, red);
  // XOR with red turns the cyan interior white and the white frame cyan, so the cyan count changes
  // from 48 to 52.
  SetROP2(dc, R2_XORPEN);  // PaintRgn takes the DC's brush and mode
  EXPECT_TRUE(PaintRgn(dc, r));
  EXPECT_EQ(gditest::CountColor(dc, 0, 0, 40, 40, RGB(0, 255, 255)), 100 - 8 * 6);
  EXPECT_FALSE(FillRgn(dc, HRGN{}, red));

  int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  IntersectClipRect(dc, 0, 0, 5, 5);
  EXPECT_FALSE(PtVisible(dc, 6, 6));
  // -1 means the most recent save, which brings back the clip from before the 5 by 5 cut.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_TRUE(PtVisible(dc, 6, 6));
  // Takes red out of the DC so that it can be deleted.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
  DeleteObject(r);
  DeleteDC(dc);
}

}  // namespace
