// Creating a table at the caret (KALCREATETABLE with its New Table dialog), and placing the
// caret in a given cell (KALPOSTABLE).
#include <algorithm>

#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "core/layout/line_widths.h"
#include "core/library/utilities.h"
#include "core/resources/param_dialog.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/text/marker_line.h"
#include "core/window/control_window.h"
#include "format/format.h"
#include "format/tables/table_edit.h"
#include "format/tables/table_records.h"
#include "kal.h"
#include "kal_dlg.h"
#include "pages/pages.h"

namespace kal {

namespace {

constexpr int kCellsRepaginated = 300;  // more cells at once repaginate instead of repainting
constexpr int16_t kDefaultRows = 3, kDefaultCols = 2;
constexpr uint16_t kNoTableStart = LI_CELL_END | LI_ROW_END | 0x40;

bool CharProtected(WindowState* state, int32_t line, int16_t col) {
  const FontEntry* slot = SlotOf(state, GetCharFontId(state, line, col));
  return slot && (slot->styleBits & CS_PROTECTED);
}

// The caret line and the line above are both text whose touching ends are protected.
bool BetweenProtectedText(WindowState* state) {
  const int32_t line = state->curLine;
  if (line == 0) return false;
  const int16_t above = LineLength(state, line - 1);
  if (above == 0 || LineLength(state, line) == 0) return false;
  return CharProtected(state, line, 0) && CharProtected(state, line - 1, above - 1);
}

// The line above the caret must end its paragraph, a cell or a row before a table follows.
bool AboveNeedsParagraphEnd(WindowState* state) {
  const int32_t line = state->curLine;
  if (line == 0) return false;
  const LineRecord* rec = Line(state, line - 1);
  const int16_t length = LineLength(rec);
  if (length == 0) return false;
  const char last = rec->text[length - 1];
  return last != kParaEndChar && last != state->cellEndChar && last != kRowBreakChar;
}

void AppendParagraphEnd(WindowState* state, int32_t line) {
  const int16_t length = LineLength(state, line);
  const int16_t fontId = GetCharFontId(state, line, static_cast<int16_t>(length - 1));
  LineAlloc(state, line, length, static_cast<int16_t>(length + 1));
  LineRecord* rec = Line(state, line);
  if (!rec || LineLength(rec) != length + 1) return;
  rec->text[length] = kParaEndChar;
  SetCharFontIds(state, line, length, 1, &fontId);
  rec->lineFlags |= LF_ENDS_PARAGRAPH;
}



// Stands where KALREPAGINATE(hwnd, repaint) is called once pagination exports it: tables are
// made in print view, where that paginates and then repaints when asked.
void RepaginateTable(WindowState* state, int16_t repaint) {
  Repaginate(state, 0, 0, 0, 0);
  if (repaint) PaintWindow(state);
}

// Hands out the cells of a new table: with collection until a cell had to be appended at the
// end of the table, then appending without a scan.
class CellSource {
 public:
  explicit CellSource(WindowState* state) : state_(state) {}
  int16_t Next() {
    if (!scanning_) state_->flags |= kAppendCellHint;
    const int16_t id = NewCellId(state_, scanning_ ? 1 : 0);
    if (id >= 0 && id == state_->cells.count - 1) scanning_ = false;
    return id;
  }

 private:
  WindowState* state_;
  bool scanning_ = true;
};

// One row of `cols` cells of `width` at `line`, after row `prevRow`; the line after the row.
// The row is left out when no record can be had for it or for any of its cells.
int32_t CreateRow(WindowState* state, int32_t line, int16_t cols, int16_t width, int16_t fontId,
                  CellSource& cells, int16_t* prevRow) {
  const int16_t rowId = NewRowId(state);
  RowRecord* row = RowAt(state, rowId);
  if (!row) return line;
  row->inUse = 1;
  row->prevRow = *prevRow;
  row->nextRow = -1;
  row->firstCell = row->lastCell = 0;
  row->halfGap = kNewCellMargin;
  int16_t prevCell = -1;
  for (int16_t c = 0; c < cols; ++c) {
    const int16_t id = cells.Next();
    CellRecord* cell = CellAt(state, id);
    if (!cell) continue;
    row = RowAt(state, rowId);
    cell->inUse = 1;
    cell->row = rowId;
    cell->width = width;
    cell->textMargin = kNewCellMargin;
    cell->borderSides = 0;
    if (state->htmlTables) {
      cell->borderSides = 0xF;
      cell->borderTop = cell->borderBottom = cell->borderLeft = cell->borderRight = 15;
    }
    cell->prevCell = prevCell;
    cell->nextCell = -1;
    const CellRecord* prev = CellAt(state, prevCell);
    cell->cellX = prev ? static_cast<int16_t>(prev->cellX + prev->width) : int16_t{0};
    if (CellRecord* p = CellAt(state, prevCell)) p->nextCell = id;
    if (row->firstCell == 0) row->firstCell = id;
    row->lastCell = id;
    if (!InsertMarkerLine(state, line, state->cellEndChar, fontId, LineParaId(state, line),
                          LI_CELL_END, id))
      break;
    ++line;
    prevCell = id;
  }
  row = RowAt(state, rowId);
  if (prevCell < 0) {  // no cell: no row
    row->inUse = 0;
    if (RowRecord* prev = RowAt(state, *prevRow)) prev->nextRow = -1;
    return line;
  }
  if (RowRecord* prev = RowAt(state, *prevRow)) prev->nextRow = rowId;
  if (InsertMarkerLine(state, line, kRowBreakChar, fontId, LineParaId(state, line), LI_ROW_END,
                       LineCellId(state, line - 1)))
    ++line;
  *prevRow = rowId;
  return line;
}

}  // namespace

}  // namespace kal

extern "C" {

int16_t KALCREATETABLE(HWND hwnd, int16_t rows, int16_t cols, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!state->printView) return 1;
  FreeUndo(state);
  const LineRecord* caret = Line(state, state->curLine);
  if (!caret || caret->cellId != 0 || (LineInfoFlags(caret) & kNoTableStart)) return 0;
  if (rows < 0) {
    state->newTableRows = kDefaultRows;
    state->newTableCols = kDefaultCols;
    if (RunParamDialog(state, "TableParam", TABLEPARAM, 0) <= 0) return 0;
  } else {
    state->newTableRows = rows;
    state->newTableCols = cols;
  }
  rows = state->newTableRows;
  cols = state->newTableCols;
  if (rows < 1 || cols < 1) return 0;  // no table of no cells (and no width to divide)
  if (BetweenProtectedText(state)) {
    MessageBeep(0);
    return 0;
  }
  const int32_t first = state->curLine;
  const int16_t width = static_cast<int16_t>(
      MulDiv(LineTextWidth(state, first), 1440, state->pxPerInchX) / cols);
  // Nothing changes before the lines are known to fit.
  if (!RoomForLines(state, int32_t{rows} * cols + rows, "KALCREATETABLE")) return 1;
  if (AboveNeedsParagraphEnd(state)) AppendParagraphEnd(state, first - 1);
  const int16_t fontId = GetEffectiveFontId(state);
  {
    WaitCursor wait(state);
    CellSource cells(state);
    int16_t prevRow = -1;
    int32_t line = first;
    for (int16_t r = 0; r < rows; ++r) line = CreateRow(state, line, cols, width, fontId, cells, &prevRow);
  }
  state->curLine = first;
  state->curCol = 0;
  if (int32_t{rows} * cols > kCellsRepaginated)
    RepaginateTable(state, repaint);
  else if (repaint)
    PaintWindow(state);
  return 1;
}

BOOL TABLEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    if (WindowState* state = KeepDialogState(dialog, lParam)) {
      SetDlgItemInt(dialog, IDC_TABLE_ROWS, static_cast<UINT>(state->newTableRows), FALSE);
      SetDlgItemInt(dialog, IDC_TABLE_COLS, static_cast<UINT>(state->newTableCols), FALSE);
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WindowState* state = DialogState(dialog);
  if (!state) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: {
      double rows = 0, cols = 0;
      if (!GetDlgReal(dialog, IDC_TABLE_ROWS, 'I', 1, 999, &rows)) return TRUE;
      if (!GetDlgReal(dialog, IDC_TABLE_COLS, 'I', 1, 30, &cols)) return TRUE;
      state->newTableRows = static_cast<int16_t>(rows);
      state->newTableCols = static_cast<int16_t>(cols);
      EndDialog(dialog, 1);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

int16_t KALPOSTABLE(HWND hwnd, int16_t table, int16_t row, int16_t cell, int16_t position,
                    int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state || !state->pageMode || (position != 0 && position != 1)) return 0;
  // The table: a line in a cell after a line outside tables starts one.
  int32_t line = -1;
  int16_t number = -1;
  int16_t before = 0;
  for (int32_t l = 0; l < state->lineCount; ++l) {
    const int16_t id = LineCellId(state, l);
    if (id > 0 && before <= 0 && ++number == table) {
      line = l;
      break;
    }
    before = id;
  }
  if (line < 0) return 0;
  // The row: the line after the row-end line that ends row index - 1.
  for (int16_t rowsSeen = 0; rowsSeen < row; ++line) {
    if (line >= state->lineCount || LineCellId(state, line) == 0) return 0;
    if (LineInfoFlags(state, line) & LI_ROW_END) ++rowsSeen;
  }
  // The cell: likewise after cell-end lines; for the end of a cell, after the cell's own.
  const int32_t k = position == 1 ? int32_t{cell} + 1 : cell;
  for (int32_t cellsSeen = 0; cellsSeen < k; ++line) {
    if (line >= state->lineCount || (LineInfoFlags(state, line) & LI_ROW_END)) return 0;
    if (LineInfoFlags(state, line) & LI_CELL_END) ++cellsSeen;
  }
  if (position == 0) return SETKALCURSORPOS(hwnd, line, 0, repaint) ? 1 : 0;
  const int32_t end = line - 1;
  const int16_t col = static_cast<int16_t>(std::max(LineLength(state, end) - 1, 0));
  return SETKALCURSORPOS(hwnd, end, col, repaint) ? 1 : 0;
}

}  // extern "C"
