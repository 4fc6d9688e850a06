// ShowWindow: visibility with WM_SHOWWINDOW, the minimized and maximized states, and the
// activation each command asks for.
#include <algorithm>

#include "user/rect_math.h"
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

enum class State { Keep, Normal, Minimized, Maximized };

// Minimized windows line up as icons along the bottom of their parent's client area, one
// icon-spacing cell each.
RECT IconRect(const Window& w) {
  Window* p = Get(w.parent);
  int ph = p ? p->client.bottom - p->client.top : GetSystemMetrics(SM_CYSCREEN);
  int slot = 0;
  if (p) {
    for (HWND c : p->children) {
      Window* o = Get(c);
      if (o && o != &w && (o->style & WS_MINIMIZE)) ++slot;
    }
  }
  int cx = GetSystemMetrics(SM_CXICONSPACING), cy = GetSystemMetrics(SM_CYICONSPACING);
  int icon = GetSystemMetrics(SM_CXICON);
  int x = slot * cx + (cx - icon) / 2;
  int y = ph - cy + (cy - icon) / 2;
  return RECT{Saturate16(x), Saturate16(y), Saturate16(x + icon), Saturate16(y + GetSystemMetrics(SM_CYICON))};
}

// The windows a top-level window owns hide with it when it is minimized and come back when
// it is restored (WM_SHOWWINDOW with SW_PARENTCLOSING / SW_PARENTOPENING).
void TellOwned(HWND owner, bool opening) {
  for (WindowPtr& o : AllWindows()) {
    if (o->owner != owner || o->isDesktop || !OnOwnThread(*o)) continue;
    if (opening ? o->hiddenByOwner : (o->style & WS_VISIBLE) != 0)
      SendMessage(o->hwnd, WM_SHOWWINDOW, opening, opening ? SW_PARENTOPENING : SW_PARENTCLOSING);
  }
}

// Moves the window into the state; false when it is there already or refuses.
bool ChangeState(const WindowPtr& w, State state, bool show) {
  HWND hwnd = w->hwnd;
  bool minimized = (w->style & WS_MINIMIZE) != 0, maximized = (w->style & WS_MAXIMIZE) != 0;
  RECT target{};
  switch (state) {
    case State::Keep:
      return false;
    case State::Normal:
      if (!minimized && !maximized) return false;
      if (minimized && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) return false;
      target = w->hasNormal ? w->normal : w->rect;
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      break;
    case State::Minimized:
      if (minimized) return false;
      if (!maximized) {
        w->normal = w->rect;
        w->hasNormal = true;
      }
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      target = IconRect(*w);
      break;
    case State::Maximized: {
      if (maximized) return false;
      if (!minimized) {
        w->normal = w->rect;
        w->hasNormal = true;
      }
      MINMAXINFO mmi = DefaultMinMax(*w);
      SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      if (!IsWindow(hwnd)) return false;
      w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                    Saturate16(mmi.ptMaxPosition.x + mmi.ptMaxSize.x),
                    Saturate16(mmi.ptMaxPosition.y + mmi.ptMaxSize.y)};
      break;
    }
  }
  if (!IsWindow(hwnd)) return false;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | (show ? SWP_SHOWWINDOW : 0);
  SetWindowPos(hwnd, HWND{}, target.left, target.top, target.right - target.left,
               target.bottom - target.top, flags);
  if (!IsChildStyle(*w) && state == State::Minimized) {
    TellOwned(hwnd, false);
  } else if (!IsChildStyle(*w) && minimized) {
    TellOwned(hwnd, true);
  }
  return true;
}

}  // namespace

bool ChangeShowState(HWND hwnd, int command, bool show) {
  WindowPtr w = Find(hwnd);
  if (!w || w->isDesktop) return false;
  State state = command == SW_MINIMIZE   ? State::Minimized
                : command == SW_MAXIMIZE ? State::Maximized
                : command == SW_RESTORE  ? State::Normal
                                         : State::Keep;
  return ChangeState(w, state, show);
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// Unknown commands change nothing. SW_MINIMIZE activates the next top-level window.
BOOL ShowWindow(HWND hwnd, int command) {
  WindowPtr w = Find(hwnd);
  if (!w || w->isDesktop) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  State state = State::Keep;
  bool activate = false;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
      if (!IsWindow(hwnd)) return TRUE;
      SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      state = State::Normal;
      activate = true;
      break;
    case SW_SHOWMINIMIZED:
      state = State::Minimized;
      activate = true;
      break;
    case SW_SHOWMAXIMIZED:
      state = State::Maximized;
      activate = true;
      break;
    case SW_SHOWNOACTIVATE:
      state = State::Normal;
      break;
    case SW_SHOW:
      activate = true;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      state = State::Minimized;
      break;
    case SW_SHOWNA:
      break;
    default:
      return wasVisible;
  }
  if (!wasVisible) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!IsWindow(hwnd)) return FALSE;
  }
  bool changed = ChangeState(w, state, !wasVisible);
  if (!IsWindow(hwnd)) return wasVisible;
  if (!changed && !(w->style & WS_VISIBLE)) {
    SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!IsWindow(hwnd)) return wasVisible;
  }
  if (!IsChildStyle(*w)) {
    if (activate) {
      ActivateWindow(hwnd, WA_ACTIVE);
    } else if (command == SW_MINIMIZE && GetActiveWindow() == hwnd) {
      ActivateOther(hwnd);
    }
  }
  return wasVisible;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

}  // extern "C"
