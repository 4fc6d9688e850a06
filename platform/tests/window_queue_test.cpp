// The message queue: the order of posted, input, paint and timer messages, the filters,
// WM_QUIT, the queue status, and a loop with nothing to wait for.
#include <gtest/gtest.h>

#include "vlplatform/clock.h"
#include "vlplatform/input.h"
#include "vlplatform/windows_state.h"
#include "window_test_support.h"

namespace {

// Sets a virtual clock and two visible popups for each test, with the queue run empty first. Tests
// post messages, press keys, set timers or invalidate, then take messages out with PeekMessage,
// GetMessage or Pump to check order and filters. Time moves only through the virtual clock, so no
// test has to wait.
class Queue : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseVirtual(1000);
    wintest::RegisterRecorder("QueueRec");
    wintest::Reset();
    a = CreateWindow("QueueRec", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND{}, HMENU{},
                     HINSTANCE{}, nullptr);
    b = CreateWindow("QueueRec", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, HWND{}, HMENU{},
                     HINSTANCE{}, nullptr);
    // Creation leaves messages and paints behind. They are run off before the notes are cleared,
    // so that notes made on the way do not count.
    Drain();
    platform::windows::ClearNotes();
  }
  void TearDown() override {
    DestroyWindow(a);
    DestroyWindow(b);
    Drain();
    wintest::Reset();
  }
  static void Drain() { platform::input::Pump(); }
  HWND a{}, b{};
};

TEST_F(Queue, PostedAndInputFirstThenPaintThenTimers) {
  // The timer is due long before the loop starts, yet its message must still come last.
  SetTimer(a, 1, 10, nullptr);
  platform::clock::Advance(50);
  InvalidateRect(b, nullptr, FALSE);
  PostMessage(a, WM_USER + 1, 1, 2);
  // Keys go to the window with the focus, so it has to be set before the key is pressed.
  SetFocus(a);
  platform::input::KeyDown('Q');
  PostMessage(b, WM_USER + 2, 0, 0);
  std::vector<std::pair<HWND, UINT>> got;
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    got.emplace_back(msg.hwnd, msg.message);
    // A paint message stays due until its window is validated, so the loop would never end without
    // this.
    if (msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
  }
  // The key stands between the two posts, so posted messages and input share one order of arrival.
  // The timer fires once although 50 ms hold five periods of 10.
  std::vector<std::pair<HWND, UINT>> want = {
      {a, WM_USER + 1}, {a, WM_KEYDOWN}, {b, WM_USER + 2}, {b, WM_PAINT}, {a, WM_TIMER}};
  EXPECT_EQ(got, want);
  KillTimer(a, 1);
  // The key is released so that no later test finds it held down.
  platform::input::KeyUp('Q');
  Drain();
}

TEST_F(Queue, FiltersByExactWindowAndRange) {
  HWND child = CreateWindow("QueueRec", "", WS_CHILD, 0, 0, 10, 10, a, static_cast<HMENU>(1),
                            HINSTANCE{}, nullptr);
  PostMessage(child, WM_USER + 1, 0, 0);
  PostMessage(a, WM_USER + 5, 0, 0);
  PostMessage(b, WM_USER + 3, 0, 0);
  PostMessage(HWND{}, WM_USER + 4, 0, 0);
  MSG msg;
  // The child's message was posted first, but the filter for the parent skips it. A range of 0 to
  // 0 lets every message number through.
  ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5)) << "a parent's filter takes no child's";
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, WM_USER + 3, WM_USER + 4, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, WM_USER + 3, WM_USER + 4, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 4));
  EXPECT_EQ(msg.hwnd, HWND{}) << "posted to the thread itself";
  EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  // The child's message and the one for the first popup remain, since the latter was only looked
  // at with PM_NOREMOVE.
  EXPECT_EQ(platform::windows::QueuedMessages(), 2u);
  ASSERT_TRUE(PeekMessage(&msg, child, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_FALSE(PostMessage(static_cast<HWND>(0x7777), WM_USER, 0, 0));
  Drain();
}

TEST_F(Queue, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  // The quit is requested before the post and still comes out after it. Its argument 3 arrives in
  // wParam.
  PostQuitMessage(3);
  PostMessage(a, WM_USER + 9, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 9));
  EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3);
  EXPECT_EQ(platform::windows::IdleQuits(), 0u) << "a real WM_QUIT";
}

TEST_F(Queue, GetMessageWithNothingToWaitForAnswersAsQuit) {
  MSG msg;
  // An empty queue with no timer could never wake the caller, so the call ends the loop instead of
  // hanging, and it is counted apart from a real quit.
  EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(platform::windows::IdleQuits(), 1u);
  ASSERT_FALSE(platform::windows::Notes().empty());
  // Waiting with nothing to come is counted in the same way, which brings the total to 2.
  EXPECT_FALSE(WaitMessage());
  EXPECT_EQ(platform::windows::IdleQuits(), 2u);

  // With a timer set, the loop jumps the virtual clock to it instead.
  DWORD start = GetTickCount();
  SetTimer(a, 4, 250, nullptr);
  ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  // The clock moves by exactly the timer's 250 ms, and the message bears that same time.
  EXPECT_EQ(GetTickCount(), start + 250);
  EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), start + 250);
  KillTimer(a, 4);
  // A timer the filter leaves out is nothing to wait for.
  SetTimer(b, 5, 100, nullptr);
  // The timer belongs to the other window, so under this filter it could never end the wait, and
  // the call answers as quit.
  EXPECT_FALSE(GetMessage(&msg, a, 0, 0));
  KillTimer(b, 5);
}

TEST_F(Queue, PaintIsSynthesizedUntilValidated) {
  InvalidateRect(a, nullptr, TRUE);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  // PM_REMOVE does not take a paint message away, because it is made from the update state and not
  // stored in the queue.
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) << "still there: nothing validated";
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  // A procedure that ignores WM_PAINT would loop for ever; dispatching validates then.
  wintest::Handlers()[WM_PAINT] = [](HWND, WPARAM, LPARAM, LRESULT&) { return true; };
  // The message still holds the WM_PAINT from the second peek. Its handler validates nothing, so
  // dispatching does so and leaves one note.
  DispatchMessage(&msg);
  EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
  ASSERT_EQ(platform::windows::Notes().size(), 1u);
  wintest::Handlers().clear();
  // The default procedure paints properly.
  InvalidateRect(a, nullptr, TRUE);
  // Exactly one message is dispatched: the default handling validates the window, so the paint
  // does not come back and no second note is made.
  EXPECT_EQ(platform::input::Pump(), 1u);
  EXPECT_EQ(platform::windows::Notes().size(), 1u);
  EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE));
}

TEST_F(Queue, QueueStatusTellsWhatWaitsAndWhatCame) {
  // Reading the status also resets the record of what came, so this first call clears away
  // whatever the setup left.
  GetQueueStatus(QS_ALLINPUT);
  EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
  PostMessage(a, WM_USER, 0, 0);
  SetFocus(a);
  platform::input::KeyDown(VK_SPACE);
  DWORD s = GetQueueStatus(QS_ALLINPUT);
  // The high word tells what is waiting and the low word what came since the last call. Right
  // after the post and the key press the two agree.
  EXPECT_EQ(HIWORD(s), QS_POSTMESSAGE | QS_KEY);
  EXPECT_EQ(LOWORD(s), QS_POSTMESSAGE | QS_KEY);
  s = GetQueueStatus(QS_ALLINPUT);
  EXPECT_EQ(LOWORD(s), 0) << "nothing new came";
  // The mask leaves out the posted message, though it is still waiting.
  EXPECT_EQ(HIWORD(GetQueueStatus(QS_KEY)), QS_KEY);
  EXPECT_TRUE(GetInputState());
  Drain();
  EXPECT_FALSE(GetInputState());
  InvalidateRect(b, nullptr, FALSE);
  EXPECT_EQ(HIWORD(GetQueueStatus(QS_PAINT)), QS_PAINT);
  platform::input::KeyUp(VK_SPACE);
  Drain();
}

TEST_F(Queue, BroadcastAndSendsReachEveryTopLevelWindow) {
  UINT registered = RegisterWindowMessage("VL_Test_Message");
  EXPECT_GE(registered, 0xC000u);
  // Names are compared without case, so both spellings share one number, from 0xC000 upwards.
  EXPECT_EQ(RegisterWindowMessage("vl_test_message"), registered);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  wintest::Log().clear();
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, registered, 1, 2));
  Drain();
  auto got = wintest::Of(registered);
  // The broadcast makes one message for each of the two popups, and they are logged only once the
  // queue is drained.
  ASSERT_EQ(got.size(), 2u);
  SendMessage(HWND_BROADCAST, registered, 3, 4);
  // Sending delivers at once, so two more are logged without draining, 2 + 2 = 4.
  EXPECT_EQ(wintest::Of(registered).size(), 4u);
  EXPECT_FALSE(InSendMessage());
  EXPECT_TRUE(PostAppMessage(GetWindowTask(a), WM_USER + 8, 0, 0));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, WM_USER + 8, WM_USER + 8, PM_REMOVE));
  // A message posted to a task carries no window, so it is fetched here by its number.
  EXPECT_EQ(msg.hwnd, HWND{});
  EXPECT_FALSE(PostAppMessage(HTASK{}, WM_USER, 0, 0));
}

}  // namespace
