// Splitting, merging and deleting cells (with the Delete Table Cells dialog).
#include <algorithm>

#include "core/blocks/block_delete.h"
#include "core/dispatch/command_routines.h"
#include "core/editing/undo.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/render/paint.h"
#include "core/resources/param_dialog.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/format.h"
#include "format/tables/table_edit.h"
#include "format/tables/table_records.h"
#include "kal.h"
#include "kal_dlg.h"

namespace kal {

namespace {

// Keeps three things in step while cells are split, merged or deleted: the links between cell and
// row records, the cell id on each line, and the lines that end cells and rows. Deleting marks the
// cells first, then sets their line ranges, then removes them one by one, each removal shifting
// the ranges below so that the next cell still finds its lines. Splitting and merging work from
// the cell ids of the lines themselves.
constexpr int16_t kNarrowestSplit = 360;  // twips: a cell this wide or narrower is not split


void ClampCaret(WindowState* state) {
  // The upper limit comes first: with no lines it gives -1, which the next step raises to 0. The
  // column then stays on a character, 0 to 4 for a line of length 5, or 0 for an empty line.
  if (state->curLine >= state->lineCount) state->curLine = state->lineCount - 1;
  if (state->curLine < 0) state->curLine = 0;
  const int16_t length = LineLength(state, state->curLine);
  state->curCol = std::clamp<int16_t>(state->curCol, 0, std::max<int16_t>(length - 1, 0));
}

// Takes a row out of its table's chain and frees it; a row that started its table hands that
// on to the next row.
void UnlinkRow(WindowState* state, int16_t rowId) {
  RowRecord* row = RowAt(state, rowId);
  if (!row) return;
  RowRecord* prev = RowAt(state, row->prevRow);
  RowRecord* next = RowAt(state, row->nextRow);
  if (prev) prev->nextRow = row->nextRow;
  if (next) {
    next->prevRow = row->prevRow;
    if (!prev && (row->rowFlags & kRowStartsTable)) next->rowFlags |= kRowStartsTable;
  }
  row->inUse = 0;
}

// Deletes cell `id` with its lines (and the row-end line when it is its row's only cell);
// the lines of the later cells move up. False when its lines are not where it says.
bool DeleteCell(WindowState* state, int16_t id) {
  // The caller passes only cells in use, so the record is not tested. Its line range must be
  // current, from SetCellLineRanges or from the shifts made by earlier deletions.
  CellRecord* cell = CellAt(state, id);
  const int32_t first = cell->firstLine;
  int32_t last = cell->lastLine;
  if (first < 0 || last < first || last >= state->lineCount) return false;
  const int16_t prevId = cell->prevCell, nextId = cell->nextCell;
  CellRecord* prev = CellAt(state, prevId);
  CellRecord* next = CellAt(state, nextId);
  RowRecord* row = RowAt(state, cell->row);
  const bool only = !prev && !next;
  if (only && last + 1 < state->lineCount) ++last;  // its row-end line goes too
  // The undo copy is taken while the lines are still in place, from column 0 of the first to the
  // end of the last; MoveLineSlots removes them further down.
  SaveUndo(state, first, 0, last, static_cast<int16_t>(std::max(LineLength(state, last) - 1, 0)),
           'D');
  if (prev) prev->nextCell = nextId;
  if (only) {
    UnlinkRow(state, cell->row);
  } else if (!prev && row) {
    row->firstCell = nextId;
  }
  if (!next) {
    if (row && prev) {
      row->lastCell = prevId;
      // A row-end line carries the id of its row's last cell. The index last + 1 holds only until
      // the lines move, so this comes before MoveLineSlots.
      if (LineInfoFlags(state, last + 1) & LI_ROW_END) Line(state, last + 1)->cellId = prevId;
    }
  } else {
    next->prevCell = prevId;
  }
  const int32_t count = last - first + 1;
  MoveLineSlots(state, first, count, 'D');
  for (int16_t other = 1; other < state->cells.count; ++other) {
    CellRecord* c = CellInUse(state, other);
    if (!c || other == id || c->firstLine <= last) continue;
    c->firstLine = c->firstLine - count;
    c->lastLine = c->lastLine - count;
  }
  cell->inUse = 0;
  return true;
}

bool TableAtCaretOrBlock(WindowState* state) {
  // An id above 0 is enough here; whether it names a record is not checked, unlike in
  // CellsAtCaretOrBlock.
  if (LineCellId(state, state->curLine) > 0) return true;
  return state->blockMode == 2 &&
         (LineCellId(state, state->blockBeginLine) > 0 || LineCellId(state, state->blockEndLine) > 0);
}

}  // namespace

int16_t KalSplitCell(WindowState* state) {
  if (!state) return 0;
  const int16_t id = LineCellId(state, state->curLine);
  if (state->blockMode || !state->printView || !CellInUse(state, id)) return 1;
  FreeUndo(state);
  if (LineInfoFlags(state, state->curLine) & LI_ROW_END) return 1;
  if (CellAt(state, id)->width <= kNarrowestSplit) {
    MessageBeep(0);
    return 1;
  }
  // Asked before any record changes, so a refusal leaves the cell whole.
  if (!RoomForLines(state, 1, "KalSplitCell")) return 1;
  // Read while the caret is still at the place of the split; the caret moves to the end of the
  // cell before the new line is inserted.
  const int16_t fontId = GetEffectiveFontId(state);
  const int16_t following = CellAt(state, id)->nextCell;
  int32_t stop = state->curLine;
  for (;; ++stop) {
    // The cell ends at its row-end line or at the first line of the next cell. That test comes
    // before the failure test, so a row-end line that is the last line of the text is still found.
    const LineRecord* rec = Line(state, stop);
    if (rec && ((LineInfoFlags(rec) & LI_ROW_END) || (following > 0 && rec->cellId == following)))
      break;
    if (!rec || rec->cellId == 0 || stop >= state->lineCount - 1)
      return ReportError(state, kMsgRowMarkerNotFound, "KalSplitCell");
  }
  const int16_t newId = NewCellId(state, 1);
  CellRecord* cell = CellAt(state, newId);
  if (!cell) return 0;
  state->curLine = stop;
  state->curCol = 0;
  // Looked up only after NewCellId, which may move the cell table and leave older pointers
  // dangling.
  CellRecord* split = CellAt(state, id);
  *cell = *split;
  cell->inUse = 1;
  // The copy brought the old cell's links along, so they are set anew. The following cell must be
  // relinked before split->nextCell is overwritten.
  cell->prevCell = id;
  cell->nextCell = split->nextCell;
  if (CellRecord* next = CellAt(state, split->nextCell)) next->prevCell = newId;
  split->nextCell = newId;
  // Both halves get the rounded-down half: 1001 twips at cellX 200 become 500 at 200 and 500 at
  // 700.
  split->width = static_cast<int16_t>(split->width / 2);
  cell->width = split->width;
  cell->cellX = static_cast<int16_t>(split->cellX + split->width);
  if (RowRecord* row = RowAt(state, split->row); row && row->lastCell == id) row->lastCell = newId;
  InsertCellEndLine(state, stop, fontId, newId);
  // The insertion pushed the line at stop down by one. If that is the row-end line, it must now
  // name the new last cell.
  if (LineInfoFlags(state, stop + 1) & LI_ROW_END) Line(state, stop + 1)->cellId = newId;
  PaintWindow(state);
  return 1;
}

int16_t MergeCells(WindowState* state) {
  if (!state || !state->blockMode) return 1;
  if (!NormalizeBlock(state)) return 0;
  FreeUndo(state);
  const int32_t first = state->blockBeginLine;
  int32_t last = state->blockEndLine;
  // A block ending at column 0 takes in nothing of that line.
  if (state->blockEndCol == 0 && last > first) --last;
  // Every line is checked before the first change, so one line outside a cell refuses the merge
  // with the table unchanged.
  for (int32_t l = first; l <= last; ++l)
    if (!CellInUse(state, LineCellId(state, l))) return 0;
  int16_t b = LineCellId(state, last);
  int16_t absorbed = 0;
  // Going upwards, removing line l leaves the lines still to visit in place. The last cell of the
  // block in each row survives: with cells 4, 5 and 6 in a row, 6 takes the lines and widths of 5,
  // then of 4, and ends at the cellX of 4.
  for (int32_t l = last; l >= first; --l) {
    LineRecord* rec = Line(state, l);
    const int16_t d = rec->cellId;
    if (LineInfoFlags(rec) & LI_ROW_END) {
      b = d;  // cells merge within their own row
      continue;
    }
    if (d == b) continue;
    rec->cellId = b;
    // The record work below hangs on the cell-end line, so it runs once for an absorbed cell
    // however many lines it has.
    if (!(LineInfoFlags(rec) & LI_CELL_END)) continue;
    // A line holding just the marker goes; one with text keeps it and ends as a paragraph instead.
    if (rec->length == 1) {
      MoveLineSlots(state, l, 1, 'D');
      --state->blockEndLine;
    } else {
      rec->text[rec->length - 1] = kParaEndChar;
      rec->lineInfo->lineInfoFlags &= ~LI_CELL_END;
    }
    CellRecord* into = CellAt(state, b);
    CellRecord* gone = CellAt(state, d);
    into->cellX = gone->cellX;
    into->width = static_cast<int16_t>(into->width + gone->width);
    if (CellRecord* before = CellAt(state, gone->prevCell)) {
      into->prevCell = gone->prevCell;
      before->nextCell = b;
    } else {
      into->prevCell = -1;
      if (RowRecord* row = RowAt(state, into->row)) row->firstCell = b;
    }
    absorbed = d;
  }
  // The rest of the last absorbed cell, above the block, joins too.
  for (int32_t l = first - 1; absorbed > 0 && l >= 0 && LineCellId(state, l) == absorbed; --l)
    Line(state, l)->cellId = b;
  ClampCaret(state);
  ++state->modifyCount;
  PaintWindow(state);
  return 1;
}

}  // namespace kal

extern "C" {

int16_t KALDELETECELLS(HWND hwnd, int16_t kind, int16_t) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!state->printView || !TableAtCaretOrBlock(state)) return 1;
  int16_t range = 0;
  switch (kind) {
    case 0:
      range = RunParamDialog(state, "DeleteCellsParam", DELETECELLSPARAM, 0);
      if (range <= 0) return 1;
      break;
    case 1:
      range = IDC_RANGE_SELECTED;
      break;
    case 2:
      range = IDC_RANGE_COLUMNS;
      break;
    case 3:
      range = IDC_RANGE_ROWS;
      break;
    default:
      return 0;
  }
  if (!ApplyToSelectedCells(state, range)) return 0;
  // Cleared only after the cells are marked, since the deletions below change the line numbers a
  // block would refer to.
  state->blockMode = 0;
  SetCellLineRanges(state);
  for (int16_t id = 1; id < state->cells.count; ++id) {
    const CellRecord* cell = CellInUse(state, id);
    if (!cell || !(cell->cellFlags & kCellMarks) || cell->firstLine < 0 || cell->lastLine < 0)
      continue;
    // A cell refused for its line range is passed over and the rest are still deleted. Ids stay
    // valid throughout, because a deleted record is only flagged unused.
    DeleteCell(state, id);
  }
  ClampCaret(state);
  ++state->modifyCount;
  PaintWindow(state);
  return 1;
}

BOOL DELETECELLSPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    KeepDialogState(dialog, lParam);
    CheckRadioButton(dialog, IDC_RANGE_COLUMNS, IDC_RANGE_SELECTED, IDC_RANGE_SELECTED);
    return TRUE;
  }
  if (message != WM_COMMAND || !DialogState(dialog)) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: {
      // With no button checked this stays 0, which KALDELETECELLS treats like Cancel: nothing is
      // deleted and it answers 1.
      int16_t range = 0;
      for (const int id : {IDC_RANGE_SELECTED, IDC_RANGE_COLUMNS, IDC_RANGE_ROWS}) {
        if (IsDlgButtonChecked(dialog, id)) {
          range = static_cast<int16_t>(id);
          break;
        }
      }
      EndDialog(dialog, range);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // extern "C"
