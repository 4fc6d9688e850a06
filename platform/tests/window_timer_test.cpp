// Timers on the virtual clock: due times, coalescing, restarting, procedures, the limit.
#include <gtest/gtest.h>

#include "vlplatform/clock.h"
#include "vlplatform/windows_state.h"
#include "window_test_support.h"

namespace {

// Drives timers on a virtual clock that starts at 5000, so they fall due through Advance and not
// through real waiting. SetUp makes a window of the recording class and notes how many timers are
// already live. A test sets timers, advances the clock and calls Fire, which takes the due
// messages off the queue, dispatches them and returns their ids in order. TearDown destroys the
// window, and its timers with it, then expects the earlier count, so a test must kill the
// windowless timers it sets.
class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseVirtual(5000);
    wintest::RegisterRecorder("TimerRec");
    wintest::Reset();
    hwnd =
        CreateWindow("TimerRec", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    live = platform::windows::LiveTimers();
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    EXPECT_EQ(platform::windows::LiveTimers(), live);
    wintest::Reset();
  }
  // The timer messages waiting now, taken off.
  std::vector<WPARAM> Fire() {
    std::vector<WPARAM> ids;
    MSG msg;
    // The null window also lets in messages of timers that have no window, and the WM_TIMER range
    // leaves other messages queued.
    while (PeekMessage(&msg, HWND{}, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      ids.push_back(msg.wParam);
      // Dispatching is what runs a timer's procedure or brings the message to the recording
      // window.
      DispatchMessage(&msg);
    }
    return ids;
  }
  HWND hwnd{};
  size_t live = 0;
};

TEST_F(Timers, FallDueOnTheClockAndCoalesce) {
  EXPECT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7u);
  EXPECT_EQ(SetTimer(hwnd, 8, 250, nullptr), 8u);
  struct Step {
    DWORD advance;
    std::vector<WPARAM> fired;
  };
  // The advances add up to 99, 100, 100, 250 and 1250 after the start. Timer 7, taken at 100, is
  // next due at 200, ahead of timer 8 at 250. Both are taken at 250, so they are next due at 350
  // and 500 and keep that order in the last step.
  const Step steps[] = {
      {99, {}},        // not yet
      {1, {7}},        // 100
      {0, {}},         // taken: restarts from now
      {150, {7, 8}},   // 250: both due; the one due first (7, at 200) comes first
      {1000, {7, 8}},  // very late: one message each however many periods passed
  };
  for (const Step& s : steps) {
    platform::clock::Advance(s.advance);
    EXPECT_EQ(Fire(), s.fired) << "at " << GetTickCount();
  }
  auto seen = wintest::Of(WM_TIMER);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].lParam, 0);
  EXPECT_TRUE(KillTimer(hwnd, 7));
  EXPECT_FALSE(KillTimer(hwnd, 7));
  platform::clock::Advance(1000);
  EXPECT_EQ(Fire(), std::vector<WPARAM>{8});
  EXPECT_TRUE(KillTimer(hwnd, 8));
}

TEST_F(Timers, SettingTheSameTimerAgainRestartsIt) {
  SetTimer(hwnd, 1, 100, nullptr);
  platform::clock::Advance(90);
  SetTimer(hwnd, 1, 100, nullptr);
  platform::clock::Advance(90);
  // The clock stands at 180: the first setting would have been due at 100, the second is due at
  // 190.
  EXPECT_TRUE(Fire().empty()) << "restarted at 90";
  platform::clock::Advance(10);
  EXPECT_EQ(Fire(), std::vector<WPARAM>{1});
  EXPECT_EQ(platform::windows::LiveTimers(), live + 1) << "still one timer";
  KillTimer(hwnd, 1);
}

// Global because a timer procedure gets no pointer to the test; the test clears it before use.
std::vector<std::pair<UINT, DWORD>> g_procCalls;
void CALLBACK OnTimer(HWND, UINT msg, UINT id, DWORD time) {
  g_procCalls.emplace_back(id, time);
  EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
}

TEST_F(Timers, ProceduresAndTimersWithoutAWindow) {
  g_procCalls.clear();
  UINT a = SetTimer(HWND{}, 0, 50, OnTimer);
  UINT b = SetTimer(HWND{}, 0, 50, OnTimer);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b) << "each timer without a window gets its own id";
  SetTimer(hwnd, 3, 50, OnTimer);
  platform::clock::Advance(50);
  Fire();
  // One call each for a, b and the window's timer 3.
  ASSERT_EQ(g_procCalls.size(), 3u);
  EXPECT_EQ(g_procCalls[0].second, GetTickCount());
  EXPECT_TRUE(wintest::Of(WM_TIMER).empty()) << "the procedure, not the window, hears it";

  // A posted WM_TIMER whose lParam no timer was given calls nothing.
  MSG forged{hwnd, WM_TIMER, 3, reinterpret_cast<LPARAM>(&g_procCalls), 0, {}};
  EXPECT_EQ(DispatchMessage(&forged), 0);
  EXPECT_EQ(g_procCalls.size(), 3u);
  EXPECT_TRUE(KillTimer(HWND{}, a));
  EXPECT_TRUE(KillTimer(HWND{}, b));
  EXPECT_TRUE(KillTimer(hwnd, 3));
}

TEST_F(Timers, TheSystemHasThirtyTwo) {
  std::vector<UINT> ids;
  for (UINT id = 1; id <= 40; ++id) {
    UINT got = SetTimer(hwnd, id, 1000, nullptr);
    // The loop bound of 40 lies above the limit, so this break is what ends the loop, once
    // SetTimer finds no room.
    if (got == 0) break;
    ids.push_back(got);
  }
  // Timers live before the test count towards the limit too.
  EXPECT_EQ(ids.size() + live, 32u);
  EXPECT_EQ(SetTimer(hwnd, 1, 500, nullptr), 1u) << "an existing timer can still be set again";
  EXPECT_TRUE(KillTimer(hwnd, ids.back()));
  // Killing one timer has freed the place that the new id 100 takes.
  EXPECT_NE(SetTimer(hwnd, 100, 1000, nullptr), 0u);
  DestroyWindow(hwnd);  // takes its timers with it
  EXPECT_EQ(platform::windows::LiveTimers(), live);
  // A new window gives the fixture a live handle again for TearDown to destroy.
  hwnd =
      CreateWindow("TimerRec", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  EXPECT_EQ(SetTimer(static_cast<HWND>(0x7777), 1, 10, nullptr), 0u);
}

}  // namespace
