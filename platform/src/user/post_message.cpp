// Posting: thread-safe; the message waits in the queue of the thread that made the window.
#include "user/message_queue.h"
#include "user/mouse_state.h"
#include "user/window_record.h"
#include "vlplatform/clock.h"

namespace platform::window {

QueuedMessage MakePosted(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QueuedMessage m;
  m.msg.hwnd = hwnd;
  m.msg.message = msg;
  m.msg.wParam = wParam;
  m.msg.lParam = lParam;
  m.msg.time = clock::Now();
  m.msg.pt = CursorPos();
  return m;
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// A null window posts to the calling thread's own queue; HWND_BROADCAST to every top-level
// window (answering TRUE when all took it).
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND{}) return Enqueue(*CurrentQueue(), MakePosted(hwnd, msg, wParam, lParam));
  if (hwnd == HWND_BROADCAST) {
    Window* desktop = Desktop();
    if (!desktop) return FALSE;
    BOOL all = TRUE;
    for (WindowPtr& w : AllWindows()) {
      if (w->isDesktop || w->parent != desktop->hwnd || !w->queue) continue;
      if (!Enqueue(*w->queue, MakePosted(w->hwnd, msg, wParam, lParam))) all = FALSE;
    }
    return all;
  }
  WindowPtr w = Find(hwnd);
  if (!w || !w->queue) return FALSE;
  return Enqueue(*w->queue, MakePosted(hwnd, msg, wParam, lParam));
}

BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<MessageQueue> q = QueueOfTask(task);
  if (!q) return FALSE;
  return Enqueue(*q, MakePosted(HWND{}, msg, wParam, lParam));
}

// WM_QUIT comes when the queue holds no posted message any more.
void PostQuitMessage(int exitCode) {
  std::shared_ptr<MessageQueue> q = CurrentQueue();
  std::lock_guard<std::mutex> g(q->lock);
  q->quit = true;
  q->quitCode = exitCode;
  q->changed |= QS_POSTMESSAGE;
  q->serial++;
  q->wake.notify_all();
}

HTASK GetWindowTask(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w && w->queue ? w->queue->task : HTASK{};
}

}  // extern "C"
