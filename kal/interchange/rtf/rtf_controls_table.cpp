// Table words of the RTF reader: row definitions, cells and their borders and shading. The row
// and cell records are built by the row routines (BeginRtfRow, AddRtfCellDef, CopyRtfRow);
// the words here set single fields and end cells and rows.
#include "format/tables/table_records.h"
#include "interchange/rtf/rtf_controls.h"

namespace kal {

namespace {

constexpr char kRowEnd = 18;
constexpr uint16_t kRowCentred = 0x0001;
constexpr uint16_t kRowRight = 0x0002;
constexpr uint16_t kRowHeader = 0x0004;

bool TablesIgnored(const RtfReader* reader) { return (reader->flags & RTF_IGNORE_TABLES) != 0; }

// The row the row words describe, null when none is defined.
RowRecord* DefinedRow(WindowState* state, const RtfReader* reader) {
  return TablesIgnored(reader) ? nullptr : RowInUse(state, state->rtfRow);
}

int16_t BeginRow(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (TablesIgnored(reader)) return kRtfContinue;
  return BeginRtfRow(state, reader) ? kRtfContinue : kRtfUnusable;
}

int16_t CellDef(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (TablesIgnored(reader)) return kRtfContinue;
  return AddRtfCellDef(state, reader) ? kRtfContinue : kRtfUnusable;
}

// "row": the row-end line, the row's own borders, and a copy of its definition for the next row.
int16_t RowEnd(WindowState* state, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  if (TablesIgnored(reader)) return kRtfContinue;
  group->inTable = 1;
  if (InsertRtfChar(state, reader, kRowEnd) != kRtfContinue) return kRtfNoInsert;
  if (RowRecord* row = RowInUse(state, state->rtfRow)) {
    const int16_t* w = &group->borderWidths[kRtfRowBorderTop];
    row->borderSides = static_cast<int16_t>((w[0] ? 1 : 0) | (w[1] ? 2 : 0) | (w[2] ? 4 : 0) |
                                            (w[3] ? 8 : 0));
    if (w[0]) row->borderTop = w[0];
    if (w[1]) row->borderBottom = w[1];
    if (w[2]) row->borderLeft = w[2];
    if (w[3]) row->borderRight = w[3];
  }
  if (!CopyRtfRow(state, reader)) return kRtfUnusable;
  reader->flags &= static_cast<uint16_t>(~(RTF_ROW_OPEN | RTF_ROW_RESTATED));
  return kRtfContinue;
}

int16_t InTable(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  group->inTable = 1;
  reader->cellAtStart = 0;
  return kRtfContinue;
}

int16_t RowFlag(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord& word) {
  if (RowRecord* row = DefinedRow(state, reader)) row->rowFlags |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t RowGap(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (RowRecord* row = DefinedRow(state, reader)) row->halfGap = RtfParam16(reader);
  return kRtfContinue;
}

// "trleft": a negative left edge moves every cell right instead.
int16_t RowLeft(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  RowRecord* row = DefinedRow(state, reader);
  if (!row) return kRtfContinue;
  if (reader->param < 0) {
    row->rtfLeftOffset = static_cast<int16_t>(-int64_t{reader->param});
    row->leftPos = 0;
  } else {
    row->leftPos = RtfParam16(reader);
  }
  return kRtfContinue;
}

int16_t RowHeight(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (RowRecord* row = DefinedRow(state, reader)) row->height = RtfParam16(reader);
  return kRtfContinue;
}

// Row and cell border words: the kind the width words describe, and a width of one screen
// pixel (arg: the border kind; top and bottom count vertical pixels).
int16_t TableBorder(WindowState* state, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  const auto kind = static_cast<int16_t>(word.arg);
  const bool vertical = kind == kRtfCellBorderTop || kind == kRtfCellBorderBottom ||
                        kind == kRtfRowBorderTop || kind == kRtfRowBorderBottom;
  group->borderKind = kind;
  group->borderWidths[kind] = static_cast<int16_t>(
      MulDiv(1, 1440, vertical ? state->screenPxPerInchY : state->screenPxPerInchX));
  return kRtfContinue;
}

// "qvtblend": text pasted into a table cell stays in that cell.
int16_t TableEnd(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (reader->flags & RTF_INSERT_IN_CELL) reader->flags |= RTF_IGNORE_TABLES;
  return kRtfContinue;
}

int16_t MergeCell(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  reader->flags |= RTF_MERGE_NEXT_CELL;
  return kRtfContinue;
}

// "cell": the cell-end character (none for a merged cell) and on to the next cell.
int16_t CellEnd(WindowState* state, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  if (TablesIgnored(reader)) return kRtfContinue;
  if (group->inTable && !(reader->flags & RTF_ROW_OPEN) && reader->keptRow)
    RestoreRtfKeptRow(state, reader);
  const CellRecord* cell = CellInUse(state, state->rtfCell);
  if (cell && !(cell->cellFlags & kCellMerged) &&
      AppendRtfChar(state, reader, state->cellEndChar) != kRtfContinue)
    return kRtfNoInsert;
  if (!FlushRtfText(state, reader)) return kRtfNoInsert;
  cell = CellInUse(state, state->rtfCell);
  if (cell && CellInUse(state, cell->nextCell)) state->rtfCell = cell->nextCell;
  return kRtfContinue;
}

int16_t CellShading(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  group->cellShading = static_cast<int16_t>(reader->param / 100);
  return kRtfContinue;
}

int16_t CellBackground(WindowState* state, RtfReader* reader, RtfGroup* group,
                       const RtfControlWord&) {
  if (const COLORREF* c = RtfColorAt(state, reader, reader->param)) group->cellBackground = *c;
  return kRtfContinue;
}

constexpr RtfControlWord kWords[] = {
    {"trowd", BeginRow},
    {"row", RowEnd},
    {"intbl", InTable},
    {"trhdr", RowFlag, kRowHeader},
    {"trgaph", RowGap},
    {"trqr", RowFlag, kRowRight},
    {"trqc", RowFlag, kRowCentred},
    {"trleft", RowLeft},
    {"trrh", RowHeight},
    {"trbrdrt", TableBorder, kRtfRowBorderTop},
    {"trbrdrb", TableBorder, kRtfRowBorderBottom},
    {"trbrdrl", TableBorder, kRtfRowBorderLeft},
    {"trbrdrr", TableBorder, kRtfRowBorderRight},
    {"qvtblend", TableEnd},
    {"cellx", CellDef},
    {"clmrg", MergeCell},
    {"cell", CellEnd, 0, nullptr, true},
    {"clbrdrt", TableBorder, kRtfCellBorderTop},
    {"clbrdrb", TableBorder, kRtfCellBorderBottom},
    {"clbrdrl", TableBorder, kRtfCellBorderLeft},
    {"clbrdrr", TableBorder, kRtfCellBorderRight},
    {"clshdng", CellShading},
    {"clcfpat", CellBackground},
    {"clcbpat", CellBackground},
};

}  // namespace

std::span<const RtfControlWord> RtfTableWords() { return kWords; }

}  // namespace kal
