// Scroll-bar geometry, from the system's arrow and thumb sizes.
#include "user/scroll_layout.h"

#include <algorithm>

namespace platform::scroll {

// Divides a bar's length into two arrows, a track between them and, when it fits, a thumb placed
// in proportion to the position. HitPart turns a coordinate into a part of that layout, and
// PosFromThumb turns a dragged thumb back into a position. Both need the BarState the layout was
// made from, since the layout keeps no range.
Layout MakeLayout(int start, int end, bool vertical, const BarState& state) {
  Layout l;
  l.start = start;
  l.end = std::max(start, end);
  int length = l.end - l.start;
  l.arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  // A bar too short for two full arrows is halved between them: a length of 25 gives arrows of 12.
  if (l.arrow <= 0 || 2 * l.arrow > length) l.arrow = length / 2;
  l.thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  if (l.thumb <= 0) l.thumb = l.arrow;
  int track = length - 2 * l.arrow;
  // No thumb without room for it, without a range, or on a bar that is wholly disabled.
  l.hasThumb = l.thumb > 0 && track >= l.thumb && state.minPos != state.maxPos &&
               (state.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
  if (l.hasThumb) {
    long span = static_cast<long>(state.maxPos) - state.minPos;
    long along = static_cast<long>(Clamp(state, state.pos)) - state.minPos;
    // hasThumb rules out a zero span. With start 0, arrow 16, track 100, thumb 16, range 0 to 100
    // and position 50, the thumb starts at 16 + 84 * 50 / 100 = 58.
    l.thumbStart = l.start + l.arrow + static_cast<int>((track - l.thumb) * along / span);
  }
  return l;
}

Part HitPart(const Layout& l, const BarState& state, int coord) {
  if (coord < l.start || coord >= l.end) return Part::None;
  UINT off = state.disabledArrows;
  if ((off & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) return Part::None;
  if (coord < l.start + l.arrow) return (off & ESB_DISABLE_LTUP) ? Part::None : Part::LineUp;
  if (coord >= l.end - l.arrow) return (off & ESB_DISABLE_RTDN) ? Part::None : Part::LineDown;
  if (!l.hasThumb) return coord < (l.start + l.end) / 2 ? Part::PageUp : Part::PageDown;
  if (coord < l.thumbStart) return Part::PageUp;
  if (coord < l.thumbStart + l.thumb) return Part::Thumb;
  return Part::PageDown;
}

int PosFromThumb(const Layout& l, const BarState& state, int thumbStart) {
  int room = (l.end - l.start) - 2 * l.arrow - l.thumb;
  // With no room the thumb cannot move, and the division below would be by zero.
  if (!l.hasThumb || room <= 0) return Clamp(state, state.pos);
  long along = std::clamp(thumbStart - (l.start + l.arrow), 0, room);
  long span = static_cast<long>(state.maxPos) - state.minPos;
  // Rounded to the nearest position, either way the range runs.
  long scaled = along * span;
  // With along 40, room 84 and span 10, (400 + 42) / 84 gives 5; span -10 gives -5.
  long step = scaled >= 0 ? (scaled + room / 2) / room : (scaled - room / 2) / room;
  return Clamp(state, static_cast<int>(state.minPos + step));
}

int CodeOf(Part part) {
  switch (part) {
    case Part::LineUp:
      return SB_LINEUP;
    case Part::PageUp:
      return SB_PAGEUP;
    case Part::PageDown:
      return SB_PAGEDOWN;
    case Part::LineDown:
      return SB_LINEDOWN;
    default:
      return SB_ENDSCROLL;
  }
}

}  // namespace platform::scroll
