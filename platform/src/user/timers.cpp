// SetTimer and KillTimer. Windows 3.1 had 32 timers for the whole system; SetTimer answers
// 0 when they are all in use. Times run on the layer's one clock, real or virtual.
#include "user/timers.h"

#include <algorithm>
#include <atomic>

#include "user/window_record.h"
#include "vlplatform/clock.h"
#include "vlplatform/windows_state.h"

namespace platform::window {

namespace {

constexpr size_t kMaxTimers = 32;
std::atomic<size_t> g_liveTimers{0};
std::atomic<uint16_t> g_nextId{1};

bool Due(const Timer& t, DWORD now) { return static_cast<int32_t>(now - t.due) >= 0; }

bool Matches(const Timer& t, HWND filter) { return filter == HWND{} || t.hwnd == filter; }

bool TakeSlot() {
  size_t n = g_liveTimers.load();
  while (n < kMaxTimers) {
    if (g_liveTimers.compare_exchange_weak(n, n + 1)) return true;
  }
  return false;
}

std::shared_ptr<MessageQueue> QueueFor(HWND hwnd) {
  if (hwnd == HWND{}) return CurrentQueue();
  WindowPtr w = Find(hwnd);
  if (!w) return nullptr;
  return w->queue ? w->queue : CurrentQueue();
}

// A new id for a timer without a window: one no such timer of the thread holds.
UINT FreshId(const MessageQueue& q) {
  for (;;) {
    uint16_t id = g_nextId.fetch_add(1);
    if (id == 0) continue;
    bool used = std::any_of(q.timers.begin(), q.timers.end(),
                            [id](const Timer& t) { return t.hwnd == HWND{} && t.id == id; });
    if (!used) return id;
  }
}

}  // namespace

bool TakeDueTimer(MessageQueue& q, HWND filter, bool restart, MSG& out) {
  DWORD now = clock::Now();
  std::lock_guard<std::mutex> g(q.lock);
  // The timer that fell due first comes first, so a short timer cannot starve a long one.
  Timer* next = nullptr;
  for (Timer& t : q.timers) {
    if (!Matches(t, filter) || !Due(t, now)) continue;
    if (!next || static_cast<int32_t>(t.due - next->due) < 0) next = &t;
  }
  if (!next) return false;
  out = MSG{};
  out.hwnd = next->hwnd;
  out.message = WM_TIMER;
  out.wParam = static_cast<WPARAM>(next->id);
  out.lParam = reinterpret_cast<LPARAM>(next->proc);
  out.time = now;
  if (restart) {
    next->due = now + next->elapse;
    next->signalled = false;
  }
  return true;
}

bool NextTimerDue(MessageQueue& q, HWND filter, DWORD& due) {
  DWORD now = clock::Now();
  std::lock_guard<std::mutex> g(q.lock);
  bool found = false;
  int32_t best = 0;
  for (const Timer& t : q.timers) {
    if (!Matches(t, filter)) continue;
    int32_t in = static_cast<int32_t>(t.due - now);
    if (!found || in < best) {
      best = in;
      due = t.due;
      found = true;
    }
  }
  return found;
}

bool TimerCame(MessageQueue& q) {
  DWORD now = clock::Now();
  std::lock_guard<std::mutex> g(q.lock);
  bool came = false;
  for (Timer& t : q.timers) {
    if (Due(t, now) && !t.signalled) {
      t.signalled = true;
      came = true;
    }
  }
  return came;
}

bool AnyTimerDue(MessageQueue& q) {
  DWORD now = clock::Now();
  std::lock_guard<std::mutex> g(q.lock);
  return std::any_of(q.timers.begin(), q.timers.end(),
                     [now](const Timer& t) { return Due(t, now); });
}

bool IsTimerProc(HWND hwnd, UINT id, TIMERPROC proc) {
  if (!proc) return false;
  std::shared_ptr<MessageQueue> q = QueueFor(hwnd);
  if (!q) return false;
  std::lock_guard<std::mutex> g(q->lock);
  return std::any_of(q->timers.begin(), q->timers.end(), [&](const Timer& t) {
    return t.hwnd == hwnd && t.id == id && t.proc == proc;
  });
}

void KillWindowTimers(MessageQueue& q, HWND hwnd) {
  size_t removed = 0;
  {
    std::lock_guard<std::mutex> g(q.lock);
    auto end = std::remove_if(q.timers.begin(), q.timers.end(),
                              [hwnd](const Timer& t) { return t.hwnd == hwnd; });
    removed = static_cast<size_t>(q.timers.end() - end);
    q.timers.erase(end, q.timers.end());
  }
  ReleaseTimerSlots(removed);
}

void ReleaseTimerSlots(size_t count) { g_liveTimers.fetch_sub(count); }

}  // namespace platform::window

namespace platform::windows {

size_t LiveTimers() { return platform::window::g_liveTimers.load(); }

}  // namespace platform::windows

using namespace platform::window;

extern "C" {

// A window's timer answers its id (1 for id 0, so that success is never 0); a timer
// without a window is given a new id, which it answers. An elapse below 1 ms counts as
// 1 ms, so a timer cannot fall due again without the clock moving.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  std::shared_ptr<MessageQueue> q = QueueFor(hwnd);
  if (!q) return 0;
  if (elapse == 0) elapse = 1;
  DWORD due = platform::clock::Now() + elapse;
  std::lock_guard<std::mutex> g(q->lock);
  if (!q->alive) return 0;
  if (hwnd != HWND{}) {
    for (Timer& t : q->timers) {
      if (t.hwnd == hwnd && t.id == id) {  // the same timer again starts over
        t.elapse = elapse;
        t.proc = proc;
        t.due = due;
        t.signalled = false;
        return id ? id : 1;
      }
    }
  } else {
    id = FreshId(*q);
  }
  if (!TakeSlot()) return 0;
  q->timers.push_back(Timer{hwnd, id, elapse, proc, due, false});
  q->serial++;
  q->wake.notify_all();
  return hwnd != HWND{} && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  std::shared_ptr<MessageQueue> q = QueueFor(hwnd);
  if (!q) return FALSE;
  {
    std::lock_guard<std::mutex> g(q->lock);
    auto it = std::find_if(q->timers.begin(), q->timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == q->timers.end()) return FALSE;
    q->timers.erase(it);
  }
  ReleaseTimerSlots(1);
  return TRUE;
}

}  // extern "C"
