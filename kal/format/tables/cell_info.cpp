// The host's reads of cell and row records, and the cell background it may set.
#include "core/library/narrowing.h"
#include "core/window/control_window.h"
#include "format/tables/cell_targets.h"
#include "format/tables/table_records.h"
#include "kal.h"

namespace kal {

namespace {

// Each call resolves the window, finds one record by id and copies its fields out through pointers
// that may be null, answering 0 when the window, the mode or the record does not allow it. The
// cell reads share one lookup that demands page mode and a record in use; the row read has no
// page-mode test and also takes a negated cell id. The one setter just stores the colour: it
// neither repaints nor counts a modification.
template <class T, class V>
void Put(T* out, V value) {
  if (out) *out = static_cast<T>(value);
}

// A cell record in use, record 0 included, in page mode.
const CellRecord* PageModeCell(WindowState* state, int16_t id) {
  if (!state || !state->pageMode) return nullptr;
  const CellRecord* cell = AnyCellRecord(state, id);
  return cell && cell->inUse ? cell : nullptr;
}

}  // namespace

}  // namespace kal

using namespace kal;

extern "C" {

int16_t KALSETCELLINFO(HWND hwnd, int16_t cellId, COLORREF background) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !state->pageMode) return 0;
  CellRecord* cell = CellInUse(state, cellId);
  if (!cell) return 0;
  cell->background = background;
  return 1;
}

int16_t KALGETCELLINFO(HWND hwnd, int16_t cellId, int16_t* row, int16_t* prevCell,
                       int16_t* nextCell, int16_t* width, int16_t* borderSides, int16_t* shading,
                       int16_t* rowSpan, int16_t* colSpan, uint16_t* cellFlags) {
  const CellRecord* cell = PageModeCell(GetWindowState(hwnd), cellId);
  if (!cell) return 0;
  Put(row, cell->row);
  Put(prevCell, cell->prevCell);
  Put(nextCell, cell->nextCell);
  Put(width, cell->width);
  Put(borderSides, cell->borderSides);
  Put(shading, cell->shading);
  Put(rowSpan, cell->rowSpan);
  Put(colSpan, cell->colSpan);
  Put(cellFlags, cell->cellFlags);
  return 1;
}

int16_t KALGETCELLINFO2(HWND hwnd, int16_t cellId, COLORREF* background) {
  const CellRecord* cell = PageModeCell(GetWindowState(hwnd), cellId);
  if (!cell) return 0;
  Put(background, cell->background);
  return 1;
}

int16_t KALGETROWINFO(HWND hwnd, int16_t rowId, int16_t* layoutHeight, int16_t* height,
                      int16_t* tableWidth, int16_t* prevRow, int16_t* nextRow, int16_t* leftPos,
                      uint16_t* rowFlags, int16_t* borderSides, int16_t* cellWidths) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  // Held in 32 bits, so that negating -32768 gives 32768, which the lookup can take as it is. An
  // id of -5 reads the row of cell 5, while 0 means row record 0 and not a cell.
  int32_t id = rowId;
  if (id < 0) {  // -c: the row of cell c
    const CellRecord* cell = AnyCellRecord(state, -id);
    if (!cell || !cell->inUse) return 0;
    id = cell->row;
  }
  const RowRecord* row = AnyRowRecord(state, id);
  if (!row || !row->inUse) return 0;
  Put(layoutHeight, row->layoutHeight);
  Put(height, row->height);
  Put(tableWidth, row->tableWidth);
  Put(prevRow, row->prevRow);
  Put(nextRow, row->nextRow);
  Put(leftPos, row->leftPos);
  Put(rowFlags, row->rowFlags);
  Put(borderSides, row->borderSides);
  // Summed in 32 bits and narrowed once at the end: two cells of 20000 make 40000, more than a
  // 16-bit running sum could hold.
  int32_t sum = 0;
  ForEachCellOfRow(state, static_cast<int16_t>(id), [&](int16_t, const CellRecord& cell) {
    sum += cell.width;
    return true;
  });
  Put(cellWidths, Saturate16(sum));
  return 1;
}

}  // extern "C"
