// The caret cell, the template record, the gate and range codes the cell and row calls share.
#include "format/tables/cell_targets.h"

#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/text/line_store.h"
#include "format/tables/table_records.h"
#include "kal_dlg.h"

namespace kal {

namespace {

// Turns the caret, the block and the dialog buttons into the cell records and range codes that
// table calls act on, and ends a call that changed cells. A line's cell id counts only when it
// names a record. This array is both the order in which CheckedRange tests the buttons and the set
// that CheckRange updates.
constexpr int kRangeButtons[] = {IDC_RANGE_ALL_CELLS, IDC_RANGE_SELECTED, IDC_RANGE_COLUMNS,
                                 IDC_RANGE_ROWS};

bool LineInTable(WindowState* state, int32_t line) {
  return CellAt(state, LineCellId(state, line)) != nullptr;
}

}  // namespace

int16_t CaretCellId(WindowState* state) {
  const int16_t id = LineCellId(state, state->curLine);
  return CellAt(state, id) ? id : 0;
}

CellRecord& CaretTemplate(WindowState* state) {
  CellRecord* cell = CellAt(state, CaretCellId(state));
  // The cell table must already hold record 0 here; AnyCellRecord is the lookup that tests for it.
  return cell ? *cell : state->cells.items[0];
}

bool CellsAtCaretOrBlock(WindowState* state) {
  if (!state->printView) return false;
  if (CaretCellId(state) > 0) return true;
  return state->blockMode == 2 &&
         (LineInTable(state, state->blockBeginLine) || LineInTable(state, state->blockEndLine));
}

CellRecord* AnyCellRecord(WindowState* state, int32_t id) {
  if (id == 0 && state->cells.items && state->cells.count > 0) return &state->cells.items[0];
  return CellAt(state, id);
}

RowRecord* AnyRowRecord(WindowState* state, int32_t id) {
  if (id == 0 && state->rows.items && state->rows.count > 0) return &state->rows.items[0];
  return RowAt(state, id);
}

int16_t RangeOfKind(int16_t kind) {
  switch (kind) {
    case 1:
      return IDC_RANGE_SELECTED;
    case 2:
      return IDC_RANGE_COLUMNS;
    case 3:
      return IDC_RANGE_ROWS;
    case 4:
      return IDC_RANGE_ALL_CELLS;
    default:
      return 0;
  }
}

int16_t CheckedRange(HWND dialog) {
  // Rows are the fallback and so are not tested: with no button checked the answer is still a
  // valid code, never 0.
  for (int id : kRangeButtons)
    if (id != IDC_RANGE_ROWS && IsDlgButtonChecked(dialog, id) == BST_CHECKED)
      return static_cast<int16_t>(id);
  return IDC_RANGE_ROWS;
}

void CheckRange(HWND dialog, int id) {
  for (int button : kRangeButtons)
    CheckDlgButton(dialog, button, button == id ? BST_CHECKED : BST_UNCHECKED);
}

int16_t CellsChanged(WindowState* state, int16_t repaint) {
  FlushPaintCache(state, 1);
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (repaint) PaintWindow(state);
  return 1;
}

}  // namespace kal
