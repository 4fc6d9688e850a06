// The "Static" class: it shows texts and icons and never takes the focus or the mouse.
#include <gtest/gtest.h>

#include "controls_test_support.h"
#include "vlplatform/modules.h"
#include "vlplatform/resources.h"
#include "vlplatform/ui_state.h"
#include "windows.h"

using namespace ctltest;

namespace {

// Creates Static controls under a recording parent and checks them by sent messages, the parent's
// log and window state. The text test runs five styles through one loop, each control destroyed
// before the next. The icon test follows an icon from a module's resources into a control, then
// swaps it.
TEST(Static, NeverTakesFocusOrMouseAndAsksForColours) {
  HWND parent = MakeParent();
  struct Case {
    DWORD style;
    bool asksColour;
  };
  const Case cases[] = {{SS_LEFT, true},
                        {SS_CENTER, true},
                        {SS_SIMPLE, true},
                        {SS_BLACKRECT, false},
                        {SS_GRAYFRAME, false}};
  for (const Case& c : cases) {
    HWND s = MakeControl(parent, "Static", "&Name", c.style, 0xFFFF);
    EXPECT_EQ(Send(s, WM_GETDLGCODE), DLGC_STATIC);
    EXPECT_EQ(Send(s, WM_NCHITTEST, 0, At(15, 15)), HTTRANSPARENT);
    // Creation may already have logged colour requests, so the log is emptied just before the
    // repaint. UpdateWindow paints at once, so the count covers this paint.
    Log().Clear();
    InvalidateRect(s, nullptr, TRUE);
    UpdateWindow(s);
    EXPECT_EQ(Log().Of(WM_CTLCOLOR).size(), c.asksColour ? 1u : 0u) << "style " << c.style;
    SendText(s, WM_SETTEXT, 0, "Other");
    EXPECT_EQ(TextOf(s), "Other");
    DestroyWindow(s);
  }
  DestroyWindow(parent);
}

TEST(Static, IconControlLoadsItsIconAndTakesItsSize) {
  HINSTANCE module = platform::RegisterModule("CTLICON.DLL");
  const std::vector<std::string> rows(32, std::string(32, '#'));
  ASSERT_TRUE(platform::res::AddIcon(module, platform::res::Name(12), rows));
  HWND parent = MakeParent();
  // The title "#12" names resource 12 of the module passed as instance. The 10 by 10 given here
  // must yield to the system icon size.
  HWND s = CreateWindow("Static", "#12", WS_CHILD | WS_VISIBLE | SS_ICON, 5, 5, 10, 10, parent,
                        static_cast<HMENU>(3), module, nullptr);
  ASSERT_NE(s, HWND{});
  HICON icon = static_cast<HICON>(Send(s, STM_GETICON));
  EXPECT_NE(icon, HICON{});
  EXPECT_TRUE(platform::ui::DescribeIcon(icon).valid);
  RECT r{};
  GetClientRect(s, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
  HICON other = LoadIcon(HINSTANCE{}, IDI_HAND);
  // STM_SETICON answers with the icon it replaces, so the first one must come back.
  EXPECT_EQ(static_cast<HICON>(Send(s, STM_SETICON, HandleValue(other))), icon);
  EXPECT_EQ(static_cast<HICON>(Send(s, STM_GETICON)), other);
  DestroyWindow(parent);
}

}  // namespace
