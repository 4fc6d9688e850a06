// The host's calls that describe an HTML-style table record by record: a new row or a next
// cell with its requested width, spans and borders, the table's requested width, and evening
// out the rows to a number of columns.
#include <algorithm>
#include <cstring>

#include "core/library/memory.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/tables/cell_targets.h"
#include "format/tables/table_edit.h"
#include "format/tables/table_records.h"
#include "kal.h"

namespace kal {

namespace {

// The row part of a new row: linked after `prevRow` (a table's last row) or starting a table.
void StartRow(WindowState* state, int16_t rowId, int16_t prevRow, int16_t alignment,
              int16_t height) {
  RowRecord& row = *RowAt(state, rowId);
  row.inUse = 1;
  row.prevRow = -1;
  if (RowRecord* before = RowAt(state, prevRow)) {
    before->nextRow = rowId;
    row.prevRow = prevRow;
  } else {
    row.rowFlags = kRowStartsTable;
  }
  row.nextRow = -1;
  row.firstCell = row.lastCell = 0;
  row.halfGap = kNewCellMargin;
  if (alignment == 1) row.rowFlags |= kRowCentred;
  if (alignment == 2) row.rowFlags |= kRowRight;
  row.height = height;
}

// Takes a row that got no cell back out of its table.
void DropRow(WindowState* state, int16_t rowId) {
  RowRecord& row = *RowAt(state, rowId);
  if (RowRecord* before = RowAt(state, row.prevRow)) before->nextRow = -1;
  row.inUse = 0;
}

// What both kinds of new cell take from the call.
struct CellValues {
  int16_t width, shading, left, right, top, bottom, rowSpan, colSpan;
  uint16_t extraFlags;
};

void SetCellValues(CellRecord& cell, const CellValues& v) {
  // An automatic or percentage width starts at 1000 twips until the table is laid out.
  cell.width = v.width > 0 ? v.width : 1000;
  cell.htmlWidth = v.width;
  cell.shading = v.shading;
  cell.borderSides = static_cast<int16_t>((v.left > 0 ? 0x4 : 0) | (v.right > 0 ? 0x8 : 0) |
                                          (v.top > 0 ? 0x1 : 0) | (v.bottom > 0 ? 0x2 : 0));
  cell.borderLeft = v.left;
  cell.borderRight = v.right;
  cell.borderTop = v.top;
  cell.borderBottom = v.bottom;
  uint16_t flags = v.extraFlags;
  if (v.rowSpan <= 0) flags |= kCellRowSpanMore;
  if (v.colSpan <= 0) flags |= kCellColSpanMore;
  if (v.width <= 0) flags |= kCellAutoWidth;
  if (v.width < 0) flags |= kCellPercentWidth;
  if (v.width > 0) flags |= kCellFixedWidth;
  cell.cellFlags = flags;
  cell.rowSpan = v.rowSpan > 0 ? v.rowSpan : 1;
  cell.colSpan = v.colSpan > 0 ? v.colSpan : 1;
}

// A new row with its first cell; 0 when refused.
int16_t CreateRowCell(WindowState* state, int16_t prevCell, int16_t alignment, int16_t leftPos,
                      int16_t height) {
  int16_t prevRow = -1;
  if (prevCell > 0) {
    const CellRecord* prev = CellInUse(state, prevCell);
    const RowRecord* row = prev ? RowAt(state, prev->row) : nullptr;
    if (!row || row->nextRow != -1) return 0;
    prevRow = prev->row;
  }
  const int16_t rowId = NewRowId(state);
  if (rowId < 0) return 0;
  // Finding a row may collect records no line refers to yet: a previous cell collected so has
  // no table left to go on.
  if (prevCell > 0 && (rowId == prevRow || !CellInUse(state, prevCell) || !RowInUse(state, prevRow)))
    return 0;
  StartRow(state, rowId, prevRow, alignment, height);
  const int16_t cellId = NewCellId(state, 0);
  if (cellId < 0) {
    DropRow(state, rowId);
    return 0;
  }
  CellRecord& cell = *CellAt(state, cellId);
  cell.inUse = 1;
  cell.row = rowId;
  cell.textMargin = kNewCellMargin;
  cell.prevCell = cell.nextCell = -1;
  cell.cellX = leftPos;
  RowRecord& row = *RowAt(state, rowId);
  row.firstCell = row.lastCell = cellId;
  return cellId;
}

// A cell after the last cell of a row, a copy of it; 0 when refused.
int16_t CreateNextCell(WindowState* state, int16_t prevCell, int16_t height) {
  const CellRecord* prev = CellInUse(state, prevCell);
  if (!prev || prev->nextCell != -1 || !RowAt(state, prev->row)) return 0;
  const int16_t cellId = NewCellId(state, 0);
  if (cellId < 0) return 0;
  CellRecord& before = *CellAt(state, prevCell);  // the table may have moved
  CellRecord& cell = *CellAt(state, cellId);
  cell = before;
  cell.cellX = static_cast<int16_t>(before.cellX + before.width);
  cell.prevCell = prevCell;
  cell.nextCell = -1;
  before.nextCell = cellId;
  RowRecord& row = *RowAt(state, before.row);
  row.lastCell = cellId;
  if (height != 0) row.height = height;
  return cellId;
}

// Appends cells to the row until it spans `columns` columns, each a copy of the row's last
// cell with a cell-end line after the last cell's lines; a position whose counter still runs
// a row span makes a continuation cell. False when no cell record can be had.
bool FillRow(WindowState* state, int16_t rowId, int32_t column, int32_t columns,
             int16_t* counters, int32_t positions) {
  int32_t inserted = -1;
  for (; column < columns; ++column) {
    SetCellLineRanges(state);
    const int16_t lastId = RowAt(state, rowId)->lastCell;
    if (!CellAt(state, lastId)) break;  // a row without cells has nothing to copy
    const int16_t cellId = NewCellId(state, 0);
    if (cellId < 0) return false;
    CellRecord& last = *CellAt(state, lastId);
    CellRecord& cell = *CellAt(state, cellId);
    cell = last;
    cell.rowSpan = cell.colSpan = 1;
    if (column < positions && counters[column] > 0) {
      cell.cellFlags = kCellRowSpanMore;
      --counters[column];
    } else {
      cell.cellFlags &= ~kCellRowSpanMore;
    }
    const int16_t span = last.colSpan;
    cell.width = static_cast<int16_t>(last.width / (span < 1 ? 1 : span));
    cell.row = rowId;
    cell.prevCell = lastId;
    cell.nextCell = -1;
    last.nextCell = cellId;
    RowAt(state, rowId)->lastCell = cellId;
    // A cell with no lines gets none: there is no place in the text to put its marker.
    if (last.lastLine < 0) continue;
    const int32_t at = last.lastLine + 1;
    if (!InsertCellEndLine(state, at, 0, cellId)) break;
    inserted = at;
  }
  // The row-end line after the new cells takes the id of the row's last cell.
  LineRecord* rowEnd = inserted >= 0 ? Line(state, inserted + 1) : nullptr;
  if (rowEnd && (LineInfoFlags(rowEnd) & LI_ROW_END)) rowEnd->cellId = RowAt(state, rowId)->lastCell;
  return true;
}

}  // namespace

}  // namespace kal

using namespace kal;

extern "C" {

int16_t KALCREATECELLID(HWND hwnd, int16_t newRow, int16_t prevCell, int16_t alignment,
                        int16_t leftPos, int16_t rowHeight, int16_t width, int16_t shading,
                        int16_t left, int16_t right, int16_t top, int16_t bottom, int16_t rowSpan,
                        int16_t colSpan, uint16_t extraFlags) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !state->pageMode) return 0;
  const int16_t cellId = newRow == 1 ? CreateRowCell(state, prevCell, alignment, leftPos, rowHeight)
                                     : CreateNextCell(state, prevCell, rowHeight);
  if (cellId <= 0) return 0;
  SetCellValues(*CellAt(state, cellId),
                {width, shading, left, right, top, bottom, rowSpan, colSpan, extraFlags});
  return cellId;
}

int16_t KALSETHTMLTBLWIDTH(HWND hwnd, int16_t cellId, int16_t width) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const CellRecord* cell = AnyCellRecord(state, cellId);
  RowRecord* row = cell && cell->inUse ? AnyRowRecord(state, cell->row) : nullptr;
  if (!row) return 0;
  row->tableWidth = width;
  return 1;
}

int16_t KALEQUATEHTMLTABLE(HWND hwnd, int16_t cellId, int16_t columns) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const CellRecord* cell = AnyCellRecord(state, cellId);
  if (!cell || !cell->inUse) return 0;
  // One counter per column position: how many rows below still continue a row span there.
  const int32_t positions = std::max<int32_t>(columns, 0) + 1;
  const uint32_t bytes = static_cast<uint32_t>(positions) * sizeof(int16_t);
  auto* counters = bytes < 0xFFFF ? static_cast<int16_t*>(MemAlloc(static_cast<uint16_t>(bytes)))
                                  : nullptr;
  if (!counters) return 0;
  std::memset(counters, 0, bytes);
  bool filled = true;
  ForEachRowFrom(state, FirstRowOfTable(state, cell->row), [&](int16_t rowId, RowRecord&) {
    int32_t column = 0;
    ForEachCellOfRow(state, rowId, [&](int16_t, const CellRecord& c) {
      const int32_t colSpan = c.colSpan;
      const int32_t span = colSpan < 1 ? 1 : colSpan;
      for (int32_t p = column; p < column + span && p < positions; ++p)
        counters[p] = (c.cellFlags & kCellRowSpanMore) ? static_cast<int16_t>(counters[p] - 1)
                                                        : static_cast<int16_t>(c.rowSpan - 1);
      column += span;
      return true;
    });
    filled = FillRow(state, rowId, column, columns, counters, positions);
    return filled;
  });
  MemFree(counters);
  return filled ? 1 : 0;
}

}  // extern "C"
