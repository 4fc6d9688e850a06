// Table rows and cells of an RTF document, built while it is read: "trowd" opens a row
// definition, each "cellx" adds a cell to it, and each row end leaves a copy of the definition
// for the next row, which uses it unless it brings a definition of its own. Merged cells
// ("clmrg") give their width and text to the cell before them when their row ends.
//
// The records are found by id every time: taking a new row or cell may move the tables.
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/text/line_store.h"
#include "format/tables/table_records.h"
#include "interchange/rtf/rtf_reader.h"

namespace kal {

namespace {

// The cell-border kinds of a group, in the order of the sides top, bottom, left, right.
constexpr int16_t kCellBorders[4] = {kRtfCellBorderTop, kRtfCellBorderBottom, kRtfCellBorderLeft,
                                     kRtfCellBorderRight};

bool TablesExhausted(const RtfReader* r) { return (r->flags & RTF_TABLES_FULL) != 0; }

// A read that began inside a table cell builds its own tables apart from that one.
void LeaveStartCell(WindowState* state, RtfReader* r) {
  if (!r->cellAtStart) return;
  state->rtfRow = 0;
  state->rtfCell = 0;
  r->group()->inTable = 0;
}

// Frees the cells of a row, along its chain.
void FreeRowCells(WindowState* state, int16_t rowId) {
  ForEachCellOfRow(state, rowId, [](int16_t, CellRecord& cell) {
    cell.inUse = 0;
    return true;
  });
}

// Ends the line with character `c`: its last character when that ends a paragraph, else one
// more character in the line's last font.
void EndLineWith(WindowState* state, int32_t line, char c) {
  LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || rec->length <= 0) return;
  const int16_t length = rec->length;
  char& last = rec->text[length - 1];
  if (last == state->paraEndChar || last == state->cellEndChar) {
    last = c;
    return;
  }
  const int16_t font = IsCompact(*rec) ? rec->lineFontId : rec->fontIds[length - 1];
  LineAlloc(state, line, length, static_cast<int16_t>(length + 1));
  if (rec->length != length + 1) return;  // the line is full
  rec->text[length] = c;
  if (rec->fontIds) rec->fontIds[length] = font;
  rec->lineFlags |= LF_ENDS_PARAGRAPH;
}

// Moves the text of cell `from` to cell `to`. The row has just ended, so its lines are the last
// ones read, right above the cursor line: the walk goes up through the lines of the row only.
// The moved text follows the end of `to`'s own text, so that end mark moves to the end of the
// moved text: the cell's lines stay one run ending in one cell end, whatever relinks them.
void MoveCellLines(WindowState* state, const RtfReader* r, int16_t rowId, int16_t from,
                   int16_t to) {
  const int32_t first = r->firstLine > 0 ? r->firstLine : 0;
  const int32_t end = state->curLine < state->lineCount ? state->curLine : state->lineCount;
  int32_t firstMoved = -1, lastMoved = -1;
  for (int32_t l = end - 1; l >= first; --l) {
    LineRecord* rec = Line(state, l);
    const CellRecord* cell = rec ? CellAt(state, rec->cellId) : nullptr;
    if (!cell || cell->row != rowId) break;
    if (rec->cellId != from) continue;
    rec->cellId = to;
    if (LineInfoFlags(rec) & LI_ROW_END) continue;
    firstMoved = l;
    if (lastMoved < 0) lastMoved = l;
  }
  if (firstMoved <= first) return;
  LineRecord* endOfTo = Line(state, firstMoved - 1);
  if (!endOfTo || endOfTo->cellId != to || !(LineInfoFlags(endOfTo) & LI_CELL_END) ||
      !endOfTo->text || endOfTo->text[endOfTo->length - 1] != state->cellEndChar)
    return;
  LineRecord* last = Line(state, lastMoved);
  if (!last->lineInfo && !AllocLineInfo(state, lastMoved)) return;
  const int16_t length = last->length;
  EndLineWith(state, lastMoved, state->cellEndChar);
  if (last->length == length && (!last->text || last->text[length - 1] != state->cellEndChar))
    return;
  last->lineInfo->lineInfoFlags |= LI_CELL_END;
  endOfTo->text[endOfTo->length - 1] = state->paraEndChar;
  endOfTo->lineInfo->lineInfoFlags &= static_cast<uint16_t>(~LI_CELL_END);
}

// A merged cell leaves its finished row: the cell before it takes its width, its place in the
// chain and its text. A merged first cell has nothing to merge into and stays.
void MergeIntoPrevious(WindowState* state, const RtfReader* r, int16_t rowId, int16_t id) {
  CellRecord* cell = CellAt(state, id);
  CellRecord* prev = cell ? CellInUse(state, cell->prevCell) : nullptr;
  if (!prev) return;
  const int16_t prevId = cell->prevCell;
  prev->nextCell = cell->nextCell;
  prev->width = static_cast<int16_t>(prev->width + cell->width);
  if (CellRecord* next = CellAt(state, cell->nextCell)) next->prevCell = prevId;
  if (RowRecord* row = RowAt(state, rowId); row && row->lastCell == id) row->lastCell = prevId;
  MoveCellLines(state, r, rowId, id, prevId);
  cell->inUse = 0;
}

}  // namespace

int16_t BeginRtfRow(WindowState* state, RtfReader* reader) {
  if (TablesExhausted(reader)) return 1;
  FreeRtfKeptRow(state, reader);
  LeaveStartCell(state, reader);
  if (reader->flags & RTF_ROW_OPEN) {
    // A second definition before the row ends restates the row's cells from the first.
    state->rtfLastCell = 0;
    reader->flags |= RTF_ROW_RESTATED;
  } else {
    int16_t rowId = state->rtfRow;
    if (RowRecord* copy = RowAt(state, rowId)) {
      // The copy the last row end left takes this definition.
      FreeRowCells(state, rowId);
      const int16_t prevRow = copy->prevRow;
      *copy = RowRecord{};
      copy->prevRow = prevRow;
      copy->inUse = 1;
    } else {
      rowId = NewRowId(state);
      if (RowRecord* row = RowAt(state, rowId)) {
        row->inUse = 1;
        row->prevRow = -1;
      } else {
        rowId = 0;  // no row is defined: a following "cellx" finds none
      }
      state->rtfRow = rowId;
    }
    if (RowRecord* row = RowAt(state, rowId)) {
      row->nextRow = -1;
      row->firstCell = -1;
    }
    state->rtfLastCell = 0;
    state->rtfCell = 0;
    reader->flags |= RTF_ROW_OPEN;
  }
  RtfGroup* g = reader->group();
  for (int16_t& width : g->borderWidths) width = 0;
  g->cellShading = 0;
  g->cellBackground = kRtfNoColor;
  return 1;
}

int16_t AddRtfCellDef(WindowState* state, RtfReader* reader) {
  if (TablesExhausted(reader)) return 1;
  if (!RowAt(state, state->rtfRow)) {
    if (!reader->keptRow) {
      ReportError(state, kMsgCellWithoutRow, nullptr);
      return 0;
    }
    RestoreRtfKeptRow(state, reader);
  }
  const int16_t rowId = state->rtfRow;
  if (!RowAt(state, rowId)) return ReportError(state, kMsgCellWithoutRow, nullptr);
  const int32_t right = reader->param;

  int16_t id = -1;
  bool restated = false;
  if (reader->flags & RTF_ROW_RESTATED) {
    const CellRecord* last = CellAt(state, state->rtfLastCell);
    const RowRecord* row = RowAt(state, rowId);
    const int16_t next = last ? last->nextCell : row ? row->firstCell : int16_t{-1};
    if (CellInUse(state, next)) {
      id = next;
      restated = true;
    }
  }
  if (!restated) {
    id = NewCellId(state, 0);
    CellRecord* cell = CellAt(state, id);
    if (!cell) {
      ReportError(state, kMsgCellTableFull, nullptr);
      reader->flags |= RTF_CELLS_FULL;
      return 1;
    }
    cell->inUse = 1;
    cell->row = rowId;
    cell->textMargin = RowAt(state, rowId)->halfGap;
    cell->firstLine = -1;
    cell->lastLine = -1;
  }

  CellRecord& cell = *CellAt(state, id);
  RtfGroup* g = reader->group();
  int16_t* widths[4] = {&cell.borderTop, &cell.borderBottom, &cell.borderLeft, &cell.borderRight};
  cell.borderSides = 0;
  for (int side = 0; side < 4; ++side) {
    int16_t& width = g->borderWidths[kCellBorders[side]];
    if (width != 0) {
      cell.borderSides = static_cast<int16_t>(cell.borderSides | (1 << side));
      *widths[side] = width;
    }
    width = 0;
  }
  cell.shading = g->cellShading;
  cell.background = g->cellBackground;
  g->cellShading = 0;
  g->cellBackground = kRtfNoColor;

  RowRecord& row = *RowAt(state, rowId);
  if (state->rtfCell == 0) {
    state->rtfCell = id;
    row.firstCell = id;
  }
  if (!restated) {
    row.lastCell = id;
    cell.nextCell = -1;
    if (CellRecord* before = CellAt(state, state->rtfLastCell)) {
      before->nextCell = id;
      cell.prevCell = state->rtfLastCell;
      cell.cellX = static_cast<int16_t>(before->cellX + before->width);
    } else {
      cell.prevCell = -1;
      cell.cellX = row.leftPos;
    }
    // The width keeps the low word, as the record does; the sum itself must not overflow.
    cell.width = static_cast<int16_t>(int64_t{row.rtfLeftOffset} + right - cell.cellX);
  }
  state->rtfLastCell = id;
  if (reader->flags & RTF_MERGE_NEXT_CELL) {
    cell.cellFlags |= kCellMerged;
    reader->flags &= static_cast<uint16_t>(~RTF_MERGE_NEXT_CELL);
  }
  return 1;
}

int16_t CopyRtfRow(WindowState* state, RtfReader* reader) {
  if (TablesExhausted(reader)) return 1;
  LeaveStartCell(state, reader);
  const int16_t current = state->rtfRow;
  if (!RowAt(state, current)) return BeginRtfRow(state, reader);

  const int16_t copyId = NewRowId(state);
  if (!RowAt(state, copyId)) {
    ReportError(state, kMsgRowTableFull, "CopyRtfRow");
    reader->flags |= RTF_ROWS_FULL;
    return 1;
  }
  RowRecord& copy = *RowAt(state, copyId);
  RowRecord& finished = *RowAt(state, current);
  copy = finished;
  finished.nextRow = copyId;
  copy.prevRow = current;
  copy.nextRow = -1;
  copy.firstCell = 0;
  copy.lastCell = 0;

  int16_t id = finished.firstCell;
  int16_t lastCopy = -1;
  for (int32_t steps = 0; CellAt(state, id) && steps < state->cells.count; ++steps) {
    const int16_t made = NewCellId(state, 0);
    if (!CellAt(state, made)) {
      ReportError(state, kMsgCellTableFull, "CopyRtfRow");
      reader->flags |= RTF_CELLS_FULL;
      return 1;
    }
    CellRecord& a = *CellAt(state, made);
    const CellRecord& u = *CellAt(state, id);
    a = u;
    a.row = copyId;
    a.prevCell = lastCopy;
    a.nextCell = -1;
    RowRecord& row = *RowAt(state, copyId);
    if (row.firstCell == 0) row.firstCell = made;
    row.lastCell = made;
    if (CellRecord* before = CellAt(state, lastCopy)) before->nextCell = made;
    lastCopy = made;

    const int16_t next = u.nextCell;
    if (u.cellFlags & kCellMerged) MergeIntoPrevious(state, reader, current, id);
    id = next;
  }

  const RowRecord& row = *RowAt(state, copyId);
  state->rtfRow = copyId;
  state->rtfCell = row.firstCell;
  state->rtfLastCell = row.lastCell;
  return 1;
}

void RestoreRtfKeptRow(WindowState* state, RtfReader* reader) {
  if (!reader->keptRow) return;
  state->rtfRow = reader->keptRow;
  state->rtfCell = reader->keptCell;
  state->rtfLastCell = reader->keptLastCell;
  reader->keptRow = reader->keptCell = reader->keptLastCell = 0;
}

void KeepRtfRow(WindowState* state, RtfReader* reader) {
  if (!state->rtfRow) return;
  reader->keptRow = state->rtfRow;
  reader->keptCell = state->rtfCell;
  reader->keptLastCell = state->rtfLastCell;
  state->rtfRow = state->rtfCell = state->rtfLastCell = 0;
}

void FreeRtfKeptRow(WindowState* state, RtfReader* reader) {
  if (!reader->keptRow) return;
  if (RowRecord* row = RowAt(state, reader->keptRow)) row->inUse = 0;
  reader->keptRow = reader->keptCell = reader->keptLastCell = 0;
}

}  // namespace kal
