// What other areas of the layer reach in the window core beyond the Windows calls: the
// screen's size.
#pragma once

#include "windows.h"

namespace platform::window {

// The screen in pixels (SM_CXSCREEN, SM_CYSCREEN; the desktop window's size).
int ScreenWidth();
int ScreenHeight();
// Sizes the screen and the desktop window (tests; 640x480 by default). Sizes below 1 or
// above 32767 are refused.
bool SetScreenSize(int width, int height);

}  // namespace platform::window
