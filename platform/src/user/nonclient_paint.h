// Painting the non-client area as Windows 3.1 did: the border or frame, the caption bar with
// its boxes and text, the menu bar and the window's own scroll bars. DefWindowProc calls it
// for WM_NCPAINT, WM_NCACTIVATE and WM_SETTEXT; DrawMenuBar for the menu bar alone.
#pragma once

#include "windows.h"

namespace platform::window {

// WM_NCPAINT: draws the whole non-client area of a visible window on its window DC.
void PaintNonClient(HWND hwnd);
// Draws the non-client area again now, when it has been drawn before (a change of state
// shows at once on a frame that is on the screen; a window not yet painted shows the change
// when its first paint comes). Answers whether it drew.
bool RefreshNonClient(HWND hwnd);
// Whether the window's frame has been painted since it was made.
bool FrameShown(HWND hwnd);
// DrawMenuBar: the menu bar of a window whose frame is shown.
void PaintMenuBar(HWND hwnd);

}  // namespace platform::window
