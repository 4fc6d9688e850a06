// The mouse pointer's position, its clipping rectangle and the double-click time. Moving the
// pointer sends nothing by itself: the input helpers post the mouse messages.
#include "user/mouse_state.h"

#include <algorithm>
#include <mutex>

#include "core/narrowing.h"
#include "user/window_internal.h"
#include "vlplatform/windows_state.h"

namespace platform::window {

namespace {

constexpr UINT kDefaultDoubleClickTime = 500;

struct Mouse {
  std::mutex lock;
  POINT pos{};
  bool clipped = false;
  RECT clip{};
  UINT doubleClickTime = kDefaultDoubleClickTime;
};

Mouse& mouse() {
  static Mouse* m = new Mouse;
  return *m;
}

RECT Limits(const Mouse& m) {
  if (m.clipped) return m.clip;
  return RECT{0, 0, static_cast<int16_t>(ScreenWidth()), static_cast<int16_t>(ScreenHeight())};
}

POINT Clamp(const Mouse& m, POINT p) {
  RECT r = Limits(m);
  p.x = static_cast<int16_t>(std::clamp<int>(p.x, r.left, std::max<int>(r.left, r.right - 1)));
  p.y = static_cast<int16_t>(std::clamp<int>(p.y, r.top, std::max<int>(r.top, r.bottom - 1)));
  return p;
}

}  // namespace

POINT CursorPos() {
  Mouse& m = mouse();
  std::lock_guard<std::mutex> g(m.lock);
  return m.pos;
}

void MoveCursorTo(POINT screen) {
  Mouse& m = mouse();
  std::lock_guard<std::mutex> g(m.lock);
  m.pos = Clamp(m, screen);
}

}  // namespace platform::window

namespace platform::windows {

RECT CursorClip() {
  auto& m = platform::window::mouse();
  std::lock_guard<std::mutex> g(m.lock);
  return platform::window::Limits(m);
}

}  // namespace platform::windows

using namespace platform::window;

extern "C" {

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = CursorPos();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  MoveCursorTo(POINT{platform::Saturate16(x), platform::Saturate16(y)});
  return TRUE;
}

UINT GetDoubleClickTime() {
  Mouse& m = mouse();
  std::lock_guard<std::mutex> g(m.lock);
  return m.doubleClickTime;
}

// 0 restores the default of 500 ms.
void SetDoubleClickTime(UINT ms) {
  Mouse& m = mouse();
  std::lock_guard<std::mutex> g(m.lock);
  m.doubleClickTime = ms ? ms : kDefaultDoubleClickTime;
}

// The rectangle is kept within the screen; null frees the pointer. The pointer moves inside.
void ClipCursor(LPCRECT rect) {
  Mouse& m = mouse();
  std::lock_guard<std::mutex> g(m.lock);
  if (!rect) {
    m.clipped = false;
  } else {
    RECT r;
    r.left = static_cast<int16_t>(std::clamp<int>(rect->left, 0, ScreenWidth()));
    r.top = static_cast<int16_t>(std::clamp<int>(rect->top, 0, ScreenHeight()));
    r.right = static_cast<int16_t>(std::clamp<int>(rect->right, r.left, ScreenWidth()));
    r.bottom = static_cast<int16_t>(std::clamp<int>(rect->bottom, r.top, ScreenHeight()));
    m.clipped = true;
    m.clip = r;
  }
  m.pos = Clamp(m, m.pos);
}

}  // extern "C"
