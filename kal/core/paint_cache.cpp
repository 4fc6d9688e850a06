// The cache of painted segments.
#include "paint_cache.h"

#include "memory.h"

namespace kal {

// Releases every entry (its text copy and saved background) without restoring anything. The
// background picture is not drawn again yet, so a redraw only asks for a whole pass.
int16_t FlushPaintCache(WindowState* state, int16_t) {
  Table<PaintCacheEntry>& t = state->paintCache;
  if (t.items) {
    int count = t.count;
    if (count > t.capacity) count = t.capacity;
    for (int i = 0; i < count; ++i) {
      PaintCacheEntry& e = t.items[i];
      if (!!e.textBlock) {
        GlobalUnlock(e.textBlock);
        GlobalFree(e.textBlock);
      }
      if (!!e.savedBackground) DeleteObject(e.savedBackground);
      e = PaintCacheEntry{};
    }
  }
  t.count = 0;
  state->repaintMode = 3;
  return 1;
}

}  // namespace kal
