// The per-character font ids of a line: the compact form (one id for the whole line) and the
// expanded form (an array of length + 1 ids), the conversions between them, and resizing the
// array when the line's length changes.
#include <cstdint>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/library/report.h"
#include "core/window/window_state.h"

namespace kal {

namespace {

uint16_t IdBytes(int16_t length) { return static_cast<uint16_t>((length + 1) * 2); }

void Fill(int16_t* ids, int from, int to, int16_t id) {
  for (int i = from; i < to; i++) ids[i] = id;
}

}  // namespace

int16_t FmtAlloc(WindowState* state, int32_t line, int16_t oldLength, int16_t newLength) {
  LineRecord* rec = Line(state, line);
  if (!rec || oldLength < 0 || newLength < 0 || oldLength > kMaxStoredLineLength ||
      newLength > kMaxStoredLineLength)
    return 0;
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (IsCompact(*rec) && oldLength > 0) {
    auto* ids = static_cast<int16_t*>(sAlloc(IdBytes(oldLength)));
    if (!ids) FatalError("RAN OUT OF MEMORY (FmtAlloc B)");
    Fill(ids, 0, oldLength + 1, rec->lineFontId);
    rec->fontIds = ids;
  }
  if (oldLength == newLength) {
    if (oldLength == 0 && rec->fontIds) {
      sFree(rec->fontIds);
      rec->fontIds = nullptr;
      rec->lineFontId = 0;
    }
    return 1;
  }
  if (newLength > 0) {
    if (oldLength > 0) {
      auto* ids = static_cast<int16_t*>(sReAlloc(rec->fontIds, IdBytes(newLength)));
      if (!ids) FatalError("RAN OUT OF MEMORY(FmtAlloc)");
      // New positions take the id of the last kept character, so that every id stays one of
      // the line's fonts.
      if (newLength > oldLength) Fill(ids, oldLength, newLength + 1, ids[oldLength - 1]);
      rec->fontIds = ids;
    } else {
      int16_t id = rec->fontIds ? rec->fontIds[0] : rec->lineFontId;
      if (rec->fontIds) sFree(rec->fontIds);
      auto* ids = static_cast<int16_t*>(sAlloc(IdBytes(newLength)));
      if (!ids) FatalError("RAN OUT OF MEMORY (FmtAlloc A)");
      Fill(ids, 0, newLength + 1, id);
      rec->fontIds = ids;
    }
    return 1;
  }
  // The line empties: without its array it reads as a compact line with id 0.
  if (rec->fontIds) {
    sFree(rec->fontIds);
    rec->fontIds = nullptr;
    rec->lineFontId = 0;
  }
  return 1;
}

int16_t ExpandLineCfmt(WindowState* state, int32_t line) {
  LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  if (!IsCompact(*rec) || rec->length <= 0) return 1;
  int16_t id = rec->lineFontId;
  int16_t saved = state->modifyCount;
  FmtAlloc(state, line, 0, rec->length);
  state->modifyCount = saved;
  if (rec->fontIds) Fill(rec->fontIds, 0, rec->length + 1, id);
  return 1;
}

int16_t CompactLineCfmt(WindowState* state, int32_t line) {
  LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  if (IsCompact(*rec)) return 1;
  int16_t length = rec->length > 0 ? rec->length : 0;
  if (state->wordWrap) {
    if (length == 0) {
      sFree(rec->fontIds);
      rec->fontIds = nullptr;
      rec->lineFontId = 0;
      return 1;
    }
    if (rec->lineInfo || (rec->lineFlags & (LF_NO_BREAK_SPACE | LF_NO_BREAK_DASH))) return 1;
  } else {
    for (int i = 0; i < length; i++)
      if (rec->text && rec->text[i] == kTabChar) return 1;
  }
  int16_t id = length > 0 ? rec->fontIds[0] : 0;
  for (int i = 1; i < length; i++)
    if (rec->fontIds[i] != id) return 1;
  int16_t saved = state->modifyCount;
  FmtAlloc(state, line, length, 0);
  state->modifyCount = saved;
  if (rec->fontIds) {  // an empty line's array (lengths 0 and 0) is released here
    sFree(rec->fontIds);
    rec->fontIds = nullptr;
  }
  rec->lineFontId = id;
  return 1;
}

}  // namespace kal
