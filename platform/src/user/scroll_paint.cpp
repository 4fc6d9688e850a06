// Scroll-bar drawing. Each arrow box and the thumb is a raised face with a black line on the
// side facing the track; disabled arrows are grey. The page areas take the bar's brush.
#include "user/scroll_paint.h"

#include "user/nonclient_paint.h"
#include "user/scroll_state.h"
#include "user/ui_drawing.h"

namespace platform::scroll {

namespace {

using uidraw::Arrow;
using uidraw::Fill;
using uidraw::MakeRect;

struct Across {
  bool vertical;
  int start, end;
  // The rectangle of [a, b) along the bar.
  RECT Span(int a, int b) const {
    return vertical ? MakeRect(start, a, end, b) : MakeRect(a, start, b, end);
  }
};

// A part's box kept inside the outline's frame line.
RECT Within(const RECT& box, const RECT& outline) {
  RECT inner = uidraw::Inset(outline, 1, 1);
  return window::Intersect(box, inner);
}

void DrawArrowBox(HDC dc, const RECT& outline, const Across& across, int a, int b, bool leading,
                  bool disabled) {
  if (b - a < 2) return;
  // The black line between the box and the track.
  int line = leading ? b - 1 : a;
  RECT sep = Within(across.Span(line, line + 1), outline);
  RECT box = Within(leading ? across.Span(a, b - 1) : across.Span(a + 1, b), outline);
  if (!window::IsEmpty(box)) {
    uidraw::RaisedFace(dc, box, 1, 1);
    Arrow dir = across.vertical ? (leading ? Arrow::Up : Arrow::Down)
                                : (leading ? Arrow::Left : Arrow::Right);
    uidraw::DrawArrow(dc, box, dir, disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  }
  if (!window::IsEmpty(sep)) Fill(dc, sep, COLOR_WINDOWFRAME);
}

}  // namespace

void DrawBar(HDC dc, const RECT& outline, int acrossStart, int acrossEnd, bool vertical,
             const Layout& l, const BarState& state, HBRUSH pageBrush) {
  const Across across{vertical, acrossStart, acrossEnd};
  RECT track = Within(across.Span(l.start + l.arrow, l.end - l.arrow), outline);
  if (!window::IsEmpty(track)) FillRect(dc, &track, pageBrush);
  const UINT off = state.disabledArrows;
  DrawArrowBox(dc, outline, across, l.start, l.start + l.arrow, true,
               (off & ESB_DISABLE_LTUP) != 0);
  DrawArrowBox(dc, outline, across, l.end - l.arrow, l.end, false, (off & ESB_DISABLE_RTDN) != 0);
  if (l.hasThumb && l.thumb >= 2) {
    // The thumb's lines lie just before it and on its last pixel, so at the top of the track
    // its first line is the arrow's.
    const int a = l.thumbStart, b = l.thumbStart + l.thumb;
    RECT face = Within(across.Span(a, b - 1), outline);
    if (!window::IsEmpty(face)) uidraw::RaisedFace(dc, face, 1, 1);
    for (int line : {a - 1, b - 1}) {
      RECT sep = Within(across.Span(line, line + 1), outline);
      if (!window::IsEmpty(sep)) Fill(dc, sep, COLOR_WINDOWFRAME);
    }
  }
  uidraw::Frame(dc, outline, COLOR_WINDOWFRAME);
}

void DrawWindowBars(HWND hwnd, HDC dc) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & (WS_VSCROLL | WS_HSCROLL)) || (style & WS_MINIMIZE)) return;
  RECT wr{}, cr{};
  if (!GetWindowRect(hwnd, &wr) || !GetClientRect(hwnd, &cr)) return;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // The client area in window coordinates; each bar's outline shares its outer lines with
  // the frame and with the lines above and below it.
  const int left = origin.x - wr.left, top = origin.y - wr.top;
  const int right = left + cr.right, bottom = top + cr.bottom;
  const int thick = GetSystemMetrics(SM_CXVSCROLL), high = GetSystemMetrics(SM_CYHSCROLL);
  // Where nothing lies beyond the bar (a window without a frame) its outline stays inside.
  const RECT whole = MakeRect(0, 0, wr.right - wr.left, wr.bottom - wr.top);
  const HBRUSH page = static_cast<HBRUSH>(static_cast<uint16_t>(COLOR_SCROLLBAR + 1));
  if (style & WS_VSCROLL) {
    Layout l = MakeLayout(top, bottom, true, Read(hwnd, SB_VERT));
    RECT outline =
        window::Intersect(MakeRect(right, top - 1, right + thick + 1, bottom + 1), whole);
    DrawBar(dc, outline, right + 1, right + thick, true, l, Read(hwnd, SB_VERT), page);
  }
  if (style & WS_HSCROLL) {
    Layout l = MakeLayout(left, right, false, Read(hwnd, SB_HORZ));
    RECT outline =
        window::Intersect(MakeRect(left - 1, bottom, right + 1, bottom + high + 1), whole);
    DrawBar(dc, outline, bottom + 1, bottom + high, false, l, Read(hwnd, SB_HORZ), page);
  }
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL))
    Fill(dc, right + 1, bottom + 1, right + thick, bottom + high, COLOR_BTNFACE);
}

void RedrawWindowBar(HWND hwnd, int bar) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD bit = bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : 0;
  if (!(style & bit) || !IsWindowVisible(hwnd) || !window::FrameShown(hwnd)) return;
  HDC dc = GetWindowDC(hwnd);
  if (dc == HDC{}) return;
  DrawWindowBars(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

}  // namespace platform::scroll
