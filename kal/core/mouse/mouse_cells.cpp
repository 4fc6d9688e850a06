// A character selection that ends in another table cell than it began in (page mode) grows
// to whole cells when the button or Shift is released.
#include <algorithm>

#include "core/text/line_store.h"
#include "core/mouse/mouse.h"
#include "core/render/paint.h"
#include "format/tables/table_records.h"

namespace kal {

// A backward block keeps its direction: its begin (the later edge) moves past the begin
// cell and its end, with the cursor, to the start of the end cell, so that the block's end
// still stands at the cursor.
int16_t ExtendSelToCells(WindowState* state) {
  if (state->blockMode != 2 || !state->pageMode) return 1;
  const int16_t first = LineCellId(state, state->blockBeginLine);
  const int16_t last = LineCellId(state, state->blockEndLine);
  if ((first == 0 && last == 0) || first == last) return 1;
  const int32_t lastLine = std::max<int32_t>(state->lineCount - 1, 0);
  // The cells' line ranges are set from the lines first: the records keep them only while a
  // table operation runs.
  SetCellLineRanges(state);
  const CellRecord* b = CellAt(state, first);
  const CellRecord* e = CellAt(state, last);
  if (state->blockEndLine > state->blockBeginLine) {
    if (b) state->blockBeginLine = std::clamp<int32_t>(int32_t{b->firstLine}, 0, lastLine);
    if (e && !(state->blockEndCol == 0 && e->firstLine >= state->blockEndLine)) {
      int32_t end = e->lastLine + 1;
      if (end <= lastLine && LineCellId(state, end) == last) ++end;  // the row-end line
      end = std::clamp<int32_t>(end, 0, lastLine);
      state->blockEndLine = end;
      state->curLine = end;
      state->curCol = 0;
    }
  } else {
    if (b) {
      int32_t end = b->lastLine + 1;
      if (end <= lastLine && LineCellId(state, end) > 0) ++end;
      state->blockBeginLine = std::clamp<int32_t>(end, 0, lastLine);
    }
    if (e) {
      const int32_t start = std::clamp<int32_t>(int32_t{e->firstLine}, 0, lastLine);
      state->blockEndLine = start;
      state->curLine = start;
      state->curCol = 0;
    }
  }
  state->blockBeginCol = 0;
  state->blockEndCol = 0;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
