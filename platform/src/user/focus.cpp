// The focus, the mouse capture and the active window: one of each for the system, as in
// Windows 3.1.
#include <atomic>

#include "user/focus_state.h"
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

std::atomic<uint16_t> g_focus{0};
std::atomic<uint16_t> g_capture{0};
std::atomic<uint16_t> g_active{0};

HWND Live(const std::atomic<uint16_t>& v) {
  HWND h = static_cast<HWND>(v.load());
  return IsWindow(h) ? h : HWND{};
}

}  // namespace

HWND ActiveWindow() { return Live(g_active); }
void SetActiveValue(HWND hwnd) { g_active.store(HandleValue(hwnd)); }

void FocusLeaves(HWND hwnd, bool toParent) {
  HWND focus = Live(g_focus);
  if (focus == HWND{} || !IsSelfOrDescendant(hwnd, focus)) return;
  HWND next{};
  if (toParent) {
    Window* w = Get(hwnd);
    if (w && IsChildStyle(*w)) next = GetParent(hwnd);
  }
  SetFocus(next);
}

void ForgetWindow(HWND hwnd) {
  uint16_t v = HandleValue(hwnd);
  for (std::atomic<uint16_t>* slot : {&g_focus, &g_capture, &g_active}) {
    uint16_t expected = v;
    slot->compare_exchange_strong(expected, 0);
  }
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// WM_KILLFOCUS to the window losing the focus (wParam the new one), then WM_SETFOCUS to the
// new one (wParam the old one). A window in an inactive top-level window activates that
// first. Disabled and hidden windows may take the focus, as Windows 3.1 lets them; a
// window being destroyed may not. Null takes the focus away. Answers the previous focus.
HWND SetFocus(HWND hwnd) {
  HWND before = Live(g_focus);
  if (hwnd == HWND{}) {
    g_focus.store(0);
    if (before != HWND{}) SendMessage(before, WM_KILLFOCUS, 0, 0);
    return before;
  }
  Window* w = Get(hwnd);
  if (!w || w->destroying || w->isDesktop) return HWND{};
  if (hwnd == before) return before;
  Window* top = TopLevelOf(w);
  if (top && top->hwnd != ActiveWindow()) {
    ActivateWindow(top->hwnd, WA_ACTIVE);
    if (!IsWindow(hwnd)) return HWND{};
  }
  HWND old = Live(g_focus);
  if (old == hwnd) return before;
  if (old != HWND{}) {
    SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(HandleValue(hwnd)), 0);
    w = Get(hwnd);
    if (!w || w->destroying) {
      g_focus.store(0);
      return before;
    }
  }
  g_focus.store(HandleValue(hwnd));
  SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(HandleValue(old)), 0);
  return before;
}

HWND GetFocus() { return Live(g_focus); }

// Mouse input goes to the capture window, wherever the pointer is. Answers the previous one.
HWND SetCapture(HWND hwnd) {
  HWND previous = Live(g_capture);
  if (hwnd != HWND{} && !IsWindow(hwnd)) return previous;
  g_capture.store(HandleValue(hwnd));
  return previous;
}

BOOL ReleaseCapture() {
  g_capture.store(0);
  return TRUE;
}

HWND GetCapture() { return Live(g_capture); }

}  // extern "C"
