// Operations the files of the window core share with each other.
#pragma once

#include "windows.h"

namespace platform::window {

struct Window;

// ---- The tree (window_tree.cpp) ----
// Puts a window among its parent's children: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or after a sibling. Top-level windows keep WS_EX_TOPMOST ones first.
void PlaceInZOrder(Window& w, HWND insertAfter);
void Unlink(Window& w);

// ---- Sizing (window_pos.cpp, show_window.cpp) ----
// What WM_GETMINMAXINFO starts from: maximized to the parent's client area with the frame
// outside it, tracking no smaller than SM_CXMINTRACK/SM_CYMINTRACK.
MINMAXINFO DefaultMinMax(const Window& w);
// WM_MOVE and WM_SIZE for the client area as it now is, when `always` or when it differs
// from what was last reported.
void ReportSizeAndMove(HWND hwnd, bool moveAsked, bool sizeAsked);

// Minimizes (SW_MINIMIZE), maximizes (SW_MAXIMIZE) or restores (SW_RESTORE) the window,
// showing it when `show`; false when it was in that state already or refused (WM_QUERYOPEN).
bool ChangeShowState(HWND hwnd, int command, bool show);

// WM_PARENTNOTIFY up the chain of parents (each sender a child window without
// WS_EX_NOPARENTNOTIFY): for WM_CREATE and WM_DESTROY lParam MAKELONG(child, id), for
// button presses the point (`point`, the child's client coordinates) in each parent's.
void NotifyParents(HWND child, UINT event, const POINT* point);

// ---- Activation and focus (activation.cpp, focus.cpp) ----
// Activates the top-level window (WM_NCACTIVATE, WM_ACTIVATE with `state`, WM_ACTIVATEAPP
// when the task changes); answers the window active before.
HWND ActivateWindow(HWND hwnd, WORD state);
// The active window is going (hidden, minimized or destroyed): activates the next one, its
// owner first, or leaves none active.
void ActivateOther(HWND leaving);
// The focus is in a window being hidden or destroyed (`toParent`: to its parent, null for a
// top-level window) or disabled (to nobody).
void FocusLeaves(HWND hwnd, bool toParent);
// The window is gone: no focus, capture or activation may name it any more.
void ForgetWindow(HWND hwnd);

}  // namespace platform::window
