// Background pagination in print view: after every message for documents under 5000
// lines, from the repagination timer (9182, every 5 s, only while idle) for longer ones.
// The timer message handles only its own timer.
#include <gtest/gtest.h>

#include "vlplatform/clock.h"
#include "vlplatform/windows_state.h"
#include "testsupport/wndproc_fixture.h"

namespace {

using platform::input::Pump;
using wndproc::ControlWindow;
using wndproc::Options;

Options PrintView() {
  Options o;
  o.kalStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW;
  return o;
}

bool Paginated(const kal::WindowState* s) {
  return s->linesPaginated >= s->lineCount && s->paginationModifyCount == s->modifyCount;
}

TEST(WndprocPagination, ShortDocumentsArePaginatedAfterEveryMessage) {
  ControlWindow w(PrintView());
  w.SetLineCount(4999, "x");
  kal::WindowState* s = w.state();
  EXPECT_FALSE(Paginated(s));
  w.Send(KAL_MSG_HOUSEKEEPING);
  EXPECT_TRUE(Paginated(s));
  EXPECT_GT(s->pageCount, 1);
  EXPECT_EQ(s->repaginateTimer, 0u);
  w.Send(WM_CHAR, 'y');
  EXPECT_TRUE(Paginated(s)) << "the edit was paginated at once";
  EXPECT_EQ(s->repaginateTimer, 0u);
}

TEST(WndprocPagination, LongDocumentsArePaginatedFromTheTimerWhenIdle) {
  ControlWindow w(PrintView());
  w.SetLineCount(5000, "x");
  kal::WindowState* s = w.state();
  const size_t timersBefore = platform::windows::LiveTimers();
  w.Send(WM_CHAR, 'y');
  EXPECT_FALSE(Paginated(s));
  EXPECT_EQ(s->repaginateTimer, KAL_REPAGINATE_TIMER);
  EXPECT_EQ(platform::windows::LiveTimers(), timersBefore + 1);
  w.Send(WM_CHAR, 'z');
  EXPECT_EQ(platform::windows::LiveTimers(), timersBefore + 1) << "one timer per window";

  platform::clock::Advance(4999);
  Pump();
  EXPECT_FALSE(Paginated(s));

  // A message that waits means the user is not idle.
  PostMessage(w.hwnd(), WM_NULL, 0, 0);
  w.Send(WM_TIMER, KAL_REPAGINATE_TIMER);
  EXPECT_FALSE(Paginated(s));
  Pump();

  platform::clock::Advance(1);
  Pump();
  EXPECT_TRUE(Paginated(s));
}

TEST(WndprocPagination, OutsidePrintViewNothingIsPaginated) {
  Options o;
  o.kalStyle = KAL_WORD_WRAP;
  ControlWindow w(o);
  w.SetLineCount(10, "x");
  w.Send(WM_CHAR, 'y');
  EXPECT_EQ(w.state()->linesPaginated, 0);
  EXPECT_EQ(w.state()->repaginateTimer, 0u);
}

// A timer of the host's own on the control window is not taken for the repagination timer.
TEST(WndprocPagination, OtherTimersDoNotRepaginate) {
  ControlWindow w(PrintView());
  w.SetLineCount(5000, "x");
  w.Send(WM_CHAR, 'y');
  kal::WindowState* s = w.state();
  w.Send(WM_TIMER, 77);
  EXPECT_FALSE(Paginated(s));
  w.Send(WM_TIMER, KAL_REPAGINATE_TIMER);
  EXPECT_TRUE(Paginated(s));
}

int g_hostTicks = 0;
void HostTimer(HWND, UINT, UINT, DWORD) { ++g_hostTicks; }

// The repagination tick drops only repagination ticks from the queue: the host's timer
// message waiting for the same window still arrives.
TEST(WndprocPagination, RepaginationTickLeavesTheHostsTimerMessages) {
  ControlWindow w(PrintView());
  g_hostTicks = 0;
  ASSERT_NE(SetTimer(w.hwnd(), 77, 100, HostTimer), 0u);
  platform::clock::Advance(100);
  w.Send(WM_TIMER, KAL_REPAGINATE_TIMER);
  Pump();
  EXPECT_EQ(g_hostTicks, 1);
  KillTimer(w.hwnd(), 77);
}

}  // namespace
