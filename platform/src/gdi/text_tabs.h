// Tab stops for TabbedTextOut, GetTabbedTextExtent and DrawText's DT_EXPANDTABS: a tab moves
// the pen to the next stop and draws nothing.
#pragma once

#include <vector>

#include "gdi/text_layout.h"

namespace platform::gdi::text {

// Stops in device pixels: either every `interval` pixels from `origin`, or the listed
// positions (increasing).
struct TabStops {
  int origin = 0;
  int interval = 0;
  std::vector<int> stops;
};

// The stops TabbedTextOut takes: none given, every 8 average characters; one, every that
// many logical units; more, those positions. All are logical and measured from `origin`.
TabStops TabbedStops(const DC& dc, const RealizedFont& font, int count, const int* stops,
                     int origin);

// Turns the tabs of text whose pen starts at device x `start` into gaps to the next stop:
// their advances become the gap, and `hidden` marks them. A tab past the last listed stop
// moves by one space.
void ExpandTabs(const RealizedFont& font, const char* text, int count, int start,
                const TabStops& stops, std::vector<int>& advances, std::vector<uint8_t>& hidden);

}  // namespace platform::gdi::text
