// Window DCs: own and class DCs, each window's own pixels, paints and the drawing log,
// pictures of windows with their children, scrolling, backgrounds and update regions.
#include <cairo.h>
#include <gtest/gtest.h>

#include "core/handle_table.h"
#include "gdi/window_dcs.h"
#include "gdi_test_support.h"
#include "vltest.h"

namespace {

using platform::HandleKind;
using platform::LiveHandleCount;

// The popup has no parent, so x and y are screen coordinates, and w and h include any border that
// extra asks for. A failed creation is recorded but does not stop the test. The caller destroys
// the window.
HWND Popup(const char* cls, int x, int y, int w, int h, DWORD extra = 0) {
  HWND hwnd = CreateWindow(cls, "", WS_POPUP | WS_VISIBLE | extra, x, y, w, h, HWND{}, HMENU{},
                           HINSTANCE{}, nullptr);
  EXPECT_NE(hwnd, HWND{});
  return hwnd;
}

// The class is fixed, so GdiPlain must be registered first, which SetUp does. x and y count from
// the parent's client area. Tests destroy only the parent, since its children go with it.
HWND Child(HWND parent, int x, int y, int w, int h, bool visible = true) {
  HWND hwnd = CreateWindow("GdiPlain", "", WS_CHILD | (visible ? WS_VISIBLE : 0), x, y, w, h,
                           parent, HMENU{}, HINSTANCE{}, nullptr);
  EXPECT_NE(hwnd, HWND{});
  return hwnd;
}

// The 1000 by 1000 rectangle is larger than any window filled here; the DC's clipping cuts it to
// the client area. The brush is never selected into the DC, so it can be deleted before the
// release.
void Fill(HWND hwnd, COLORREF color) {
  HDC dc = GetDC(hwnd);
  HBRUSH b = CreateSolidBrush(color);
  RECT r{0, 0, 1000, 1000};
  FillRect(dc, &r, b);
  DeleteObject(b);
  ReleaseDC(hwnd, dc);
}

// The depth is set before a test body asks for its first DC, because it cannot be chosen later.
// None of the three classes has a background brush, so white pixels in these windows are their
// blank state and not the result of an erase.
class GdiWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::gdi::SetScreenDepth(24);
    gditest::RegisterTestClass("GdiPlain", 0);
    gditest::RegisterTestClass("GdiOwn", CS_OWNDC);
    gditest::RegisterTestClass("GdiClass", CS_CLASSDC);
  }
};

TEST_F(GdiWindow, OwnDCKeepsItsStateCommonDCsStartAfresh) {
  HWND own = Popup("GdiOwn", 0, 0, 100, 50);
  HDC first = GetDC(own);
  SetMapMode(first, MM_TWIPS);
  SetTextColor(first, RGB(255, 0, 0));
  EXPECT_EQ(ReleaseDC(own, first), 1);
  // Counted after the release, yet the own DC is still included because it lives as long as its
  // window. That is why later counts come back to dcs and drop to dcs - 1 once the window is
  // destroyed.
  size_t dcs = LiveHandleCount(HandleKind::DC);
  HDC again = GetDC(own);
  EXPECT_EQ(again, first);
  EXPECT_EQ(GetMapMode(again), MM_TWIPS);
  EXPECT_EQ(GetTextColor(again), RGB(255, 0, 0));
  EXPECT_EQ(ReleaseDC(own, again), 1);
  EXPECT_EQ(LiveHandleCount(HandleKind::DC), dcs);

  HWND plain = Popup("GdiPlain", 0, 60, 100, 50);
  HDC common = GetDC(plain);
  EXPECT_NE(common, first);
  SetTextColor(common, RGB(255, 0, 0));
  // A release naming the wrong window answers 0 and leaves the DC alive, so the release with the
  // right window still succeeds.
  EXPECT_EQ(ReleaseDC(own, common), 0);  // not that window's
  EXPECT_EQ(ReleaseDC(plain, common), 1);
  EXPECT_EQ(LiveHandleCount(HandleKind::DC), dcs);
  common = GetDC(plain);
  EXPECT_EQ(GetTextColor(common), RGB(0, 0, 0));
  EXPECT_EQ(GetMapMode(common), MM_TEXT);
  ReleaseDC(plain, common);

  // A paint of the window hands out its own DC too, state kept, clipped to the update area
  // until EndPaint.
  RECT dirty{0, 0, 10, 10};
  // A new window is wholly invalid. Without this, the update area would be the full client area
  // and the point 20,20 would be visible during the paint.
  ValidateRect(own, nullptr);
  InvalidateRect(own, &dirty, FALSE);
  PAINTSTRUCT ps;
  EXPECT_EQ(BeginPaint(own, &ps), first);
  EXPECT_EQ(GetMapMode(first), MM_TWIPS);
  // PtVisible takes logical coordinates. In MM_TWIPS y grows upwards, so 20,20 would lie above the
  // client area and be invisible whatever the update area was.
  SetMapMode(first, MM_TEXT);
  EXPECT_FALSE(PtVisible(first, 20, 20));
  EndPaint(own, &ps);
  EXPECT_TRUE(PtVisible(first, 20, 20));
  EXPECT_EQ(LiveHandleCount(HandleKind::DC), dcs);

  // The own DC goes with its window.
  DestroyWindow(own);
  EXPECT_EQ(LiveHandleCount(HandleKind::DC), dcs - 1);
  DestroyWindow(plain);
}

TEST_F(GdiWindow, ClassDCIsSharedAndFollowsTheWindowAsking) {
  HWND a = Popup("GdiClass", 0, 0, 40, 40);
  HWND b = Popup("GdiClass", 50, 0, 40, 40);
  HDC da = GetDC(a);
  SetBkMode(da, TRANSPARENT);
  // Asking for b without releasing a's DC gives the same handle, now pointed at b, with the
  // TRANSPARENT mode set through a still in force.
  HDC db = GetDC(b);
  EXPECT_EQ(da, db);
  EXPECT_EQ(GetBkMode(db), TRANSPARENT);
  SetPixel(db, 1, 1, RGB(0, 0, 0));  // on b's pixels
  // Called only for its effect: the shared DC turns back to a, so da now reads a's pixels. The
  // white pixel there shows that the black one went to b alone.
  GetDC(a);
  EXPECT_EQ(GetPixel(da, 1, 1), RGB(255, 255, 255));
  GetDC(b);
  EXPECT_EQ(GetPixel(da, 1, 1), RGB(0, 0, 0));
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(GdiWindow, WindowDCsDrawOnTheWindowsOwnPixels) {
  HWND hwnd = Popup("GdiPlain", 30, 40, 60, 40, WS_BORDER);
  HDC dc = GetDC(hwnd);
  // The one-pixel border moves the client origin from 30,40 to 31,41 and leaves a client area of
  // 60 - 2 = 58 by 40 - 2 = 38.
  EXPECT_EQ(GetDCOrg(dc), static_cast<DWORD>(MAKELONG(31, 41)));
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 58);
  EXPECT_EQ(box.bottom, 38);
  PatBlt(dc, -10, -10, 1000, 1000, BLACKNESS);  // only the client area takes it
  // Client columns run from 0 to 57, so x = 58 is the first one outside, and reading it gives
  // CLR_INVALID rather than a border pixel.
  EXPECT_EQ(GetPixel(dc, 58, 0), CLR_INVALID);
  HDC whole = GetWindowDC(hwnd);
  EXPECT_EQ(GetDCOrg(whole), static_cast<DWORD>(MAKELONG(30, 40)));
  // The window DC counts from the outer corner, so client pixels 0,0 and 57,37 are 1,1 and 58,38
  // here. The corners 0,0 and 59,39 belong to the border, which the client DC could not blacken.
  EXPECT_EQ(GetPixel(whole, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(whole, 1, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(whole, 58, 38), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(whole, 59, 39), RGB(255, 255, 255));
  // A window laid over it changes nothing of its pixels.
  HWND over = Popup("GdiPlain", 0, 0, 200, 200);
  Fill(over, RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
  // Growing keeps the pixels that still fit; the new part is blank.
  MoveWindow(hwnd, 30, 40, 100, 80, FALSE);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
  // The client area is now 98 by 78, so 90,70 lies beyond the old 58 by 38. The DC obtained before
  // the move reaches it without being fetched again.
  EXPECT_EQ(GetPixel(dc, 90, 70), RGB(255, 255, 255));
  ReleaseDC(hwnd, whole);
  ReleaseDC(hwnd, dc);
  DestroyWindow(over);
  DestroyWindow(hwnd);
}

// The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
// pixels. The mask drops the top byte, leaving 0x00RRGGBB. Nothing checks the range: x and y must
// lie inside the image.
uint32_t PngPixel(cairo_surface_t* png, int x, int y) {
  unsigned char* data = cairo_image_surface_get_data(png);
  int stride = cairo_image_surface_get_stride(png);
  return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] & 0xFFFFFF;
}

// A window or control of near 32767 pixels a side keeps only the part that can be seen (within
// its parent and the screen); where even that cannot be had, its drawing does nothing.
TEST_F(GdiWindow, HugeWindowsHoldOnlyWhatCanBeSeen) {
  const int huge = 32000;
  // With the origin at -100,-50, the 640 by 480 screen shows client columns 100 to 739 and rows 50
  // to 529. The pixel checks below sit on and just outside those edges.
  HWND top = Popup("GdiPlain", -100, -50, huge, huge);
  HDC dc = GetDC(top);
  PatBlt(dc, 0, 0, huge, huge, BLACKNESS);
  PatBlt(dc, 100, 50, 10, 10, WHITENESS);
  EXPECT_EQ(GetPixel(dc, 100, 50), RGB(255, 255, 255));  // the screen's top-left
  EXPECT_EQ(GetPixel(dc, 100 + 639, 50 + 479), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 99, 50), CLR_INVALID);  // off the screen: not held
  EXPECT_EQ(GetPixel(dc, 100 + 640, 60), CLR_INVALID);
  EXPECT_EQ(GetDCOrg(dc), static_cast<DWORD>(MAKELONG(-100, -50)));
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.right, 740);
  // Moving it brings the pixels it held along; what comes into sight is blank.
  MoveWindow(top, -90, -50, huge, huge, FALSE);
  EXPECT_EQ(GetPixel(dc, 95, 50), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 105, 50), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 110, 50), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 89, 50), CLR_INVALID);
  ReleaseDC(top, dc);
  EXPECT_FALSE(platform::SaveWindowImage(top, ::testing::TempDir() + "/huge.png"));

  // A control is held within its parent's client area.
  HWND parent = Popup("GdiPlain", 10, 10, 200, 100);
  // At -5,20 in a client area of 200 by 100, the control shows its own columns 5 to 204 and rows 0
  // to 79.
  HWND control = Child(parent, -5, 20, huge, huge);
  HDC cdc = GetDC(control);
  PatBlt(cdc, 0, 0, huge, huge, BLACKNESS);
  EXPECT_EQ(GetPixel(cdc, 5, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(cdc, 204, 79), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(cdc, 205, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(cdc, 5, 80), CLR_INVALID);
  ReleaseDC(control, cdc);
  const std::string picture = ::testing::TempDir() + "/parent.png";
  ASSERT_TRUE(platform::SaveWindowImage(parent, picture));
  cairo_surface_t* png = cairo_image_surface_create_from_png(picture.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // Parent pixel 0,20 is the control's 5,0, and 199,99 is its 204,79. Row 19 lies just above the
  // control and shows the parent's own blank pixels.
  EXPECT_EQ(PngPixel(png, 0, 20), 0x000000u);
  EXPECT_EQ(PngPixel(png, 199, 99), 0x000000u);
  EXPECT_EQ(PngPixel(png, 0, 19), 0xFFFFFFu);
  cairo_surface_destroy(png);

  // On a screen as large, nothing of it can be had: the calls draw nothing and return.
  platform::gdi::SetScreenSize(32767, 32767);
  dc = GetDC(top);
  // The call still answers TRUE when there are no pixels to draw on, so only the CLR_INVALID from
  // GetPixel tells that nothing was held.
  EXPECT_EQ(PatBlt(dc, 0, 0, huge, huge, BLACKNESS), TRUE);
  EXPECT_EQ(GetPixel(dc, 100, 50), CLR_INVALID);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(PatBlt(screen, 0, 0, 100, 100, BLACKNESS), TRUE);
  EXPECT_EQ(GetPixel(screen, 0, 0), CLR_INVALID);
  DeleteDC(screen);
  ReleaseDC(top, dc);
  // The screen size is shared by the whole process, so the usual size is put back before the test
  // ends.
  platform::gdi::SetScreenSize(640, 480);
  DestroyWindow(parent);
  DestroyWindow(top);
}

LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // With this mode the black pen turns white to black but black to white, and the white brush
  // leaves pixels as they are. A repaint without an erase would therefore wipe out the outline, so
  // a black corner after the second paint proves that the erase came first.
  SetROP2(dc, R2_NOTXORPEN);
  Rectangle(dc, 0, 0, 50, 50);
  SetROP2(dc, R2_COPYPEN);
  // The first paint covers the whole window and does draw this line, which is why 5,25 is black at
  // the end although the logged paint writes none of it.
  MoveTo(dc, 5, 20);
  LineTo(dc, 5, 30);  // outside the update area: nothing written
  EndPaint(hwnd, &ps);
  return 0;
}

TEST_F(GdiWindow, DrawingLogOfAWindowAndItsPaints) {
  gditest::RegisterTestClass("GdiPainting", 0, static_cast<HBRUSH>(COLOR_WINDOW + 1), PaintingProc);
  HWND hwnd = Popup("GdiPainting", 0, 0, 100, 100);
  // The full first paint is made before the log starts, so the log holds only the second, clipped
  // one.
  UpdateWindow(hwnd);
  platform::gdi::StartWindowLog(hwnd);
  RECT dirty{0, 0, 10, 10};
  InvalidateRect(hwnd, &dirty, TRUE);
  UpdateWindow(hwnd);  // WM_PAINT: BeginPaint erases, the procedure draws, both clipped
  HDC dc = GetDC(hwnd);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 255));
  RECT r{20, 20, 30, 25};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  platform::gdi::StopWindowLog(hwnd);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));  // not logged
  ReleaseDC(hwnd, dc);

  auto log = platform::gdi::WindowLog(hwnd);
  // Setting modes and colours and moving the pen make no entries of their own; they show up as the
  // state and the starting point recorded with later calls. The assertion also guards the indexing
  // below.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].call, "FillRect");  // the class background, over the update area only
  EXPECT_EQ(log[0].pixels, 100);
  EXPECT_EQ(log[1].call, "Rectangle");
  EXPECT_EQ(log[1].args, (std::vector<int>{0, 0, 50, 50}));
  // The arguments are those of the whole 50 by 50 rectangle, while the count takes in only what
  // lies in the 10 by 10 update area.
  EXPECT_EQ(log[1].pixels, 100);
  EXPECT_EQ(log[1].rop2, R2_NOTXORPEN);
  EXPECT_EQ(log[1].face, "System");
  EXPECT_EQ(log[2].call, "LineTo");
  EXPECT_EQ(log[2].args, (std::vector<int>{5, 20, 5, 30}));
  EXPECT_EQ(log[2].pixels, 0);
  EXPECT_EQ(log[3].call, "FillRect");
  EXPECT_EQ(log[3].args, (std::vector<int>{20, 20, 30, 25}));
  EXPECT_EQ(log[3].pixels, 50);
  EXPECT_EQ(log[3].bkMode, TRANSPARENT);
  EXPECT_EQ(log[3].textColor, RGB(0, 0, 255));
  // The first paint covered the whole window; the second only its top-left corner, where
  // the erase made it white again before the rectangle was drawn.
  dc = GetDC(hwnd);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 49, 49), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 25), RGB(0, 0, 0));
  ReleaseDC(hwnd, dc);

  // One DC's own log, in device units.
  HDC mem = CreateCompatibleDC(HDC{});
  platform::gdi::StartDCLog(mem);
  SetMapMode(mem, MM_LOENGLISH);
  Rectangle(mem, 0, 0, 100, -200);
  auto own = platform::gdi::DCLog(mem);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].call, "Rectangle");
  // MM_LOENGLISH counts hundredths of an inch with y upwards: at 96 pixels an inch, 100 becomes 96
  // and -200 becomes 192 downwards.
  EXPECT_EQ(own[0].args, (std::vector<int>{0, 0, 96, 192}));
  EXPECT_EQ(own[0].pixels, 1);  // the 1x1 stock bitmap
  DeleteDC(mem);
  DestroyWindow(hwnd);
}

TEST_F(GdiWindow, SaveWindowImageComposesVisibleChildren) {
  HWND parent = Popup("GdiPlain", 10, 10, 100, 80);
  HWND shown = Child(parent, 20, 20, 30, 20);
  HWND hidden = Child(parent, 60, 10, 20, 20, false);
  // Placed at 90,70 with a size of 30, this child runs past the parent's 100 by 80 client area, so
  // only its top-left 10 by 10 pixels may appear in the picture.
  HWND edge = Child(parent, 90, 70, 30, 30);
  Fill(shown, RGB(0, 0, 255));
  Fill(hidden, RGB(0, 255, 0));
  Fill(edge, RGB(0, 0, 0));
  // The parent is filled last on purpose: the picture must put the children on top whatever the
  // order of drawing.
  Fill(parent, RGB(255, 0, 0));  // the parent's own pixels under the children
  std::string path = vltest::MakeScratchDir("gdi_image") + "/window.png";
  ASSERT_TRUE(platform::SaveWindowImage(parent, path));

  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 100);
  EXPECT_EQ(cairo_image_surface_get_height(png), 80);
  struct Expect {
    int x, y;
    uint32_t pixel;  // 0x00RRGGBB
  };
  // Points are paired across edges. The shown child covers 20,20 to 49,39, so 50,40 is the
  // parent's again; 65,15 lies in the hidden child and stays red; 89,69 is just outside the corner
  // child.
  const Expect at[] = {{5, 5, 0xFF0000},   {20, 20, 0x0000FF}, {49, 39, 0x0000FF},
                       {50, 40, 0xFF0000}, {65, 15, 0xFF0000}, {95, 75, 0x000000},
                       {99, 79, 0x000000}, {89, 69, 0xFF0000}};
  for (const Expect& e : at) EXPECT_EQ(PngPixel(png, e.x, e.y), e.pixel) << e.x << "," << e.y;
  cairo_surface_destroy(png);
  EXPECT_FALSE(platform::SaveWindowImage(HWND{}, path));
  DestroyWindow(parent);
}

TEST_F(GdiWindow, ScrollingMovesPixelsChildrenAndInvalidatesWhatWasUncovered) {
  HWND hwnd = Popup("GdiPlain", 0, 0, 50, 50);
  HWND child = Child(hwnd, 10, 10, 5, 5);
  // Clears the update area left from creation, so that what GetUpdateRect reports below comes from
  // the scroll alone.
  ValidateRect(hwnd, nullptr);
  HDC dc = GetDC(hwnd);
  SetPixel(dc, 10, 30, RGB(0, 0, 0));
  ScrollWindow(hwnd, 5, 3, nullptr, nullptr);
  EXPECT_EQ(GetPixel(dc, 15, 33), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 10, 30), RGB(255, 255, 255));
  RECT r{};
  // The child's rectangle comes in screen coordinates and is turned into the parent's, where 10,10
  // moved by 5,3 gives 15,13.
  GetWindowRect(child, &r);
  POINT p{r.left, r.top};
  ScreenToClient(hwnd, &p);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 13);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  // Moving right and down uncovers a strip at the left and one at the top; the rectangle around
  // both starts at 0,0.
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 0);

  // ScrollDC answers the uncovered part.
  ValidateRect(hwnd, nullptr);
  RECT area{0, 10, 50, 50};
  HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
  RECT box{};
  // The black pixel goes from row 33 to row 23, and the last ten rows of the area, 40 to 49, are
  // uncovered. The region must exist beforehand, as ScrollDC only fills it in.
  EXPECT_TRUE(ScrollDC(dc, 0, -10, &area, nullptr, uncovered, &box));
  EXPECT_EQ(GetPixel(dc, 15, 23), RGB(0, 0, 0));
  EXPECT_EQ(box.top, 40);
  EXPECT_EQ(box.bottom, 50);
  RECT rgnBox{};
  EXPECT_EQ(GetRgnBox(uncovered, &rgnBox), SIMPLEREGION);
  EXPECT_TRUE(EqualRect(&rgnBox, &box));
  DeleteObject(uncovered);
  ReleaseDC(hwnd, dc);
  DestroyWindow(hwnd);
}

TEST_F(GdiWindow, BackgroundErasingAndControlColours) {
  gditest::RegisterTestClass("GdiNavy", 0, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
  gditest::RegisterTestClass("GdiBare", 0);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  gditest::RegisterTestClass("GdiRed", 0, red);
  HWND navy = Popup("GdiNavy", 0, 0, 20, 20);
  HWND bare = Popup("GdiBare", 0, 0, 20, 20);
  HWND redWin = Popup("GdiRed", 0, 0, 20, 20);
  // Covers a brush given as a system colour index, no brush at all, and a real brush. Without a
  // brush the answer is FALSE and the pixels stay white.
  for (auto [hwnd, ok, color] :
       {std::tuple{navy, TRUE, GetSysColor(COLOR_HIGHLIGHT)},
        std::tuple{bare, FALSE, RGB(255, 255, 255)}, std::tuple{redWin, TRUE, RGB(255, 0, 0)}}) {
    HDC dc = GetDC(hwnd);
    SetMapMode(dc, MM_LOMETRIC);  // the client area is erased in device units
    EXPECT_EQ(platform::gdi::EraseBackground(hwnd, dc), ok);
    SetMapMode(dc, MM_TEXT);
    // All 20 by 20 pixels must match. MM_TEXT is set again first because GetPixel takes logical
    // coordinates.
    EXPECT_EQ(gditest::CountColor(dc, 0, 0, 20, 20, color), 400);
    ReleaseDC(hwnd, dc);
  }
  HDC dc = GetDC(bare);
  HBRUSH edit = platform::gdi::DefaultCtlColor(dc, CTLCOLOR_EDIT);
  LOGBRUSH lb{};
  GetObject(edit, sizeof lb, &lb);
  EXPECT_EQ(COLORREF{lb.lbColor}, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(platform::gdi::DefaultCtlColor(dc, CTLCOLOR_STATIC), edit);
  // The brush is shared by the edit and static colours and belongs to the system, so callers
  // cannot delete it.
  EXPECT_FALSE(DeleteObject(edit));
  HBRUSH bar = platform::gdi::DefaultCtlColor(dc, CTLCOLOR_SCROLLBAR);
  GetObject(bar, sizeof lb, &lb);
  EXPECT_EQ(COLORREF{lb.lbColor}, GetSysColor(COLOR_SCROLLBAR));
  // FillRect takes a system colour index + 1 for a brush, as USER does.
  RECT r{0, 0, 5, 5};
  FillRect(dc, &r, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
  EXPECT_EQ(GetPixel(dc, 4, 4), GetSysColor(COLOR_HIGHLIGHT));
  ReleaseDC(bare, dc);
  for (HWND w : {navy, bare, redWin}) DestroyWindow(w);
  // The GdiRed class refers to this brush, so it is deleted only after the windows are gone.
  DeleteObject(red);
}

TEST_F(GdiWindow, UpdateRegionsOverTheUpdateRectangle) {
  HWND hwnd = Popup("GdiPlain", 0, 0, 50, 50);
  ValidateRect(hwnd, nullptr);
  HRGN part = CreateRectRgn(5, 5, 10, 10);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  InvalidateRgn(hwnd, part, FALSE);
  EXPECT_EQ(GetUpdateRgn(hwnd, out, FALSE), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(out, part));
  HDC dc = GetDC(hwnd);
  // Taking the 5 by 5 update area out of the clip leaves a region with a hole, which is
  // COMPLEXREGION.
  EXPECT_EQ(ExcludeUpdateRgn(dc, hwnd), COMPLEXREGION);
  PatBlt(dc, 0, 0, 50, 50, BLACKNESS);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  // The clip is lifted before the read, since GetPixel on a clipped point would give CLR_INVALID
  // instead of the untouched white.
  SelectClipRgn(dc, HRGN{});
  EXPECT_EQ(GetPixel(dc, 6, 6), RGB(255, 255, 255));
  ReleaseDC(hwnd, dc);
  ValidateRgn(hwnd, part);
  EXPECT_EQ(GetUpdateRgn(hwnd, out, FALSE), NULLREGION);
  // A null region stands for the whole client area here, while GetUpdateRgn below answers ERROR
  // for one, having nowhere to put its result.
  InvalidateRgn(hwnd, HRGN{}, FALSE);
  EXPECT_EQ(GetUpdateRgn(hwnd, out, FALSE), SIMPLEREGION);
  RECT box{};
  GetRgnBox(out, &box);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(GetUpdateRgn(hwnd, HRGN{}, FALSE), ERROR);
  DeleteObject(part);
  DeleteObject(out);
  DestroyWindow(hwnd);
}

}  // namespace
