// The per-window tables and the word-wrap buffer: allocated at creation, freed at close.
#include <cstring>

#include "format/format.h"
#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/library/memory.h"
#include "core/library/report.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int kPageFrameCapacityPaged = 1500;
constexpr int kMinPageCapacity = 2500;
// Room past the wrap capacity: the line that passes the fill limit (up to 300 characters
// where maxLineLength counts 298) and the paragraph end gathering may add.
constexpr uint32_t kWrapBufferSlack = 3;

// A block of movable global memory, zero-filled and locked at once; null when it cannot be
// had (nothing is left allocated then).
void* LockedBlock(uint32_t bytes, HGLOBAL* block) {
  *block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!*block) return nullptr;
  void* p = GlobalLock(*block);
  if (!p) {
    GlobalFree(*block);
    *block = HGLOBAL{};
  }
  return p;
}

void FreeLockedBlock(HGLOBAL* block) {
  if (!*block) return;
  GlobalUnlock(*block);
  GlobalFree(*block);
  *block = HGLOBAL{};
}

// A table of `capacity` entries and the one more that every table has.
template <class Entry>
bool AllocTable(Table<Entry>& table, int capacity) {
  table.capacity = static_cast<int16_t>(capacity);
  table.count = 0;
  table.items = static_cast<Entry*>(
      LockedBlock(static_cast<uint32_t>(capacity + 1) * sizeof(Entry), &table.block));
  return table.items != nullptr;
}

template <class Entry>
void FreeTable(Table<Entry>& table) {
  FreeLockedBlock(&table.block);
  table.items = nullptr;
  table.count = 0;
}

// A table from OurAlloc (the line pointers, the font slots with their companions and the
// painted-segment cache), zero-filled.
void* OurTable(uint32_t entries, uint32_t entrySize) {
  void* p = OurAlloc(entries * entrySize);
  if (p) std::memset(p, 0, entries * entrySize);
  return p;
}

}  // namespace

int16_t AllocArrayMem(WindowState* state) {
  WindowState& s = *state;
  int pageCapacity = s.lineCapacity / 20;
  if (pageCapacity < kMinPageCapacity) pageCapacity = kMinPageCapacity;
  s.pageCapacity = static_cast<int16_t>(pageCapacity);
  int pageFrameCapacity = (s.printView || s.pageMode) ? kPageFrameCapacityPaged : 1;

  s.lineTable = static_cast<LineRecord**>(
      OurTable(static_cast<uint32_t>(s.lineCapacity) + 1, sizeof(LineRecord*)));
  if (!s.lineTable) return ReportError(state, kMsgOutOfMemory, "AllocArrayMem");

  bool ok = true;
  uint32_t slots = static_cast<uint32_t>(s.fontTable.capacity) + 1;
  s.fontTable.items = static_cast<FontEntry*>(OurTable(slots, sizeof(FontEntry)));
  s.fontExtra = static_cast<FontEntryExtra*>(OurTable(slots, sizeof(FontEntryExtra)));
  s.paintCache.items = static_cast<PaintCacheEntry*>(
      OurTable(static_cast<uint32_t>(s.paintCache.capacity) + 1, sizeof(PaintCacheEntry)));
  ok = s.fontTable.items && s.fontExtra && s.paintCache.items;
  if (ok) {
    s.pageNumbers = static_cast<int16_t*>(LockedBlock(
        static_cast<uint32_t>(pageCapacity + 1) * sizeof(int16_t), &s.pageNumbersBlock));
    ok = s.pageNumbers != nullptr;
  }
  ok = ok && AllocTable(s.tabTables, kTabTables);
  ok = ok && AllocTable(s.sections, kMaxSections);
  ok = ok && AllocTable(s.sectionPages, kMaxSections);
  ok = ok && AllocTable(s.paraFormats, s.paraFormats.capacity);
  ok = ok && AllocTable(s.styleItems, s.styleItems.capacity);
  if (ok) {
    s.pageFirstLines = static_cast<int32_t*>(LockedBlock(
        static_cast<uint32_t>(pageCapacity + 1) * sizeof(int32_t), &s.pageFirstLinesBlock));
    ok = s.pageFirstLines != nullptr;
  }
  ok = ok && AllocTable(s.pageFrames, pageFrameCapacity);
  ok = ok && AllocTable(s.paraFrames, s.paraFrames.capacity);
  ok = ok && AllocTable(s.dragObjects, s.dragObjects.capacity);
  ok = ok && AllocTable(s.rows, s.rows.capacity);
  ok = ok && AllocTable(s.cells, s.cells.capacity);
  if (!ok) return ReportError(state, kMsgOutOfMemory, "AllocArrayMem(a)");

  // The first window of the library makes the shared font cache.
  if (!AllocFontCache()) return ReportError(state, kMsgOutOfMemory, "AllocArrayMem");

  // Every font slot free, without handles (the tables are zero-filled).
  s.fontTable.count = 0;
  for (int i = 0; i <= s.fontTable.capacity; ++i) s.fontTable.items[i].cacheIndex = -1;
  return 1;
}

void FreeArrayMem(WindowState* state) {
  WindowState& s = *state;
  // The released line records kept for reuse, and the line-pointer array.
  for (int i = 0; i < s.freeLineRecCount && i < 150; ++i) {
    MemFree(s.freeLineRecs[i]);
    s.freeLineRecs[i] = nullptr;
  }
  s.freeLineRecCount = 0;
  OurFree(s.lineTable);
  s.lineTable = nullptr;

  FreeTable(s.pageFrames);
  FreeTable(s.paraFrames);
  FreeLockedBlock(&s.pageFirstLinesBlock);
  s.pageFirstLines = nullptr;
  FreeLockedBlock(&s.pageNumbersBlock);
  s.pageNumbers = nullptr;
  // What the font slots and their companions own, then the two tables.
  if (s.fontTable.items) {
    for (int i = 0; i <= s.fontTable.capacity; ++i) {
      FontEntry& f = s.fontTable.items[i];
      OurFree(f.widths);
      OurFree(f.pictData);
      OurFree(f.linkName);
      f.widths = nullptr;
      f.pictData = nullptr;
      f.linkName = nullptr;
    }
  }
  if (s.fontExtra) {
    for (int i = 0; i <= s.fontTable.capacity; ++i) {
      OurFree(s.fontExtra[i].widths);
      s.fontExtra[i].widths = nullptr;
    }
  }
  OurFree(s.fontTable.items);
  s.fontTable.items = nullptr;
  s.fontTable.count = 0;
  OurFree(s.fontExtra);
  s.fontExtra = nullptr;
  OurFree(s.paintCache.items);
  s.paintCache.items = nullptr;
  s.paintCache.count = 0;
  FreeTable(s.tabTables);
  FreeTable(s.sections);
  FreeTable(s.sectionPages);
  FreeTable(s.paraFormats);
  FreeTable(s.styleItems);
  FreeTable(s.dragObjects);
  FreeTable(s.rows);
  FreeTable(s.cells);
  FreeAppMemory(state);
}

void FreeWrapBuf(WindowState* state) {
  FreeLockedBlock(&state->wrapBufferBlock);
  state->wrapBuffer = nullptr;
  FreeLockedBlock(&state->wrapFontIdsBlock);
  state->wrapFontIds = nullptr;
}

int16_t AllocWrapBuf(WindowState* state) {
  WindowState& s = *state;
  int lineHeight = s.defaultMetrics.tmHeight + s.defaultMetrics.tmExternalLeading;
  int charWidth = s.defaultMetrics.tmAveCharWidth;
  if (lineHeight < 1) lineHeight = 1;
  if (charWidth < 1) charWidth = 1;
  int32_t rows = GetDeviceCaps(s.hDC, VERTRES) / lineHeight;
  int32_t cols = GetDeviceCaps(s.hDC, HORZRES) / charWidth;
  // Worked out in 32 bits: a screen too large for the 16-bit capacity takes 20000 characters,
  // where 16-bit arithmetic could wrap to a negative or a tiny capacity.
  int32_t capacity = (cols + 2) * (rows + 2);
  if (capacity > 32767 || capacity < 1) capacity = 20000;
  s.wrapCapacity = static_cast<int16_t>(capacity);

  const uint32_t entries = static_cast<uint32_t>(capacity) + kWrapBufferSlack;
  s.wrapBuffer = static_cast<char*>(LockedBlock(entries, &s.wrapBufferBlock));
  if (!s.wrapBuffer) return ReportError(state, kMsgOutOfMemory, "AllocWrapBuf");
  s.wrapFontIds =
      static_cast<int16_t*>(LockedBlock(entries * sizeof(int16_t), &s.wrapFontIdsBlock));
  if (!s.wrapFontIds) {
    // No half buffer: the window goes on without one.
    FreeLockedBlock(&s.wrapBufferBlock);
    s.wrapBuffer = nullptr;
    return ReportError(state, kMsgOutOfMemory, "AllocWrapBuf-A");
  }
  return 1;
}

}  // namespace kal
