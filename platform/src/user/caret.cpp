// The caret: one per thread, belonging to the window that made it.
#include <atomic>

#include "wingdi.h"

#include "user/caret_internal.h"
#include "user/menu_object.h"
#include "user/scroll_state.h"
#include "vlplatform/ui_state.h"

namespace {

struct CaretState {
  bool exists = false;
  HWND owner{};
  HBITMAP bitmap{};
  int width = 0, height = 0;
  int x = 0, y = 0;
  int hideCount = 0;
};

thread_local CaretState t_caret;

// Windows' default blink rate.
std::atomic<UINT> g_blinkTime{530};

// A null window means the thread's caret, whatever window owns it.
bool Owns(HWND hwnd) { return t_caret.exists && (hwnd == HWND{} || hwnd == t_caret.owner); }

}  // namespace

namespace platform::caret {

// Everything this area keeps per window goes with the window: the caret it owns, its
// scroll-bar state, its system menu and its menu bar.
void WindowDestroyed(HWND hwnd) {
  if (t_caret.exists && t_caret.owner == hwnd) t_caret = CaretState{};
  platform::scroll::ForgetWindow(hwnd);
  platform::menu::WindowDestroyed(hwnd);
}

}  // namespace platform::caret

namespace platform::ui {

CaretInfo Caret() {
  CaretInfo info;
  if (!t_caret.exists) return info;
  info.exists = true;
  info.owner = t_caret.owner;
  info.bitmap = t_caret.bitmap;
  info.width = t_caret.width;
  info.height = t_caret.height;
  info.pos.x = static_cast<int16_t>(t_caret.x);
  info.pos.y = static_cast<int16_t>(t_caret.y);
  info.hideCount = t_caret.hideCount;
  info.visible = t_caret.hideCount == 0;
  return info;
}

}  // namespace platform::ui

extern "C" {

// Replaces the thread's caret. A solid (0) or grey (1) caret is width x height, 0 taking the
// system border's size; a bitmap caret has the bitmap's size. The new caret is hidden and at
// (0, 0) until the program shows and places it.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  CaretState c;
  c.exists = true;
  c.owner = hwnd;
  c.bitmap = bitmap;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  if (HandleValue(bitmap) > 1) {
    BITMAP bm{};
    if (GetObject(static_cast<HGDIOBJ>(HandleValue(bitmap)), sizeof bm, &bm) <= 0) return FALSE;
    c.width = bm.bmWidth;
    c.height = bm.bmHeight;
  }
  c.hideCount = 1;
  t_caret = c;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!t_caret.exists) return FALSE;
  t_caret = CaretState{};
  return TRUE;
}

// Hides accumulate: each HideCaret needs its ShowCaret before the caret shows again.
BOOL ShowCaret(HWND hwnd) {
  if (!Owns(hwnd)) return FALSE;
  if (t_caret.hideCount > 0) t_caret.hideCount--;
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  if (!Owns(hwnd)) return FALSE;
  t_caret.hideCount++;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!t_caret.exists) return FALSE;
  t_caret.x = x;
  t_caret.y = y;
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!point || !t_caret.exists) return FALSE;
  point->x = static_cast<int16_t>(t_caret.x);
  point->y = static_cast<int16_t>(t_caret.y);
  return TRUE;
}

void SetCaretBlinkTime(UINT ms) {
  if (ms > 0) g_blinkTime = ms;
}

UINT GetCaretBlinkTime() { return g_blinkTime; }

}  // extern "C"
