// The metrics of a picture or object slot after its size changed.
#include "format/format.h"

namespace kal {

namespace {

constexpr int kWidthEntries = 256;

}  // namespace

int16_t SetPictEntrySize(WindowState* state, int16_t slot, int16_t height, int16_t width) {
  FontEntry* slots = state->fontTable.items;
  if (!slots || slot < 0 || slot >= state->fontTable.count) return 1;
  FontEntry& entry = slots[slot];
  entry.lineHeight = height;
  entry.ascent = height;
  switch (entry.pictAlign) {
    case 1:  // centred on the line
      entry.ascent = static_cast<int16_t>(height / 2);
      break;
    case 2: {  // top aligned with the default font
      const FontEntry& normal = slots[0];
      entry.ascent = normal.lineHeight;
      if (entry.ascent > height) entry.ascent = normal.ascent;
      if (entry.ascent > height) entry.ascent = height;
      break;
    }
    default:
      break;  // bottom on the base line
  }
  if (entry.widths)
    for (int i = 0; i < kWidthEntries; ++i) entry.widths[i] = width;
  return 1;
}

}  // namespace kal
