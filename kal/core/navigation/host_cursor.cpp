// The host's selection and caret calls: selecting a range by positions or absolute offsets,
// removing the selection, and moving or reading the caret.
#include "core/library/report.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/window/control_window.h"
#include "kal.h"

namespace kal {

namespace {

// A position the host gave: a negative column marks the line as an absolute offset. Kept
// inside the document: the line within it, the column within the line's text and its end.
void HostPosition(WindowState* state, int32_t line, int16_t col, int32_t* outLine,
                  int16_t* outCol) {
  if (col < 0) OffsetToLineCol(state, line, &line, &col);
  if (line < 0) line = 0;
  if (line >= state->lineCount) line = state->lineCount - 1;
  const LineRecord* rec = Line(state, line);
  const int16_t length = rec ? rec->length : 0;
  if (col < 0) col = 0;
  if (col > length) col = length;
  *outLine = line;
  *outCol = col;
}

}  // namespace

}  // namespace kal

using kal::GetWindowState;
using kal::WindowState;

extern "C" {

// The block keeps the order the host gave: its end may precede its begin.
int16_t SELECTKALTEXT(HWND hwnd, int32_t beginLine, int16_t beginCol, int32_t endLine,
                      int16_t endCol, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  kal::HostPosition(state, beginLine, beginCol, &state->blockBeginLine, &state->blockBeginCol);
  kal::HostPosition(state, endLine, endCol, &state->blockEndLine, &state->blockEndCol);
  state->blockMode = 2;
  state->selecting = 0;
  if (repaint) kal::RepaintForHost(state);
  return 1;
}

int16_t DESELECTKALTEXT(HWND hwnd, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  state->blockMode = 0;
  if (repaint) kal::RepaintForHost(state);
  return 1;
}

int16_t SETKALCURSORPOS(HWND hwnd, int32_t line, int16_t col, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  WindowState& s = *state;
  if (col < 0) kal::OffsetToLineCol(state, line, &line, &col);
  if (line >= s.lineCount) {
    // Past the end: the end of the last line, before its paragraph end in word wrap.
    line = s.lineCount - 1;
    const kal::LineRecord* last = kal::Line(state, line);
    col = last ? last->length : 0;
    if (s.wordWrap) --col;
    if (col < 0) col = 0;
  } else if (line < 0) {
    line = 0;
    col = 0;
  }
  const kal::LineRecord* rec = kal::Line(state, line);
  const int16_t length = rec ? rec->length : 0;
  if (col > length) col = length;
  if (col < 0) col = 0;
  s.curLine = line;
  s.curCol = col;
  const kal::FontEntry* slot0 = s.fontTable.items;
  const int height = slot0 && slot0->lineHeight > 0 ? slot0->lineHeight : 1;
  const int32_t rows = (s.textRect.bottom - s.textRect.top) / height;
  if (s.curLine < s.topLine || s.curLine > s.topLine + rows - 1) {
    s.topLine = s.curLine - rows / 2;
    if (s.topLine < 0) s.topLine = 0;
  }
  s.curRow = static_cast<int16_t>(s.curLine - s.topLine);
  if (repaint) {
    kal::PaintWindow(state);
    PostMessage(hwnd, KAL_MSG_HOUSEKEEPING, 0, 0);
  }
  return 1;
}

// With -1 in *col on entry, *line receives the caret's absolute offset.
int16_t GETKALCURSORPOS(HWND hwnd, int32_t* line, int16_t* col) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (col && *col == -1) {
    if (line) *line = kal::LineColToOffset(state, state->curLine, state->curCol);
    return 1;
  }
  if (line) *line = state->curLine;
  if (col) *col = state->curCol;
  return 1;
}

}  // extern "C"
