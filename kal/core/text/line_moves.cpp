// Opening and deleting lines in the line-pointer array, and opening and deleting characters
// within a line (the font ids move with their characters).
#include <cstring>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/window/window_state.h"

namespace kal {

namespace {

constexpr size_t kSlotBytes = sizeof(LineRecord*);

void MoveSlots(WindowState* state, int32_t from, int32_t to, int32_t slots) {
  if (slots > 0)
    HugeMove(&state->lineTable[from], &state->lineTable[to],
             static_cast<int32_t>(slots * kSlotBytes));
}

void ClearSlots(WindowState* state, int32_t from, int32_t count) {
  for (int32_t i = 0; i < count; i++) state->lineTable[from + i] = nullptr;
}

// Opens `count` empty slots at `at` and gives each a new line. When a record cannot be had,
// the slots are closed again and nothing has changed.
bool OpenLines(WindowState* state, int32_t at, int32_t count) {
  int32_t tail = state->lineCount - at;
  MoveSlots(state, at, at + count, tail);
  ClearSlots(state, at, count);
  for (int32_t i = 0; i < count; i++) {
    if (InitLineRecord(state, at + i)) continue;
    for (int32_t j = 0; j < i; j++) FreeLineRecord(state, at + j);
    MoveSlots(state, at + count, at, tail);
    ClearSlots(state, state->lineCount, count);
    return false;
  }
  state->lineCount += count;
  return true;
}

bool HasRoom(WindowState* state, int32_t count) {
  if (!state->lineTable || state->lineCount < 0 || state->lineCount > state->lineCapacity)
    return false;
  if (count > state->lineCapacity - state->lineCount &&
      !GrowLineTable(state, state->lineCount + count))
    return false;
  return count <= state->lineCapacity - state->lineCount;
}

int16_t* Ids(LineRecord* rec) { return rec->fontIds; }

}  // namespace

void MoveLineSlots(WindowState* state, int32_t line, int32_t count, char mode) {
  if (!state || count <= 0) return;
  LineLengthsChanged(state, mode == 'A' ? line + 1 : line);
  if (mode == 'A' || mode == 'B') {
    int32_t at = mode == 'A' ? line + 1 : line;
    if (at < 0 || at > state->lineCount) return;
    // Callers grow the table first; one that did not gets it grown here.
    if (!HasRoom(state, count)) return;
    if (!OpenLines(state, at, count)) return;
    ShiftSectionLines(state, at - 1, count);
    MarkUnpaginatedFrom(state, at);
    return;
  }
  if (!state->lineTable || line < 0 || line >= state->lineCount) return;
  // Only the lines that exist are deleted.
  if (count > state->lineCount - line) count = state->lineCount - line;
  for (int32_t i = line; i < line + count; i++) FreeLineRecord(state, i);
  int32_t tail = state->lineCount - line - count;
  MoveSlots(state, line + count, line, tail);
  state->lineCount -= count;
  ClearSlots(state, state->lineCount, count);
  if (state->lineCount == 0) {
    state->lineCount = 1;
    InitLineRecord(state, 0);
  }
  ShiftSectionLines(state, line, -count);
  MarkUnpaginatedFrom(state, line - 1);
}

void MoveLineChars(WindowState* state, int32_t line, int16_t col, int16_t count, char mode) {
  LineRecord* rec = Line(state, line);
  if (!rec || count <= 0) return;
  int16_t length = rec->length;
  bool opening = mode == 'A' || mode == 'B';
  if (opening && count > kMaxStoredLineLength - length) return;  // the line would not fit
  if (!opening && (col < 0 || col >= length || !rec->text)) return;

  bool wasCompact = IsCompact(*rec);
  if (wasCompact) ExpandLineCfmt(state, line);

  if (mode == 'A') {
    // A gap after a column past the end is a gap at the end.
    if (col > length - 1) col = static_cast<int16_t>(length - 1);
    if (col < -1) col = -1;
    LineAlloc(state, line, length, static_cast<int16_t>(length + count));
    int first = col + 1;
    int moved = length - first;
    if (moved > 0) {
      FarMove(rec->text + first, rec->text + first + count, static_cast<uint16_t>(moved));
      if (int16_t* ids = Ids(rec)) {
        FarMove(ids + first, ids + first + count, static_cast<uint16_t>(moved * 2));
        for (int i = first; i < first + count; i++) ids[i] = ids[first + count];
      }
    }
  } else if (mode == 'B') {
    if (col > length) col = length;
    if (col < 0) col = 0;
    LineAlloc(state, line, length, static_cast<int16_t>(length + count));
    int moved = length - col;
    if (moved > 0) {
      FarMove(rec->text + col, rec->text + col + count, static_cast<uint16_t>(moved));
      if (int16_t* ids = Ids(rec)) {
        FarMove(ids + col, ids + col + count, static_cast<uint16_t>(moved * 2));
        for (int i = col; i < col + count; i++) ids[i] = ids[col + count];
      }
    }
  } else {
    // Only the characters that exist are deleted.
    if (count > length - col) count = static_cast<int16_t>(length - col);
    if (std::memchr(rec->text + col, kSectionBreakChar, static_cast<size_t>(count))) {
      state->hdrFtrLayoutDue = 1;
      state->sectionsDirty = 1;
    }
    int moved = length - col - count;
    if (moved > 0) {
      FarMove(rec->text + col + count, rec->text + col, static_cast<uint16_t>(moved));
      if (int16_t* ids = Ids(rec))
        FarMove(ids + col + count, ids + col, static_cast<uint16_t>(moved * 2));
    }
    LineAlloc(state, line, length, static_cast<int16_t>(length - count));
  }
  MarkUnpaginatedFrom(state, line);
  if (wasCompact) CompactLineCfmt(state, line);
}

void MarkUnpaginatedFrom(WindowState* state, int32_t line) {
  if (line < 0) line = 0;
  if (state->linesPaginated > line) state->linesPaginated = line;
}

}  // namespace kal
