// Absolute character offsets: the one conversion between (line, column) and an offset from
// the start of the document, and the host calls over it.
#include "core/text/offsets.h"

#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/window/window_state.h"

namespace kal {

namespace {

// What a line counts: its length, plus CR LF without word wrap.
int32_t LineCount(WindowState* state, int32_t line) {
  return LineLength(state, line) + (state->wordWrap ? 0 : 2);
}

int32_t LastValidCol(WindowState* state, int32_t line) {
  return LineLength(state, line) + (state->wordWrap ? -1 : 1);
}

// Where a walk to `line` may start: the remembered line when it lies at or before it, else
// line 0.
int32_t WalkStart(WindowState* state, int32_t line, int32_t* offset) {
  if (state->offsetCacheLine > 0 && state->offsetCacheLine <= line &&
      state->offsetCacheLine < state->lineCount && state->offsetCacheWrap == state->wordWrap) {
    *offset = state->offsetCacheStart;
    return state->offsetCacheLine;
  }
  *offset = 0;
  return 0;
}

void Remember(WindowState* state, int32_t line, int32_t start) {
  state->offsetCacheLine = line;
  state->offsetCacheStart = start;
  state->offsetCacheWrap = state->wordWrap;
}

}  // namespace

int32_t LineColToOffset(WindowState* state, int32_t line, int16_t col) {
  if (!state || state->lineCount < 1) return 0;
  if (line < 0) line = 0;
  if (line > state->lineCount - 1) line = state->lineCount - 1;
  int32_t offset = 0;
  for (int32_t i = WalkStart(state, line, &offset); i < line; i++) offset += LineCount(state, i);
  Remember(state, line, offset);
  int32_t c = col;
  if (c > LineLength(state, line)) c = LastValidCol(state, line);
  if (c < 0) c = 0;
  return offset + c;
}

void OffsetToLineCol(WindowState* state, int32_t offset, int32_t* line, int16_t* col) {
  if (line) *line = 0;
  if (col) *col = 0;
  if (!state || state->lineCount < 1 || offset < 0) return;
  const int32_t wanted = offset;
  int32_t last = state->lineCount - 1;
  int32_t start = 0;
  int32_t l = WalkStart(state, last, &start);
  if (offset >= start) {
    offset -= start;
  } else {
    l = 0;
  }
  while (l < last && offset >= LineCount(state, l)) {
    offset -= LineCount(state, l);
    l++;
  }
  Remember(state, l, wanted - offset);
  int32_t c = offset < LineCount(state, l) ? offset : LastValidCol(state, l);
  if (c < 0) c = 0;
  if (line) *line = l;
  if (col) *col = static_cast<int16_t>(c);
}

}  // namespace kal

extern "C" {

int32_t KALROWCOLTOABS(HWND hwnd, int32_t line, int16_t col) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  return state ? kal::LineColToOffset(state, line, col) : 0;
}

// Answers 1 for a control window (the outputs hold the position), 0 for any other handle.
int32_t KALABSTOROWCOL(HWND hwnd, int32_t offset, int32_t* line, int16_t* col) {
  if (line) *line = 0;
  if (col) *col = 0;
  kal::WindowState* state = kal::GetWindowState(hwnd);
  if (!state) return 0;
  kal::OffsetToLineCol(state, offset, line, col);
  return 1;
}

}  // extern "C"
