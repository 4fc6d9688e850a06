// Per-thread message queues, posting into them, running messages other threads send, and
// waiting for something to arrive without ever hanging a test that has nothing coming.
#include "user/message_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "user/destroy_internal.h"
#include "user/input_queue.h"
#include "user/timers.h"
#include "vlplatform/clock.h"
#include "vlplatform/windows_state.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

// The thread that loaded the layer: the program's main thread. Fixed on first use, which is
// at the latest while the library loads (below), so other files' load-time code may ask too.
std::thread::id MainThread() {
  static const std::thread::id main = std::this_thread::get_id();
  return main;
}
[[maybe_unused]] const bool g_mainThreadFixed = (MainThread(), true);

// Shared by every thread under one lock. The queues are held weakly, so being listed here does not
// keep the queue of an ended thread alive. A thread may take this lock while holding a queue's
// lock, as WaitForChange does, so no queue lock may be taken while this one is held.
struct Threads {
  std::mutex lock;
  std::vector<std::weak_ptr<MessageQueue>> queues;
  std::weak_ptr<MessageQueue> main;
  int liveWorkers = 0;  // threads other than the main one that have a queue
  int idleWorkers = 0;  // of them, those waiting with nothing that could come
  uint16_t nextTask = 1;
  std::vector<std::string> notes;
  size_t idleQuits = 0;
};

Threads& threads() {
  // Never deleted, because queue holders that end during program exit still use it.
  static Threads* t = new Threads;
  return *t;
}

bool IsMainThread() { return std::this_thread::get_id() == MainThread(); }

void WakeMain() {
  std::shared_ptr<MessageQueue> main;
  {
    Threads& t = threads();
    std::lock_guard<std::mutex> g(t.lock);
    main = t.main.lock();
  }
  // Kind 0 moves the serial without reporting any message, which is enough to make the main thread
  // repeat its idle test.
  if (main) Wake(*main, 0);
}

// Completes a message sent from another thread.
void Complete(const std::shared_ptr<SentMessage>& sm, LRESULT result) {
  if (!sm->sender) return;
  // The result, the done mark and the serial change together under the sender's lock, so a sender
  // checking under that lock cannot miss the answer.
  std::lock_guard<std::mutex> g(sm->sender->lock);
  sm->result = result;
  sm->done = true;
  sm->sender->serial++;
  sm->sender->wake.notify_all();
}

// Owns the thread's queue; when the thread ends, messages still sent to it answer 0 and
// its timers go.
struct QueueHolder {
  std::shared_ptr<MessageQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    // Done while the queue is still marked alive, before the steps below shut it down.
    if (queue->thread != MainThread()) DestroyThreadWindows();
    std::deque<std::shared_ptr<SentMessage>> pending;
    size_t timers = 0;
    {
      std::lock_guard<std::mutex> g(queue->lock);
      queue->alive = false;
      // Taken out under the lock but answered after it is released, since Complete takes the
      // sender's queue lock and two threads ending at once could otherwise block each other.
      pending.swap(queue->incoming);
      timers = queue->timers.size();
      queue->timers.clear();
    }
    ReleaseTimerSlots(timers);
    for (auto& sm : pending) Complete(sm, 0);
    if (queue->thread != MainThread()) {
      {
        Threads& t = threads();
        std::lock_guard<std::mutex> g(t.lock);
        t.liveWorkers--;
      }
      // This may have been the last worker able to send the main thread anything. The count must
      // drop before the wake, or the main thread would test the old number.
      WakeMain();
    }
  }
};

thread_local QueueHolder t_holder;

}  // namespace

std::shared_ptr<MessageQueue> CurrentQueue() {
  if (t_holder.queue) return t_holder.queue;
  auto q = std::make_shared<MessageQueue>();
  q->thread = std::this_thread::get_id();
  Threads& t = threads();
  {
    std::lock_guard<std::mutex> g(t.lock);
    q->task = static_cast<HTASK>(t.nextTask++);
    // The counter is 16 bits wide, so 1 follows 65535; 0 is skipped because QueueOfTask takes it
    // for no task.
    if (t.nextTask == 0) t.nextTask = 1;
    t.queues.erase(
        std::remove_if(t.queues.begin(), t.queues.end(), [](const auto& w) { return w.expired(); }),
        t.queues.end());
    t.queues.push_back(q);
    if (IsMainThread()) {
      t.main = q;
    } else {
      // Balanced by the decrement in QueueHolder's destructor.
      t.liveWorkers++;
    }
  }
  t_holder.queue = q;
  return q;
}

std::shared_ptr<MessageQueue> QueueOfTask(HTASK task) {
  if (task == HTASK{}) return nullptr;
  Threads& t = threads();
  std::lock_guard<std::mutex> g(t.lock);
  for (auto& weak : t.queues) {
    auto q = weak.lock();
    if (q && q->task == task && q->alive) return q;
  }
  return nullptr;
}

uint64_t NextSequence() {
  // Starts at 1, which leaves 0 free for the entries Enqueue puts at the front.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

bool Enqueue(MessageQueue& q, const QueuedMessage& m, bool atFront) {
  std::lock_guard<std::mutex> g(q.lock);
  if (!q.alive || q.posted.size() >= kQueueLimit) return false;
  QueuedMessage entry = m;
  if (atFront) {
    entry.seq = 0;  // before everything waiting
    // Of two entries put at the front, the later one comes out first.
    q.posted.push_front(entry);
  } else {
    entry.seq = NextSequence();
    q.posted.push_back(entry);
  }
  q.changed |= QS_POSTMESSAGE;
  q.serial++;
  q.wake.notify_all();
  return true;
}

void Wake(MessageQueue& q, UINT kinds) {
  std::lock_guard<std::mutex> g(q.lock);
  q.changed |= kinds;
  q.serial++;
  q.wake.notify_all();
}

void WakeAll(UINT kinds) {
  std::vector<std::shared_ptr<MessageQueue>> all;
  {
    Threads& t = threads();
    std::lock_guard<std::mutex> g(t.lock);
    for (auto& weak : t.queues) {
      if (auto q = weak.lock()) all.push_back(q);
    }
  }
  // Woken after the thread lock is released, since Wake takes each queue's lock.
  for (auto& q : all) Wake(*q, kinds);
}

void RunIncomingSends(MessageQueue& q) {
  for (;;) {
    std::shared_ptr<SentMessage> sm;
    {
      std::lock_guard<std::mutex> g(q.lock);
      if (q.incoming.empty()) return;
      sm = q.incoming.front();
      // Removed before it runs and run without the lock, because the procedure may post messages
      // or enter this loop again, and must not meet the same message twice.
      q.incoming.pop_front();
    }
    LRESULT result = 0;
    if (sm->call) {
      // A count and not a flag, as such calls can nest.
      q.inInterThreadSend++;
      result = sm->call();
      q.inInterThreadSend--;
    } else if (WindowPtr w = Find(sm->hwnd); w && OnOwnThread(*w)) {
      q.inInterThreadSend++;
      result = CallProc(w, sm->msg, sm->wParam, sm->lParam);
      q.inInterThreadSend--;
    }
    // Reached even when the window is gone or belongs to another thread; the sender then gets 0
    // instead of waiting forever.
    Complete(sm, result);
  }
}

void DropWindowMessages(MessageQueue& q, HWND hwnd) {
  std::lock_guard<std::mutex> g(q.lock);
  q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                [hwnd](const QueuedMessage& m) { return m.msg.hwnd == hwnd; }),
                 q.posted.end());
}

bool WaitForChange(MessageQueue& q, uint64_t seen, const DWORD* nextTimer) {
  std::unique_lock<std::mutex> l(q.lock);
  // Catches what came between the caller's last look and this lock: if it saw serial 7 and a post
  // has made it 8, waiting now would sleep through that post.
  if (q.serial != seen || !q.incoming.empty()) return true;
  if (nextTimer) {
    if (clock::IsVirtual()) {
      l.unlock();
      clock::AdvanceTo(*nextTimer);
      return true;
    }
    DWORD now = clock::Now();
    // The signed difference survives the wrap of the tick count: due 0x10 with now 0xFFFFFFF0
    // gives 32 ms. A time already past gives zero or less, and no wait.
    int32_t wait = static_cast<int32_t>(*nextTimer - now);
    if (wait > 0) {
      q.wake.wait_for(l, std::chrono::milliseconds(wait),
                      [&] { return q.serial != seen || !q.incoming.empty(); });
    }
    return true;
  }
  Threads& t = threads();
  if (IsMainThread()) {
    {
      std::lock_guard<std::mutex> g(t.lock);
      // With no workers this is 0 == 0 and the wait ends at once; with two workers, one of them
      // idle, the main thread goes on waiting. The queue's lock is held from this test into the
      // wait, so a worker turning idle just afterwards cannot get its wake in before the main
      // thread sleeps.
      if (t.liveWorkers == t.idleWorkers) return false;
    }
    q.wake.wait(l, [&] { return q.serial != seen || !q.incoming.empty(); });
    return true;
  }
  {
    std::lock_guard<std::mutex> g(t.lock);
    t.idleWorkers++;
  }
  // Released so that WakeMain does not take the main queue's lock while this one is held. The wait
  // below checks its condition first, so anything that arrives in between is seen.
  l.unlock();
  WakeMain();  // the main thread may now be the only one left able to act
  l.lock();
  q.wake.wait(l, [&] { return q.serial != seen || !q.incoming.empty(); });
  std::lock_guard<std::mutex> g(t.lock);
  t.idleWorkers--;
  return true;
}

void NoteIdleQuit(const std::string& what) {
  Threads& t = threads();
  std::lock_guard<std::mutex> g(t.lock);
  t.notes.push_back(what);
  t.idleQuits++;
}

void AddNote(const std::string& note) {
  Threads& t = threads();
  std::lock_guard<std::mutex> g(t.lock);
  t.notes.push_back(note);
}

}  // namespace platform::window

namespace platform::windows {

std::vector<std::string> Notes() {
  auto& t = platform::window::threads();
  std::lock_guard<std::mutex> g(t.lock);
  return t.notes;
}

void ClearNotes() {
  auto& t = platform::window::threads();
  std::lock_guard<std::mutex> g(t.lock);
  t.notes.clear();
  // Reset along with the notes, so both start afresh together.
  t.idleQuits = 0;
}

size_t IdleQuits() {
  auto& t = platform::window::threads();
  std::lock_guard<std::mutex> g(t.lock);
  return t.idleQuits;
}

size_t QueuedMessages() {
  auto q = platform::window::CurrentQueue();
  std::lock_guard<std::mutex> g(q->lock);
  // Counts the calling thread's posted messages and the pending input, but not sends or timers.
  // PendingInputs runs with this queue's lock held and so must not take it.
  return q->posted.size() + platform::window::PendingInputs();
}

}  // namespace platform::windows
