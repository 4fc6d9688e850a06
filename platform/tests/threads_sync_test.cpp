// Threads made by CreateThread, critical sections and interlocked counters, as a program
// with worker threads uses them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "vlplatform/faults.h"
#include "vlplatform/threads.h"
#include "windows.h"

namespace {

// The exit code is whatever the DWORD behind the parameter holds when the routine runs, so the
// caller keeps that variable alive until the thread has ended.
DWORD Answer(LPVOID parameter) { return *static_cast<DWORD*>(parameter); }

TEST(Threads, SuspendedThreadsStartOnResumeAndAnswerTheirExitCode) {
  DWORD value = 77;
  DWORD id = 0;
  // Created suspended so that Answer cannot finish before the STILL_ACTIVE and timeout checks; a
  // thread started at once could end first and make them fail at random.
  HANDLE thread = CreateThread(nullptr, 0, Answer, &value, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, HANDLE{});
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_EQ(WaitForSingleObject(thread, 50), static_cast<DWORD>(WAIT_TIMEOUT)) << "suspended";
  EXPECT_EQ(platform::threads::Running(), 1u);
  // The answer is the suspend count before the call: 1 here, which lets the thread run, and 0 on
  // the second call after it has ended.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(ResumeThread(thread), 0u) << "it was no longer suspended";
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 77u);
  EXPECT_TRUE(platform::threads::WaitForAll(10000));
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_FALSE(CloseHandle(thread)) << "closed twice";
  // The variable still holds the closed handle value, and each call must reject it with its own
  // failure value: WAIT_FAILED, FALSE, or -1 as a DWORD.
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_FAILED));
  EXPECT_FALSE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(ResumeThread(thread), static_cast<DWORD>(-1));

  // A count of 0 makes the very next CreateThread fail. The last error is zeroed first, so the
  // code read afterwards must come from that failure.
  platform::faults::FailAfter(platform::faults::Fault::CreateThread, 0);
  SetLastError(0);
  EXPECT_EQ(CreateThread(nullptr, 0, Answer, &value, 0, nullptr), HANDLE{});
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY));
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, &value, 0, nullptr), HANDLE{}) << "no routine";
  EXPECT_EQ(platform::threads::Running(), 0u);
}

TEST(Threads, EachThreadHasItsOwnIdAndLastError) {
  SetLastError(5);
  DWORD mine = GetCurrentThreadId();
  // theirError starts at 1, so reading 0 later proves that the new thread stored its own fresh
  // last error and did not inherit the 5 set here.
  std::atomic<DWORD> theirs{0}, theirError{1};
  std::thread other([&] {
    theirError = GetLastError();
    SetLastError(9);
    theirs = GetCurrentThreadId();
  });
  other.join();
  EXPECT_EQ(theirError.load(), 0u);
  EXPECT_NE(theirs.load(), mine);
  EXPECT_EQ(GetCurrentThreadId(), mine) << "an id stays";
  EXPECT_EQ(GetLastError(), 5u);
}

struct Shared {
  CRITICAL_SECTION section;
  long plain = 0;  // guarded by the section only
  LONG volatile counter = 0;
};

// One round adds 1 to plain and a net 2 to counter (+1, +2, -1), so a full call adds 2000 and
// 4000.
DWORD Hammer(LPVOID parameter) {
  auto* s = static_cast<Shared*>(parameter);
  for (int i = 0; i < 2000; i++) {
    EnterCriticalSection(&s->section);
    EnterCriticalSection(&s->section);  // again on the same thread: recursive
    s->plain++;
    LeaveCriticalSection(&s->section);
    // Each enter needs its own leave. With one leave missing the section would stay owned and the
    // other workers would wait for ever.
    LeaveCriticalSection(&s->section);
    InterlockedIncrement(&s->counter);
    InterlockedExchangeAdd(&s->counter, 2);
    InterlockedDecrement(&s->counter);
  }
  return 0;
}

TEST(Threads, CriticalSectionsAndInterlockedCountersHoldAcrossThreads) {
  Shared s;
  InitializeCriticalSection(&s.section);
  std::vector<HANDLE> threads;
  for (int i = 0; i < 4; i++) threads.push_back(CreateThread(nullptr, 0, Hammer, &s, 0, nullptr));
  // The test's own thread is the fifth worker, competing with the four created ones, hence the
  // factor 5 in the totals.
  Hammer(&s);
  for (HANDLE t : threads) {
    // The workers use s on this stack frame, so all of them must have ended before the section is
    // deleted and s goes away.
    ASSERT_EQ(WaitForSingleObject(t, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(t);
  }
  EnterCriticalSection(&s.section);
  EXPECT_EQ(s.plain, 5 * 2000);
  LeaveCriticalSection(&s.section);
  // 5 callers, 2000 rounds and a net 2 per round give 20000; a lost update would leave another
  // total.
  EXPECT_EQ(s.counter, 5 * 2000 * 2);
  DeleteCriticalSection(&s.section);
}

TEST(Threads, ACriticalSectionHeldElsewhereCannotBeEntered) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section)) << "its owner enters again";
  EXPECT_EQ(section.recursionCount, 2);
  EXPECT_EQ(section.owningThread, GetCurrentThreadId());
  std::atomic<int> tries{0};
  // Tried from another thread because the owner would be let in again. The value tells the
  // outcomes apart: 0 not run, 1 refused, 2 entered.
  std::thread other([&] { tries = TryEnterCriticalSection(&section) ? 2 : 1; });
  other.join();
  EXPECT_EQ(tries.load(), 1) << "another thread is refused while it is held";
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  EXPECT_EQ(section.recursionCount, 0);
  EXPECT_EQ(section.owningThread, 0u);
  std::thread again([&] {
    tries = TryEnterCriticalSection(&section) ? 3 : 1;
    // Only the thread that entered may leave, and it has to do so before the section is deleted
    // below.
    if (tries == 3) LeaveCriticalSection(&section);
  });
  again.join();
  EXPECT_EQ(tries.load(), 3) << "and let in once it is left";
  DeleteCriticalSection(&section);
}

TEST(Threads, InterlockedCallsAnswerTheOldOrNewValue) {
  LONG volatile v = 10;
  EXPECT_EQ(InterlockedIncrement(&v), 11);
  EXPECT_EQ(InterlockedDecrement(&v), 10);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 5), 10) << "the old value";
  EXPECT_EQ(v, 15);
  EXPECT_EQ(InterlockedExchange(&v, 3), 15);
  // The new value comes before the one compared with: v is 3, not 4, so the 8 is not stored and
  // the answer is the 3 found there.
  EXPECT_EQ(InterlockedCompareExchange(&v, 8, 4), 3) << "no match: unchanged";
  EXPECT_EQ(v, 3);
  EXPECT_EQ(InterlockedCompareExchange(&v, 8, 3), 3);
  EXPECT_EQ(v, 8);
  LONG volatile top = 0x7FFFFFFF;
  EXPECT_EQ(InterlockedIncrement(&top), static_cast<LONG>(0x80000000u)) << "wraps around";
}

}  // namespace
