// Drawing scroll bars as Windows 3.1 drew them: a black outline, an arrow box at each end,
// the page areas in the bar's brush and the thumb between them, placed by the same layout
// that hit testing reads. Window bars are drawn in the non-client area beside and below the
// client area; the "ScrollBar" control draws itself in WM_PAINT.
#pragma once

#include "user/scroll_layout.h"
#include "windows.h"

namespace platform::scroll {

// Draws a bar whose parts the layout places along [layout.start, layout.end); `across` is
// the bar's extent the other way (left/right of a vertical bar, top/bottom of a horizontal
// one) and `outline` the rectangle framed in COLOR_WINDOWFRAME around it all.
void DrawBar(HDC dc, const RECT& outline, int acrossStart, int acrossEnd, bool vertical,
             const Layout& layout, const BarState& state, HBRUSH pageBrush);

// A window's own bars (and the box where the two meet) on a DC of the whole window.
void DrawWindowBars(HWND hwnd, HDC windowDC);
// Draws a window's own bar again now (SB_HORZ or SB_VERT), when it shows on a frame that has
// been painted.
void RedrawWindowBar(HWND hwnd, int bar);

}  // namespace platform::scroll
