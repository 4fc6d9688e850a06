// Row and cell records: lookups, handing out ids, collection and the line ranges of cells.
#include "format/tables/table_records.h"

#include <cstring>

#include "core/text/line_store.h"
#include "core/window/record_tables.h"

namespace kal {

namespace {

// The ids a table's block really holds: below its count and within capacity + 1 records.
template <class Entry>
Entry* RecordAt(const Table<Entry>& t, int32_t id) {
  // The block has one record more than its capacity, so id == capacity is still valid. With count
  // 15 and capacity 10, ids 1 to 10 are accepted.
  if (!t.items || id <= 0 || id >= t.count || id > t.capacity) return nullptr;
  return &t.items[id];
}

// Ids 1 .. count - 1 that the block holds.
template <class Entry>
int16_t IdEnd(const Table<Entry>& t) {
  // An exclusive end, 0 without a block so that loops over the ids do nothing. Count 15 with
  // capacity 10 gives 11.
  if (!t.items) return 0;
  return t.count <= t.capacity + 1 ? t.count : static_cast<int16_t>(t.capacity + 1);
}

// Returns the lowest free id but doesn't claim it: until the caller sets inUse, another call finds
// the same record.
template <class Entry>
int16_t FreeRecord(const Table<Entry>& t) {
  for (int16_t id = 1; id < IdEnd(t); ++id)
    if (t.items[id].inUse == 0) return id;
  return -1;
}

// Hands out id = count, growing the block by half its capacity when it is full; -1 when it
// cannot grow (the table stays as it was).
template <class Entry>
int16_t AppendRecord(Table<Entry>& t) {
  if (!t.items || t.count < 0) return -1;
  // Grows one record before the block is really full, because of the extra record. A capacity of
  // 100 becomes 150.
  if (t.count >= t.capacity && !GrowRecordTable(t, t.capacity + t.capacity / 2)) return -1;
  const int16_t id = t.count++;
  return id;
}

// The background needs its own value, since a zero COLORREF is black and not "none".
void ClearCell(CellRecord& cell) {
  std::memset(&cell, 0, sizeof cell);
  cell.background = kNoCellBackground;
}

}  // namespace

CellRecord* CellAt(WindowState* state, int32_t id) {
  return state ? RecordAt(state->cells, id) : nullptr;
}
const CellRecord* CellAt(const WindowState* state, int32_t id) {
  return state ? RecordAt(state->cells, id) : nullptr;
}
RowRecord* RowAt(WindowState* state, int32_t id) {
  return state ? RecordAt(state->rows, id) : nullptr;
}
const RowRecord* RowAt(const WindowState* state, int32_t id) {
  return state ? RecordAt(state->rows, id) : nullptr;
}
CellRecord* CellInUse(WindowState* state, int32_t id) {
  CellRecord* cell = CellAt(state, id);
  return cell && cell->inUse ? cell : nullptr;
}
RowRecord* RowInUse(WindowState* state, int32_t id) {
  RowRecord* row = RowAt(state, id);
  return row && row->inUse ? row : nullptr;
}

// Tries the cheapest source first: a free record, then one freed by collection, then a new one at
// the end.
int16_t NewRowId(WindowState* state) {
  if (!state) return -1;
  Table<RowRecord>& rows = state->rows;
  int16_t id = FreeRecord(rows);
  // Rows being read from RTF are not referred to by lines yet: no collection then.
  if (id < 0 && !state->rtfReading) {
    // Cells must come before rows: MarkUsedRows goes by the inUse marks of the cells, and stale
    // marks would keep the rows of deleted cells.
    MarkUsedCells(state);
    MarkUsedRows(state);
    id = FreeRecord(rows);
  }
  if (id < 0) id = AppendRecord(rows);
  if (id < 0) return -1;
  // Also leaves inUse at 0, so the caller must set it before asking for another row.
  std::memset(&rows.items[id], 0, sizeof(RowRecord));
  return id;
}

int16_t NewCellId(WindowState* state, int16_t collect) {
  if (!state) return -1;
  Table<CellRecord>& cells = state->cells;
  int16_t id = -1;
  if (state->flags & kAppendCellHint) {
    // The hint serves one call only; a caller appending many cells sets it again before each, as
    // CellSource does.
    state->flags &= ~kAppendCellHint;
  } else {
    id = FreeRecord(cells);
    if (id < 0 && collect == 1) {
      // Only cells are collected here. A row just created, with no cell yet, would lose its inUse
      // mark if rows were collected too.
      MarkUsedCells(state);
      id = FreeRecord(cells);
    }
  }
  if (id < 0) id = AppendRecord(cells);
  if (id < 0) return -1;
  ClearCell(cells.items[id]);
  return id;
}

// Clears every mark and sets it again from the lines, so a cell that has no line yet counts as
// free afterwards.
int16_t MarkUsedCells(WindowState* state) {
  Table<CellRecord>& cells = state->cells;
  const int16_t end = IdEnd(cells);
  if (end == 0) return 1;
  for (int16_t id = 1; id < end; ++id) cells.items[id].inUse = 0;
  for (int32_t l = 0; l < state->lineCount; ++l) {
    const LineRecord* rec = Line(state, l);
    if (rec && rec->cellId >= 0 && rec->cellId < end) cells.items[rec->cellId].inUse = 1;
  }
  // Record 0 stays marked even when no line lies outside tables.
  cells.items[0].inUse = 1;
  return 1;
}

// Relies on the cells' inUse marks being current; a row without a cell in use is freed.
int16_t MarkUsedRows(WindowState* state) {
  Table<RowRecord>& rows = state->rows;
  const int16_t end = IdEnd(rows);
  if (end == 0) return 1;
  for (int16_t id = 1; id < end; ++id) rows.items[id].inUse = 0;
  const Table<CellRecord>& cells = state->cells;
  for (int16_t id = 0; id < IdEnd(cells); ++id) {
    const CellRecord& cell = cells.items[id];
    if (cell.inUse && cell.row >= 0 && cell.row < end) rows.items[cell.row].inUse = 1;
  }
  rows.items[0].inUse = 1;
  return 1;
}

// Cells in use that no line refers to keep -1 in both fields.
int16_t SetCellLineRanges(WindowState* state) {
  Table<CellRecord>& cells = state->cells;
  const int16_t end = IdEnd(cells);
  for (int16_t id = 0; id < end; ++id) {
    if (!cells.items[id].inUse) continue;
    cells.items[id].firstLine = -1;
    cells.items[id].lastLine = -1;
  }
  for (int32_t l = 0; l < state->lineCount; ++l) {
    const LineRecord* rec = Line(state, l);
    if (!rec || (LineInfoFlags(rec) & LI_ROW_END)) continue;
    if (rec->cellId < 0 || rec->cellId >= end) continue;
    CellRecord& cell = cells.items[rec->cellId];
    if (!cell.inUse) continue;
    if (cell.firstLine == -1) cell.firstLine = l;
    cell.lastLine = l;
  }
  return 1;
}

// Goes back along prevRow until it names no record. In a looping chain the step limit ends the
// walk, and the result is then just some row of the loop.
int16_t FirstRowOfTable(WindowState* state, int16_t rowId) {
  if (!RowAt(state, rowId)) return 0;
  int16_t id = rowId;
  for (int32_t steps = 0; steps < state->rows.count; ++steps) {
    // No null test is needed: id was checked on entry, and each later id before it was taken over.
    const int16_t prev = RowAt(state, id)->prevRow;
    if (!RowAt(state, prev)) break;
    id = prev;
  }
  return id;
}

}  // namespace kal
