// DestroyWindow. The parent hears of it first (WM_PARENTNOTIFY), the window is hidden and
// loses the activation and focus, windows it owns go, then WM_DESTROY goes to the window and
// to its children (parents first), WM_NCDESTROY to each (children first), and the handles
// are freed. A record stays readable by any procedure still running for it until that
// returns (CallProc holds it), so a window may destroy itself from its own message.
#include "clipboard/clipboard_window_hook.h"
#include "gdi/window_dcs.h"
#include "user/caret_internal.h"
#include "user/input_queue.h"
#include "user/destroy_internal.h"
#include "user/timers.h"
#include "user/window_ops.h"

namespace platform::window {

namespace {

void SendDestroy(const WindowPtr& w) {
  w->destroying = true;
  w->destroySent = true;
  // The clipboard lets go of a window that owns or holds it while the window still exists.
  platform::clipboard::WindowDestroying(w->hwnd);
  CallProc(w, WM_DESTROY, 0, 0);
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    WindowPtr child = Find(c);
    if (child && !child->destroySent) SendDestroy(child);
  }
}

void Free(const WindowPtr& w) {
  HWND hwnd = w->hwnd;
  while (!w->children.empty()) {
    HWND first = w->children.front();
    WindowPtr child = Find(first);
    if (child) {
      if (!child->destroySent) SendDestroy(child);  // a child made during WM_DESTROY
      Free(child);
    }
    if (!w->children.empty() && w->children.front() == first)
      w->children.erase(w->children.begin());
  }
  platform::caret::WindowDestroyed(hwnd);
  ForgetWindow(hwnd);
  if (w->queue) {
    KillWindowTimers(*w->queue, hwnd);
    DropWindowMessages(*w->queue, hwnd);
  }
  DropInputFor(hwnd);
  w->props.clear();
  w->updatePending = false;
  w->internalPaint = false;
  CallProc(w, WM_NCDESTROY, 0, 0);
  ForgetWindow(hwnd);  // in case WM_NCDESTROY handed it the focus again
  platform::gdi::WindowDestroyed(hwnd);
  Unlink(*w);
  for (WindowPtr& other : AllWindows()) {
    if (other->owner == hwnd) other->owner = HWND{};
  }
  w->destroyed = true;
  if (w->cls) w->cls->liveWindows--;
  Unregister(hwnd);
}

}  // namespace

void FailCreation(const WindowPtr& w) {
  w->destroying = true;
  w->destroySent = true;
  Free(w);
}

void DestroyThreadWindows() {
  std::thread::id me = std::this_thread::get_id();
  for (WindowPtr& w : AllWindows()) {
    if (w->isDesktop || w->thread != me || w->destroying) continue;
    Window* parent = Get(w->parent);
    bool rootOfMine = !IsChildStyle(*w) || !parent || parent->thread != me;
    if (rootOfMine && IsWindow(w->hwnd)) DestroyWindow(w->hwnd);
  }
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// Only the thread that made the window may destroy it. A window already on its way answers
// TRUE without being destroyed twice.
BOOL DestroyWindow(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w || w->isDesktop || !OnOwnThread(*w)) return FALSE;
  if (w->destroying) return TRUE;
  w->destroying = true;
  if (IsChildStyle(*w)) NotifyParents(hwnd, WM_DESTROY, nullptr);
  if (IsWindow(hwnd) && (w->style & WS_VISIBLE)) {
    SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!IsWindow(hwnd)) return TRUE;
  FocusLeaves(hwnd, true);
  ActivateOther(hwnd);
  for (WindowPtr& owned : AllWindows()) {
    if (owned->owner == hwnd && !owned->isDesktop && OnOwnThread(*owned))
      DestroyWindow(owned->hwnd);
  }
  if (!IsWindow(hwnd)) return TRUE;
  SendDestroy(w);
  if (IsWindow(hwnd)) Free(w);
  return TRUE;
}

}  // extern "C"
