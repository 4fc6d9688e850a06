// The scroll-bar calls: a window's own bars (SB_HORZ, SB_VERT, SB_BOTH) kept here, SB_CTL
// passed to the "ScrollBar" control as its SBM_ messages.
#include <cstdlib>

#include "user/scroll_paint.h"
#include "user/scroll_state.h"
#include "vlplatform/ui_state.h"

using platform::scroll::BarState;

namespace {

bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

DWORD StyleBits(int bar) {
  switch (bar) {
    case SB_HORZ:
      return WS_HSCROLL;
    case SB_VERT:
      return WS_VSCROLL;
    case SB_BOTH:
      return WS_HSCROLL | WS_VSCROLL;
    default:
      return 0;
  }
}

bool Shown(HWND hwnd, int bar) {
  return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBits(bar)) != 0;
}

// Adds or takes away the bars' style bits and lets the window core lay out the frame again.
void ShowWindowBars(HWND hwnd, int bar, bool show) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD changed = show ? (style | StyleBits(bar)) : (style & ~StyleBits(bar));
  if (changed == style) return;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
  SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The 16-bit range: both ends signed words at most 32767 apart.
bool RangeFits(int minPos, int maxPos) {
  return minPos >= -32768 && minPos <= 32767 && maxPos >= -32768 && maxPos <= 32767 &&
         std::abs(maxPos - minPos) <= 32767;
}

}  // namespace

namespace platform::ui {

ScrollBarInfo ScrollBar(HWND hwnd, int bar) {
  ScrollBarInfo info;
  if (bar == SB_CTL ? !platform::scroll::IsControl(hwnd) : (!IsWindowBar(bar) || !IsWindow(hwnd)))
    return info;
  BarState s = platform::scroll::Read(hwnd, bar);
  info.valid = true;
  info.visible = bar == SB_CTL ? IsWindowVisible(hwnd) != 0 : Shown(hwnd, bar);
  info.minPos = s.minPos;
  info.maxPos = s.maxPos;
  info.pos = s.pos;
  info.disabledArrows = s.disabledArrows;
  info.redraws = s.redraws;
  return info;
}

}  // namespace platform::ui

extern "C" {

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) {
    if (!platform::scroll::IsControl(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  }
  if (!IsWindowBar(bar) || !IsWindow(hwnd)) return 0;
  BarState s = platform::scroll::Read(hwnd, bar);
  int previous = s.pos;
  s.pos = platform::scroll::Clamp(s, pos);
  const bool show = redraw && Shown(hwnd, bar);
  if (show) s.redraws++;
  platform::scroll::Write(hwnd, bar, s);
  if (show) platform::scroll::RedrawWindowBar(hwnd, bar);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) {
    if (!platform::scroll::IsControl(hwnd)) return 0;
    return static_cast<int16_t>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
  }
  if (!IsWindowBar(bar) || !IsWindow(hwnd)) return 0;
  return platform::scroll::Read(hwnd, bar).pos;
}

// An empty range (min equal to max) takes a window's bar away, as Windows does; a real range
// brings it back.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (!RangeFits(minPos, maxPos)) return FALSE;
  if (bar == SB_CTL) {
    if (!platform::scroll::IsControl(hwnd)) return FALSE;
    SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(redraw ? 1 : 0),
                MAKELPARAM(minPos, maxPos));
    return TRUE;
  }
  if (!IsWindowBar(bar) || !IsWindow(hwnd)) return FALSE;
  BarState s = platform::scroll::Read(hwnd, bar);
  s.minPos = minPos;
  s.maxPos = maxPos;
  s.pos = platform::scroll::Clamp(s, s.pos);
  bool show = minPos != maxPos;
  if (redraw && show) s.redraws++;
  platform::scroll::Write(hwnd, bar, s);
  ShowWindowBars(hwnd, bar, show);
  if (redraw && show && IsWindow(hwnd)) platform::scroll::RedrawWindowBar(hwnd, bar);
  return TRUE;
}

// A window without that bar answers the empty range 0 to 0.
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  if (!minPos || !maxPos) return FALSE;
  *minPos = *maxPos = 0;
  if (bar == SB_CTL) {
    if (!platform::scroll::IsControl(hwnd)) return FALSE;
    LRESULT range = SendMessage(hwnd, SBM_GETRANGE, 0, 0);
    *minPos = static_cast<int16_t>(LOWORD(range));
    *maxPos = static_cast<int16_t>(HIWORD(range));
    return TRUE;
  }
  if (!IsWindowBar(bar) || !IsWindow(hwnd)) return FALSE;
  if (!Shown(hwnd, bar)) return TRUE;
  BarState s = platform::scroll::Read(hwnd, bar);
  *minPos = s.minPos;
  *maxPos = s.maxPos;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (!IsWindowBar(bar) && bar != SB_BOTH) return FALSE;
  ShowWindowBars(hwnd, bar, show != FALSE);
  return TRUE;
}

// Answers TRUE when an arrow changed state, FALSE when all were already so.
BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
  if (bar == SB_CTL) {
    if (!platform::scroll::IsControl(hwnd)) return FALSE;
    return SendMessage(hwnd, SBM_ENABLE_ARROWS, static_cast<WPARAM>(arrows), 0) ? TRUE : FALSE;
  }
  if (!IsWindow(hwnd) || (!IsWindowBar(bar) && bar != SB_BOTH)) return FALSE;
  BOOL changed = FALSE;
  for (int one : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && bar != one) continue;
    BarState s = platform::scroll::Read(hwnd, one);
    UINT wanted = arrows & ESB_DISABLE_BOTH;
    if (s.disabledArrows == wanted) continue;
    s.disabledArrows = wanted;
    platform::scroll::Write(hwnd, one, s);
    platform::scroll::RedrawWindowBar(hwnd, one);
    changed = TRUE;
  }
  return changed;
}

}  // extern "C"
