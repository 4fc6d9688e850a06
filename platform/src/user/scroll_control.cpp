// The "ScrollBar" control class: its own range and position, the SBM_ messages, and mouse
// and keyboard scrolling reported to its parent.
#include "user/scroll_control.h"

#include "controls/control_notify.h"
#include "user/scroll_paint.h"
#include "user/scroll_state.h"
#include "user/scroll_track.h"
#include "user/ui_drawing.h"
#include "vlplatform/ui_state.h"

namespace platform::scroll {

namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool Vertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }

bool IsSizeBox(HWND hwnd) { return (StyleOf(hwnd) & SBS_SIZEBOX) != 0; }

void NotifyParent(HWND hwnd, int code) {
  HWND parent = GetParent(hwnd);
  if (parent == HWND{}) return;
  SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(code),
              MAKELPARAM(0, HandleValue(hwnd)));
}

// The code a key scrolls by; -1 for keys a scroll bar does not take.
int KeyCode(WPARAM key) {
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
      return SB_LINEDOWN;
    case VK_PRIOR:
      return SB_PAGEUP;
    case VK_NEXT:
      return SB_PAGEDOWN;
    case VK_HOME:
      return SB_TOP;
    case VK_END:
      return SB_BOTTOM;
    default:
      return -1;
  }
}

void MouseDown(HWND hwnd, LPARAM lParam) {
  if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  POINT at = MAKEPOINT(lParam);
  ClientToScreen(hwnd, &at);
  TrackTarget t;
  t.bar = hwnd;
  t.which = SB_CTL;
  t.vertical = Vertical(hwnd);
  t.screen.left = origin.x;
  t.screen.top = origin.y;
  t.screen.right = static_cast<int16_t>(origin.x + client.right);
  t.screen.bottom = static_cast<int16_t>(origin.y + client.bottom);
  t.notify = GetParent(hwnd);
  t.control = hwnd;
  if (t.notify != HWND{}) Track(t, at);
}

// The alignment styles give the bar the system's thickness along one edge of the rectangle
// it was made with (a size box the system's size in one corner).
void Align(HWND hwnd, const CREATESTRUCT& cs) {
  DWORD style = static_cast<DWORD>(cs.style);
  bool first = (style & SBS_TOPALIGN) != 0, last = (style & SBS_BOTTOMALIGN) != 0;
  if (!first && !last) return;
  int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
  int across = GetSystemMetrics(SM_CXVSCROLL), down = GetSystemMetrics(SM_CYHSCROLL);
  bool sizeBox = (style & SBS_SIZEBOX) != 0, vertical = (style & SBS_VERT) != 0;
  if (sizeBox || vertical) {
    if (last) x += cx - across;
    cx = across;
  }
  if (sizeBox || !vertical) {
    if (last) y += cy - down;
    cy = down;
  }
  MoveWindow(hwnd, x, y, cx, cy, FALSE);
}

// A change shown at once repaints the bar.
void Redraw(HWND hwnd, BarState& s) {
  if (!IsWindowVisible(hwnd)) return;
  s.redraws++;
  InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT SetPos(HWND hwnd, int pos, bool redraw) {
  BarState s = Read(hwnd, SB_CTL);
  int previous = s.pos;
  s.pos = Clamp(s, pos);
  if (redraw) Redraw(hwnd, s);
  Write(hwnd, SB_CTL, s);
  return previous;
}

LRESULT SetRange(HWND hwnd, int minPos, int maxPos, bool redraw) {
  BarState s = Read(hwnd, SB_CTL);
  int previous = s.pos;
  s.minPos = minPos;
  s.maxPos = maxPos;
  s.pos = Clamp(s, s.pos);
  if (redraw) Redraw(hwnd, s);
  Write(hwnd, SB_CTL, s);
  return previous;
}

LRESULT EnableArrows(HWND hwnd, UINT arrows) {
  BarState s = Read(hwnd, SB_CTL);
  UINT wanted = arrows & ESB_DISABLE_BOTH;
  if (s.disabledArrows == wanted) return FALSE;
  s.disabledArrows = wanted;
  Write(hwnd, SB_CTL, s);
  if (IsWindowVisible(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
  return TRUE;
}

// The bar fills its client area; the page areas take the brush the parent gives for
// CTLCOLOR_SCROLLBAR. A size box is a plain face.
void Paint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  if (IsSizeBox(hwnd)) {
    uidraw::Fill(dc, client, COLOR_BTNFACE);
  } else {
    HBRUSH page = controls::AskCtlColor(hwnd, dc, CTLCOLOR_SCROLLBAR);
    if (IsWindow(hwnd)) {
      const bool vertical = Vertical(hwnd);
      BarState s = Read(hwnd, SB_CTL);
      Layout l = MakeLayout(0, vertical ? client.bottom : client.right, vertical, s);
      DrawBar(dc, client, 1, (vertical ? client.right : client.bottom) - 1, vertical, l, s, page);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Win16 packings: SBM_SETPOS wParam the position, lParam the redraw flag; SBM_SETRANGE
    // wParam the redraw flag, lParam MAKELONG(min, max); SBM_GETRANGE answers the same.
    case SBM_SETPOS:
      return SetPos(hwnd, static_cast<int16_t>(wParam), lParam != 0);
    case SBM_GETPOS:
      return Read(hwnd, SB_CTL).pos;
    case SBM_SETRANGE:
      return SetRange(hwnd, static_cast<int16_t>(LOWORD(lParam)),
                      static_cast<int16_t>(HIWORD(lParam)), wParam != 0);
    case SBM_GETRANGE: {
      BarState s = Read(hwnd, SB_CTL);
      return MAKELRESULT(s.minPos, s.maxPos);
    }
    case SBM_ENABLE_ARROWS:
      return EnableArrows(hwnd, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (IsSizeBox(hwnd)) break;
      MouseDown(hwnd, lParam);
      return 0;
    case WM_KEYDOWN: {
      int code = KeyCode(wParam);
      if (code < 0 || IsSizeBox(hwnd)) break;
      NotifyParent(hwnd, code);
      return 0;
    }
    case WM_KEYUP:
      if (KeyCode(wParam) < 0 || IsSizeBox(hwnd)) break;
      NotifyParent(hwnd, SB_ENDSCROLL);
      return 0;
    case WM_CREATE:
      if (lParam) Align(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY:
      ForgetWindow(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

bool RegisterControlClass() {
  WNDCLASS wc{};
  if (GetClassInfo(HINSTANCE{}, "ScrollBar", &wc)) return true;
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC;
  wc.lpfnWndProc = ScrollBarProc;
  wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
  wc.lpszClassName = "ScrollBar";
  return RegisterClass(&wc) != 0;
}

namespace {

// Registered when the layer loads, so that a program can make scroll bars at once.
[[maybe_unused]] const bool registeredAtLoad = RegisterControlClass();

}  // namespace

}  // namespace platform::scroll
