// SetWindowPos and what is built on it: moving, sizing, z-order, showing and hiding, with
// WM_WINDOWPOSCHANGING before and WM_WINDOWPOSCHANGED after (DefWindowProc turns the latter
// into WM_MOVE and WM_SIZE).
#include <algorithm>

#include "user/nonclient.h"
#include "user/paint_internal.h"
#include "user/window_geometry.h"
#include "user/window_internal.h"
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

// Negative sizes count as 0 before the far edges are worked out: x 10 with cx -5 gives 10 for the
// right edge too.
RECT PlaceAt(int x, int y, int cx, int cy) {
  cx = std::max(cx, 0);
  cy = std::max(cy, 0);
  return MakeRect(x, y, x + cx, y + cy);
}

// What a window no longer covers (`old`, in its parent's client coordinates) is painted
// again: the parent's client area there and the siblings it lay over.
void Uncover(Window& w, const RECT& old) {
  Window* p = Get(w.parent);
  if (!p) return;
  constexpr UINT kFlags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  // The parent is invalidated without its children, because the loop below picks out just the
  // siblings that the old rectangle overlapped.
  if (!p->isDesktop) InvalidateWindow(*p, &old, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
  // A copy of the list, so the walk does not depend on the parent's children staying as they are
  // while siblings are invalidated.
  std::vector<HWND> siblings = p->children;
  for (HWND s : siblings) {
    Window* o = Get(s);
    if (!o || o == &w || !(o->style & WS_VISIBLE)) continue;
    RECT r = Intersect(old, o->rect);
    if (IsEmpty(r)) continue;
    // Both rectangles are in the parent's client coordinates, so taking away the sibling's client
    // origin gives its own: an overlap starting at 60,45 over a client area at 50,40 becomes 10,5.
    // An overlap with the left or top frame comes out negative.
    RECT inClient = Offset(r, -o->client.left, -o->client.top);
    InvalidateWindow(*o, &inClient, kFlags);
  }
}

// The client area newly shown by a size change (the strips to the right and below).
void InvalidateResized(Window& w, const RECT& oldClient) {
  UINT style = w.cls ? w.cls->style : 0;
  int ow = Width(oldClient), oh = Height(oldClient);
  int nw = Width(w.client), nh = Height(w.client);
  // A class that asks for a full redraw in the direction that changed gets the whole window
  // invalidated, when shrinking as well as growing.
  if ((ow != nw && (style & CS_HREDRAW)) || (oh != nh && (style & CS_VREDRAW))) {
    InvalidateWindow(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  // Growing from 100x50 to 120x60 invalidates 100..120 by 0..60 here and 0..120 by 50..60 below;
  // the shared corner is in both. Without the class styles, shrinking invalidates nothing.
  if (nw > ow) {
    RECT strip{Saturate16(ow), 0, Saturate16(nw), Saturate16(nh)};
    InvalidateWindow(w, &strip, RDW_INVALIDATE | RDW_ERASE);
  }
  if (nh > oh) {
    RECT strip{0, Saturate16(oh), Saturate16(nw), Saturate16(nh)};
    InvalidateWindow(w, &strip, RDW_INVALIDATE | RDW_ERASE);
  }
}

}  // namespace

MINMAXINFO DefaultMinMax(const Window& w) {
  Window* p = Get(w.parent);
  int pw = ScreenWidth(), ph = ScreenHeight();
  if (p && !p->isDesktop) {
    pw = Width(p->client);
    ph = Height(p->client);
  }
  int fx = FrameWidth(w.style, w.exStyle), fy = FrameHeight(w.style, w.exStyle);
  MINMAXINFO mmi{};
  // The frame is added on both sides and the position moved back by one frame: a 640 wide area
  // with a 4 pixel frame gives a width of 648 at x -4, so the client area fills the parent
  // exactly.
  mmi.ptMaxSize = POINT{Saturate16(pw + 2 * fx), Saturate16(ph + 2 * fy)};
  mmi.ptMaxPosition = POINT{Saturate16(-fx), Saturate16(-fy)};
  mmi.ptMinTrackSize =
      POINT{Saturate16(GetSystemMetrics(SM_CXMINTRACK)), Saturate16(GetSystemMetrics(SM_CYMINTRACK))};
  // Tracking is limited by the screen even for a child, whose maximized size above comes from its
  // parent.
  mmi.ptMaxTrackSize = POINT{Saturate16(ScreenWidth() + 2 * fx), Saturate16(ScreenHeight() + 2 * fy)};
  return mmi;
}

void ReportSizeAndMove(HWND hwnd, bool moved, bool sized) {
  // Held as a shared pointer because the handlers called below may destroy the window while its
  // record is still being read.
  WindowPtr w = Find(hwnd);
  if (!w) return;
  POINT pos{w->client.left, w->client.top};
  SIZE size{Saturate16(Width(w->client)), Saturate16(Height(w->client))};
  bool sendMove = moved || !w->reported || pos.x != w->reportedPos.x || pos.y != w->reportedPos.y;
  bool sendSize =
      sized || !w->reported || size.cx != w->reportedSize.cx || size.cy != w->reportedSize.cy;
  // Stored before anything is sent, so a handler that causes another report is compared with these
  // values and the same geometry is not sent twice unless asked for.
  w->reported = true;
  w->reportedPos = pos;
  w->reportedSize = size;
  if (sendMove) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(pos.x, pos.y));
  if (sendSize && IsWindow(hwnd)) {
    // Position and size were taken before WM_MOVE went out, but the kind follows the style as the
    // WM_MOVE handler left it.
    WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                  : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                             : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(size.cx, size.cy));
  }
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// Works in stages: the window may edit the request in WM_WINDOWPOSCHANGING, then geometry,
// z-order, visibility and activation are applied in that order, and WM_WINDOWPOSCHANGED reports
// the outcome. A handler may destroy the window, hence the repeated IsWindow checks; a window lost
// before its geometry is settled answers FALSE, one lost later TRUE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowPtr w = Find(hwnd);
  if (!w || w->isDesktop) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, width, height, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = Width(w->rect);
    wp.cy = Height(w->rect);
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  if (!IsWindow(hwnd)) return FALSE;
  // From here the flags are those the handler left, not the caller's.
  flags = wp.flags;

  RECT oldRect = w->rect, oldClient = w->client;
  RECT newRect =
      PlaceAt((flags & SWP_NOMOVE) ? oldRect.left : wp.x, (flags & SWP_NOMOVE) ? oldRect.top : wp.y,
              (flags & SWP_NOSIZE) ? Width(oldRect) : wp.cx,
              (flags & SWP_NOSIZE) ? Height(oldRect) : wp.cy);
  // What does not change is reported as not asked for.
  if (newRect.left == oldRect.left && newRect.top == oldRect.top) flags |= SWP_NOMOVE;
  if (Width(newRect) == Width(oldRect) && Height(newRect) == Height(oldRect)) flags |= SWP_NOSIZE;

  // SWP_FRAMECHANGED asks for a new client area even when the window neither moves nor changes
  // size.
  bool geometry = !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED);
  if (geometry) {
    // WM_NCCALCSIZE receives the new window rectangle, the old one and the old client area, and
    // leaves the new client area in rgrc[0].
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    params.lppos = &wp;
    // Set before the message, so a handler that asks for the window rectangle gets the new one;
    // the client rectangle is still the old one until the message returns.
    w->rect = newRect;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!IsWindow(hwnd)) return FALSE;
    w->client = Normalized(params.rgrc[0]);
    if (flags & SWP_FRAMECHANGED) w->ncPaint = true;
  }

  if (!(flags & SWP_NOZORDER)) PlaceInZOrder(*w, wp.hwndInsertAfter);

  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool redraw = !(flags & SWP_NOREDRAW);
  if ((flags & SWP_SHOWWINDOW) && !wasVisible) {
    w->style |= WS_VISIBLE;
    w->redrawOff = false;
    if (redraw)
      InvalidateWindow(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  } else if ((flags & SWP_HIDEWINDOW) && wasVisible) {
    w->style &= ~WS_VISIBLE;
    // The old rectangle is what was on the screen, even when the same call also moved the window.
    if (redraw) Uncover(*w, oldRect);
    FocusLeaves(hwnd, true);
    ActivateOther(hwnd);
    if (!IsWindow(hwnd)) return TRUE;
  } else if (wasVisible && geometry && redraw) {
    if (!(flags & SWP_NOSIZE)) InvalidateResized(*w, oldClient);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
      // Needed only when part of the old rectangle is left bare. Growing from 0..100 to 0..150
      // leaves nothing; moving to 10..110 bares 0..10, and then the whole old rectangle is passed
      // on.
      if (!SameRect(Intersect(oldRect, newRect), oldRect)) Uncover(*w, oldRect);
    }
    if (flags & SWP_FRAMECHANGED)
      InvalidateWindow(*w, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  }

  // Independent of the geometry, so a call that changes nothing else can still activate a visible
  // window that is not a child.
  if (!(flags & SWP_NOACTIVATE) && !IsChildStyle(*w) && (w->style & WS_VISIBLE) &&
      GetActiveWindow() != hwnd) {
    ActivateWindow(hwnd, WA_ACTIVE);
    if (!IsWindow(hwnd)) return TRUE;
  }

  // Reports the record as it now stands rather than the request, with SWP_NOMOVE and SWP_NOSIZE
  // added above for what stayed the same.
  wp.x = w->rect.left;
  wp.y = w->rect.top;
  wp.cx = Width(w->rect);
  wp.cy = Height(w->rect);
  wp.flags = flags;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, HWND{}, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// A top-level window is also activated, as in Windows.
BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // extern "C"
