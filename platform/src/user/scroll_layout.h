// Where the arrows, the page areas and the thumb of a scroll bar lie along its length, and
// which part a point falls on.
#pragma once

#include "user/scroll_state.h"
#include "windows.h"

namespace platform::scroll {

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// All coordinates run along the bar (y for a vertical bar, x for a horizontal one).
struct Layout {
  int start = 0, end = 0;  // the bar, end exclusive
  int arrow = 0;           // length of each arrow
  int thumb = 0;           // length of the thumb
  bool hasThumb = false;
  int thumbStart = 0;
};

Layout MakeLayout(int start, int end, bool vertical, const BarState& state);

// The part under a coordinate; disabled arrows (and a bar with both disabled) answer None.
Part HitPart(const Layout& layout, const BarState& state, int coord);

// The position that puts the thumb's leading edge at thumbStart (kept within the track).
int PosFromThumb(const Layout& layout, const BarState& state, int thumbStart);

// The WM_HSCROLL/WM_VSCROLL code a click on a part sends first (not for the thumb).
int CodeOf(Part part);

}  // namespace platform::scroll
