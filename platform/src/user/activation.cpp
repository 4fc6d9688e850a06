// The active window. Deactivation comes first: WM_NCACTIVATE FALSE and WM_ACTIVATE
// WA_INACTIVE to the old window, WM_ACTIVATEAPP FALSE to its task's windows when the task
// changes; then WM_ACTIVATEAPP TRUE to the new task's windows, WM_NCACTIVATE TRUE and
// WM_ACTIVATE to the new window, which comes to the top. WM_ACTIVATE's lParam is
// MAKELONG(the other window, whether the receiver is minimized).
#include "user/focus_state.h"
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

void TellTask(HTASK task, BOOL active, HTASK other) {
  if (task == HTASK{}) return;
  Window* d = Desktop();
  if (!d) return;
  std::vector<HWND> tops = d->children;
  for (HWND c : tops) {
    if (IsWindow(c) && GetWindowTask(c) == task)
      SendMessage(c, WM_ACTIVATEAPP, static_cast<WPARAM>(active),
                  static_cast<LPARAM>(HandleValue(other)));
  }
}

void Deactivate(HWND old, HWND next, HTASK nextTask) {
  HTASK oldTask = GetWindowTask(old);
  if (IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (IsWindow(old))
      SendMessage(old, WM_ACTIVATE, WA_INACTIVE,
                  MAKELPARAM(HandleValue(next), IsIconic(old) ? 1 : 0));
  }
  if (oldTask != nextTask) TellTask(oldTask, FALSE, nextTask);
}

bool CanTakeActivation(const Window& w, HWND leaving) {
  return !w.isDesktop && !IsChildStyle(w) && w.hwnd != leaving && (w.style & WS_VISIBLE) &&
         !(w.style & WS_DISABLED) && !IsSelfOrDescendant(leaving, w.hwnd);
}

}  // namespace

HWND ActivateWindow(HWND hwnd, WORD state) {
  Window* w = TopLevelOf(Get(hwnd));
  if (!w || w->isDesktop) return HWND{};
  hwnd = w->hwnd;
  HWND old = ActiveWindow();
  if (old == hwnd) return old;
  HTASK task = GetWindowTask(hwnd);
  HTASK oldTask = old != HWND{} ? GetWindowTask(old) : HTASK{};
  if (old != HWND{}) Deactivate(old, hwnd, task);
  if (!IsWindow(hwnd)) return old;
  SetActiveValue(hwnd);
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (oldTask != task) TellTask(task, TRUE, oldTask);
  if (!IsWindow(hwnd) || ActiveWindow() != hwnd) return old;
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  if (IsWindow(hwnd) && ActiveWindow() == hwnd)
    SendMessage(hwnd, WM_ACTIVATE, state, MAKELPARAM(HandleValue(old), IsIconic(hwnd) ? 1 : 0));
  return old;
}

void ActivateOther(HWND leaving) {
  HWND active = ActiveWindow();
  if (active == HWND{} || !IsSelfOrDescendant(leaving, active)) return;
  Window* l = Get(leaving);
  Window* next = nullptr;
  if (l && l->owner != HWND{}) {
    Window* owner = Get(l->owner);
    if (owner && CanTakeActivation(*owner, leaving)) next = owner;
  }
  if (!next) {
    if (Window* d = Desktop()) {
      for (HWND c : d->children) {
        Window* o = Get(c);
        if (o && CanTakeActivation(*o, leaving) && OnOwnThread(*o)) {
          next = o;
          break;
        }
      }
    }
  }
  if (next) {
    ActivateWindow(next->hwnd, WA_ACTIVE);
    return;
  }
  // Nothing left to activate.
  SetActiveValue(HWND{});
  Deactivate(active, HWND{}, HTASK{});
  FocusLeaves(active, false);
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// A child window activates its top-level window. Answers the window active before.
HWND SetActiveWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return HWND{};
  return ActivateWindow(hwnd, WA_ACTIVE);
}

HWND GetActiveWindow() { return ActiveWindow(); }

}  // extern "C"
