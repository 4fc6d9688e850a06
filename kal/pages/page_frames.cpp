// The page-frame table: made sure to hold an entry, which is cleared to its defaults.
#include <cstring>

#include "pages/printer.h"

namespace kal {

int16_t NewPageFrame(WindowState* state, int16_t index) {
  if (index < 0) return 0;
  Table<PageFrame>& t = state->pageFrames;
  if (!t.items || index >= t.capacity) {
    // Grows by 20 while below 100 entries, by 50 from there, until the index fits.
    int32_t capacity = t.items ? t.capacity : 0;
    while (capacity <= index) capacity += capacity < 100 ? 20 : 50;
    if (capacity + 1 > 0x7FFF) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                static_cast<DWORD>(capacity + 1) * sizeof(PageFrame));
    if (!block) return 0;
    auto* items = static_cast<PageFrame*>(GlobalLock(block));
    if (!items) {
      GlobalFree(block);
      return 0;
    }
    if (t.items) {
      std::memcpy(items, t.items, static_cast<size_t>(t.capacity + 1) * sizeof(PageFrame));
      GlobalUnlock(t.block);
      GlobalFree(t.block);
    }
    t.items = items;
    t.block = block;
    t.capacity = static_cast<int16_t>(capacity);
  }
  PageFrame& frame = t.items[index];
  std::memset(&frame, 0, sizeof frame);
  frame.width = frame.visibleWidth = 9999;
  frame.height = frame.visibleHeight = state->textHeight;
  frame.background = 0x00FFFFFF;
  return 1;
}

}  // namespace kal
