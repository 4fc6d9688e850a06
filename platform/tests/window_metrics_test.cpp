// System metrics and colours as Windows 3.1 gave them on a VGA screen.
#include <gtest/gtest.h>

#include "window_test_support.h"

namespace {

// Checks the metrics from one table and prints the index when a row fails. The full-screen height
// is the screen less the caption, 480 - 20 = 460. The last three rows are indexes that name no
// metric, and they must answer 0.
TEST(Metrics, Windows31VgaValues) {
  struct Case {
    int index, value;
  };
  const Case cases[] = {
      {SM_CXSCREEN, 640},
      {SM_CYSCREEN, 480},
      {SM_CXVSCROLL, 17},
      {SM_CYHSCROLL, 17},
      {SM_CYCAPTION, 20},
      {SM_CXBORDER, 1},
      {SM_CYBORDER, 1},
      {SM_CXDLGFRAME, 4},
      {SM_CYDLGFRAME, 4},
      {SM_CXFRAME, 4},
      {SM_CYFRAME, 4},
      {SM_CYMENU, 18},
      {SM_CXICON, 32},
      {SM_CYICON, 32},
      {SM_CXCURSOR, 32},
      {SM_CYCURSOR, 32},
      {SM_MOUSEPRESENT, 1},
      {SM_CXDOUBLECLK, 4},
      {SM_CYFULLSCREEN, 460},
      {SM_CMETRICS, 0},
      {-1, 0},
      {1000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(Metrics, SystemColoursAndTheirChange) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  // An unknown index answers 0, the same value as black, so the result alone cannot tell the two
  // apart.
  EXPECT_EQ(GetSysColor(99), 0u);

  wintest::RegisterRecorder("ColorRec");
  wintest::Reset();
  HWND a =
      CreateWindow("ColorRec", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  HWND child = CreateWindow("ColorRec", "", WS_CHILD, 0, 0, 5, 5, a, static_cast<HMENU>(1),
                            HINSTANCE{}, nullptr);
  // 77 is no colour index. It stands in the middle to show that the entry after it is still
  // applied.
  int indexes[] = {COLOR_WINDOW, 77, COLOR_HIGHLIGHT};
  COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
  wintest::Log().clear();
  SetSysColors(3, indexes, values);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(7, 8, 9));
  auto told = wintest::Of(WM_SYSCOLORCHANGE);
  // One call that sets several colours sends one message, and the child gets none.
  ASSERT_EQ(told.size(), 1u) << "top-level windows are told";
  EXPECT_EQ(told[0].hwnd, a);
  // A count of zero or a missing index array changes nothing and tells nobody, so the total stays
  // at 1.
  SetSysColors(0, indexes, values);
  SetSysColors(1, nullptr, values);
  EXPECT_EQ(wintest::Of(WM_SYSCOLORCHANGE).size(), 1u);
  // System colours belong to no window and would carry over into later tests, so they are set
  // again here. The 0 is paired with the index 77.
  COLORREF back[] = {RGB(255, 255, 255), 0, RGB(0, 0, 128)};
  SetSysColors(3, indexes, back);
  DestroyWindow(a);
  EXPECT_FALSE(IsWindow(child));
}

}  // namespace
