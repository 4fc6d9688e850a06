// SendMessage: the window's procedure is called at once on its own thread. A window of
// another thread gets the message through its queue, which runs it inside its message
// waits; the sender blocks until it is answered, running messages sent to itself meanwhile
// so that two threads sending to each other do not deadlock.
#include "user/window_record.h"

namespace platform::window {

namespace {

BOOL SendToTopLevel(HWND hwnd, LPARAM data) {
  const MSG* m = reinterpret_cast<const MSG*>(data);
  SendMessage(hwnd, m->message, m->wParam, m->lParam);
  return TRUE;
}

LRESULT SendToOtherThread(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<MessageQueue> target = w->queue;
  if (!target) return 0;
  std::shared_ptr<MessageQueue> me = CurrentQueue();
  auto sm = std::make_shared<SentMessage>();
  sm->hwnd = w->hwnd;
  sm->msg = msg;
  sm->wParam = wParam;
  sm->lParam = lParam;
  sm->sender = me;
  {
    std::lock_guard<std::mutex> g(target->lock);
    if (!target->alive) return 0;
    target->incoming.push_back(sm);
    target->changed |= QS_SENDMESSAGE;
    target->serial++;
    target->wake.notify_all();
  }
  for (;;) {
    RunIncomingSends(*me);
    std::unique_lock<std::mutex> l(me->lock);
    if (sm->done) return sm->result;
    if (!me->incoming.empty()) continue;
    me->wake.wait(l, [&] { return sm->done || !me->incoming.empty(); });
  }
}

}  // namespace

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
