// RelinkTables: the lines decide which cell each line of text belongs to; this rebuilds the
// row and cell links from them and repairs the marker lines a row needs.
#include "core/text/line_store.h"
#include "core/text/marker_line.h"
#include "format/tables/table_records.h"

namespace kal {

namespace {

constexpr uint16_t kMarkerFlags = LI_CELL_END | LI_ROW_END;

void SetLineCell(WindowState* state, int32_t line, int16_t cellId) {
  LineRecord* rec = Line(state, line);
  if (!rec || rec->cellId == cellId) return;
  rec->cellId = cellId;
  MarkUnpaginatedFrom(state, line);
}


// Pass 1, from the last line up: a line belongs to a table only when a cell-end or row-end
// line follows it before the end of the text or a line outside tables. A cell id that names
// no record takes the line out of the table as well.
void TakeStrayLinesOut(WindowState* state) {
  bool inRun = false;
  int16_t runCell = 0;
  for (int32_t l = state->lineCount - 1; l >= 0; --l) {
    const LineRecord* rec = Line(state, l);
    if (!rec) continue;
    if (rec->cellId < 0 || rec->cellId >= state->cells.count || rec->cellId > state->cells.capacity)
      SetLineCell(state, l, 0);
    const int16_t cell = rec->cellId;
    const bool marker = (LineInfoFlags(rec) & kMarkerFlags) != 0;
    if (inRun) {
      if (cell == 0)
        inRun = false;
      else if (marker)
        runCell = cell;
      else if (cell != runCell && state->rtfReading)
        SetLineCell(state, l, runCell);
    } else if (marker) {
      inRun = true;
      runCell = cell;
    } else if (cell > 0) {
      SetLineCell(state, l, 0);
    }
  }
}

// Deletes the line of a degenerate cell and frees the cell.
void DropDegenerateLine(WindowState* state, int32_t line, CellRecord& cell) {
  MoveLineSlots(state, line, 1, 'D');
  cell.inUse = 0;
}

// Links the row record of the row whose cells run from `first` along nextCell; answers the
// row id (the previous row of the next row), or -1 when the last cell names no row.
int16_t LinkRow(WindowState* state, int16_t first, int16_t last, int16_t prevRow) {
  const CellRecord* lastCell = CellAt(state, last);
  const int16_t rowId = lastCell ? lastCell->row : int16_t{-1};
  RowRecord* row = RowAt(state, rowId);
  if (!row) return -1;
  if (row->rowFlags & kRowStartsTable) prevRow = -1;
  if (prevRow == rowId) prevRow = -1;  // one record for two rows: never linked to itself
  row->firstCell = first;
  row->lastCell = 0;
  row->layoutHeight = 0;
  row->prevRow = prevRow;
  row->nextRow = -1;
  if (RowRecord* prev = RowAt(state, prevRow)) prev->nextRow = rowId;
  int16_t id = first;
  for (int32_t steps = 0; steps < state->cells.count; ++steps) {
    CellRecord* cell = CellAt(state, id);
    if (!cell) break;
    cell->row = rowId;
    row->lastCell = id;
    id = cell->nextCell;
  }
  return rowId;
}

// Pass 2 for the row whose first line is `line` (a line of a cell that is not degenerate);
// answers the line after the row.
int32_t RelinkRow(WindowState* state, int32_t line, int16_t* prevRow) {
  const int16_t first = LineCellId(state, line);
  CellRecord* firstCell = CellAt(state, first);
  firstCell->prevCell = -1;
  firstCell->nextCell = -1;
  firstCell->spare = 0;
  firstCell->cellX = 0;
  int16_t cur = first;
  // A row's first line may be its first cell's end already (a one-line cell).
  int32_t lastCellEnd = (LineInfoFlags(state, line) & LI_CELL_END) ? line : -1;
  int32_t rowEnd = -1;
  int32_t l = line + 1;
  while (l < state->lineCount) {
    const LineRecord* rec = Line(state, l);
    if (!rec) break;
    const int16_t id = rec->cellId;
    if (LineInfoFlags(rec) & LI_ROW_END) {
      CellRecord* cell = CellAt(state, id);
      if (cell && IsDegenerateCell(*cell)) cell->inUse = 0;
      if (!cell || !cell->inUse || (state->rtfReading && id != cur)) SetLineCell(state, l, cur);
      rowEnd = l;
      break;
    }
    if (id == 0) break;  // a line outside tables ends the row without a row-end line
    CellRecord* cell = CellAt(state, id);
    if (!cell) break;
    if (IsDegenerateCell(*cell)) {
      DropDegenerateLine(state, l, *cell);
      continue;
    }
    if (LineInfoFlags(rec) & LI_CELL_END) lastCellEnd = l;
    if (id != cur) {
      CellRecord* current = CellAt(state, cur);
      current->nextCell = id;
      cell->prevCell = cur;
      cell->nextCell = -1;
      cell->spare = 0;
      cell->cellX = static_cast<int16_t>(current->cellX + current->width);
      cur = id;
    }
    ++l;
  }

  if (rowEnd < 0 && GrowLineTable(state, state->lineCount + 1)) {
    // The row lost its row-end line: it gets one after its last line.
    const LineRecord* above = Line(state, l - 1);
    if (InsertMarkerLine(state, l, kRowBreakChar, 0, above->paraId, LI_ROW_END, above->cellId))
      rowEnd = l;
  }
  if (rowEnd >= 0) {
    // Text between the last cell end and the row end belongs to no cell.
    if (lastCellEnd >= 0 && rowEnd - lastCellEnd > 1) {
      MoveLineSlots(state, lastCellEnd + 1, rowEnd - lastCellEnd - 1, 'D');
      rowEnd = lastCellEnd + 1;
    }
    // The row-end line's cell must end right above it.
    const LineRecord* end = Line(state, rowEnd);
    if (end->cellId != LineCellId(state, rowEnd - 1) && GrowLineTable(state, state->lineCount + 1) &&
        InsertMarkerLine(state, rowEnd, state->cellEndChar, 0, end->paraId, LI_CELL_END,
                         end->cellId))
      ++rowEnd;
    l = rowEnd + 1;
  }
  *prevRow = LinkRow(state, first, cur, *prevRow);
  return l;
}

}  // namespace

int16_t RelinkTables(WindowState* state) {
  if (!state || !state->lineTable) return 1;
  if (state->rows.count <= 1 && state->cells.count <= 1) return 1;
  TakeStrayLinesOut(state);
  int16_t prevRow = -1;
  int32_t l = 0;
  while (l < state->lineCount) {
    const int16_t id = LineCellId(state, l);
    if (id == 0) {
      prevRow = -1;
      ++l;
      continue;
    }
    CellRecord* cell = CellAt(state, id);
    if (!cell) {  // pass 1 left no such id; a line without a record is passed over
      ++l;
      continue;
    }
    if (IsDegenerateCell(*cell)) {
      DropDegenerateLine(state, l, *cell);
      continue;
    }
    l = RelinkRow(state, l, &prevRow);
  }
  // Deleted lines may have held the caret.
  if (state->curLine >= state->lineCount) {
    state->curLine = state->lineCount - 1;
    state->curCol = 0;
  }
  return 1;
}

}  // namespace kal
