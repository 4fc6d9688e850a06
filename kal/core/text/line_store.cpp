// Line records: the slots of the line-pointer array, the free list of released records, the
// defaults of a new line, layout records and character flags, and the sizing of line texts.
#include "core/text/line_store.h"

#include <cstring>

#include "core/layout/geometry.h"
#include "core/library/memory.h"
#include "core/library/report.h"
#include "core/window/window_state.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int16_t kFreeListSize = 150;

void FreeInfo(LineRecord* rec) {
  if (!rec->lineInfo) return;
  if (rec->lineInfo->charFlags) MemFree(rec->lineInfo->charFlags);
  MemFree(rec->lineInfo);
  rec->lineInfo = nullptr;
}

}  // namespace

int16_t AllocLinePtr(WindowState* state, int32_t line) {
  LineRecord** slot = LineSlot(state, line);
  if (!slot) return 0;
  LineRecord* rec;
  if (state->freeLineRecCount > 0 && state->freeLineRecCount <= kFreeListSize) {
    rec = state->freeLineRecs[--state->freeLineRecCount];
    state->freeLineRecs[state->freeLineRecCount] = nullptr;
  } else {
    rec = static_cast<LineRecord*>(MemAlloc(sizeof(LineRecord)));
    if (!rec) return ReportError(state, kMsgOutOfMemory, "AllocLinePtr");
  }
  *slot = rec;
  return 1;
}

int16_t FreeLinePtr(WindowState* state, int32_t line) {
  LineRecord** slot = LineSlot(state, line);
  if (!slot) return 1;
  LineRecord* rec = *slot;
  *slot = nullptr;
  if (!rec) return 1;
  if (state->freeLineRecCount >= 0 && state->freeLineRecCount < kFreeListSize)
    state->freeLineRecs[state->freeLineRecCount++] = rec;
  else
    MemFree(rec);
  return 1;
}

namespace {

// What the defaults of a new line are chained from besides the line before it: the line
// height of a new line (12 points in printer pixels) and the table sizes its ids are checked
// against. Taken once for a run of lines.
struct LineChain {
  int16_t height, paraCount, cellCount, frameCount;
};

LineChain ChainOf(const WindowState* state) {
  return {static_cast<int16_t>(PrinterPxPerInchY(state) * 12 / 72), state->paraFormats.count,
          state->cells.count, state->paraFrames.count};
}

// The defaults of a new line after `prev` (null for none): ids checked against their tables
// and, within the same paragraph frame, the position just below it. With `kPrevChecked` the
// previous line got its own ids from these defaults against the same tables, so they pass
// the checks unchanged.
template <bool kPrevChecked = false>
void ChainLineDefaults(LineRecord* rec, const LineRecord* prev, const LineChain& chain) {
  auto valid = [](int16_t id, int16_t count) { return id >= 0 && id < count ? id : int16_t{0}; };
  int16_t paraId = 0, cellId = 0, frameId = 0, y = 0, x = 0;
  if (prev) {
    if constexpr (kPrevChecked) {
      paraId = prev->paraId;
      cellId = prev->cellId;
      frameId = prev->paraFrameId;
    } else {
      paraId = valid(prev->paraId, chain.paraCount);
      cellId = valid(prev->cellId, chain.cellCount);
      frameId = valid(prev->paraFrameId, chain.frameCount);
    }
    if (prev->paraFrameId == frameId) {
      y = static_cast<int16_t>(prev->lineY + prev->lineHeight);
      x = prev->lineX;
    }
  }
  rec->text = nullptr;
  rec->fontIds = nullptr;
  rec->lineFontId = 0;
  rec->length = 0;
  rec->lineHeight = chain.height;
  rec->lineInfo = nullptr;
  rec->lineY = y;
  rec->lineX = x;
  rec->lineFlags = 0;
  rec->paraId = paraId;
  rec->cellId = cellId;
  rec->paraFrameId = frameId;
}

// The defaults of a new line in slot `line`, some taken from the line before it.
void SetLineDefaults(WindowState* state, int32_t line, LineRecord* rec) {
  LineLengthsChanged(state, line);
  // The previous slot is read directly: while lines are being opened it may lie past
  // lineCount.
  LineRecord** prevSlot = line > 0 ? LineSlot(state, line - 1) : nullptr;
  ChainLineDefaults(rec, prevSlot ? *prevSlot : nullptr, ChainOf(state));
}

// Frees the text, font ids and layout record of the line in slot `line`.
void FreeLineContents(WindowState* state, int32_t line, LineRecord* rec) {
  LineLengthsChanged(state, line);
  // Whatever the length says, nothing the record still points to is kept.
  if (rec->text) sFree(rec->text);
  if (rec->fontIds) sFree(rec->fontIds);
  rec->text = nullptr;
  rec->fontIds = nullptr;
  rec->length = 0;
  if (rec->lineInfo) {
    if (rec->lineInfo->lineInfoFlags & LI_SECTION_BREAK) {
      state->hdrFtrLayoutDue = 1;
      state->sectionsDirty = 1;
    }
    FreeInfo(rec);
  }
}

}  // namespace

int16_t InitLineRecord(WindowState* state, int32_t line) {
  if (!AllocLinePtr(state, line)) return 0;
  SetLineDefaults(state, line, *LineSlot(state, line));
  return 1;
}

int16_t FreeLineRecord(WindowState* state, int32_t line) {
  LineRecord** slot = LineSlot(state, line);
  if (!slot || !*slot) return 1;
  FreeLineContents(state, line, *slot);
  return FreeLinePtr(state, line);
}

int16_t ResetLineRecord(WindowState* state, int32_t line) {
  LineRecord** slot = LineSlot(state, line);
  if (!slot) return 0;
  if (!*slot) return InitLineRecord(state, line);
  FreeLineContents(state, line, *slot);
  SetLineDefaults(state, line, *slot);
  return 1;
}

bool EmptyLineRange(WindowState* state, int32_t from, int32_t to, uint32_t keptFlags) {
  from = from > 0 ? from : 0;
  to = to < state->lineCount - 1 ? to : state->lineCount - 1;
  to = to < state->lineCapacity - 1 ? to : state->lineCapacity - 1;
  if (!state->lineTable || from > to) return false;
  LineLengthsChanged(state, from);
  LineRecord** const table = state->lineTable;
  const LineChain chain = ChainOf(state);
  bool heldText = false;
  bool prevEmptied = false;  // the line before was emptied here: its ids are checked ones
  for (int32_t line = from; line <= to; ++line) {
    LineRecord* rec = table[line];
    const uint32_t kept = rec ? rec->lineFlags & keptFlags : 0;
    if (rec && !rec->text && !rec->fontIds && !rec->lineInfo) {
      // Nothing to free (most often a spare line emptied before): only the defaults, which
      // chain from the line before it, are written again.
      if (prevEmptied)
        ChainLineDefaults<true>(rec, table[line - 1], chain);
      else
        ChainLineDefaults(rec, line > 0 ? table[line - 1] : nullptr, chain);
    } else {
      if (rec && rec->text && rec->length > 0) heldText = true;
      prevEmptied = false;
      if (!ResetLineRecord(state, line)) continue;
      rec = table[line];
    }
    rec->paraId = 0;
    rec->lineFlags = kept;
    prevEmptied = true;
  }
  return heldText;
}

int16_t AllocLineInfo(WindowState* state, int32_t line) {
  LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  if (rec->lineInfo) {
    // A line keeps one layout record: the old one is cleared in place.
    if (rec->lineInfo->charFlags) MemFree(rec->lineInfo->charFlags);
    std::memset(rec->lineInfo, 0, sizeof(LineInfo));
    return 1;
  }
  auto* info = static_cast<LineInfo*>(MemAlloc(sizeof(LineInfo)));
  if (!info) return 0;
  std::memset(info, 0, sizeof(LineInfo));
  rec->lineInfo = info;
  return 1;
}

int16_t FreeLineInfo(WindowState* state, int32_t line) {
  LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  FreeInfo(rec);
  return 1;
}

int16_t AllocCharFlags(WindowState* state, int32_t line) {
  LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  if (!rec->lineInfo && !AllocLineInfo(state, line)) return 0;
  LineInfo* info = rec->lineInfo;
  int16_t length = rec->length > 0 ? rec->length : 0;
  auto* flags = static_cast<uint8_t*>(MemAlloc(static_cast<uint16_t>(length)));
  if (!flags) return 0;
  std::memset(flags, 0, static_cast<size_t>(length) + 1);
  if (info->charFlags) MemFree(info->charFlags);
  info->charFlags = flags;
  info->charFlagCount = length;
  return 1;
}

void LineLengthsChanged(WindowState* state, int32_t line) {
  if (line < state->offsetCacheLine) state->offsetCacheLine = 0;
}

void LineAlloc(WindowState* state, int32_t line, int16_t oldLength, int16_t newLength) {
  LineRecord* rec = Line(state, line);
  if (!rec || newLength < 0 || newLength > kMaxStoredLineLength) return;
  // The text is sized from what the line really holds; callers pass its length anyway.
  (void)oldLength;
  int16_t old = rec->text ? rec->length : 0;
  if (rec->length != newLength) LineLengthsChanged(state, line);
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (!IsCompact(*rec)) FmtAlloc(state, line, old, newLength);
  if (newLength == 0) {
    if (rec->text) sFree(rec->text);
    rec->text = nullptr;
    rec->length = 0;
    FreeInfo(rec);
    return;
  }
  if (old == newLength) {
    rec->length = newLength;
    return;
  }
  if (old == 0) {
    auto* text = static_cast<char*>(sAlloc(static_cast<uint16_t>(newLength + 1)));
    if (!text) FatalError("RAN OUT OF MEMORY (LineAlloc a)");
    rec->text = text;
  } else {
    auto* text = static_cast<char*>(sReAlloc(rec->text, static_cast<uint16_t>(newLength + 1)));
    if (!text) FatalError("RAN OUT OF MEMORY (LineAlloc)");
    rec->text = text;
  }
  // The two bytes after the characters stay zero, so the text also reads as a string.
  rec->text[newLength] = 0;
  rec->text[newLength + 1] = 0;
  rec->length = newLength;
}

void FreeAllLines(WindowState* state) {
  // Each free reads the record and the headers of its blocks, scattered through the heap:
  // records are fetched kRecordsAhead lines ahead, their blocks' headers half as far.
  constexpr int32_t kRecordsAhead = 16;
  for (int32_t line = 0; line < state->lineCount && state->lineTable; ++line) {
    FetchLineRecordAhead(state, line + kRecordsAhead);
    FetchLineBlocksAhead(state, line + kRecordsAhead / 2);
    FreeLineRecord(state, line);
  }
  state->lineCount = 0;
}

bool RoomForLines(WindowState* state, int32_t count, const char* tag) {
  if (GrowLineTable(state, state->lineCount + count)) return true;
  ReportError(state, kMsgMaxLineExceeded, tag);
  return false;
}

}  // namespace kal
