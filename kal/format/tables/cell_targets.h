// What the cell and row calls act on: the caret cell, the record they pass values through,
// their common gate, the range codes their kinds stand for, the range buttons of their
// dialogs, and the common end of a call that changed cells.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/tables/table_records.h"
#include "kal_dlg.h"
#include "windows.h"

namespace kal {

// rowFlags of alignment: centred, right-aligned, and left as an explicit choice.
constexpr uint16_t kRowCentred = 0x1;
constexpr uint16_t kRowRight = 0x2;
constexpr uint16_t kRowAlignment = kRowCentred | kRowRight;
constexpr uint16_t kRowLeftChosen = 0x400;

// cellFlags of widths and spans.
constexpr uint16_t kCellAutoWidth = 0x8;        // measured from its text
constexpr uint16_t kCellRowSpanMore = 0x10;     // continues a row span from the cell above
constexpr uint16_t kCellColSpanMore = 0x40;     // continues a column span
constexpr uint16_t kCellFixedWidth = 0x100;     // its width is in twips
constexpr uint16_t kCellPercentWidth = 0x200;   // its width is a percentage of the table's
constexpr uint16_t kCellWidthTypes = kCellAutoWidth | kCellFixedWidth | kCellPercentWidth;

// The border sides in the order the calls take their widths: the width field, the side's bit
// in borderSides, and the edit of the Set Cell Border dialog that shows it.
struct BorderSide {
  int16_t CellRecord::*width;
  int16_t bit;
  int edit;
};
inline constexpr BorderSide kBorderSides[] = {
    {&CellRecord::borderTop, 0x1, IDC_CELLBORDER_TOP},
    {&CellRecord::borderBottom, 0x2, IDC_CELLBORDER_BOTTOM},
    {&CellRecord::borderLeft, 0x4, IDC_CELLBORDER_LEFT},
    {&CellRecord::borderRight, 0x8, IDC_CELLBORDER_RIGHT},
};

// The cell id of the caret line when it names a cell record, else 0.
int16_t CaretCellId(WindowState* state);
// The record the formatting calls and their dialogs pass values through: the caret cell's, or
// the reserved record 0 when the caret is not in a table.
CellRecord& CaretTemplate(WindowState* state);
// Print view, and the caret in a table cell or a character block whose first or last line is.
bool CellsAtCaretOrBlock(WindowState* state);
// A record by id, the reserved record 0 included: null outside 0 .. count - 1.
CellRecord* AnyCellRecord(WindowState* state, int32_t id);
RowRecord* AnyRowRecord(WindowState* state, int32_t id);

// The range code of a call's range kind: 1 selected cells, 2 columns, 3 rows, 4 all cells;
// 0 for any other kind.
int16_t RangeOfKind(int16_t kind);

// The dialogs' range buttons: the first checked in the order all cells, selected cells,
// columns, else rows; and checking one of them.
int16_t CheckedRange(HWND dialog);
void CheckRange(HWND dialog, int id);

// A cell in use that the last ApplyToSelectedCells marked; f called for every such cell.
inline bool IsMarked(const CellRecord& cell) { return cell.inUse && (cell.cellFlags & kCellMarks); }
template <class F>
void ForEachMarkedCell(WindowState* state, F f) {
  for (int16_t id = 1; id < state->cells.count; ++id)
    if (CellRecord* cell = CellAt(state, id); cell && IsMarked(*cell)) f(*cell);
}

// The end of a call that changed cell formatting: the painted segments flushed, one
// modification counted, and a repaint when asked. Answers 1.
int16_t CellsChanged(WindowState* state, int16_t repaint);

}  // namespace kal
