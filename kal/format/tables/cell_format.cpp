// Row heights and alignment and the gridlines of page mode: the host calls, and the menu
// commands that run them with their dialogs.
#include <algorithm>

#include "core/blocks/block_delete.h"
#include "core/dispatch/command_routines.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/resources/param_dialog.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/tables/cell_targets.h"
#include "format/tables/table_records.h"
#include "kal.h"
#include "kal_dlg.h"

namespace kal {

namespace {

void MarkCell(WindowState* state, int16_t id) {
  if (CellRecord* cell = CellAt(state, id)) cell->cellFlags |= kCellSelected;
}

// The cells of the selected rows, marked: those of the block's lines, its last line included,
// or the caret cell without a block. False when the block cannot be put in order.
bool MarkRowsCells(WindowState* state) {
  for (int16_t id = 0; id < state->cells.count; ++id)
    if (CellRecord* cell = AnyCellRecord(state, id)) cell->cellFlags &= ~kCellMarks;
  if (!state->blockMode) {
    MarkCell(state, CaretCellId(state));
    return true;
  }
  if (!NormalizeBlock(state)) return false;
  int16_t previous = LineCellId(state, state->blockBeginLine);
  MarkCell(state, previous);
  const int32_t last = std::min(state->blockEndLine, state->lineCount - 1);
  for (int32_t line = state->blockBeginLine + 1; line <= last; ++line) {
    const int16_t id = LineCellId(state, line);
    if (id != previous) MarkCell(state, id);
    previous = id;
  }
  return true;
}

// Calls f for every row the change goes to: all rows of the caret's table, or those that own
// a marked cell. False when the block cannot be put in order.
template <class F>
bool ForEachTargetRow(WindowState* state, bool allRows, F f) {
  if (allRows) {
    const CellRecord* caret = CellAt(state, CaretCellId(state));
    if (!caret) return true;
    ForEachRowFrom(state, FirstRowOfTable(state, caret->row), [&](int16_t, RowRecord& row) {
      f(row);
      return true;
    });
    return true;
  }
  if (!MarkRowsCells(state)) return false;
  ForEachMarkedCell(state, [&](CellRecord& cell) {
    if (RowRecord* row = RowAt(state, cell.row)) f(*row);
  });
  return true;
}

}  // namespace

int16_t ToggleGridLines(WindowState* state) {
  if (!state->pageMode) return 1;
  state->showGridLines = state->showGridLines ? 0 : 1;
  FlushPaintCache(state, 1);
  PaintWindow(state);
  return 1;
}

int16_t RowHeightCommand(WindowState* state) {
  KALROWHEIGHT(state->hWnd, -1, 1, 1);
  return 1;
}
int16_t RowPositionCommand(WindowState* state) {
  KALROWPOSITION(state->hWnd, 0, 1, 1);
  return 1;
}

}  // namespace kal

using namespace kal;

extern "C" {

int16_t KALROWHEIGHT(HWND hwnd, int16_t height, int16_t allRows, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!state->printView || CaretCellId(state) == 0) return 1;
  if (height == -1) {
    const int16_t ended = RunParamDialog(state, "RowHeightParam", ROWHEIGHTPARAM, 0);
    if (ended <= 0) return 1;
    allRows = ended == IDC_RANGE_ALL_ROWS ? 1 : 0;
    height = state->dialogValue;
  }
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (!ForEachTargetRow(state, allRows != 0, [&](RowRecord& row) { row.height = height; }))
    return 0;
  if (repaint) PaintWindow(state);
  return 1;
}

int16_t KALROWPOSITION(HWND hwnd, uint16_t alignment, int16_t allRows, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!state->printView || CaretCellId(state) == 0) return 1;
  if (alignment == 0) {
    const int16_t ended = RunParamDialog(state, "RowPositionParam", ROWPOSITIONPARAM, 0);
    if (ended <= 0) return 1;
    allRows = ended == IDC_RANGE_ALL_ROWS ? 1 : 0;
    // The dialog answers 0 left, 1 centred, 2 right; left is an explicit choice.
    alignment = state->dialogValue == 1 ? 1 : state->dialogValue == 2 ? 2 : kRowLeftChosen;
  }
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  const bool done = ForEachTargetRow(state, allRows != 0, [&](RowRecord& row) {
    row.rowFlags = static_cast<uint16_t>((row.rowFlags & ~kRowAlignment) | alignment);
    row.leftPos = 0;
  });
  if (!done) return 0;
  if (repaint) PaintWindow(state);
  return 1;
}

}  // extern "C"
