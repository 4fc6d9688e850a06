// The record layer of tables: looking up row and cell records by id, handing out new ids
// (with collection of records no line refers to, and growth), walking the chains of a row's
// cells and of a table's rows, and the passes that rebuild the links and line ranges from the
// lines.
//
// The ids on lines and in records come from documents and hosts, so every lookup checks its
// id, and every chain walk stops after as many steps as the table has records: a damaged
// chain that loops ends there.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/parafmt/para_records.h"

namespace kal {

constexpr uint32_t kAppendCellHint = 0x40;    // window flag: the next NewCellId appends
constexpr uint16_t kRowStartsTable = 0x8000;  // rowFlags: the row starts a new table
constexpr uint16_t kCellSelected = 0x1;       // cellFlags: marked by the selection
constexpr uint16_t kCellExtended = 0x2;       // cellFlags: marked by column or row extension
constexpr uint16_t kCellMarks = kCellSelected | kCellExtended;
constexpr uint16_t kCellMerged = 0x4;  // cellFlags: merged with the cell before it (RTF "clmrg")
constexpr COLORREF kNoCellBackground = 0x00FFFFFF;
constexpr int16_t kNewCellMargin = 60;  // textMargin of a new cell, halfGap of a new row

// The record an id names: null for an id outside 1 .. count - 1 (record 0 is reserved and
// never handed out) or beyond the block. Whether the record is in use is the caller's test.
CellRecord* CellAt(WindowState* state, int32_t id);
const CellRecord* CellAt(const WindowState* state, int32_t id);
RowRecord* RowAt(WindowState* state, int32_t id);
const RowRecord* RowAt(const WindowState* state, int32_t id);
// The same, only for a record in use.
CellRecord* CellInUse(WindowState* state, int32_t id);
RowRecord* RowInUse(WindowState* state, int32_t id);

// A cell whose width leaves no room for its text between its two margins.
inline bool IsDegenerateCell(const CellRecord& cell) {
  return int32_t{cell.width} <= 2 * int32_t{cell.textMargin};
}

// A new row id with a zeroed record (the caller sets inUse and the rest); -1 when the table
// cannot grow. Collects cells and rows first when no record is free, except while RTF is read.
int16_t NewRowId(WindowState* state);
// A new cell id with a zeroed record but for the background (none); -1 when the table cannot
// grow. `collect` 1 allows collecting cells before growing; the append-cell hint skips the
// scan for a free record once.
int16_t NewCellId(WindowState* state, int16_t collect);
// Keep exactly the cells some line refers to, and the rows some kept cell belongs to; 1.
int16_t MarkUsedCells(WindowState* state);
int16_t MarkUsedRows(WindowState* state);
// Sets firstLine and lastLine of every cell in use from the lines (row-end lines left out); 1.
int16_t SetCellLineRanges(WindowState* state);
// Rebuilds every row and cell link from the lines, taking stray lines out of tables,
// dropping degenerate cells and restoring lost marker lines; 1.
int16_t RelinkTables(WindowState* state);

// Calls f(id, cell) for the cells of a row from firstCell along nextCell, while f answers
// true and the ids name records.
template <class F>
void ForEachCellOfRow(WindowState* state, int16_t rowId, F f) {
  const RowRecord* row = RowAt(state, rowId);
  if (!row) return;
  int16_t id = row->firstCell;
  for (int32_t steps = 0; steps < state->cells.count; ++steps) {
    CellRecord* cell = CellAt(state, id);
    if (!cell || !f(id, *cell)) return;
    id = cell->nextCell;
  }
}
// The first row of the table a row belongs to, along prevRow; 0 for a row id naming none.
int16_t FirstRowOfTable(WindowState* state, int16_t rowId);
// Calls f(id, row) for the rows of a table from rowId along nextRow, while f answers true.
template <class F>
void ForEachRowFrom(WindowState* state, int16_t rowId, F f) {
  int16_t id = rowId;
  for (int32_t steps = 0; steps < state->rows.count; ++steps) {
    RowRecord* row = RowAt(state, id);
    if (!row || !f(id, *row)) return;
    id = row->nextRow;
  }
}

}  // namespace kal
