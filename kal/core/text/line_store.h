// The line store of a control window: line records in the line-pointer array, their texts,
// per-character font ids and layout records, and the routines that open, delete and resize
// lines and characters.
#pragma once

#include <cstdint>

#include "core/library/memory.h"
#include "core/text/line_records.h"
#include "core/window/window_state.h"

namespace kal {

// The longest line the store keeps: its text (length + 2 bytes) and its font ids
// ((length + 1) x 2 bytes) each fit the general heap's 16-bit sizes.
constexpr int16_t kMaxStoredLineLength = 32766;

// The slot of the line-pointer array for `line` (0 .. lineCapacity - 1), null outside it.
inline LineRecord** LineSlot(WindowState* state, int32_t line) {
  if (!state || !state->lineTable || line < 0 || line >= state->lineCapacity) return nullptr;
  return &state->lineTable[line];
}
// The record of a line, null outside 0 .. lineCount - 1 (or for an empty slot). Inline: the
// layout looks lines up millions of times a read.
inline LineRecord* Line(WindowState* state, int32_t line) {
  if (!state || line >= state->lineCount) return nullptr;
  LineRecord** slot = LineSlot(state, line);
  return slot ? *slot : nullptr;
}

// Starts fetching the record of `line` into the cache, for walks that go through the lines
// one after another and do little with each: the records lie scattered through the heap.
inline void FetchLineRecordAhead(const WindowState* state, int32_t line) {
  if (state->lineTable && line < state->lineCount && line < state->lineCapacity)
    __builtin_prefetch(state->lineTable[line]);
}
// Starts fetching the start of a line's text and font ids with the headers of their heap
// blocks (which freeing reads); the record itself should have been fetched some lines before.
inline void FetchLineBlocksAhead(const WindowState* state, int32_t line) {
  if (!state->lineTable || line >= state->lineCount || line >= state->lineCapacity) return;
  const LineRecord* rec = state->lineTable[line];
  if (!rec) return;
  FetchHeapBlock(rec->text);
  FetchHeapBlock(rec->fontIds);
}

// The characters of a line: 0 for a null record and for a line without text.
inline int16_t LineLength(const LineRecord* rec) {
  return rec && rec->text && rec->length > 0 ? rec->length : 0;
}
// The characters of line `line`: 0 outside the document.
inline int16_t LineLength(WindowState* state, int32_t line) {
  return LineLength(Line(state, line));
}
// The flags of a line's layout record: 0 for a null record and for a line without one.
inline uint16_t LineInfoFlags(const LineRecord* rec) {
  return rec && rec->lineInfo ? rec->lineInfo->lineInfoFlags : 0;
}
inline uint16_t LineInfoFlags(WindowState* state, int32_t line) {
  return LineInfoFlags(Line(state, line));
}
// The cell id of line `line` (0 outside tables and outside the document), and its paragraph
// id (-1 outside the document).
inline int16_t LineCellId(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec ? rec->cellId : int16_t{0};
}
inline int16_t LineParaId(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec ? rec->paraId : int16_t{-1};
}

// Puts a line record into slot `line`, from the free list or new; 1, or 0 after message 108.
int16_t AllocLinePtr(WindowState* state, int32_t line);
// Takes the record out of slot `line` onto the free list (or frees it when the list is full).
int16_t FreeLinePtr(WindowState* state, int32_t line);
// Gives slot `line` a fresh record with defaults; 1, or 0 when no record can be had.
int16_t InitLineRecord(WindowState* state, int32_t line);
// Frees everything the line owns and releases its record; 1 (also for an empty slot).
int16_t FreeLineRecord(WindowState* state, int32_t line);
// Frees everything the line owns and gives its record the defaults of a new line, as
// FreeLineRecord and InitLineRecord would but keeping the record; an empty slot gets a new
// one. 1, or 0 when no record can be had.
int16_t ResetLineRecord(WindowState* state, int32_t line);
// Resets the lines from `from` to `to` (those of the document) one after the other as
// ResetLineRecord does, each then taking paragraph id 0 and keeping only the `keptFlags` bits
// of its old line flags. True when any of them held text.
bool EmptyLineRange(WindowState* state, int32_t from, int32_t to, uint32_t keptFlags);
// Frees every line of the document; lineCount becomes 0.
void FreeAllLines(WindowState* state);
// Gives the line a zero-filled layout record; 1, or 0 when memory runs out.
int16_t AllocLineInfo(WindowState* state, int32_t line);
// Frees the line's character flags and layout record; 1.
int16_t FreeLineInfo(WindowState* state, int32_t line);
// Gives the line a zero-filled character-flag array of its length; 1, or 0.
int16_t AllocCharFlags(WindowState* state, int32_t line);

// A line's length changed, or lines were opened or removed at `line`: the start offsets of
// the lines after it moved, so a remembered offset beyond it is dropped.
void LineLengthsChanged(WindowState* state, int32_t line);

// Sets the character capacity of a line from its current length to `newLength` and stores the
// new length. A negative new length changes nothing.
void LineAlloc(WindowState* state, int32_t line, int16_t oldLength, int16_t newLength);

// 'A' opens `count` lines after `line`, 'B' before it, any other mode deletes `count` lines
// from `line` on (cut to the lines that exist). The line table must already hold the room.
void MoveLineSlots(WindowState* state, int32_t line, int32_t count, char mode);
// 'A' opens a gap of `count` characters after column `col`, 'B' at column `col`, any other
// mode deletes `count` characters from `col` on (cut to the characters that exist).
void MoveLineChars(WindowState* state, int32_t line, int16_t col, int16_t count, char mode);

// The per-character font-id arrays of a line: expanded and compact forms, and resizing.
int16_t ExpandLineCfmt(WindowState* state, int32_t line);
int16_t CompactLineCfmt(WindowState* state, int32_t line);
int16_t FmtAlloc(WindowState* state, int32_t line, int16_t oldLength, int16_t newLength);

// Makes the line-pointer array hold `wanted` lines; 1, or 0 (maximum lines, memory).
int16_t GrowLineTable(WindowState* state, int32_t wanted);
// Room for `count` more lines in the line table; else message 88 (with `tag`) and false.
bool RoomForLines(WindowState* state, int32_t count, const char* tag);
// Lines from `line` on (0 at the least) are to be paginated again.
void MarkUnpaginatedFrom(WindowState* state, int32_t line);
// Moves the section and header/footer line references after `line` by `delta`; 1.
int16_t ShiftSectionLines(WindowState* state, int32_t line, int32_t delta);

}  // namespace kal
