// The cache of painted segments. Segments are not remembered yet: every segment with a
// non-empty rectangle is drawn (CachePaintedSegment answers 0 and records nothing), so the
// screen is always right, only not yet spared the redrawing of unchanged segments.
#include "core/render/paint_cache.h"

#include "core/render/frames_draw.h"
#include "core/library/memory.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

void FreeEntry(WindowState* state, PaintCacheEntry& e, bool restore) {
  if (restore && !!e.savedBackground && !!state->hDC) {
    HDC mem = CreateCompatibleDC(state->hDC);
    if (!!mem) {
      auto old = SelectObject(mem, e.savedBackground);
      BitBlt(state->hDC, e.rect.left, e.rect.top, e.rect.right - e.rect.left,
             e.rect.bottom - e.rect.top, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
    }
  }
  if (!!e.textBlock) {
    GlobalUnlock(e.textBlock);
    GlobalFree(e.textBlock);
  }
  if (!!e.savedBackground) DeleteObject(e.savedBackground);
  e = PaintCacheEntry{};
}

}  // namespace

int16_t CachePaintedSegment(WindowState* state, int16_t, int16_t, const RECT* rect, int16_t,
                            const char*) {
  if (!state || !rect) return 0;
  if (!!state->scrollBitmap) return 0;
  if (rect->left >= rect->right || rect->top >= rect->bottom) return 1;
  return 0;
}

// Releases every entry without restoring anything.
int16_t FlushPaintCache(WindowState* state, int16_t redraw) {
  Table<PaintCacheEntry>& t = state->paintCache;
  if (t.items) {
    int count = t.count;
    if (count > t.capacity) count = t.capacity;
    for (int i = 0; i < count; ++i) FreeEntry(state, t.items[i], false);
  }
  t.count = 0;
  if (redraw && !!state->hDC) DrawBackgroundPicture(state, state->hDC);
  state->repaintMode = kRepaintWindow;
  return 1;
}

int16_t ReleasePaintCacheEntry(WindowState* state, int16_t index, int16_t restore) {
  Table<PaintCacheEntry>& t = state->paintCache;
  if (!t.items || index < 0 || index >= t.count || index >= t.capacity) return 1;
  PaintCacheEntry& e = t.items[index];
  if (!e.inUse) return 1;
  FreeEntry(state, e, restore != 0);
  return 1;
}

}  // namespace kal
