// The range, position and arrow state of a window's own scroll bars and of scroll-bar
// controls, kept per window and bar.
#pragma once

#include "windows.h"

namespace platform::scroll {

struct BarState {
  int minPos = 0;
  int maxPos = 0;
  int pos = 0;
  UINT disabledArrows = 0;  // ESB_DISABLE_ bits
  int redraws = 0;          // changes made with the redraw flag while the bar showed
};

// A copy of the bar's state. A window's own bar that was never set has Windows' standard
// range 0 to 100; a scroll-bar control's starts empty (0 to 0).
BarState Read(HWND hwnd, int bar);
void Write(HWND hwnd, int bar, const BarState& state);
// Drops every bar of the window.
void ForgetWindow(HWND hwnd);

// The position brought into the range (either end may be the larger).
int Clamp(const BarState& state, int pos);

// Whether the window is a "ScrollBar" control.
bool IsControl(HWND hwnd);

}  // namespace platform::scroll
