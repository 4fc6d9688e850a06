// The plain drawing of the repaint driver: the window shows the lines from topLine, and a
// window taller than the 4000 screen lines stops at them with one report.
#include <gtest/gtest.h>

#include "vlplatform/gdi.h"
#include "testsupport/wndproc_fixture.h"
#include "core/library/message_codes.h"

namespace {

using wndproc::ControlWindow;
using wndproc::Options;

std::vector<std::string> DrawnTexts(HWND hwnd) {
  std::vector<std::string> texts;
  for (const auto& e : platform::gdi::WindowLog(hwnd))
    if (e.call == "ExtTextOut" && !e.text.empty()) texts.push_back(e.text);
  return texts;
}

TEST(WndprocPaint, PaintShowsTheLinesFromTheTopLine) {
  ControlWindow w;
  w.SetLineCount(3);
  w.SetText(0, "first");
  w.SetText(1, "second");
  w.SetText(2, "third");
  w.state()->topLine = 1;
  w.state()->curLine = 1;
  platform::gdi::StartWindowLog(w.hwnd());
  InvalidateRect(w.hwnd(), nullptr, TRUE);
  platform::input::Pump();
  EXPECT_EQ(DrawnTexts(w.hwnd()), (std::vector<std::string>{"second", "third"}));
  platform::gdi::StopWindowLog(w.hwnd());
}

TEST(WndprocPaint, TooManyScreenLinesStopAtTheCapWithOneReport) {
  Options o;
  o.pointSize = 1;
  o.height = 30000;
  ControlWindow w(o);
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  s->flags |= 0x4;  // record messages instead of showing them
  w.SetLineCount(9000, "x");
  ASSERT_GT(s->windowRows, kal::kScreenLines) << "the window must hold more rows than the cap";
  KALRESETLASTMESSAGE();
  KALREPAINT(w.hwnd(), 0);
  char tag[100] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, tag), kal::kMsgMaxLineExceeded);
  EXPECT_STREQ(tag, "PaintWindow");
  EXPECT_EQ(s->pageFrames.items[0].lastLineShown, kal::kScreenLines - 1);
  KALRESETLASTMESSAGE();
  KALREPAINT(w.hwnd(), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgNoUserError)
      << "reported once per window";
  EXPECT_TRUE(IsWindow(w.hwnd()));
}

}  // namespace
