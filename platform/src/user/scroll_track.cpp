// Mouse tracking on scroll bars, for the controls and for windows' own bars.
#include "user/scroll_track.h"

#include "user/scroll_internal.h"
#include "user/scroll_layout.h"
#include "user/scroll_state.h"

namespace platform::scroll {

namespace {

bool IsMouseMessage(UINT msg) {
  return (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) ||
         (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST);
}

// Non-client mouse messages carry screen coordinates, client ones the window's own.
POINT ScreenPointOf(const MSG& m) {
  POINT p = MAKEPOINT(m.lParam);
  if (m.message >= WM_MOUSEFIRST) ClientToScreen(m.hwnd, &p);
  return p;
}

// Sends one notification; false when the bar or the window told went away meanwhile.
bool Notify(const TrackTarget& t, int code, int pos) {
  UINT msg = t.vertical ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(t.notify, msg, static_cast<WPARAM>(code), MAKELPARAM(pos, HandleValue(t.control)));
  return IsWindow(t.bar) && IsWindow(t.notify);
}

// The next queued mouse message of this thread, taken off the queue; false when the queue
// holds none ahead of other input.
bool NextMouseMessage(MSG& m) {
  if (!PeekMessage(&m, HWND{}, WM_NCMOUSEMOVE, WM_MOUSELAST, PM_NOREMOVE | PM_NOYIELD))
    return false;
  if (!IsMouseMessage(m.message)) return false;
  return PeekMessage(&m, HWND{}, m.message, m.message, PM_REMOVE | PM_NOYIELD) != FALSE;
}

}  // namespace

void Track(const TrackTarget& t, POINT screenPoint) {
  BarState state = Read(t.bar, t.which);
  int start = t.vertical ? t.screen.top : t.screen.left;
  int end = t.vertical ? t.screen.bottom : t.screen.right;
  Layout layout = MakeLayout(start, end, t.vertical, state);
  int coord = t.vertical ? screenPoint.y : screenPoint.x;
  Part part = HitPart(layout, state, coord);
  if (part == Part::None) return;

  SetCapture(t.bar);
  int grab = coord - layout.thumbStart;
  int trackPos = Clamp(state, state.pos);
  // The thumb follows the pointer; only a change of position is reported.
  auto follow = [&](POINT p) {
    int pos = PosFromThumb(layout, state, (t.vertical ? p.y : p.x) - grab);
    if (pos == trackPos) return true;
    trackPos = pos;
    return Notify(t, SB_THUMBTRACK, pos);
  };
  bool alive = part == Part::Thumb || Notify(t, CodeOf(part), 0);
  bool released = false;
  MSG m;
  while (alive && NextMouseMessage(m)) {
    bool up = m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP;
    bool move = m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE;
    if (part == Part::Thumb && (up || move)) alive = follow(ScreenPointOf(m));
    if (up) {
      released = true;
      break;
    }
    // Other buttons are eaten while the bar has the mouse.
  }
  // Input that went past every window reached no queue: the pointer is where it ended.
  if (alive && !released && part == Part::Thumb) {
    POINT p{};
    if (GetCursorPos(&p)) alive = follow(p);
  }
  if (alive && part == Part::Thumb) alive = Notify(t, SB_THUMBPOSITION, trackPos);
  if (alive) Notify(t, SB_ENDSCROLL, 0);
  if (GetCapture() == t.bar) ReleaseCapture();
}

// A click on a window's own bar: the bar runs along the client area's side.
void NonClientClick(HWND hwnd, int hitTest, POINT screenPoint) {
  if (!IsWindow(hwnd) || (hitTest != HTVSCROLL && hitTest != HTHSCROLL)) return;
  bool vertical = hitTest == HTVSCROLL;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & (vertical ? WS_VSCROLL : WS_HSCROLL))) return;
  RECT client;
  if (!GetClientRect(hwnd, &client)) return;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  TrackTarget t;
  t.bar = hwnd;
  t.which = vertical ? SB_VERT : SB_HORZ;
  t.vertical = vertical;
  t.screen.left = static_cast<int16_t>(origin.x + client.left);
  t.screen.top = static_cast<int16_t>(origin.y + client.top);
  t.screen.right = static_cast<int16_t>(origin.x + client.right);
  t.screen.bottom = static_cast<int16_t>(origin.y + client.bottom);
  t.notify = hwnd;
  Track(t, screenPoint);
}

}  // namespace platform::scroll
