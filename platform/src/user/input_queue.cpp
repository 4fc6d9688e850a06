// The input queue: one for the system, shared by every thread's message retrieval.
#include "user/input_queue.h"

#include <deque>
#include <mutex>

#include "user/window_record.h"

namespace platform::window {

namespace {

// An entry starts unrouted, is marked `routing` while one thread works out its target, then
// `routed` with `result` and `queue` filled in. PeekInput routes only the head, so later events
// wait unrouted.
struct Entry {
  uint64_t seq = 0;
  RawInput event;
  bool routing = false;  // a thread is working out where it goes
  bool routed = false;
  InputCandidate result;
  std::shared_ptr<MessageQueue> queue;  // of the window it goes to
};

struct InputQueue {
  std::mutex lock;
  std::deque<Entry> events;
};

// Never deleted, so threads still running while static objects are destroyed find a live queue.
InputQueue& input() {
  static InputQueue* q = new InputQueue;
  return *q;
}

UINT KindOf(const RawInput& e) {
  if (e.kind != RawInput::Kind::Mouse) return QS_KEY;
  return e.action == 0 ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
}

}  // namespace

void PostInput(const RawInput& event) {
  InputQueue& q = input();
  {
    std::lock_guard<std::mutex> g(q.lock);
    if (q.events.size() >= kQueueLimit) return;  // the user typed ahead of everything
    Entry e;
    // Numbered under the lock, so queue order and number order agree; Retrieve weighs this number
    // against those of posted messages.
    e.seq = NextSequence();
    e.event = event;
    q.events.push_back(std::move(e));
  }
  WakeAll(KindOf(event));
}

bool PeekInput(HWND filter, UINT first, UINT last, InputCandidate& out) {
  InputQueue& q = input();
  std::thread::id me = std::this_thread::get_id();
  for (;;) {
    RawInput event;
    uint64_t seq = 0;
    {
      std::lock_guard<std::mutex> g(q.lock);
      if (q.events.empty()) return false;
      Entry& head = q.events.front();
      // Also stops a nested call: a window procedure that looks for messages while being asked
      // about this event must not route it again.
      if (head.routing) return false;
      if (head.routed) {
        // A head meant for another thread holds back everything behind it, which keeps input in
        // order across threads.
        if (!head.queue || head.queue->thread != me) return false;
        const MSG& m = head.result.msg;
        if ((filter != HWND{} && m.hwnd != filter) || !InRange(m.message, first, last))
          return false;
        out = head.result;
        return true;
      }
      head.routing = true;
      event = head.event;
      seq = head.seq;
    }
    // Routing sends messages (WM_NCHITTEST, WM_SETCURSOR ...): outside the lock.
    InputCandidate routed;
    std::shared_ptr<MessageQueue> target;
    bool goes = RouteInput(event, routed, target);
    routed.seq = seq;
    {
      std::lock_guard<std::mutex> g(q.lock);
      auto it = q.events.begin();
      // The lock was let go during routing, so the head is checked again by number before it is
      // changed.
      if (it == q.events.end() || it->seq != seq) continue;
      if (!goes) {
        // An event that goes nowhere is dropped, and the loop tries the next one.
        q.events.pop_front();
      } else {
        it->routing = false;
        it->routed = true;
        it->result = routed;
        it->queue = target;
      }
    }
    WakeAll(0);  // the head changed: its thread may take it now
  }
}

uint64_t HeadInputSeq() {
  InputQueue& q = input();
  std::lock_guard<std::mutex> g(q.lock);
  // With the queue empty, the largest value makes every posted message count as earlier in
  // Retrieve.
  return q.events.empty() ? UINT64_MAX : q.events.front().seq;
}

void TakeInput(uint64_t seq) {
  InputQueue& q = input();
  {
    std::lock_guard<std::mutex> g(q.lock);
    // If the peeked event has gone meanwhile, the one now at the head must not be lost in its
    // place.
    if (q.events.empty() || q.events.front().seq != seq) return;
    q.events.pop_front();
  }
  WakeAll(0);
}

UINT InputKinds() {
  InputQueue& q = input();
  std::lock_guard<std::mutex> g(q.lock);
  UINT kinds = 0;
  // Counts events for every thread, since an unrouted one has no owner yet.
  for (const Entry& e : q.events) kinds |= KindOf(e.event);
  return kinds;
}

size_t PendingInputs() {
  InputQueue& q = input();
  std::lock_guard<std::mutex> g(q.lock);
  return q.events.size();
}

void DropInputFor(HWND hwnd) {
  InputQueue& q = input();
  std::lock_guard<std::mutex> g(q.lock);
  for (auto it = q.events.begin(); it != q.events.end();) {
    // Unrouted events stay, because their target is still to be decided.
    it = it->routed && it->result.msg.hwnd == hwnd ? q.events.erase(it) : std::next(it);
  }
}

}  // namespace platform::window
