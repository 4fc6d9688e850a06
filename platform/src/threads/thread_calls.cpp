// CreateThread and the calls on threads and their handles. A thread's handle holds the
// thread's shared state; closing the handle leaves the thread running. A thread counts as
// ended only after its thread-local state (its message queue, its apartment) has gone, so
// that a waiter sees everything the thread did.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/handle_table.h"
#include "processthreadsapi.h"
#include "synchapi.h"
#include "user/message_queue.h"
#include "vlplatform/faults.h"
#include "vlplatform/threads.h"
#include "winerror.h"

namespace platform::threads {

namespace {

// Runs each created thread detached and tracks it through a state block shared by the thread and
// its handle's record, so either may go first. The thread waits on that block until resumed, runs
// its start routine, stores the exit code, and is marked ended by a thread-local destructor.
// Waiters sleep on the block's condition variable, which serves both resuming and ending. A
// separate process-wide count of running threads lets WaitForAll wait for all of them without
// handles.
struct ThreadState {
  std::mutex lock;
  std::condition_variable changed;
  bool resumed = true;
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
  DWORD id = 0;
};

struct ThreadRecord : HandleObject {
  std::shared_ptr<ThreadState> state;
};

struct Census {
  std::mutex lock;
  std::condition_variable changed;
  size_t running = 0;
};

Census& census() {
  static auto* c = new Census;  // threads may end while the process exits
  return *c;
}

// Ids start at 1 because a t_id of 0 means that the thread has none yet.
std::atomic<DWORD> g_nextId{1};
thread_local DWORD t_id = 0;
thread_local DWORD t_lastError = 0;

// Made first on a new thread, so destroyed last: marks the thread ended.
struct EndMark {
  std::shared_ptr<ThreadState> state;
  ~EndMark() {
    if (!state) return;
    {
      // The flag changes under the lock so that a waiter cannot test it, miss the notify and then
      // sleep on.
      std::lock_guard<std::mutex> g(state->lock);
      state->ended = true;
    }
    state->changed.notify_all();
    // The count drops after the thread's own state is marked, so when WaitForAll succeeds, every
    // counted thread already reads as ended.
    Census& c = census();
    {
      std::lock_guard<std::mutex> g(c.lock);
      c.running--;
    }
    c.changed.notify_all();
  }
};
thread_local EndMark t_endMark;

ThreadRecord* Record(HANDLE h) { return Lookup<ThreadRecord>(h, HandleKind::Thread); }

}  // namespace

size_t Running() {
  Census& c = census();
  std::lock_guard<std::mutex> g(c.lock);
  return c.running;
}

bool WaitForAll(DWORD milliseconds) {
  Census& c = census();
  std::unique_lock<std::mutex> l(c.lock);
  return c.changed.wait_for(l, std::chrono::milliseconds(milliseconds),
                            [&] { return c.running == 0; });
}

}  // namespace platform::threads

using namespace platform;
using namespace platform::threads;

extern "C" {

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
  if (!start || faults::ShouldFail(faults::Fault::CreateThread)) {
    SetLastError(ERROR_OUTOFMEMORY);
    return HANDLE{};
  }
  auto state = std::make_shared<ThreadState>();
  state->id = g_nextId.fetch_add(1);
  state->resumed = (flags & CREATE_SUSPENDED) == 0;
  auto record = std::make_unique<ThreadRecord>();
  record->state = state;
  HANDLE h = NewHandle<HANDLE>(HandleKind::Thread, std::move(record));
  if (!h) {
    SetLastError(ERROR_OUTOFMEMORY);
    return HANDLE{};
  }
  {
    Census& c = census();
    std::lock_guard<std::mutex> g(c.lock);
    // Counted before the thread starts: a short thread could otherwise end first and take the
    // unsigned count below zero.
    c.running++;
  }
  try {
    std::thread([state, start, parameter] {
      // Touched before the queue call, so that thread-local objects made from here on are
      // destroyed before the end mark. The captured shared_ptr keeps the state alive even if the
      // handle is closed at once.
      t_endMark.state = state;
      t_id = state->id;
      platform::window::CurrentQueue();
      {
        std::unique_lock<std::mutex> l(state->lock);
        state->changed.wait(l, [&] { return state->resumed; });
      }
      DWORD code = start(parameter);
      std::lock_guard<std::mutex> g(state->lock);
      // Stored before the end mark runs; until then GetExitCodeThread still answers STILL_ACTIVE.
      state->exitCode = code;
    }).detach();
  } catch (...) {
    Census& c = census();
    {
      std::lock_guard<std::mutex> g(c.lock);
      // No thread started, so no EndMark will take back the count; it is undone here along with
      // the handle.
      c.running--;
    }
    ReleaseHandle(HandleValue(h), HandleKind::Thread);
    SetLastError(ERROR_OUTOFMEMORY);
    return HANDLE{};
  }
  if (threadId) *threadId = state->id;
  return h;
}

DWORD ResumeThread(HANDLE thread) {
  ThreadRecord* r = Record(thread);
  if (!r) return static_cast<DWORD>(-1);
  std::shared_ptr<ThreadState> state = r->state;
  DWORD previous;
  {
    std::lock_guard<std::mutex> g(state->lock);
    // Suspension does not nest: the first resume of a suspended thread answers 1, later ones 0.
    previous = state->resumed ? 0 : 1;
    state->resumed = true;
  }
  state->changed.notify_all();
  return previous;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  ThreadRecord* r = Record(thread);
  if (!r || !exitCode) return FALSE;
  std::lock_guard<std::mutex> g(r->state->lock);
  *exitCode = r->state->ended ? r->state->exitCode : STILL_ACTIVE;
  return TRUE;
}

DWORD GetCurrentThreadId() {
  // A thread not started by CreateThread gets its id from the same counter when it first asks.
  if (!t_id) t_id = g_nextId.fetch_add(1);
  return t_id;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

BOOL CloseHandle(HANDLE object) {
  return ReleaseHandle(HandleValue(object), HandleKind::Thread) ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  ThreadRecord* r = Record(object);
  if (!r) return WAIT_FAILED;
  // This copy keeps the lock and condition variable alive if another thread closes the handle
  // during the wait.
  std::shared_ptr<ThreadState> state = r->state;
  std::unique_lock<std::mutex> l(state->lock);
  auto ended = [&] { return state->ended; };
  // INFINITE needs its own branch: as a number of milliseconds it would time out after about 49.7
  // days. A timeout of 0 just tests the flag.
  if (milliseconds == INFINITE) {
    state->changed.wait(l, ended);
    return WAIT_OBJECT_0;
  }
  return state->changed.wait_for(l, std::chrono::milliseconds(milliseconds), ended) ? WAIT_OBJECT_0
                                                                                    : WAIT_TIMEOUT;
}

void Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // extern "C"
