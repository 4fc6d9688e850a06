// The cells a table call acts on: the caret's table, or the selected cells with their
// columns or rows.
#include "core/blocks/block_delete.h"
#include "core/text/line_store.h"
#include "format/tables/table_edit.h"
#include "format/tables/table_geometry.h"
#include "format/tables/table_records.h"
#include "kal_dlg.h"

namespace kal {

namespace {


// An id without a record is ignored, so callers can pass a line's cell id unchecked.
void Mark(WindowState* state, int16_t id, uint16_t bit) {
  if (CellRecord* cell = CellAt(state, id)) cell->cellFlags |= bit;
}

bool Marked(const CellRecord& cell, uint16_t bit) { return (cell.cellFlags & bit) != 0; }

// Follows one neighbour search from every selected cell, marking what it finds.
void ExtendColumns(WindowState* state, int16_t (*next)(WindowState*, int16_t)) {
  const int16_t count = state->cells.count;
  for (int16_t id = 1; id < count; ++id) {
    const CellRecord* cell = CellAt(state, id);
    // Only selected cells start a search. Cells found are marked as extended instead, so they
    // start none of their own, in this call or the next.
    if (!cell || !Marked(*cell, kCellSelected)) continue;
    int16_t at = id;
    // A column holds at most one cell per row, so the row count bounds the walk even if the search
    // runs in a circle.
    for (int32_t steps = 0; steps < state->rows.count; ++steps) {
      at = next(state, at);
      if (!CellAt(state, at)) break;
      Mark(state, at, kCellExtended);
    }
  }
}

}  // namespace

// Earlier marks are cleared first, so they are gone on every path. Answers 0 only when the block
// cannot be normalized; 1 does not promise that a cell was marked.
int16_t ApplyToSelectedCells(WindowState* state, int16_t range) {
  for (int16_t id = 1; id < state->cells.count; ++id)
    if (CellRecord* cell = CellAt(state, id)) cell->cellFlags &= ~kCellMarks;

  // This range ignores the block and takes the whole table around the caret.
  if (range == IDC_RANGE_ALL_CELLS) {
    const CellRecord* caret = CellAt(state, LineCellId(state, state->curLine));
    if (!caret) return 1;
    ForEachRowFrom(state, FirstRowOfTable(state, caret->row), [&](int16_t rowId, RowRecord&) {
      ForEachCellOfRow(state, rowId, [&](int16_t, CellRecord& cell) {
        cell.cellFlags |= kCellSelected;
        return true;
      });
      return true;
    });
    return 1;
  }

  if (state->blockMode) {
    if (!NormalizeBlock(state)) return 0;
    int16_t previous = LineCellId(state, state->blockBeginLine);
    Mark(state, previous, kCellSelected);
    int32_t last = state->blockEndLine;
    if (state->blockEndCol == 0) --last;
    for (int32_t l = state->blockBeginLine + 1; l <= last; ++l) {
      const int16_t id = LineCellId(state, l);
      // Lines of one cell follow each other, so a repeated id is skipped; id 0 is a line outside
      // tables.
      if (id != previous && id > 0) Mark(state, id, kCellSelected);
      previous = id;
    }
  } else {
    Mark(state, LineCellId(state, state->curLine), kCellSelected);
  }

  if (range == IDC_RANGE_COLUMNS) {
    ExtendColumns(state, CellBelowByPos);
    ExtendColumns(state, CellAboveByPos);
  } else if (range == IDC_RANGE_ROWS) {
    for (int16_t id = 1; id < state->cells.count; ++id) {
      const CellRecord* cell = CellAt(state, id);
      if (!cell || !Marked(*cell, kCellSelected)) continue;
      // The walk covers the whole row, so the selected cell gets the extended mark too.
      ForEachCellOfRow(state, cell->row, [](int16_t, CellRecord& c) {
        c.cellFlags |= kCellExtended;
        return true;
      });
    }
  }
  return 1;
}

}  // namespace kal
