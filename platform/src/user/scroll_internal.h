// Hooks of the window scroll bars that the window core calls.
#pragma once

#include "windows.h"

namespace platform::scroll {

// DefWindowProc passes WM_NCLBUTTONDOWN on HTHSCROLL or HTVSCROLL here (point in screen
// coordinates); the scroll bar then tracks the button as Windows does.
void NonClientClick(HWND hwnd, int hitTest, POINT screenPoint);

}  // namespace platform::scroll
