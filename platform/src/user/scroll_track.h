// Following the mouse on a scroll bar from the button going down until it comes up.
#pragma once

#include "windows.h"

namespace platform::scroll {

struct TrackTarget {
  HWND bar{};     // the control, or the window whose own bar it is
  int which = 0;  // SB_HORZ, SB_VERT or SB_CTL
  bool vertical = false;
  RECT screen{};   // the bar in screen coordinates
  HWND notify{};   // gets WM_HSCROLL/WM_VSCROLL
  HWND control{};  // the lParam high word: the control, 0 for a window's own bar
};

// The button went down at the point (screen coordinates). Sends the part's code (or, on the
// thumb, SB_THUMBTRACK as it moves and SB_THUMBPOSITION at the end) and SB_ENDSCROLL when the
// button comes up, holding the capture meanwhile. Headless, the mouse input already queued
// is all the user does: when it runs out (or something other than mouse input comes first)
// the button counts as released.
void Track(const TrackTarget& target, POINT screenPoint);

}  // namespace platform::scroll
