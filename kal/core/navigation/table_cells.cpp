// Moving between the cells of a table.
#include "core/navigation/table_cells.h"

#include <algorithm>

#include "core/render/paint.h"
#include "core/text/line_store.h"

namespace kal {

int16_t FindNextCellLines(WindowState* state) {
  const int16_t cell = LineCellId(state, state->curLine);
  // Starts below the cursor and skips the rest of its cell, so any line of the cell leads to the
  // same next one.
  int32_t first = state->curLine + 1;
  while (first < state->lineCount && LineCellId(state, first) == cell) ++first;
  if (first >= state->lineCount) return 1;
  const int16_t next = LineCellId(state, first);
  if (next == 0) return 1;  // the end of the table
  int32_t last = first;
  // A row-end line stops the run even when it carries the same cell id.
  while (last + 1 < state->lineCount && LineCellId(state, last + 1) == next &&
         !(LineInfoFlags(state, last + 1) & LI_ROW_END))
    ++last;
  state->curLine = last;
  // A last line of 5 characters gives column 4, which leaves its final character outside the
  // block.
  state->curCol = static_cast<int16_t>(std::max(LineLength(state, last) - 1, 0));
  state->blockBeginLine = first;
  state->blockBeginCol = 0;
  state->blockEndLine = last;
  state->blockEndCol = state->curCol;
  state->blockMode = (first != last || state->curCol != 0) ? 2 : 0;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
