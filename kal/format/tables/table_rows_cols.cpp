// Inserting rows and columns, and setting a column's width.
#include <vector>

#include "core/editing/undo.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/text/marker_line.h"
#include "core/window/control_window.h"
#include "format/format.h"
#include "format/tables/table_edit.h"
#include "format/tables/table_records.h"
#include "kal.h"
#include "kal_dlg.h"

namespace kal {

namespace {



// The caret's cell when it is one in use; null outside tables.
CellRecord* CaretCell(WindowState* state) { return CellInUse(state, LineCellId(state, state->curLine)); }

// Follows the row chain from `rowId` and keeps the last id visited; a walk that visits nothing
// answers `rowId` itself.
int16_t LastRowOfTable(WindowState* state, int16_t rowId) {
  int16_t last = rowId;
  ForEachRowFrom(state, rowId, [&](int16_t id, RowRecord&) {
    last = id;
    return true;
  });
  return last;
}

// Collects the ids in the order the row walk gives them, so a caller can create and link cells
// without walking a chain that is changing.
std::vector<int16_t> CellsOfRow(WindowState* state, int16_t rowId) {
  std::vector<int16_t> ids;
  ForEachCellOfRow(state, rowId, [&](int16_t id, CellRecord&) {
    ids.push_back(id);
    return true;
  });
  return ids;
}

// A line equal to the line count is accepted: it is the place just past the last line, where a row
// can be appended.
bool LineInDocument(const WindowState* state, int32_t line) {
  return line >= 0 && line <= state->lineCount;
}

}  // namespace

// The new line takes the paragraph id of the line now at `line`, read before the insertion.
bool InsertCellEndLine(WindowState* state, int32_t line, int16_t fontId, int16_t cellId) {
  return InsertMarkerLine(state, line, state->cellEndChar, fontId, LineParaId(state, line),
                          LI_CELL_END, cellId) != 0;
}

}  // namespace kal

extern "C" {

// Answers 0 only without a window state, and 1 even when nothing was inserted, as outside print
// view or outside a table. The new row copies the template row's record and cells, then gets one
// cell-end line per cell and a row-end line.
int16_t KALINSERTTABLEROW(HWND hwnd, int16_t before, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const CellRecord* caret = state->printView ? CaretCell(state) : nullptr;
  if (!caret) return 1;
  FreeUndo(state);
  int16_t templateRow = caret->row;
  if (!RowAt(state, templateRow)) return 1;
  // Inserting after means at the end of the table, not below the caret's row: with the caret in
  // the first of three rows, the third is the template and the new row becomes the fourth.
  if (!before) templateRow = LastRowOfTable(state, templateRow);
  const std::vector<int16_t> cells = CellsOfRow(state, templateRow);
  if (cells.empty()) return 1;
  SetCellLineRanges(state);
  const int32_t at = before ? int32_t{CellAt(state, cells.front())->firstLine}
                            : int32_t{CellAt(state, cells.back())->lastLine} + 2;
  if (!LineInDocument(state, at) || (before && at < 0)) return 1;
  // One line per cell plus the row end, so 3 cells need 4 lines. This is checked before a record
  // is made, so a refusal leaves the links untouched.
  if (!RoomForLines(state, static_cast<int32_t>(cells.size()) + 1, "KALINSERTTABLEROW")) return 1;
  const int16_t fontId = GetEffectiveFontId(state);
  const int16_t newRow = NewRowId(state);
  if (newRow < 0) return 1;
  RowRecord* row = RowAt(state, newRow);
  RowRecord* tmpl = RowAt(state, templateRow);
  *row = *tmpl;
  row->inUse = 1;
  // 0 stands for no cell yet: the loop below sets firstCell only while it is 0.
  row->firstCell = row->lastCell = 0;
  if (before) {
    // Both links here need the template's old prevRow, so they come before it is overwritten with
    // the new row.
    row->prevRow = tmpl->prevRow;
    if (RowRecord* prev = RowAt(state, tmpl->prevRow)) prev->nextRow = newRow;
    row->nextRow = templateRow;
    tmpl->prevRow = newRow;
    // A table's first row keeps the table apart from one above it: the new first row does.
    tmpl->rowFlags &= ~kRowStartsTable;
  } else {
    tmpl->nextRow = newRow;
    row->prevRow = templateRow;
    row->nextRow = -1;
    // The copied flag would make the new row start a table of its own: LinkRow drops the link to
    // the row above when it is set.
    row->rowFlags &= ~kRowStartsTable;
  }
  int32_t line = at;
  state->curLine = line;
  state->curCol = 0;
  int16_t prevCell = -1;
  for (const int16_t from : cells) {
    const int16_t id = NewCellId(state, 1);
    CellRecord* cell = CellAt(state, id);
    // A cell that cannot be made is skipped with prevCell unchanged, so the next one links to the
    // last cell made.
    if (!cell) continue;
    *cell = *CellAt(state, from);
    cell->inUse = 1;
    cell->row = newRow;
    cell->prevCell = prevCell;
    cell->nextCell = -1;
    row = RowAt(state, newRow);
    if (CellRecord* prev = CellAt(state, prevCell)) prev->nextCell = id;
    if (row->firstCell == 0) row->firstCell = id;
    row->lastCell = id;
    if (!InsertCellEndLine(state, line, fontId, id)) break;
    ++line;
    prevCell = id;
  }
  // The row end takes the cell id of the line above it, which keeps the rule RelinkRow enforces: a
  // row-end line's cell ends right above it.
  if (InsertMarkerLine(state, line, kRowBreakChar, fontId, LineParaId(state, line), LI_ROW_END,
                       LineCellId(state, line - 1)))
    ++line;
  // The caret goes to the line after the new row (3 cells inserted at 12 give 16), or to the last
  // line when nothing follows.
  state->curLine = std::min(line, state->lineCount - 1);
  state->curCol = 0;
  if (repaint) PaintWindow(state);
  return 1;
}

// Marks cells through ApplyToSelectedCells and gives each marked cell a new neighbour. With
// `before` the column goes in front of the caret's cell, otherwise after the last cell of the
// caret's row. Answers 0 outside a table, but 1 without a change outside print view.
int16_t KALINSERTTABLECOL(HWND hwnd, int16_t before, int16_t whole, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const CellRecord* caret = CaretCell(state);
  if (!caret) return 0;
  if (!state->printView) return 1;
  FreeUndo(state);
  SetCellLineRanges(state);
  state->blockMode = 0;
  if (!before) {
    // The last cell of the caret's row as a character block, so that the range marks it.
    const RowRecord* row = RowAt(state, caret->row);
    const CellRecord* last = row ? CellInUse(state, row->lastCell) : nullptr;
    if (!last || last->firstLine < 0 || last->lastLine < 0) return 1;
    state->blockMode = 2;
    state->blockBeginLine = last->firstLine;
    state->blockBeginCol = 0;
    state->blockEndLine = last->lastLine;
    state->blockEndCol = LineLength(state, last->lastLine);
  }
  // With `whole` 1 the marks spread to the cells above and below; otherwise only one cell is
  // marked and only its row grows.
  ApplyToSelectedCells(state, whole == 1 ? int16_t{IDC_RANGE_COLUMNS} : int16_t{0});
  state->blockMode = 0;
  for (int16_t id = 1; id < state->cells.count; ++id) {
    const CellRecord* marked = CellInUse(state, id);
    if (!marked || !(marked->cellFlags & kCellMarks) || marked->firstLine < 0 ||
        marked->lastLine < 0)
      continue;
    if (!RoomForLines(state, 1, "KALINSERTTABLECOL")) return 1;
    const int16_t newId = NewCellId(state, 1);
    CellRecord* cell = CellAt(state, newId);
    if (!cell) continue;
    CellRecord* old = CellAt(state, id);
    RowRecord* row = RowAt(state, old->row);
    *cell = *old;
    // The copy carries the mark, and the loop rereads the cell count, so a copy left marked could
    // get a new neighbour in its turn.
    cell->cellFlags &= ~kCellMarks;
    int32_t at = 0;
    if (before) {
      // The copy already holds the old prevCell, so only the neighbour's link changes; without a
      // neighbour the new cell becomes the row's first.
      CellRecord* prev = CellAt(state, old->prevCell);
      if (prev) {
        prev->nextCell = newId;
      } else {
        cell->prevCell = -1;
        if (row) row->firstCell = newId;
      }
      cell->nextCell = id;
      old->prevCell = newId;
      at = old->firstLine;
    } else {
      // After the marked cell; when it is not the last of its row (rows whose cells do not
      // line up), the new cell goes between it and the next one.
      CellRecord* next = CellAt(state, old->nextCell);
      cell->prevCell = id;
      cell->nextCell = next ? old->nextCell : int16_t{-1};
      // The new cell starts where the old one ends: 1000 plus a width of 1500 gives 2500.
      cell->cellX = static_cast<int16_t>(old->cellX + old->width);
      if (next)
        next->prevCell = newId;
      else if (row)
        row->lastCell = newId;
      old->nextCell = newId;
      at = old->lastLine + 1;
      // The row-end line must name the row's new last cell. It is changed before the insertion,
      // while it still stands at `at`.
      if (!next && (LineInfoFlags(state, at) & LI_ROW_END)) Line(state, at)->cellId = newId;
    }
    const int16_t fontId = state->pendingFontId >= 0 ? state->pendingFontId
                                                     : KALGETCURFONT(hwnd, at, 0);
    if (!InsertCellEndLine(state, at, fontId, newId)) return 1;
    if (state->curLine >= at) ++state->curLine;
    for (int16_t later = id; later < state->cells.count; ++later) {
      CellRecord* c = CellInUse(state, later);
      if (!c || !(c->cellFlags & kCellMarks)) continue;
      if (c->firstLine >= at) c->firstLine = c->firstLine + 1;
      if (c->lastLine >= at) c->lastLine = c->lastLine + 1;
    }
  }
  SetCellLineRanges(state);
  ++state->modifyCount;
  if (repaint) PaintWindow(state);
  return 1;
}

// Sets the width of the caret's cell and of those found above and below it by position; a block is
// dropped first, so it cannot widen the choice. A negative width is refused with 0, while a width
// of 0 is accepted.
int16_t KALSETTABLECOLWIDTH(HWND hwnd, int16_t width, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (width < 0 || !CaretCell(state)) return 0;
  state->blockMode = 0;
  ApplyToSelectedCells(state, IDC_RANGE_COLUMNS);
  for (int16_t id = 1; id < state->cells.count; ++id) {
    CellRecord* cell = CellAt(state, id);
    if (cell && (cell->cellFlags & kCellMarks)) cell->width = width;
  }
  ++state->modifyCount;
  if (repaint) PaintWindow(state);
  return 1;
}

}  // extern "C"
