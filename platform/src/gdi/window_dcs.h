// What the window core calls of GDI: the paint DCs of BeginPaint and EndPaint, the default
// WM_ERASEBKGND and WM_CTLCOLOR handling, the rectangles of an update region, and forgetting
// a destroyed window.
#pragma once

#include <vector>

#include "windows.h"

namespace platform::gdi {

// The DC of a paint: clipped to the update area (client coordinates). A CS_OWNDC or
// CS_CLASSDC window gets its own (class) DC, state kept; others a fresh default DC.
HDC MakePaintDC(HWND hwnd, const RECT& update);
// EndPaint: a fresh paint DC is deleted, an own or class DC loses the paint's clipping.
void ReleasePaintDC(HDC dc);

// DefWindowProc's WM_ERASEBKGND: fills the client area with the class background brush (a
// brush handle or a COLOR_xxx + 1 value); FALSE when the class has none.
BOOL EraseBackground(HWND hwnd, HDC dc);
// DefWindowProc's WM_CTLCOLOR: sets the DC's text and background colours for the control
// kind (CTLCOLOR_xxx) and answers the brush to paint it with (a system colour brush, not to
// be deleted).
HBRUSH DefaultCtlColor(HDC dc, int ctlType);

// RedrawWindow's region: the rectangles it is made of, in its own coordinates (none for an
// empty region); false when the handle is no region.
bool RegionRects(HRGN region, std::vector<RECT>& rects);

// DestroyWindow: the window's surface, own DC and log go.
void WindowDestroyed(HWND hwnd);

}  // namespace platform::gdi
