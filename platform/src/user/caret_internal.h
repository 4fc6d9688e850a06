// Hooks of the caret that the window core calls.
#pragma once

#include "windows.h"

namespace platform::caret {

// A window is being destroyed: a caret it owns goes with it, and so does what the menu and
// scroll-bar calls keep for it (its scroll-bar state, its system menu copy and, for a
// top-level window, its menu bar). Called for each window destroyed, children included,
// while the window can still be read (GetWindowLong and GetWindowWord still answer).
void WindowDestroyed(HWND hwnd);

}  // namespace platform::caret
