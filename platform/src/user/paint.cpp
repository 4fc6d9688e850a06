// Painting bookkeeping: each window's update rectangle (the union of what was invalidated),
// its erase flag and internal paint, BeginPaint/EndPaint and RedrawWindow. An update is one
// rectangle: a region is taken rectangle by rectangle, and a validated part comes off it
// only where what is left is still a rectangle.
#include "gdi/window_dcs.h"
#include "user/paint_internal.h"
#include "user/rect_math.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

RECT Bounds(const Window& w) { return MakeRect(0, 0, Width(w.client), Height(w.client)); }

void Subtract(Window& w, const RECT& area) {
  RECT& u = w.update;
  RECT cut = Intersect(u, area);
  if (IsEmpty(cut)) return;
  bool fullWidth = cut.left == u.left && cut.right == u.right;
  bool fullHeight = cut.top == u.top && cut.bottom == u.bottom;
  if (fullWidth && fullHeight) {
    w.updatePending = false;
    u = RECT{};
    w.erase = false;
  } else if (fullWidth && cut.top == u.top) {
    u.top = cut.bottom;
  } else if (fullWidth && cut.bottom == u.bottom) {
    u.bottom = cut.top;
  } else if (fullHeight && cut.left == u.left) {
    u.left = cut.right;
  } else if (fullHeight && cut.right == u.right) {
    u.right = cut.left;
  }
}

bool ChildrenTaken(const Window& w, UINT flags) {
  if (flags & RDW_ALLCHILDREN) return true;
  if (flags & RDW_NOCHILDREN) return false;
  return !(w.style & WS_CLIPCHILDREN);
}

bool Visible(const Window& w) { return IsWindowVisible(w.hwnd) != FALSE; }

HWND FindIn(const Window& parent, HWND filter, std::thread::id me) {
  for (HWND c : parent.children) {
    Window* w = Get(c);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    if (w->thread == me && (w->updatePending || w->internalPaint) &&
        (filter == HWND{} || filter == c))
      return c;
    HWND inner = FindIn(*w, filter, me);
    if (inner != HWND{}) return inner;
  }
  return HWND{};
}

// Sends the frame and background messages a paint owes now (RDW_ERASENOW, BeginPaint);
// without a paint DC the background is erased on the window's own DC.
bool EraseNow(Window& w, HDC dc) {
  HWND hwnd = w.hwnd;
  if (w.ncPaint) {
    w.ncPaint = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    if (!IsWindow(hwnd)) return false;
  }
  if (!w.erase) return false;
  w.erase = false;
  HDC own = dc == HDC{} ? GetDC(hwnd) : HDC{};
  bool erased = SendMessage(hwnd, WM_ERASEBKGND,
                            static_cast<WPARAM>(HandleValue(dc == HDC{} ? own : dc)), 0) != 0;
  if (own != HDC{}) ReleaseDC(hwnd, own);
  return erased;
}

void Collect(Window& w, UINT flags, std::vector<HWND>& out) {
  out.push_back(w.hwnd);
  if (!ChildrenTaken(w, flags)) return;
  for (HWND c : w.children) {
    if (Window* child = Get(c)) Collect(*child, flags, out);
  }
}

}  // namespace

HWND FindPaintWindow(HWND filter) {
  Window* d = Desktop();
  return d ? FindIn(*d, filter, std::this_thread::get_id()) : HWND{};
}

void InvalidateWindow(Window& w, const RECT* clientRect, UINT flags) {
  if (w.isDesktop) {
    std::vector<HWND> tops = w.children;
    for (HWND c : tops) {
      if (Window* child = Get(c)) InvalidateWindow(*child, nullptr, flags);
    }
    return;
  }
  RECT area = clientRect ? Intersect(*clientRect, Bounds(w)) : Bounds(w);
  bool woke = false;
  // A hidden window has nothing on the screen to bring up to date.
  if ((flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) && Visible(w)) {
    if ((flags & RDW_INVALIDATE) && !IsEmpty(area)) {
      w.update = w.updatePending ? Union(w.update, area) : area;
      w.updatePending = true;
      if (flags & RDW_ERASE) w.erase = true;
      woke = true;
    }
    if ((flags & RDW_INVALIDATE) && (flags & RDW_FRAME)) w.ncPaint = true;
    if (flags & RDW_INTERNALPAINT) {
      w.internalPaint = true;
      woke = true;
    }
  }
  if (flags & RDW_VALIDATE) {
    if (w.updatePending) Subtract(w, area);
    if (flags & RDW_NOFRAME) w.ncPaint = false;
    w.validations++;
  }
  if (flags & RDW_NOERASE) w.erase = false;
  if (flags & RDW_NOINTERNALPAINT) w.internalPaint = false;
  if (woke && w.queue) Wake(*w.queue, QS_PAINT);

  if (!ChildrenTaken(w, flags)) return;
  std::vector<HWND> children = w.children;
  for (HWND c : children) {
    Window* child = Get(c);
    if (!child) continue;
    RECT inChild = Intersect(area, child->rect);
    if (IsEmpty(inChild)) continue;
    inChild = Offset(inChild, -child->client.left, -child->client.top);
    InvalidateWindow(*child, &inChild, flags);
  }
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// A region (client coordinates) stands in for the rectangle; FALSE for a handle that is no
// region.
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags) {
  std::vector<RECT> parts;
  if (region != HRGN{} && !platform::gdi::RegionRects(region, parts)) return FALSE;
  WindowPtr w = hwnd == HWND{} ? Find(DesktopHandle()) : Find(hwnd);
  if (!w) return FALSE;
  if (region == HRGN{}) {
    InvalidateWindow(*w, rect, flags);
  } else if (parts.empty()) {
    RECT none{};
    InvalidateWindow(*w, &none, flags);  // the flags that take no area still count
  } else {
    for (const RECT& part : parts) InvalidateWindow(*w, &part, flags);
  }
  if (flags & (RDW_ERASENOW | RDW_UPDATENOW)) {
    std::vector<HWND> affected;
    Collect(*w, flags, affected);
    for (HWND h : affected) {
      WindowPtr a = Find(h);
      if (!a || a->isDesktop || !OnOwnThread(*a)) continue;
      if (flags & RDW_UPDATENOW) {
        if ((a->updatePending || a->internalPaint) && IsWindowVisible(h))
          SendMessage(h, WM_PAINT, 0, 0);
      } else {
        EraseNow(*a, HDC{});
      }
    }
  }
  return TRUE;
}

// A null window stands for every window on the screen.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, HRGN{}, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  if (hwnd == HWND{}) return FALSE;
  return RedrawWindow(hwnd, rect, HRGN{}, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Sends WM_PAINT to the window, then to its children, where something waits to be painted.
BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  return RedrawWindow(hwnd, nullptr, HRGN{}, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// With `erase`, a background still to be erased is erased now (WM_ERASEBKGND).
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  bool pending = w->updatePending;
  if (rect) *rect = pending ? w->update : RECT{};
  if (pending && erase && w->erase && !EraseNow(*w, HDC{}) && IsWindow(hwnd)) w->erase = true;
  return pending;
}

// Validates the window, then erases its background when asked (fErase tells the program
// that WM_ERASEBKGND left it undone). The DC is clipped to the update rectangle. The caret
// of the window is hidden until EndPaint.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  WindowPtr w = Find(hwnd);
  if (!w || !paint) return HDC{};
  *paint = PAINTSTRUCT{};
  HideCaret(hwnd);
  RECT area = w->updatePending ? w->update : RECT{};
  bool wantErase = w->erase;
  w->updatePending = false;
  w->update = RECT{};
  w->internalPaint = false;
  w->validations++;
  HDC dc = platform::gdi::MakePaintDC(hwnd, area);
  w->erase = wantErase;
  bool erased = EraseNow(*w, dc);
  paint->hdc = dc;
  paint->rcPaint = area;
  paint->fErase = wantErase && !erased;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  platform::gdi::ReleasePaintDC(paint->hdc);
  if (IsWindow(hwnd)) ShowCaret(hwnd);
  return TRUE;
}

}  // extern "C"
