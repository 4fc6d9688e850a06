// Rectangles and points between coordinate systems, and finding the window at a point. A
// window keeps its rectangles in its parent's client coordinates; the screen is the
// desktop's client area.
#include "user/window_geometry.h"

#include "user/window_record.h"

namespace platform::window {

POINT ClientOrigin(const Window& w) {
  POINT p{w.client.left, w.client.top};
  if (w.isDesktop) return POINT{0, 0};
  for (Window* a = Get(w.parent); a && !a->isDesktop; a = Get(a->parent)) {
    p.x = static_cast<int16_t>(p.x + a->client.left);
    p.y = static_cast<int16_t>(p.y + a->client.top);
  }
  return p;
}

POINT ParentOrigin(const Window& w) {
  Window* p = w.isDesktop ? nullptr : Get(w.parent);
  return p ? ClientOrigin(*p) : POINT{0, 0};
}

namespace {

// The deepest visible window under a point (screen coordinates) among a parent's children;
// a disabled child stops the search at its parent, as it takes no mouse input.
HWND ChildAt(Window& parent, POINT screen) {
  POINT origin = ClientOrigin(parent);
  RECT client = Offset(parent.client, origin.x - parent.client.left, origin.y - parent.client.top);
  if (!parent.isDesktop && !Contains(client, screen)) return parent.hwnd;
  std::vector<HWND> children = parent.children;
  for (HWND c : children) {
    Window* w = Get(c);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r = Offset(w->rect, origin.x, origin.y);
    if (!Contains(r, screen)) continue;
    if (IsChildStyle(*w) && (w->style & WS_DISABLED)) return parent.hwnd;
    return ChildAt(*w, screen);
  }
  return parent.hwnd;
}

}  // namespace

}  // namespace platform::window

using namespace platform::window;

extern "C" {

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = Get(hwnd);
  if (!w || !rect) return FALSE;
  POINT o = ParentOrigin(*w);
  *rect = Offset(w->rect, o.x, o.y);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Get(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, static_cast<int16_t>(w->client.right - w->client.left),
               static_cast<int16_t>(w->client.bottom - w->client.top)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = Get(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(*w);
  point->x = static_cast<int16_t>(point->x + o.x);
  point->y = static_cast<int16_t>(point->y + o.y);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = Get(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(*w);
  point->x = static_cast<int16_t>(point->x - o.x);
  point->y = static_cast<int16_t>(point->y - o.y);
  return TRUE;
}

// A null window stands for the screen. Nothing moves when either window is not one.
void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  if (!points || count == 0) return;
  POINT a{0, 0}, b{0, 0};
  if (from != HWND{}) {
    Window* w = Get(from);
    if (!w) return;
    a = ClientOrigin(*w);
  }
  if (to != HWND{}) {
    Window* w = Get(to);
    if (!w) return;
    b = ClientOrigin(*w);
  }
  for (UINT i = 0; i < count; ++i) {
    points[i].x = static_cast<int16_t>(points[i].x + a.x - b.x);
    points[i].y = static_cast<int16_t>(points[i].y + a.y - b.y);
  }
}

// Hidden windows are passed over. A point on the screen where no window lies answers the
// desktop; a point off the screen answers null.
HWND WindowFromPoint(POINT screen) {
  Window* d = Desktop();
  if (!d || !Contains(d->rect, screen)) return HWND{};
  return ChildAt(*d, screen);
}

// Hidden and disabled children count, as in Windows 3.1. The parent itself answers when
// the point lies in its client area on no child; null outside it.
HWND ChildWindowFromPoint(HWND parent, POINT client) {
  Window* p = Get(parent);
  if (!p) return HWND{};
  RECT own{0, 0, static_cast<int16_t>(p->client.right - p->client.left),
           static_cast<int16_t>(p->client.bottom - p->client.top)};
  if (!Contains(own, client)) return HWND{};
  for (HWND c : p->children) {
    Window* w = Get(c);
    if (w && Contains(w->rect, client)) return c;
  }
  return parent;
}

}  // extern "C"
