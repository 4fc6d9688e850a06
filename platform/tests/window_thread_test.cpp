// Windows of other threads: SendMessage runs on the window's own thread and waits for the
// answer, PostMessage from any thread, and sends both ways without deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "window_test_support.h"

namespace {

// Checks messaging between two real threads: each test starts a worker that creates a window and
// hands its handle back through a promise, so the test thread has a handle before it sends. In the
// first test the worker pumps its queue while the test sends and posts to it, until a posted
// message ends the loop. In the second the worker pumps nothing and ends with its window alive.
// WorkerProc leaves its thread id in g_procThread, which the test reads only after the send has
// returned.
std::thread::id g_procThread;

LRESULT WorkerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_USER + 1:
      g_procThread = std::this_thread::get_id();
      EXPECT_TRUE(InSendMessage());
      return static_cast<LRESULT>(wParam) * 2;
    case WM_USER + 2:
      // Sends back to the window (lParam) of the thread waiting on this message.
      return SendMessage(static_cast<HWND>(static_cast<uint16_t>(lParam)), WM_USER + 3, wParam, 0) +
             1;
    // Makes the worker's GetMessage return 0, which ends its loop and lets the join finish.
    case WM_USER + 4:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // For wParam 5 this answers 105; WorkerProc adds 1, giving the 106 the test expects.
  if (msg == WM_USER + 3) return static_cast<LRESULT>(wParam) + 100;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The result of RegisterClass is not looked at, so both tests can register ThreadWorker in one
// process.
void Register(const char* name, WNDPROC proc) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  wc.style = CS_GLOBALCLASS;
  RegisterClass(&wc);
}

TEST(Threads, SendMessageRunsOnTheWindowsThreadAndWaitsForTheAnswer) {
  Register("ThreadWorker", WorkerProc);
  Register("ThreadMain", MainProc);
  HWND mine =
      CreateWindow("ThreadMain", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  ASSERT_NE(mine, HWND{});
  std::promise<HWND> made;
  std::atomic<int> posted{0};
  std::thread worker([&] {
    HWND w = CreateWindow("ThreadWorker", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{},
                          nullptr);
    made.set_value(w);
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
      if (msg.message == WM_USER + 5) posted++;
      DispatchMessage(&msg);
    }
    // Must run here, on the thread that made the window; the test thread's own DestroyWindow call
    // is expected to fail.
    DestroyWindow(w);
  });
  HWND theirs = made.get_future().get();
  ASSERT_NE(theirs, HWND{});
  EXPECT_EQ(SendMessage(theirs, WM_USER + 1, 21, 0), 42);
  EXPECT_EQ(g_procThread, worker.get_id());
  EXPECT_FALSE(InSendMessage());
  // The worker sends back while this thread waits: the waiting thread runs it.
  EXPECT_EQ(SendMessage(theirs, WM_USER + 2, 5, HandleValue(mine)), 106);
  std::thread poster([&] { EXPECT_TRUE(PostMessage(theirs, WM_USER + 5, 0, 0)); });
  // Joined before WM_USER + 4 is posted, so the counted message is queued ahead of the one that
  // ends the loop.
  poster.join();
  EXPECT_FALSE(DestroyWindow(theirs)) << "only its own thread destroys a window";
  PostMessage(theirs, WM_USER + 4, 0, 0);
  worker.join();
  EXPECT_EQ(posted.load(), 1);
  EXPECT_FALSE(IsWindow(theirs));
  EXPECT_EQ(SendMessage(theirs, WM_USER + 1, 1, 0), 0) << "gone: nothing to answer";
  DestroyWindow(mine);
}

TEST(Threads, AThreadThatEndsAnswersWhatWasSentToIt) {
  Register("ThreadWorker", WorkerProc);
  std::promise<HWND> made;
  std::promise<void> release;
  std::thread worker([&] {
    HWND w = CreateWindow("ThreadWorker", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{},
                          nullptr);
    made.set_value(w);
    release.get_future().wait();  // never runs its queue, and ends with the window alive
  });
  HWND theirs = made.get_future().get();
  // The async policy matters: a deferred send would not start until answer.get(), after the worker
  // had already ended.
  std::future<LRESULT> answer =
      std::async(std::launch::async, [&] { return SendMessage(theirs, WM_USER + 1, 1, 0); });
  release.set_value();
  worker.join();
  // A run of WorkerProc would have answered 2, so 0 shows that the procedure never handled the
  // message.
  EXPECT_EQ(answer.get(), 0);
  EXPECT_FALSE(IsWindow(theirs)) << "the windows of a thread go when it ends";
  EXPECT_FALSE(PostMessage(theirs, WM_USER, 0, 0));
}

}  // namespace
