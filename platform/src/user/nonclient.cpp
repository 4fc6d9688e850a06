// Frame rules of Windows 3.1. A thick frame is SM_CXFRAME wide with its border line, a dialog
// frame SM_CXDLGFRAME, a plain border SM_CXBORDER. The caption bar shares its top line with
// the frame, so it adds SM_CYCAPTION - SM_CYBORDER; a menu bar adds SM_CYMENU and the line
// under it. Scroll bars take their full SM_CXVSCROLL/SM_CYHSCROLL from the client area.
#include "user/nonclient.h"

#include "core/handle_table.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

// Turns style bits into the thickness of each side of a window, and finds which part a screen
// point falls on. FrameWidth and FrameHeight pick one frame kind, FrameInsets adds the caption and
// menu bar, and NonClientInsets adds the scroll bars. HitTest steps through the same layers from
// the outside in, using the same metrics, so a change to the insets needs a matching change there.
// AdjustWindowRectEx applies FrameInsets outward and so leaves scroll bars out.
bool HasDialogFrame(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return false;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this comparison holds only when WS_BORDER
  // is off. A captioned window gets a dialog frame only through WS_EX_DLGMODALFRAME.
  return (exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME;
}

bool HasBorder(DWORD style) { return (style & WS_BORDER) != 0; }

// The right and bottom edges are outside, so touching rectangles never both claim a point and an
// empty one holds none.
bool InRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// Both bits must be set; a test for nonzero would take a window with just a border for a captioned
// one.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

int FrameWidth(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if (HasDialogFrame(style, exStyle)) return GetSystemMetrics(SM_CXDLGFRAME);
  return HasBorder(style) ? GetSystemMetrics(SM_CXBORDER) : 0;
}

int FrameHeight(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CYFRAME);
  if (HasDialogFrame(style, exStyle)) return GetSystemMetrics(SM_CYDLGFRAME);
  return HasBorder(style) ? GetSystemMetrics(SM_CYBORDER) : 0;
}

// A thick frame with caption and menu gives 4 + 19 + 19 = 42 at the top and 4 on the other sides.
Insets FrameInsets(DWORD style, DWORD exStyle, bool menu) {
  Insets in;
  in.left = in.right = FrameWidth(style, exStyle);
  in.top = in.bottom = FrameHeight(style, exStyle);
  if (HasCaption(style)) in.top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  if (menu) in.top += GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER);
  return in;
}

Insets NonClientInsets(DWORD style, DWORD exStyle, bool menu) {
  Insets in = FrameInsets(style, exStyle, menu);
  if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return in;
}

bool HasMenuBar(HWND hwnd) {
  Window* w = Get(hwnd);
  // A child's id is a control number that could happen to equal a menu handle, so children are
  // ruled out before the id is looked up.
  if (!w || IsChildStyle(*w) || w->isDesktop || w->id == 0) return false;
  return KindOfHandle(w->id) == HandleKind::Menu;
}

// The order of the tests matters: each later one relies on the earlier ones having failed.
int HitTest(HWND hwnd, POINT p) {
  RECT wr, cr;
  if (!GetWindowRect(hwnd, &wr) || !GetClientRect(hwnd, &cr)) return HTERROR;
  if (!InRect(wr, p)) return HTNOWHERE;
  if (IsIconic(hwnd)) return HTCAPTION;
  // GetClientRect measures from 0,0, so the client origin has to be moved to screen coordinates
  // before comparing with the point.
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  RECT client{origin.x, origin.y, static_cast<int16_t>(origin.x + cr.right),
              static_cast<int16_t>(origin.y + cr.bottom)};
  if (InRect(client, p)) return HTCLIENT;

  Window* w = Get(hwnd);
  if (!w) return HTERROR;
  DWORD style = w->style;
  int fx = FrameWidth(style, w->exStyle), fy = FrameHeight(style, w->exStyle);

  // The frame.
  bool inLeft = p.x < wr.left + fx, inRight = p.x >= wr.right - fx;
  bool inTop = p.y < wr.top + fy, inBottom = p.y >= wr.bottom - fy;
  if (inLeft || inRight || inTop || inBottom) {
    if (!(style & WS_THICKFRAME)) return HTBORDER;
    // With 18 + 4 = 22, a point 10 from the left in the top band is HTTOPLEFT, and one 30 from the
    // left is HTTOP. Corners go before the plain sides, which would otherwise claim their points.
    int corner = GetSystemMetrics(SM_CXSIZE) + fx;
    bool nearLeft = p.x < wr.left + corner, nearRight = p.x >= wr.right - corner;
    bool nearTop = p.y < wr.top + corner, nearBottom = p.y >= wr.bottom - corner;
    if ((inTop && nearLeft) || (inLeft && nearTop)) return HTTOPLEFT;
    if ((inTop && nearRight) || (inRight && nearTop)) return HTTOPRIGHT;
    if ((inBottom && nearLeft) || (inLeft && nearBottom)) return HTBOTTOMLEFT;
    if ((inBottom && nearRight) || (inRight && nearBottom)) return HTBOTTOMRIGHT;
    if (inLeft) return HTLEFT;
    if (inRight) return HTRIGHT;
    return inTop ? HTTOP : HTBOTTOM;
  }

  // The caption with its boxes.
  int y = wr.top + fy;
  if (HasCaption(style)) {
    int height = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    // No upper bound is needed, since points in the top frame have already returned.
    if (p.y < y + height) {
      int box = GetSystemMetrics(SM_CXSIZE);
      int left = wr.left + fx, right = wr.right - fx;
      if ((style & WS_SYSMENU) && p.x < left + box) return HTSYSMENU;
      // The boxes are counted from the right. For a window spanning 0 to 200 with a frame of 4,
      // maximize covers 178 to 195 and minimize 160 to 177; without a maximize box, minimize takes
      // 178 to 195.
      if (style & WS_MAXIMIZEBOX) {
        if (p.x >= right - box) return HTMAXBUTTON;
        right -= box;
      }
      if ((style & WS_MINIMIZEBOX) && p.x >= right - box) return HTMINBUTTON;
      return HTCAPTION;
    }
    // Without a caption y stays just under the frame, where the menu bar then begins.
    y += height;
  }
  if (HasMenuBar(hwnd) && p.y < y + GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER))
    return HTMENU;

  // The scroll bars beside and below the client area, and the box where they meet.
  bool right = (style & WS_VSCROLL) && p.x >= client.right &&
               p.x < client.right + GetSystemMetrics(SM_CXVSCROLL);
  bool below = (style & WS_HSCROLL) && p.y >= client.bottom &&
               p.y < client.bottom + GetSystemMetrics(SM_CYHSCROLL);
  if (right && p.y >= client.top && p.y < client.bottom) return HTVSCROLL;
  if (below && p.x >= client.left && p.x < client.right) return HTHSCROLL;
  // Past both the right and bottom client edges neither bar matched above, so this is the box
  // between them; it sizes only a thick-framed window.
  if (right && below) return (style & WS_THICKFRAME) ? HTSIZE : HTNOWHERE;
  return HTNOWHERE;
}

}  // namespace platform::window

extern "C" {

// Grows a wanted client rectangle to its window rectangle. With a thick frame and caption but no
// menu, 0,0,100,50 becomes -4,-23,104,54.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  platform::window::Insets in = platform::window::FrameInsets(style, exStyle, menu != FALSE);
  rect->left = static_cast<int16_t>(rect->left - in.left);
  rect->top = static_cast<int16_t>(rect->top - in.top);
  rect->right = static_cast<int16_t>(rect->right + in.right);
  rect->bottom = static_cast<int16_t>(rect->bottom + in.bottom);
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

}  // extern "C"
