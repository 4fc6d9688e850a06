// Growing a per-window record table (paragraph formats, styles, rows, cells): one routine, so
// every table grows the same way and keeps its old block when memory cannot be had.
#pragma once

#include <cstring>

#include "core/window/window_state.h"

namespace kal {

// Moves the table into a new movable block of newCapacity + 1 zeroed entries, copying the
// capacity + 1 entries the old block holds. False, with the table unchanged, when newCapacity
// is not above the current capacity or the block cannot be had or locked.
template <class Entry>
bool GrowRecordTable(Table<Entry>& t, int newCapacity) {
  if (newCapacity <= t.capacity || newCapacity > 32767) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                              static_cast<uint32_t>(newCapacity + 1) * sizeof(Entry));
  if (!block) return false;
  auto* items = static_cast<Entry*>(GlobalLock(block));
  if (!items) {
    GlobalFree(block);
    return false;
  }
  if (t.items) std::memcpy(items, t.items, static_cast<size_t>(t.capacity + 1) * sizeof(Entry));
  if (t.block != HGLOBAL{}) {
    GlobalUnlock(t.block);
    GlobalFree(t.block);
  }
  t.items = items;
  t.block = block;
  t.capacity = static_cast<int16_t>(newCapacity);
  return true;
}

}  // namespace kal
