// Retrieving messages. Order: messages other threads sent (run, never answered), posted and
// input messages first in first out, WM_QUIT once no posted message is left, WM_PAINT for a
// window with something to paint, then a due WM_TIMER. The input a key or mouse event
// makes is decided when its turn comes (input_queue.h).
#include "user/input_queue.h"
#include "user/key_state.h"
#include "user/mouse_state.h"
#include "user/paint_internal.h"
#include "user/timers.h"
#include "user/window_record.h"
#include "vlplatform/clock.h"

namespace platform::window {

namespace {

enum class Take { Remove, Keep, Probe };

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
  return (filter == HWND{} || m.hwnd == filter) && InRange(m.message, first, last);
}

bool Retrieve(MessageQueue& q, MSG& out, HWND filter, UINT first, UINT last, Take mode) {
  // The first posted message the filters take, and the input event at the head of the
  // system's queue: whichever came first. Input is routed only when its turn has come.
  bool havePosted = false;
  QueuedMessage posted;
  {
    std::lock_guard<std::mutex> g(q.lock);
    for (const QueuedMessage& m : q.posted) {
      if (!Matches(m.msg, filter, first, last)) continue;
      posted = m;
      havePosted = true;
      break;
    }
  }
  InputCandidate input;
  bool haveInput =
      (!havePosted || HeadInputSeq() < posted.seq) && PeekInput(filter, first, last, input);
  bool found = false;
  if (haveInput && (!havePosted || input.seq < posted.seq)) {
    out = input.msg;
    if (mode == Take::Remove) {
      TakeInput(input.seq);
      ApplyToSyncState(input.vk, input.change);
    }
    found = true;
  } else if (havePosted) {
    out = posted.msg;
    found = true;
    if (mode == Take::Remove) {
      std::lock_guard<std::mutex> g(q.lock);
      for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (it->seq == posted.seq && Matches(it->msg, filter, first, last)) {
          q.posted.erase(it);
          break;
        }
      }
    }
  }
  if (!found) {
    std::lock_guard<std::mutex> g(q.lock);
    if (q.quit && InRange(WM_QUIT, first, last)) {
      out = MSG{};
      out.message = WM_QUIT;
      out.wParam = static_cast<WPARAM>(q.quitCode);
      out.time = clock::Now();
      out.pt = CursorPos();
      if (mode == Take::Remove) q.quit = false;
      found = true;
    }
  }
  if (!found && InRange(WM_PAINT, first, last)) {
    HWND paint = FindPaintWindow(filter);
    if (paint != HWND{}) {
      out = MSG{};
      out.hwnd = paint;
      out.message = WM_PAINT;
      out.time = clock::Now();
      out.pt = CursorPos();
      found = true;
    }
  }
  if (!found && InRange(WM_TIMER, first, last)) {
    found = TakeDueTimer(q, filter, mode == Take::Remove, out);
    if (found) out.pt = CursorPos();
  }
  if (found && mode != Take::Probe) {
    q.last = out;
    std::lock_guard<std::mutex> g(q.lock);
    q.changed = 0;
  }
  return found;
}

uint64_t Serial(MessageQueue& q) {
  std::lock_guard<std::mutex> g(q.lock);
  return q.serial;
}

void AnswerQuit(MessageQueue& q, MSG* msg, const char* call) {
  *msg = MSG{};
  msg->message = WM_QUIT;
  msg->time = clock::Now();
  msg->pt = CursorPos();
  q.last = *msg;
  NoteIdleQuit(std::string(call) + ": nothing could arrive; answered as WM_QUIT");
}

UINT KindsWaiting(MessageQueue& q) {
  UINT kinds = InputKinds();
  {
    std::lock_guard<std::mutex> g(q.lock);
    if (!q.posted.empty() || q.quit) kinds |= QS_POSTMESSAGE;
    if (!q.incoming.empty()) kinds |= QS_SENDMESSAGE;
  }
  if (AnyTimerDue(q)) kinds |= QS_TIMER;
  if (FindPaintWindow(HWND{}) != HWND{}) kinds |= QS_PAINT;
  return kinds;
}

}  // namespace

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// With nothing that could ever arrive (see WaitForChange) answers FALSE as if WM_QUIT had
// come, and leaves a note, rather than hanging.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return FALSE;
  std::shared_ptr<MessageQueue> q = CurrentQueue();
  for (;;) {
    RunIncomingSends(*q);
    uint64_t seen = Serial(*q);
    if (Retrieve(*q, *msg, hwnd, first, last, Take::Remove)) return msg->message != WM_QUIT;
    DWORD due = 0;
    bool timer = InRange(WM_TIMER, first, last) && NextTimerDue(*q, hwnd, due);
    if (!WaitForChange(*q, seen, timer ? &due : nullptr)) {
      AnswerQuit(*q, msg, "GetMessage");
      return FALSE;
    }
  }
}

// PM_NOYIELD changes nothing: there is no other task to yield to.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  std::shared_ptr<MessageQueue> q = CurrentQueue();
  RunIncomingSends(*q);
  return Retrieve(*q, *msg, hwnd, first, last, (remove & PM_REMOVE) ? Take::Remove : Take::Keep);
}

// Answers TRUE once a message can be retrieved; FALSE (with a note) when none ever could.
BOOL WaitMessage() {
  std::shared_ptr<MessageQueue> q = CurrentQueue();
  for (;;) {
    RunIncomingSends(*q);
    uint64_t seen = Serial(*q);
    MSG probe;
    if (Retrieve(*q, probe, HWND{}, 0, 0, Take::Probe)) return TRUE;
    DWORD due = 0;
    bool timer = NextTimerDue(*q, HWND{}, due);
    if (!WaitForChange(*q, seen, timer ? &due : nullptr)) {
      NoteIdleQuit("WaitMessage: nothing could arrive");
      return FALSE;
    }
  }
}

DWORD GetQueueStatus(UINT flags) {
  std::shared_ptr<MessageQueue> q = CurrentQueue();
  UINT now = KindsWaiting(*q);
  UINT came = TimerCame(*q) ? QS_TIMER : 0;
  {
    std::lock_guard<std::mutex> g(q->lock);
    came |= q->changed;
    q->changed = 0;
  }
  return static_cast<DWORD>(MAKELONG(came & flags, now & flags));
}

// Whether key or mouse-button input waits.
BOOL GetInputState() { return (KindsWaiting(*CurrentQueue()) & (QS_KEY | QS_MOUSEBUTTON)) != 0; }

DWORD GetMessagePos() {
  const MSG& m = CurrentQueue()->last;
  return static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

LONG GetMessageTime() { return static_cast<LONG>(CurrentQueue()->last.time); }

}  // extern "C"
