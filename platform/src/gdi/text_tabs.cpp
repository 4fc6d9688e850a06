// Tab expansion (see text_tabs.h).
#include "gdi/text_tabs.h"

namespace platform::gdi::text {

namespace {

// Rounds toward minus infinity for positive b, so a pen left of the origin works: -10 over 64
// gives -1, where plain division gives 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

TabStops TabbedStops(const DC& dc, const RealizedFont& font, int count, const int* stops,
                     int origin) {
  TabStops t;
  t.origin = LogicalToDevice(dc, origin, 0).x;
  if (count <= 0 || !stops || (count == 1 && stops[0] <= 0)) {
    t.interval = 8 * font.metrics.tmAveCharWidth;
  } else if (count == 1) {
    t.interval = DeviceLengthX(dc, stops[0]);
  } else {
    // The origin is added while still logical, making each stop an absolute device x that compares
    // directly with the pen.
    for (int i = 0; i < count; ++i) t.stops.push_back(LogicalToDevice(dc, origin + stops[i], 0).x);
  }
  // ExpandTabs divides by the interval, so it must be at least 1.
  if (t.stops.empty() && t.interval <= 0) t.interval = 1;
  return t;
}

void ExpandTabs(const RealizedFont& font, const char* text, int count, int start,
                const TabStops& stops, std::vector<int>& advances, std::vector<uint8_t>& hidden) {
  hidden.assign(static_cast<size_t>(count), 0);
  int pen = start;
  for (int i = 0; i < count; ++i) {
    if (text[i] == '\t') {
      int next = pen + font.advances[' '];
      if (stops.stops.empty()) {
        // A pen already on a stop moves a full interval: with origin 0 and interval 64, 64 goes to
        // 128 and -10 to 0.
        next = stops.origin + (FloorDiv(pen - stops.origin, stops.interval) + 1) * stops.interval;
      } else {
        for (int s : stops.stops)
          if (s > pen) {
            next = s;
            break;
          }
      }
      advances[static_cast<size_t>(i)] = next - pen;
      hidden[static_cast<size_t>(i)] = 1;
    }
    // Includes the gap just stored, so later tabs measure from the expanded position.
    pen += advances[static_cast<size_t>(i)];
  }
}

}  // namespace platform::gdi::text
