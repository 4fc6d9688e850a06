// Where an input event goes when its turn comes. Keys go to the focus window (to the active
// window as system keys when nothing has the focus). The mouse goes to the capture window,
// else to the window under the pointer: hit-tested with WM_NCHITTEST, a press in an inactive
// window asks WM_MOUSEACTIVATE, and WM_SETCURSOR is sent; the message is the client one
// (client coordinates, MK_ flags) or the non-client one (screen point, hit code). A second
// press soon enough and near enough is a double click where the class has CS_DBLCLKS, or in
// the non-client area.
#include <cstdlib>
#include <mutex>

#include "user/input_queue.h"
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

struct LastPress {
  std::mutex lock;
  bool valid = false;
  HWND hwnd{};
  int button = 0;
  DWORD time = 0;
  POINT at{};
};

LastPress& lastPress() {
  static LastPress* l = new LastPress;
  return *l;
}

constexpr BYTE kButtonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kButtonDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

UINT ClientMessage(const RawInput& e) {
  if (e.action == 0) return WM_MOUSEMOVE;
  UINT down = kButtonDown[e.button];
  return e.action == 1 ? down : down + 1;
}

// Whether this press makes a double click with the one before it.
bool IsDoubleClick(HWND target, const RawInput& e, bool classAllows) {
  LastPress& l = lastPress();
  std::lock_guard<std::mutex> g(l.lock);
  bool twice = l.valid && l.hwnd == target && l.button == e.button &&
               e.time - l.time <= GetDoubleClickTime() &&
               std::abs(e.pt.x - l.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(e.pt.y - l.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (twice && classAllows) {
    l.valid = false;  // a third press starts over
    return true;
  }
  l.valid = true;
  l.hwnd = target;
  l.button = e.button;
  l.time = e.time;
  l.at = e.pt;
  return false;
}

MSG Message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const RawInput& e) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = e.time;
  m.pt = e.pt;
  return m;
}

bool QueueOf(HWND hwnd, std::shared_ptr<MessageQueue>& queue) {
  WindowPtr w = Find(hwnd);
  if (!w || !w->queue) return false;
  queue = w->queue;
  return true;
}

bool RouteKey(const RawInput& e, InputCandidate& out, std::shared_ptr<MessageQueue>& queue) {
  HWND target = GetFocus();
  UINT msg = e.kind == RawInput::Kind::Char ? WM_CHAR : e.keyMessage;
  if (target == HWND{}) {
    target = GetActiveWindow();
    if (msg == WM_KEYDOWN || msg == WM_KEYUP) msg += WM_SYSKEYDOWN - WM_KEYDOWN;
  }
  if (target == HWND{} || !QueueOf(target, queue)) return false;
  out.msg = Message(target, msg, e.wParam, e.lParam, e);
  if (e.kind == RawInput::Kind::Key) {
    out.vk = static_cast<BYTE>(e.wParam);
    out.change = (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) ? 1 : -1;
  }
  return true;
}

int HitTestAt(HWND hwnd, POINT screen) {
  return static_cast<int16_t>(
      LOWORD(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y))));
}

bool RouteMouse(const RawInput& e, InputCandidate& out, std::shared_ptr<MessageQueue>& queue) {
  UINT clientMsg = ClientMessage(e);
  HWND target = GetCapture();
  int hit = HTCLIENT;
  if (target == HWND{}) {
    target = WindowFromPoint(e.pt);
    if (target == HWND{}) return false;
    hit = HitTestAt(target, e.pt);
    while (hit == HTTRANSPARENT && IsWindow(target)) {
      HWND parent = GetParent(target);
      if (parent == HWND{}) break;
      target = parent;
      hit = HitTestAt(target, e.pt);
    }
    if (!IsWindow(target)) return false;
    WPARAM self = static_cast<WPARAM>(HandleValue(target));
    if (!IsWindowEnabled(target)) {
      // A disabled window takes no mouse input; DefWindowProc beeps at a press on it.
      SendMessage(target, WM_SETCURSOR, self, MAKELPARAM(static_cast<WORD>(HTERROR), clientMsg));
      return false;
    }
    if (e.action == 1) {
      Window* top = TopLevelOf(Get(target));
      if (top && !top->isDesktop && top->hwnd != GetActiveWindow()) {
        HWND topHwnd = top->hwnd;
        LRESULT ma =
            SendMessage(target, WM_MOUSEACTIVATE, static_cast<WPARAM>(HandleValue(topHwnd)),
                        MAKELPARAM(static_cast<WORD>(hit), clientMsg));
        if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) ActivateWindow(topHwnd, WA_CLICKACTIVE);
        if (ma == MA_ACTIVATEANDEAT || !IsWindow(target)) return false;
      }
    }
    SendMessage(target, WM_SETCURSOR, self, MAKELPARAM(static_cast<WORD>(hit), clientMsg));
    if (!IsWindow(target)) return false;
  }
  WindowPtr w = Find(target);
  if (!w || !w->queue) return false;
  queue = w->queue;
  UINT msg = clientMsg;
  POINT at = e.pt;
  if (hit == HTCLIENT) {
    ScreenToClient(target, &at);
    out.msg = Message(target, msg, e.keyFlags, MAKELPARAM(at.x, at.y), e);
  } else {
    msg -= kNonClientOffset;
    out.msg = Message(target, msg, static_cast<WPARAM>(hit), MAKELPARAM(e.pt.x, e.pt.y), e);
  }
  if (e.action == 1) {
    bool allows = hit != HTCLIENT || (w->cls && (w->cls->style & CS_DBLCLKS));
    if (IsDoubleClick(target, e, allows)) out.msg.message += 2;  // ...DOWN to ...DBLCLK
    if (hit == HTCLIENT && IsChildStyle(*w)) {
      NotifyParents(target, clientMsg, &at);
      if (!IsWindow(target)) return false;
    }
  }
  if (e.action != 0) {
    out.vk = kButtonKeys[e.button];
    out.change = e.action == 1 ? 1 : -1;
  }
  return true;
}

}  // namespace

bool RouteInput(const RawInput& e, InputCandidate& out, std::shared_ptr<MessageQueue>& queue) {
  out = InputCandidate{};
  if (e.kind == RawInput::Kind::Mouse) return RouteMouse(e, out, queue);
  return RouteKey(e, out, queue);
}

}  // namespace platform::window
