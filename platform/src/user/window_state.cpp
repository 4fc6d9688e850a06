// Whether a window exists, shows and takes input, and enabling it.
#include "user/window_ops.h"
#include "user/window_record.h"

using namespace platform::window;

extern "C" {

BOOL IsWindow(HWND hwnd) { return Get(hwnd) != nullptr; }

// The window and every parent up to the desktop have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  for (; w && !w->isDesktop; w = IsChildStyle(*w) ? Get(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
  }
  return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// WM_ENABLE tells the window. A window disabled while it or a child holds the focus or the
// capture loses them. Answers whether it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowPtr w = Find(hwnd);
  if (!w || w->isDesktop) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    w->style |= WS_DISABLED;
    if (HWND capture = GetCapture(); capture != HWND{} && IsSelfOrDescendant(hwnd, capture))
      ReleaseCapture();
    FocusLeaves(hwnd, false);
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

}  // extern "C"
