// DefWindowProc: what Windows does with a message the window's procedure leaves to it.
// Messages it has nothing to do for answer 0.
#include <algorithm>
#include <cstring>

#include "gdi/window_dcs.h"
#include "user/nonclient.h"
#include "user/nonclient_paint.h"
#include "user/scroll_internal.h"
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

LRESULT GetText(const Window& w, WPARAM size, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer || size == 0) return 0;
  size_t n = std::min(w.text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, w.text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT CalcSize(HWND hwnd, const Window& w, WPARAM calcValid, LPARAM lParam) {
  if (lParam == 0 || (w.style & WS_MINIMIZE)) return 0;  // an icon is all client area
  RECT* r = calcValid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                      : reinterpret_cast<RECT*>(lParam);
  Insets in = NonClientInsets(w.style, w.exStyle, HasMenuBar(hwnd));
  r->left = static_cast<int16_t>(r->left + in.left);
  r->top = static_cast<int16_t>(r->top + in.top);
  r->right = static_cast<int16_t>(std::max<int>(r->left, r->right - in.right));
  r->bottom = static_cast<int16_t>(std::max<int>(r->top, r->bottom - in.bottom));
  return 0;
}

// The cursor for a part of the window: the class cursor in the client area, the sizing
// arrows on a thick frame, the arrow elsewhere. A click where the window takes no input
// (HTERROR) beeps.
LRESULT SetCursorFor(HWND hwnd, const Window& w, WPARAM wParam, LPARAM lParam) {
  int hit = static_cast<int16_t>(LOWORD(lParam));
  UINT mouse = HIWORD(lParam);
  if (IsChildStyle(w)) {
    HWND parent = GetParent(hwnd);
    if (parent != HWND{} && SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  }
  LPCSTR shape = IDC_ARROW;
  switch (hit) {
    case HTERROR:
      if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
        MessageBeep(0);
      return FALSE;
    case HTCLIENT:
      if (w.cls && w.cls->cursor != HCURSOR{}) {
        SetCursor(w.cls->cursor);
        return TRUE;
      }
      return FALSE;
    case HTLEFT:
    case HTRIGHT:
      shape = IDC_SIZEWE;
      break;
    case HTTOP:
    case HTBOTTOM:
      shape = IDC_SIZENS;
      break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      shape = IDC_SIZENWSE;
      break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      shape = IDC_SIZENESW;
      break;
    default:
      break;
  }
  SetCursor(LoadCursor(HINSTANCE{}, shape));
  return TRUE;
}

LRESULT SysCommand(HWND hwnd, const Window& w, WPARAM wParam) {
  switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      if (w.cls && (w.cls->style & CS_NOCLOSE)) return 0;
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      return 0;
    case SC_MAXIMIZE:
      ShowWindow(hwnd, SW_SHOWMAXIMIZED);
      return 0;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      return 0;
    // Moving, sizing, the menus and the task list need a person at the screen.
    default:
      return 0;
  }
}

HWND TopLevel(HWND hwnd) {
  Window* top = TopLevelOf(Get(hwnd));
  return top ? top->hwnd : hwnd;
}

LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
  switch (static_cast<int>(hit)) {
    case HTHSCROLL:
    case HTVSCROLL:
      platform::scroll::NonClientClick(hwnd, static_cast<int>(hit), MAKEPOINT(lParam));
      return 0;
    case HTMINBUTTON:
      SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      return 0;
    case HTMAXBUTTON:
      SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    default:
      return 0;
  }
}

LRESULT NonClientDoubleClick(HWND hwnd, const Window& w, WPARAM hit, LPARAM lParam) {
  if (hit == HTSYSMENU) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
  } else if (hit == HTCAPTION && (w.style & WS_MAXIMIZEBOX)) {
    SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) || IsIconic(hwnd) ? SC_RESTORE : SC_MAXIMIZE,
                lParam);
  }
  return 0;
}

}  // namespace

}  // namespace platform::window

using namespace platform::window;

extern "C" {

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowPtr keep = Find(hwnd);
  Window* w = keep.get();
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // A name given as a number (an icon's ordinal) is no text.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE:
      return CalcSize(hwnd, *w, wParam, lParam);
    case WM_NCHITTEST:
      return HitTest(hwnd, MAKEPOINT(lParam));
    case WM_NCLBUTTONDOWN:
      return NonClientButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      return NonClientDoubleClick(hwnd, *w, wParam, lParam);
    case WM_NCPAINT:
      PaintNonClient(hwnd);
      return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      if (!RefreshNonClient(hwnd) && HasCaption(w->style)) w->ncPaint = true;
      return TRUE;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text ? text : "";
      if (HasCaption(w->style) && !RefreshNonClient(hwnd)) w->ncPaint = true;
      return TRUE;
    }
    case WM_GETTEXT:
      return GetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      return SysCommand(hwnd, *w, wParam);
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window (bit 29: Alt was down).
      if (wParam == VK_F4 && (lParam & (1L << 29)))
        SendMessage(TopLevel(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Fills the client area with the class background brush; 0 when the class has none.
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return platform::gdi::EraseBackground(hwnd, static_cast<HDC>(wParam));
    case WM_SETCURSOR:
      return SetCursorFor(hwnd, *w, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if (IsChildStyle(*w)) {
        HWND parent = GetParent(hwnd);
        if (parent != HWND{}) {
          LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam);
          if (r) return r;
        }
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam)) SetFocus(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (wp) ReportSizeAndMove(hwnd, !(wp->flags & SWP_NOMOVE), !(wp->flags & SWP_NOSIZE));
      return 0;
    }
    case WM_SHOWWINDOW:
      // An owned window hides and comes back with its owner (lParam 0: ShowWindow itself).
      if (lParam == SW_PARENTCLOSING && !wParam && (w->style & WS_VISIBLE)) {
        w->hiddenByOwner = true;
        SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else if (lParam == SW_PARENTOPENING && wParam && w->hiddenByOwner) {
        w->hiddenByOwner = false;
        SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_SETREDRAW:
      // FALSE takes the visible bit away without hiding (so nothing is painted), TRUE gives
      // back what FALSE took; the program then invalidates what it changed.
      if (!wParam && (w->style & WS_VISIBLE)) {
        w->style &= ~WS_VISIBLE;
        w->redrawOff = true;
      } else if (wParam && w->redrawOff) {
        w->style |= WS_VISIBLE;
        w->redrawOff = false;
      }
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_GETDLGCODE:
      return 0;
    // The DC's colours for the control kind, and the system colour brush to paint it with.
    case WM_CTLCOLOR:
      return HandleValue(platform::gdi::DefaultCtlColor(static_cast<HDC>(wParam), HIWORD(lParam)));
    case WM_QUERYDRAGICON:
      return w->cls ? HandleValue(w->cls->icon) : 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return -1;  // the list box does its own default action
    default:
      return 0;
  }
}

}  // extern "C"
