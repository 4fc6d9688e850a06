// The window flags and error reporting of real control windows.
#include <gtest/gtest.h>

#include "core/library/library_state.h"
#include "core/library/report.h"
#include "core/window/window_state.h"
#include "kal.h"
#include "core/tests/library_windows_fixture.h"
#include "vlplatform/user.h"
#include "core/library/message_codes.h"

namespace {

using kaltest::KalWindow;
using platform::user::Request;

// New control windows take over the default flags, so SetUp clears them before a test creates its
// window. TearDown clears them again for the tests that follow.
class WindowFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KALSETFLAGS(HWND{}, 0, 0xFFFFFFFF);
    KALRESETLASTMESSAGE();
    platform::user::ClearLog();
  }
  void TearDown() override { KALSETFLAGS(HWND{}, 0, 0xFFFFFFFF); }
};

TEST_F(WindowFlagsTest, TheDefaultsReachOnlyWindowsCreatedAfterwards) {
  KalWindow before;
  ASSERT_NE(before.state(), nullptr);
  // The order matters: one window exists before the default is set and one is created after it.
  // Only the second may carry 0x200.
  EXPECT_EQ(KALSETFLAGS(HWND{}, 1, 0x200), 0x200);
  KalWindow after;
  ASSERT_NE(after.state(), nullptr);
  EXPECT_EQ(after.state()->flags & 0x200, 0x200u);
  EXPECT_EQ(before.state()->flags & 0x200, 0u);
}

TEST_F(WindowFlagsTest, AWindowsOwnFlagsAreSetAndClearedApart) {
  KalWindow w;
  ASSERT_NE(w.state(), nullptr);
  // A new window may already have flags of its own, so the expected values are built on the
  // starting ones. Setting gives start | 0x8004, and clearing 0x8000 leaves start | 0x4.
  uint32_t start = w.state()->flags;
  EXPECT_EQ(KALSETFLAGS(w.hwnd(), 1, 0x4 | 0x8000), static_cast<int32_t>(start | 0x8004));
  EXPECT_EQ(KALSETFLAGS(w.hwnd(), 0, 0x8000), static_cast<int32_t>(start | 0x4));
  EXPECT_EQ(w.state()->flags, start | 0x4);
  EXPECT_EQ(kal::Lib().defaultFlags, 0u);
}

TEST_F(WindowFlagsTest, AWindowsFlag4DecidesWhateverTheDefaults) {
  KalWindow w;
  ASSERT_NE(w.state(), nullptr);
  KALSETFLAGS(w.hwnd(), 1, 0x4);
  kal::ReportError(w.state(), kal::kMsgLineTooLong, "KalSplitLine");
  EXPECT_TRUE(platform::user::LogOf(Request::MessageBox).empty());
  char text[80], tag[100];
  EXPECT_EQ(KALGETLASTMESSAGE(text, tag), kal::kMsgLineTooLong);
  EXPECT_STREQ(text, "Line Too Long!");
  EXPECT_STREQ(tag, "KalSplitLine");

  // Recording by default does not make a window without the flag record.
  KALSETFLAGS(w.hwnd(), 0, 0x4);
  KALSETFLAGS(HWND{}, 1, 0x4);
  kal::ReportError(w.state(), kal::kMsgProtectedSelection, "KeyDelete");
  auto boxes = platform::user::LogOf(Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "This selection contains protected text");
  EXPECT_EQ(boxes[0].caption, "KeyDelete");
  EXPECT_EQ(boxes[0].owner, w.hwnd());  // the visible control window
  // The second message was shown and therefore not recorded, so the code of the first report is
  // still the last message.
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgLineTooLong);
}

TEST_F(WindowFlagsTest, AHiddenWindowsBoxHasNoOwner) {
  KalWindow w(0, false);
  ASSERT_NE(w.state(), nullptr);
  // Guards the premise: if the window were visible, the box would rightly have an owner and the
  // check below would say nothing about hidden windows.
  ASSERT_FALSE(IsWindowVisible(w.hwnd()));
  kal::ReportError(w.state(), kal::kMsgPrinterInitError, "InitPrinter");
  auto boxes = platform::user::LogOf(Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, HWND{});
}

TEST_F(WindowFlagsTest, TheSectionOfAPage) {
  KalWindow w;
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  // Page numbers run from 0 to pageCount - 1, so -1 and pageCount are the nearest values outside
  // the range on either side. Both return 0.
  EXPECT_EQ(KALGETPAGESECT(w.hwnd(), -1), 0);
  EXPECT_EQ(KALGETPAGESECT(w.hwnd(), s->pageCount), 0);
  EXPECT_EQ(KALGETPAGESECT(static_cast<HWND>(0x3456), 0), 0);
  // An invalid handle is recorded even though SetUp cleared flag 0x4, so this path does not depend
  // on the flag that steers ReportError.
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);
}

}  // namespace
