// Update bookkeeping shared by the window core: which window has something to paint, and
// invalidating a window when it is shown, sized or uncovered.
#pragma once

#include "windows.h"

namespace platform::window {

struct Window;

// The first window of the calling thread (parents before children, in z-order) that is
// visible and has an update rectangle or an internal paint; exactly `filter` when given.
HWND FindPaintWindow(HWND filter);

// Adds a rectangle of the window's client area (all of it when null) to its update
// rectangle, with the children the RDW_ flags take (as RedrawWindow).
void InvalidateWindow(Window& w, const RECT* clientRect, UINT rdwFlags);

}  // namespace platform::window
