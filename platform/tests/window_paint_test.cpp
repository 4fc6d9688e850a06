// Painting bookkeeping: update rectangles, erasing, BeginPaint, UpdateWindow, RedrawWindow.
#include <gtest/gtest.h>

#include "vlplatform/input.h"
#include "window_test_support.h"

namespace {

// Gives each test a visible 200 by 100 popup with a visible 20 by 20 child at 50,50, both with
// nothing left to paint. Tests mark areas invalid or valid and read the update rectangle back, and
// the log counts the paint and erase messages that follow.
class Paint : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::RegisterRecorder("PaintRec");
    wintest::RegisterRecorder("PaintRedraw", CS_HREDRAW | CS_VREDRAW);
    wintest::Reset();
    hwnd = CreateWindow("PaintRec", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, HWND{}, HMENU{},
                        HINSTANCE{}, nullptr);
    child = CreateWindow("PaintRec", "", WS_CHILD | WS_VISIBLE, 50, 50, 20, 20, hwnd,
                         static_cast<HMENU>(1), HINSTANCE{}, nullptr);
    // Showing new windows leaves paint work behind. Pumping does it now, so that an update
    // rectangle found later comes from the test itself.
    platform::input::Pump();
    wintest::Log().clear();
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    platform::input::Pump();
    wintest::Reset();
  }
  // RECT holds 16-bit fields, and braces refuse a narrowing from int without the casts.
  static RECT R(int l, int t, int r, int b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                static_cast<int16_t>(b)};
  }
  static bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  HWND hwnd{}, child{};
};

TEST_F(Paint, UpdateRectangleIsTheUnionAndBeginPaintValidates) {
  RECT u;
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  RECT a = R(10, 10, 20, 20), b = R(30, 5, 40, 15);
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, FALSE);
  ASSERT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
  // The union takes the smallest left and top and the largest right and bottom: 10 and 5, then 40
  // and 20. The gap between the two rectangles is included.
  EXPECT_TRUE(Same(u, R(10, 5, 40, 20)));
  RECT outside = R(500, 500, 600, 600);
  InvalidateRect(hwnd, &outside, TRUE);
  GetUpdateRect(hwnd, &u, FALSE);
  EXPECT_TRUE(Same(u, R(10, 5, 40, 20))) << "clipped to the client area: nothing added";

  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EXPECT_TRUE(Same(ps.rcPaint, R(10, 5, 40, 20)));
  EXPECT_FALSE(ps.fErase);
  EndPaint(hwnd, &ps);
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  EXPECT_TRUE(wintest::Of(WM_ERASEBKGND).empty()) << "no erase was asked";

  // Erasing: the class brush answers 1, so the program need not erase; a procedure that
  // answers 0 leaves fErase set.
  InvalidateRect(hwnd, nullptr, TRUE);
  BeginPaint(hwnd, &ps);
  // A null rectangle means the whole client area, and the popup has no border to make it smaller
  // than 200 by 100.
  EXPECT_TRUE(Same(ps.rcPaint, R(0, 0, 200, 100)));
  EXPECT_FALSE(ps.fErase);
  EXPECT_EQ(wintest::Of(WM_ERASEBKGND).size(), 1u);
  EndPaint(hwnd, &ps);
  // The handler answers WM_ERASEBKGND in place of the class brush. Its 0 says the background was
  // not erased, so the flag is handed on to the painter.
  wintest::Handlers()[WM_ERASEBKGND] = [](HWND, WPARAM, LPARAM, LRESULT& r) {
    r = 0;
    return true;
  };
  InvalidateRect(hwnd, nullptr, TRUE);
  BeginPaint(hwnd, &ps);
  EXPECT_TRUE(ps.fErase);
  EndPaint(hwnd, &ps);
  EXPECT_FALSE(BeginPaint(static_cast<HWND>(0x7777), &ps) != HDC{});
  EXPECT_FALSE(EndPaint(hwnd, nullptr));
}

TEST_F(Paint, ValidateTakesOffWhatLeavesARectangle) {
  InvalidateRect(hwnd, nullptr, FALSE);
  // This strip spans the full width, so what remains below it is still one rectangle, starting at
  // 30.
  RECT top = R(0, 0, 200, 30);
  ValidateRect(hwnd, &top);
  RECT u;
  GetUpdateRect(hwnd, &u, FALSE);
  EXPECT_TRUE(Same(u, R(0, 30, 200, 100)));
  RECT middle = R(50, 50, 60, 60);
  ValidateRect(hwnd, &middle);
  GetUpdateRect(hwnd, &u, FALSE);
  EXPECT_TRUE(Same(u, R(0, 30, 200, 100))) << "a hole cannot be kept: the rest still paints";
  ValidateRect(hwnd, nullptr);
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  EXPECT_FALSE(ValidateRect(HWND{}, nullptr));
}

TEST_F(Paint, ParentsInvalidateTheirChildrenUnlessTheyClipThem) {
  RECT overChild = R(55, 55, 60, 60);
  InvalidateRect(hwnd, &overChild, FALSE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(child, &u, FALSE));
  // The child sits at 50,50, so 55 to 60 in the parent is 5 to 10 in the child.
  EXPECT_TRUE(Same(u, R(5, 5, 10, 10))) << "in the child's own coordinates";
  // Both windows are validated, so the next check starts with nothing pending in either.
  ValidateRect(child, nullptr);
  ValidateRect(hwnd, nullptr);
  // The old style is read and OR'ed in, because the call replaces all the style bits and
  // WS_VISIBLE has to survive.
  SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | WS_CLIPCHILDREN);
  InvalidateRect(hwnd, &overChild, FALSE);
  EXPECT_FALSE(GetUpdateRect(child, &u, FALSE));
  ValidateRect(hwnd, nullptr);
  // RDW_ALLCHILDREN reaches the child although the parent now has WS_CLIPCHILDREN.
  RedrawWindow(hwnd, &overChild, HRGN{}, RDW_INVALIDATE | RDW_ALLCHILDREN);
  EXPECT_TRUE(GetUpdateRect(child, &u, FALSE));
  EXPECT_FALSE(RedrawWindow(hwnd, nullptr, static_cast<HRGN>(0x0500), RDW_INVALIDATE))
      << "not a region";
}

TEST_F(Paint, RedrawWindowTakesARegionInPlaceOfTheRectangle) {
  RECT u;
  HRGN two = CreateRectRgn(10, 10, 20, 20);
  HRGN other = CreateRectRgn(30, 40, 40, 50);
  // The two squares do not touch, so the result cannot be a simple rectangle. CombineRgn allows
  // its target to be one of its sources.
  ASSERT_EQ(CombineRgn(two, two, other, RGN_OR), COMPLEXREGION);
  // Had this rectangle counted, the union below would start at 0,0 instead of 10,10.
  RECT ignored = R(0, 0, 5, 5);
  EXPECT_TRUE(RedrawWindow(hwnd, &ignored, two, RDW_INVALIDATE));
  ASSERT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
  EXPECT_TRUE(Same(u, R(10, 10, 40, 50))) << "the union of the region's rectangles only";

  // Validating band by band takes off all of an update the bands cover.
  HRGN bands = CreateRectRgn(0, 0, 200, 30);
  // The update is 10,10 to 40,50. The first band takes off rows 10 to 30 and this one rows 30 to
  // 50, each leaving at most one rectangle behind.
  SetRectRgn(other, 0, 30, 100, 100);
  CombineRgn(bands, bands, other, RGN_OR);
  EXPECT_TRUE(RedrawWindow(hwnd, nullptr, bands, RDW_VALIDATE | RDW_NOCHILDREN));
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));

  // Children and painting now go as with a rectangle.
  SetRectRgn(other, 55, 55, 60, 60);
  EXPECT_TRUE(RedrawWindow(hwnd, nullptr, other, RDW_INVALIDATE | RDW_ALLCHILDREN));
  ASSERT_TRUE(GetUpdateRect(child, &u, FALSE));
  EXPECT_TRUE(Same(u, R(5, 5, 10, 10))) << "in the child's own coordinates";
  wintest::Log().clear();
  // RDW_UPDATENOW paints before the call returns, so the messages can be counted without pumping.
  EXPECT_TRUE(RedrawWindow(hwnd, nullptr, other, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN));
  EXPECT_EQ(wintest::Of(WM_PAINT).size(), 2u) << "the window and its child, at once";
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));

  // An empty region invalidates nothing; a deleted one is no region.
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  // An empty region is a valid argument that covers nothing, unlike a null region with a null
  // rectangle, which means the whole window.
  EXPECT_TRUE(RedrawWindow(hwnd, nullptr, empty, RDW_INVALIDATE));
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  DeleteObject(two);
  EXPECT_FALSE(RedrawWindow(hwnd, nullptr, two, RDW_INVALIDATE));
  // A deleted region must not be taken for a null one, which would invalidate the whole client
  // area.
  InvalidateRgn(hwnd, two, FALSE);
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  // The first region was already deleted above, so it is left out here.
  for (HRGN r : {bands, other, empty}) DeleteObject(r);
}

TEST_F(Paint, UpdateWindowPaintsAtOnceParentsFirst) {
  InvalidateRect(hwnd, nullptr, TRUE);
  ASSERT_TRUE(UpdateWindow(hwnd));
  std::vector<std::pair<HWND, UINT>> paints;
  // Only paint messages are picked out, in log order, since erasing is logged too and would spoil
  // the comparison.
  for (const auto& s : wintest::Log())
    if (s.msg == WM_PAINT) paints.emplace_back(s.hwnd, s.msg);
  std::vector<std::pair<HWND, UINT>> want = {{hwnd, WM_PAINT}, {child, WM_PAINT}};
  EXPECT_EQ(paints, want);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND{}, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  wintest::Log().clear();
  UpdateWindow(hwnd);
  EXPECT_TRUE(wintest::Of(WM_PAINT).empty()) << "nothing to paint";

  // Hidden windows have nothing on the screen to bring up to date; showing paints them.
  ShowWindow(hwnd, SW_HIDE);
  InvalidateRect(hwnd, nullptr, FALSE);
  RECT u;
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  ShowWindow(hwnd, SW_SHOWNA);
  // The invalidation made while hidden was not kept. This update comes from showing the window.
  EXPECT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
  platform::input::Pump();

  // WM_SETREDRAW FALSE stops painting until TRUE.
  SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  // With redraw off the window counts as not visible, so invalidating it has no effect, just as
  // when it is hidden.
  EXPECT_FALSE(IsWindowVisible(hwnd));
  InvalidateRect(hwnd, nullptr, FALSE);
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(Paint, SizingInvalidatesWhatItShows) {
  // A class with CS_HREDRAW | CS_VREDRAW paints all of itself when its size changes.
  HWND redraw = CreateWindow("PaintRedraw", "", WS_POPUP | WS_VISIBLE, 300, 0, 100, 100, HWND{},
                             HMENU{}, HINSTANCE{}, nullptr);
  // The paint owed from creation is done first, so the rectangle below can only come from the
  // resize.
  platform::input::Pump();
  MoveWindow(redraw, 300, 0, 120, 100, TRUE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(redraw, &u, FALSE));
  // Only the width changed, from 100 to 120, yet the whole client area is due.
  EXPECT_TRUE(Same(u, R(0, 0, 120, 100)));
  DestroyWindow(redraw);
  // Otherwise only the strip that came into view.
  MoveWindow(hwnd, 0, 0, 250, 100, TRUE);
  ASSERT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
  // The width grew from 200 to 250, so the strip from 200 to 250 is new at full height.
  EXPECT_TRUE(Same(u, R(200, 0, 250, 100)));
  ValidateRect(hwnd, nullptr);
  MoveWindow(hwnd, 0, 0, 250, 100, FALSE);
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
  // A child moving away uncovers its parent.
  MoveWindow(child, 100, 50, 20, 20, TRUE);
  ASSERT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
  // The child's old place is 50,50 to 70,70. Its new place at 100,50 is not added to the parent,
  // or the right edge would be 120.
  EXPECT_TRUE(Same(u, R(50, 50, 70, 70)));
}

}  // namespace
