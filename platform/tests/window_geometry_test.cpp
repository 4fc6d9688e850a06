// Geometry: frames and scroll bars around the client area, coordinate mapping, hit-testing,
// z-order and the minimized and maximized states.
#include <gtest/gtest.h>

#include "vlplatform/windows_state.h"
#include "window_test_support.h"

namespace {

// Fixture whose windows come from Make, which remembers the top-level ones so that TearDown can
// destroy them. Tests may therefore stop anywhere without cleaning up, and children go with their
// parents.
class Geometry : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::RegisterRecorder("GeoRec");
    wintest::Reset();
  }
  void TearDown() override {
    for (HWND h : made) DestroyWindow(h);
    wintest::Reset();
  }
  // WS_CHILD decides two things here: a child gets 1 as its id, where another window gets no menu,
  // and it is not put on the list, since its parent's destruction takes it along.
  HWND Make(DWORD style, int x, int y, int cx, int cy, HWND parent = HWND{}, DWORD ex = 0) {
    HWND h =
        CreateWindowEx(ex, "GeoRec", "", style, x, y, cx, cy, parent,
                       (style & WS_CHILD) ? static_cast<HMENU>(1) : HMENU{}, HINSTANCE{}, nullptr);
    if (!(style & WS_CHILD)) made.push_back(h);
    return h;
  }
  std::vector<HWND> made;
};

TEST_F(Geometry, ClientAreaInsideFramesCaptionsAndScrollBars) {
  struct Case {
    const char* name;
    DWORD style;
    DWORD ex;
    int left, top, right, bottom;  // non-client widths
  };
  // Windows 3.1 at VGA: border 1, thick and dialog frames 4, caption 20 (sharing a line with
  // the frame), scroll bars 17.
  const Case cases[] = {
      {"bare popup", WS_POPUP, 0, 0, 0, 0, 0},
      {"border", WS_POPUP | WS_BORDER, 0, 1, 1, 1, 1},
      {"caption", WS_POPUP | WS_CAPTION, 0, 1, 20, 1, 1},
      {"overlapped window", WS_OVERLAPPEDWINDOW, 0, 4, 23, 4, 4},
      {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, 4, 4, 4, 4},
      {"modal frame with caption", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, 4, 23, 4, 4},
      {"thick frame", WS_POPUP | WS_THICKFRAME, 0, 4, 4, 4, 4},
      {"vertical bar", WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 1, 1, 18, 1},
      {"both bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 17, 17},
  };
  // The table's sums follow from the sizes above it. A caption below a thick frame shares one line
  // with it, 4 + 20 - 1 = 23, and a scroll bar inside a border takes 1 + 17 = 18. The outer
  // rectangle must stay 200 by 150 whatever the style.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = Make(c.style, 30, 40, 200, 150, HWND{}, c.ex);
    ASSERT_NE(h, HWND{});
    RECT w, cl;
    GetWindowRect(h, &w);
    GetClientRect(h, &cl);
    EXPECT_EQ(w.left, 30);
    EXPECT_EQ(w.top, 40);
    EXPECT_EQ(w.right, 230);
    EXPECT_EQ(w.bottom, 190);
    // For the overlapped window this is 200 - 4 - 4 = 192 wide and 150 - 23 - 4 = 123 high.
    EXPECT_EQ(cl.right, 200 - c.left - c.right);
    EXPECT_EQ(cl.bottom, 150 - c.top - c.bottom);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    EXPECT_EQ(origin.x, 30 + c.left);
    EXPECT_EQ(origin.y, 40 + c.top);
    // AdjustWindowRectEx gives the frame back (scroll bars are not its business).
    RECT adjusted{0, 0, 100, 100};
    AdjustWindowRectEx(&adjusted, c.style & ~(WS_VSCROLL | WS_HSCROLL), FALSE, c.ex);
    // The table counts the bars among the non-client widths, so they are taken off again before
    // comparing. In the vertical bar case the right side is 18 - 17 = 1, and the adjusted right
    // edge 101.
    int barRight = (c.style & WS_VSCROLL) ? 17 : 0, barBottom = (c.style & WS_HSCROLL) ? 17 : 0;
    // The rectangle grows outwards from a client area at 0,0, so the left and top edges turn
    // negative.
    EXPECT_EQ(adjusted.left, -c.left);
    EXPECT_EQ(adjusted.top, -c.top);
    EXPECT_EQ(adjusted.right, 100 + c.right - barRight);
    EXPECT_EQ(adjusted.bottom, 100 + c.bottom - barBottom);
  }
  RECT withMenu{0, 0, 100, 100};
  AdjustWindowRect(&withMenu, WS_OVERLAPPEDWINDOW, TRUE);
  EXPECT_EQ(withMenu.top, -(23 + 19)) << "a menu bar of 18 and its line";
  EXPECT_FALSE(AdjustWindowRect(nullptr, WS_POPUP, FALSE));
}

TEST_F(Geometry, ChildCoordinatesMapThroughTheParents) {
  HWND top = Make(WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 50, 300, 200);
  HWND child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 100, 80, top);
  HWND grand = Make(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, child);
  RECT r;
  GetWindowRect(grand, &r);
  // A level adds the child's position and, if it has one, the border of the window around it: 117
  // across, and 77 down in the next line.
  EXPECT_EQ(r.left, 100 + 1 + 10 + 1 + 5);
  EXPECT_EQ(r.top, 50 + 1 + 20 + 1 + 5);
  POINT p{3, 4};
  MapWindowPoints(grand, top, &p, 1);
  // From grand to top, the way adds 5, then the border of child, then its position: 3 + 5 + 1 + 10
  // = 19. The border of top does not count, because the result is in its client coordinates.
  EXPECT_EQ(p.x, 3 + 5 + 1 + 10);
  EXPECT_EQ(p.y, 4 + 5 + 1 + 20);
  POINT pts[2] = {{0, 0}, {1, 1}};
  // A null window stands for the screen. The screen's origin lies 112 left of the client area of
  // child, and the second point's y becomes 1 - 72 = -71.
  MapWindowPoints(HWND{}, child, pts, 2);
  EXPECT_EQ(pts[0].x, -(100 + 1 + 10 + 1));
  EXPECT_EQ(pts[1].y, 1 - (50 + 1 + 20 + 1));
  POINT s{0, 0};
  // There and back again has to cancel out.
  ScreenToClient(child, &s);
  ClientToScreen(child, &s);
  EXPECT_EQ(s.x, 0);
  EXPECT_FALSE(ClientToScreen(static_cast<HWND>(0x7777), &s));
  MapWindowPoints(top, child, nullptr, 3);  // nothing to map, nothing happens

  // The rectangle is still that of grand, so this is the point 119,79. The casts are needed
  // because the coordinates of a POINT are 16 bits wide here and braces allow no narrowing from
  // int.
  POINT inGrand{static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.top + 2)};
  EXPECT_EQ(WindowFromPoint(inGrand), grand);
  // The column x = 111 is the left border of child: outside its client area, but still part of the
  // window.
  POINT onChildBorder{static_cast<int16_t>(100 + 1 + 10), static_cast<int16_t>(50 + 1 + 40)};
  EXPECT_EQ(WindowFromPoint(onChildBorder), child);
  ShowWindow(grand, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(inGrand), child) << "hidden windows are passed over";
  // In client coordinates of child, grand covers 5 to 25 both ways, so 7,7 lies inside it.
  POINT inChildClient{7, 7};
  EXPECT_EQ(ChildWindowFromPoint(child, inChildClient), grand) << "hidden children count here";
  // A point in the client area with no child under it answers the parent itself; one outside the
  // area, as in the next line, answers null.
  EXPECT_EQ(ChildWindowFromPoint(child, POINT{90, 70}), child);
  EXPECT_EQ(ChildWindowFromPoint(child, POINT{-1, 0}), HWND{});
  ShowWindow(grand, SW_SHOW);
  EnableWindow(grand, FALSE);
  EXPECT_EQ(WindowFromPoint(inGrand), child) << "a disabled child takes no mouse";
  // On the screen but over none of the windows, the desktop is found; a point off the screen finds
  // nothing.
  EXPECT_EQ(WindowFromPoint(POINT{600, 400}), GetDesktopWindow());
  EXPECT_EQ(WindowFromPoint(POINT{-5, 0}), HWND{});
}

TEST_F(Geometry, HitTestingTheParts) {
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 300, 200);
  RECT cl;
  // With both bars the client area is 275 by 156, so it ends at 279,179. The vertical bar takes
  // 279 to 296 across and the horizontal one 179 to 196 down, which puts 290,190 in the corner
  // between them and 298 on the right frame.
  GetClientRect(h, &cl);  // client from (4, 23)
  struct Case {
    int x, y, hit;
  };
  const Case cases[] = {
      {50, 50, HTCLIENT},        {1, 100, HTLEFT},       {298, 100, HTRIGHT},
      {150, 1, HTTOP},           {150, 198, HTBOTTOM},   {1, 1, HTTOPLEFT},
      {298, 198, HTBOTTOMRIGHT}, {10, 10, HTSYSMENU},    {150, 10, HTCAPTION},
      {290, 10, HTMAXBUTTON},    {275, 10, HTMINBUTTON}, {290, 100, HTVSCROLL},
      {100, 190, HTHSCROLL},     {290, 190, HTSIZE},     {400, 10, HTNOWHERE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // The message takes a screen point. The window sits at 0,0, so the table's numbers serve as
    // both screen and window coordinates.
    EXPECT_EQ(static_cast<int>(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y))), c.hit);
  }
}

TEST_F(Geometry, ZOrderAmongSiblings) {
  HWND top = Make(WS_POPUP, 0, 0, 100, 100);
  HWND a = Make(WS_CHILD, 0, 0, 10, 10, top);
  HWND b = Make(WS_CHILD, 0, 0, 10, 10, top);
  HWND c = Make(WS_CHILD, 0, 0, 10, 10, top);
  // Walks from the first child to the last, which is from the top of the z-order to the bottom.
  auto order = [&] {
    std::vector<HWND> v;
    for (HWND h = GetWindow(top, GW_CHILD); h != HWND{}; h = GetWindow(h, GW_HWNDNEXT))
      v.push_back(h);
    return v;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{a, b, c})) << "children in creation order";
  // The two flags make the zeros for position and size ignored, so only the order changes.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{c, a, b}));
  // The second argument is the window to go behind: c lands directly below a.
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), c);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
  EXPECT_EQ(GetNextWindow(b, GW_HWNDPREV), c);
  EXPECT_EQ(GetTopWindow(top), c);

  HWND one = Make(WS_POPUP, 0, 0, 10, 10);
  HWND pinned = Make(WS_POPUP, 0, 0, 10, 10, HWND{}, WS_EX_TOPMOST);
  HWND two = Make(WS_POPUP, 0, 0, 10, 10);
  EXPECT_EQ(GetTopWindow(HWND{}), pinned) << "topmost windows stay above the others";
  // The later window went on top of the ordinary ones, yet below the topmost one created before
  // it.
  EXPECT_EQ(GetWindow(pinned, GW_HWNDNEXT), two);
  SetWindowPos(one, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(HWND{}), one);
  EXPECT_TRUE(GetWindowLong(one, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Losing its topmost state puts the window at the head of the ordinary ones, below pinned and
  // above two, which had been in front of it.
  SetWindowPos(one, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(pinned, GW_HWNDNEXT), one);

  std::vector<HWND> enumerated;
  // A callback has to convert to a plain function pointer, so the lambda captures nothing and gets
  // the vector's address through lParam. TRUE keeps the enumeration going.
  EnumChildWindows(
      top,
      [](HWND h, LPARAM l) {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&enumerated));
  // None of these children has children of its own; otherwise the enumeration would list more than
  // the siblings that order returns.
  EXPECT_EQ(enumerated, order());
  EXPECT_TRUE(IsChild(top, b));
  EXPECT_FALSE(IsChild(b, top));
  EXPECT_FALSE(IsChild(top, one));
}

TEST_F(Geometry, MoveSizeMinimizeMaximizeRestore) {
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
  wintest::Log().clear();
  EXPECT_TRUE(MoveWindow(h, 20, 30, 250, 120, TRUE));
  auto moves = wintest::Of(WM_MOVE);
  auto sizes = wintest::Of(WM_SIZE);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(sizes.size(), 1u);
  // The frame puts the origin at 20 + 4 = 24 and 30 + 23 = 53. The size below is 250 - 8 = 242 by
  // 120 - 27 = 93.
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(24, 53)) << "the client area's origin";
  EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(242, 93));
  wintest::Log().clear();
  MoveWindow(h, 20, 30, 250, 120, TRUE);
  EXPECT_TRUE(wintest::Of(WM_SIZE).empty()) << "nothing changed, nothing to report";
  EXPECT_TRUE(wintest::Of(WM_MOVE).empty());

  wintest::Log().clear();
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(h));
  RECT r;
  GetWindowRect(h, &r);
  // A maximized window pushes its frame of 4 off the screen on all sides, so on a 640 by 480
  // screen it runs from -4 to 644 and 484, and the client area reaches the edges.
  EXPECT_EQ(r.left, -4);
  EXPECT_EQ(r.top, -4);
  EXPECT_EQ(r.right, 644);
  EXPECT_EQ(r.bottom, 484);
  ASSERT_FALSE(wintest::Of(WM_GETMINMAXINFO).empty());
  EXPECT_EQ(wintest::Of(WM_SIZE).back().wParam, SIZE_MAXIMIZED);

  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(h));
  EXPECT_FALSE(IsZoomed(h));
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(wintest::Of(WM_SIZE).back().wParam, SIZE_MINIMIZED);

  // The refusal is in place just for the first of the two restores below; removing it shows that
  // nothing else was holding the window back.
  wintest::Handlers()[WM_QUERYOPEN] = [](HWND, WPARAM, LPARAM, LRESULT& result) {
    result = FALSE;
    return true;
  };
  ShowWindow(h, SW_RESTORE);
  EXPECT_TRUE(IsIconic(h)) << "WM_QUERYOPEN FALSE keeps it an icon";
  wintest::Handlers().clear();
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsIconic(h));
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right, 270) << "back to the size before maximizing";

  EXPECT_TRUE(platform::windows::SetScreenSize(800, 600));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  GetWindowRect(GetDesktopWindow(), &r);
  EXPECT_EQ(r.bottom, 600);
  EXPECT_FALSE(platform::windows::SetScreenSize(0, 600));
  // The screen size is shared beyond this test, and the numbers for the maximized window count on
  // 640 by 480, so it is put back.
  platform::windows::SetScreenSize(640, 480);
}

TEST_F(Geometry, ShowHideVisibilityAndParents) {
  HWND top = Make(WS_POPUP, 0, 0, 100, 100);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
  EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
  wintest::Log().clear();
  // ShowWindow answers whether the window was visible before, not whether it worked: FALSE here,
  // TRUE on the first hide and FALSE on the second.
  EXPECT_FALSE(ShowWindow(top, SW_SHOWNA));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(wintest::Of(WM_SHOWWINDOW).size(), 1u);
  EXPECT_NE(GetActiveWindow(), top) << "SW_SHOWNA does not activate";
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(top));
  EXPECT_EQ(ShowWindow(top, 99), FALSE) << "an unknown command changes nothing";
  EXPECT_FALSE(ShowWindow(static_cast<HWND>(0x7777), SW_SHOW));

  HWND other = Make(WS_POPUP, 0, 0, 10, 10);
  EXPECT_EQ(SetParent(child, other), top);
  EXPECT_EQ(GetParent(child), other);
  // By now child is inside other, so this would close the tree into a ring. It is refused with a
  // null answer.
  EXPECT_EQ(SetParent(other, child), HWND{}) << "a window cannot go below its own child";
}

}  // namespace
