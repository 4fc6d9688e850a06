// SendMessage: the window's procedure is called at once on its own thread. A window of
// another thread gets the message through its queue, which runs it inside its message
// waits; the sender blocks until it is answered, running messages sent to itself meanwhile
// so that two threads sending to each other do not deadlock.
#include <optional>

#include "user/window_record.h"

namespace platform::window {

namespace {

BOOL SendToTopLevel(HWND hwnd, LPARAM data) {
  const MSG* m = reinterpret_cast<const MSG*>(data);
  SendMessage(hwnd, m->message, m->wParam, m->lParam);
  return TRUE;
}

// Hands `sm` to the target thread and waits for its answer; nullopt when the thread has
// ended (a message still waiting when it ends is answered 0).
std::optional<LRESULT> SendAndWait(MessageQueue& target, const std::shared_ptr<SentMessage>& sm) {
  std::shared_ptr<MessageQueue> me = CurrentQueue();
  sm->sender = me;
  {
    std::lock_guard<std::mutex> g(target.lock);
    if (!target.alive) return std::nullopt;
    target.incoming.push_back(sm);
    target.changed |= QS_SENDMESSAGE;
    target.serial++;
    target.wake.notify_all();
  }
  for (;;) {
    RunIncomingSends(*me);
    std::unique_lock<std::mutex> l(me->lock);
    if (sm->done) return sm->result;
    if (!me->incoming.empty()) continue;
    me->wake.wait(l, [&] { return sm->done || !me->incoming.empty(); });
  }
}

LRESULT SendToOtherThread(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<MessageQueue> target = w->queue;
  if (!target) return 0;
  auto sm = std::make_shared<SentMessage>();
  sm->hwnd = w->hwnd;
  sm->msg = msg;
  sm->wParam = wParam;
  sm->lParam = lParam;
  return SendAndWait(*target, sm).value_or(0);
}

}  // namespace

std::optional<LRESULT> SendToThread(const std::shared_ptr<MessageQueue>& target,
                                    std::function<LRESULT()> call) {
  if (!target) return std::nullopt;
  if (target == CurrentQueue()) return call();
  auto sm = std::make_shared<SentMessage>();
  bool ran = false;
  sm->call = [&] {
    ran = true;
    return call();
  };
  std::optional<LRESULT> result = SendAndWait(*target, sm);
  if (!ran) return std::nullopt;
  return result;
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// HWND_BROADCAST sends to every top-level window and answers 0.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    MSG m{};
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    EnumWindows(SendToTopLevel, reinterpret_cast<LPARAM>(&m));
    return 0;
  }
  WindowPtr w = Find(hwnd);
  if (!w) return 0;
  if (!OnOwnThread(*w)) return SendToOtherThread(w, msg, wParam, lParam);
  return CallProc(w, msg, wParam, lParam);
}

// True while the thread runs a message another thread sent.
BOOL InSendMessage() { return CurrentQueue()->inInterThreadSend > 0; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  WindowPtr keep = Find(hwnd);  // a window the procedure destroys stays readable until it returns
  return proc(hwnd, msg, wParam, lParam);
}

}  // extern "C"
