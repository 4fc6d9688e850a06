// Growing the line-pointer array, and keeping the sections' line references in step when
// lines are opened or deleted.
#include <cstring>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/window/window_state.h"

namespace kal {

int16_t GrowLineTable(WindowState* state, int32_t wanted) {
  if (!state) return 0;
  int32_t maxLines = state->maxLines;
  if (maxLines > 0 && wanted > maxLines) return 0;
  int32_t capacity = state->lineCapacity > 0 ? state->lineCapacity : 0;
  if (wanted < capacity) return 1;
  int32_t grown = capacity + capacity / 4;
  if (wanted >= grown) grown = wanted + 1;
  if (maxLines > 0 && grown > maxLines) grown = maxLines;
  if (grown <= capacity && state->lineTable) return 1;  // the maximum: already as large
  // The array's byte size must fit the allocator's 32-bit count.
  if (grown >= static_cast<int32_t>(UINT32_MAX / sizeof(LineRecord*) / 2)) return 0;
  uint32_t bytes = static_cast<uint32_t>(grown + 1) * sizeof(LineRecord*);
  auto* table = static_cast<LineRecord**>(OurAlloc(bytes));
  if (!table) return 0;
  std::memset(table, 0, bytes);
  if (state->lineTable) {
    // The old pointers with the spare entry, as far as the old block really holds them.
    size_t entries = static_cast<size_t>(capacity) + 1;
    HGLOBAL old = GlobalHandle(state->lineTable);
    if (old != HGLOBAL{}) {
      size_t held = GlobalSize(old) / sizeof(LineRecord*);
      if (held < entries) entries = held;
    } else {
      entries = static_cast<size_t>(capacity);
    }
    std::memcpy(table, state->lineTable, entries * sizeof(LineRecord*));
    for (int32_t i = capacity; i <= grown; i++) table[i] = nullptr;
    OurFree(state->lineTable);
  }
  state->lineTable = table;
  state->lineTableBlock = GlobalHandle(table);
  state->lineCapacity = grown;
  return 1;
}

int16_t ShiftSectionLines(WindowState* state, int32_t line, int32_t delta) {
  if (!state) return 0;
  int count = state->sections.capacity > 0 ? state->sections.capacity : state->sections.count;
  if (count > kMaxSections) count = kMaxSections;
  SectionRecord* sections = state->sections.items;
  SectionPageInfo* pages = state->sectionPages.items;
  int pageCount =
      state->sectionPages.capacity > 0 ? state->sectionPages.capacity : state->sectionPages.count;
  // A reference into a deleted range moves to the first line after the range, never
  // below it.
  auto shift = [line, delta](int32_t& ref) {
    if (ref <= line) return;
    ref += delta;
    if (delta < 0 && ref < line) ref = line;
  };
  if (sections) {
    for (int i = 0; i < count; i++) {
      if (!sections[i].inUse) continue;
      shift(sections[i].firstLine);
      shift(sections[i].lastLine);
      if (pages && i < pageCount) {
        shift(pages[i].hdrFirstLine);
        shift(pages[i].hdrLastLine);
        shift(pages[i].ftrFirstLine);
        shift(pages[i].ftrLastLine);
      }
    }
    if (count > 0) sections[0].lastLine = state->lineCount - 1;
  }
  state->sectionsDirty = 1;
  return 1;
}

}  // namespace kal
