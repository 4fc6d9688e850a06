// The non-client area: how much frame, caption, menu bar and scroll bars take from each
// side of a window, and which part a point falls on. One home for the frame rules, read by
// WM_NCCALCSIZE, WM_NCHITTEST, AdjustWindowRect and maximizing.
#pragma once

#include "windows.h"

namespace platform::window {

struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The frame's own width on each side: thick frame, dialog frame or border.
int FrameWidth(DWORD style, DWORD exStyle);
int FrameHeight(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);

// The frame, caption and (when `menu`) menu bar, as AdjustWindowRectEx adds them.
Insets FrameInsets(DWORD style, DWORD exStyle, bool menu);
// Everything WM_NCCALCSIZE takes away: the frame insets and the scroll bars.
Insets NonClientInsets(DWORD style, DWORD exStyle, bool menu);

// Whether a window shows a menu bar: a top-level window whose id field holds a menu.
bool HasMenuBar(HWND hwnd);

// The hit-test code of a point (screen coordinates) of a window.
int HitTest(HWND hwnd, POINT screen);

}  // namespace platform::window
