// Growing a table of fixed-size entries through the control's allocator, and handing out
// paragraph-frame slots.
#include <cstring>

#include "core/library/memory.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/text/line_store.h"
#include "core/window/record_tables.h"
#include "pages/pages.h"

namespace kal {

int16_t GrowTable(WindowState*, int16_t itemSize, void** table, int16_t* capacity, int16_t wanted,
                  int16_t cap) {
  if (!table || !capacity || itemSize <= 0) return 0;
  const int32_t old = *capacity > 0 ? *capacity : 0;
  int32_t grown = wanted;
  if (wanted < 0) {
    // The automatic step: a third more, at least one entry, never past the cap.
    grown = old + old / 3;
    if (grown <= old) grown = old + 1;
    if (cap > 0 && grown > cap) grown = cap;
  }
  // A table never shrinks: a capacity at or below the current one is refused.
  if (grown <= old) return 0;
  const uint32_t bytes = static_cast<uint32_t>(grown + 1) * static_cast<uint32_t>(itemSize);
  void* items = OurAlloc(bytes);
  if (!items) return 0;
  std::memset(items, 0, bytes);
  if (*table) {
    std::memcpy(items, *table, static_cast<size_t>(old + 1) * static_cast<size_t>(itemSize));
    OurFree(*table);
  }
  *table = items;
  *capacity = static_cast<int16_t>(grown);
  return 1;
}

int16_t GetParaFrameSlot(WindowState* state) {
  Table<ParaFrame>& t = state->paraFrames;
  if (!t.items) return -1;
  if (!state->rtfReading) {
    // In use means some line refers to the slot; ids at or past the count name no slot.
    for (int16_t i = 1; i < t.count && i <= t.capacity; ++i) t.items[i].inUse = 0;
    for (int32_t l = 0; l < state->lineCount; ++l) {
      const LineRecord* rec = Line(state, l);
      if (rec && rec->paraFrameId > 0 && rec->paraFrameId < t.count &&
          rec->paraFrameId <= t.capacity)
        t.items[rec->paraFrameId].inUse = 1;
    }
  }
  for (int16_t i = 1; i < t.count && i <= t.capacity; ++i) {
    if (!t.items[i].inUse) {
      std::memset(&t.items[i], 0, sizeof t.items[i]);
      return i;
    }
  }
  if (t.count < 1) t.count = 1;  // slot 0 is never handed out
  if (t.count >= t.capacity && t.capacity < kMaxParaFrames) {
    int grown = t.capacity + t.capacity / 2;
    if (grown <= t.capacity) grown = t.capacity + 1;
    if (grown > kMaxParaFrames) grown = kMaxParaFrames;
    if (!GrowRecordTable(t, grown)) {
      ReportError(state, kMsgOutOfMemory, "GetParaFrameSlot");
      return -1;
    }
  }
  if (t.count < t.capacity) {
    const int16_t slot = t.count;
    std::memset(&t.items[slot], 0, sizeof t.items[slot]);
    t.count = static_cast<int16_t>(t.count + 1);
    return slot;
  }
  ReportError(state, kMsgParaFrameTableFull, "GetParaFrameSlot");
  return -1;
}

}  // namespace kal
