// KALADJUSTHTMLTABLE: the column widths of every table from its cells' needs and the room of
// the text area, with the integer arithmetic the layout has always used.
#include "format/tables/html_widths.h"

#include <algorithm>

#include "core/layout/geometry.h"
#include "core/library/narrowing.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/tables/cell_targets.h"
#include "format/tables/table_records.h"
#include "kal.h"

namespace kal {

namespace {

// The printer width of the character at `col`, in pixels of its font.
int32_t PrinterCharWidth(const WindowState* state, const LineRecord& line, int16_t col) {
  const int16_t id = IsCompact(line) ? line.lineFontId : line.fontIds[col];
  const FontEntry* font = GeometryFont(state, id);
  if (!font || !state->fontExtra) return 0;
  const int16_t* widths = state->fontExtra[font - state->fontTable.items].widths;
  return widths ? widths[static_cast<uint8_t>(line.text[col])] : 0;
}

int32_t PixelsToTwips(int64_t pixels, int16_t perInch) {
  return perInch > 0 ? static_cast<int32_t>(pixels * 1440 / perInch) : 0;
}

// The columns a cell spans, at least one.
int32_t SpanOf(const CellRecord& cell) {
  const int32_t span = cell.colSpan;
  return span < 1 ? 1 : span;
}

// The room the text area leaves a table, in twips.
int32_t TextRoom(const WindowState* state) {
  const int32_t room = MulDiv(state->textWidth, 1440, state->pxPerInchX);
  return room < 0 ? kDefaultTableRoom : room;
}

// What a cell asks for: measured from its text, or the width it asked for.
void CellNeeds(WindowState* state, int16_t id, CellRecord& cell, int32_t room, int32_t* minimum,
               int32_t* maximum) {
  if (cell.htmlWidth == 0) cell.cellFlags |= kCellAutoWidth;
  if (cell.cellFlags & kCellAutoWidth) {
    AdjustTableWidthHelper(state, id, minimum, maximum);
    *minimum += kCellMargins;
    *maximum += kCellMargins;
    return;
  }
  *minimum = *maximum = cell.htmlWidth > 0 ? cell.htmlWidth : MulDiv(room, -cell.htmlWidth, 100);
}

// Sizes the table whose first row is `first`.
void SizeTable(WindowState* state, int16_t first, int32_t textRoom) {
  const RowRecord* head = RowAt(state, first);
  HtmlColumns columns;
  columns.room = textRoom;
  columns.fixed = head->tableWidth != 0;
  if (head->tableWidth < 0) columns.room = MulDiv(textRoom, -head->tableWidth, 100);
  if (head->tableWidth > 0) columns.room = head->tableWidth;

  ForEachRowFrom(state, first, [&](int16_t row, RowRecord&) {
    int32_t column = 0;
    ForEachCellOfRow(state, row, [&](int16_t id, CellRecord& cell) {
      int32_t minimum = 0, maximum = 0;
      CellNeeds(state, id, cell, columns.room, &minimum, &maximum);
      if (cell.colSpan < 1) cell.colSpan = 1;
      AddCellNeeds(columns, column, cell.colSpan, minimum, maximum);
      column += cell.colSpan;
      return true;
    });
    columns.count = std::max(columns.count, std::min<int32_t>(column, kHtmlColumns));
    return true;
  });
  SettleColumns(columns);

  ForEachRowFrom(state, first, [&](int16_t row, RowRecord&) {
    int32_t x = 0, column = 0;
    ForEachCellOfRow(state, row, [&](int16_t, CellRecord& cell) {
      cell.cellX = Saturate16(x);
      // A cell beyond the columns sized keeps its width.
      if (column < kHtmlColumns) {
        int32_t width = 0;
        const int32_t span = SpanOf(cell);
        for (int32_t c = column; c < column + span; ++c)
          width += c < kHtmlColumns ? ColumnWidth(columns, c) : 0;
        cell.width = Saturate16(width);
      }
      column += SpanOf(cell);
      x = int32_t{cell.cellX} + cell.width;
      return true;
    });
    return true;
  });
}

}  // namespace

int16_t AdjustTableWidthHelper(WindowState* state, int16_t cell, int32_t* minimum,
                               int32_t* maximum) {
  int32_t widestWord = 0, widestPara = 0, word = 0, para = 0;
  const CellRecord* rec = CellAt(state, cell);
  // Packed fields are read by value.
  const int32_t firstLine = rec ? rec->firstLine : -1;
  const int32_t lastLine = rec ? rec->lastLine : -1;
  if (firstLine >= 0) {
    const int32_t last = std::min(lastLine, state->lineCount - 1);
    // The character before runs on across the lines a paragraph was wrapped into, so that
    // a word starting a wrapped line is a word of its own.
    char before = 0;
    for (int32_t l = firstLine; l <= last; ++l) {
      const LineRecord* line = Line(state, l);
      if (!line) break;
      const int16_t length = line->text ? line->length : 0;
      for (int16_t j = 0; j < length; ++j) {
        // A word starts after a space; the spaces before it belong to the word before.
        const char c = line->text[j];
        if (before == ' ' && c != ' ') {
          widestWord = std::max(widestWord, word);
          word = 0;
        }
        const int32_t w = PrinterCharWidth(state, *line, j);
        word += w;
        para += w;
        before = c;
      }
      if (line->lineFlags & (LF_ENDS_PARAGRAPH | LF_LINE_BREAK)) {
        widestPara = std::max(widestPara, para);
        widestWord = std::max(widestWord, word);
        word = para = 0;
        before = 0;
      }
    }
  }
  widestPara = std::max(widestPara, widestWord);
  *minimum = PixelsToTwips(widestWord, state->printerPxPerInchX);
  *maximum = PixelsToTwips(widestPara, state->printerPxPerInchX);
  return 1;
}

void AddCellNeeds(HtmlColumns& columns, int32_t column, int32_t span, int32_t minimum,
                  int32_t maximum) {
  if (column < 0 || column >= kHtmlColumns || span < 1) return;
  if (span == 1) {
    columns.minimum[column] = std::max(columns.minimum[column], minimum);
    columns.maximum[column] = std::max(columns.maximum[column], maximum);
    return;
  }
  // A span past the last column sized counts only its columns within.
  const int32_t end = std::min<int32_t>(column + span, kHtmlColumns);
  int64_t spanMin = 0, spanMax = 0;
  for (int32_t c = column; c < end; ++c) {
    spanMin += columns.minimum[c];
    spanMax += columns.maximum[c];
  }
  const int64_t addMin = minimum > spanMin ? (minimum - spanMin) / span : 0;
  const int64_t addMax = maximum > spanMax ? (maximum - spanMax) / span : 0;
  for (int32_t c = column; c < end; ++c) {
    columns.minimum[c] = static_cast<int32_t>(columns.minimum[c] + addMin);
    columns.maximum[c] = static_cast<int32_t>(columns.maximum[c] + addMax);
  }
}

void SettleColumns(HtmlColumns& columns) {
  columns.totalMin = columns.totalMax = 0;
  for (int32_t c = 0; c < columns.count; ++c) {
    columns.minimum[c] = std::min(columns.minimum[c], columns.room);
    columns.maximum[c] = std::max(columns.maximum[c], columns.minimum[c]);
    columns.totalMin += columns.minimum[c];
    columns.totalMax += columns.maximum[c];
  }
}

int32_t ColumnWidth(const HtmlColumns& columns, int32_t column) {
  if (column < 0 || column >= kHtmlColumns) return 0;
  const int64_t low = columns.minimum[column], high = columns.maximum[column];
  const int64_t room = columns.room, totalMin = columns.totalMin, totalMax = columns.totalMax;
  if (room <= totalMin) return static_cast<int32_t>(low);
  if (room < totalMax) {
    // One tenth of the room beyond the minimums is left over.
    const int64_t extra = std::max<int64_t>((room - totalMin) * 9 / 10, 0);
    return static_cast<int32_t>(low + extra * (high - low) / (totalMax - totalMin));
  }
  if (columns.fixed && totalMax > 0) return static_cast<int32_t>(high * room / totalMax);
  return static_cast<int32_t>(high);
}

}  // namespace kal

extern "C" int16_t KALADJUSTHTMLTABLE(HWND hwnd) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  SetCellLineRanges(state);
  const int32_t room = TextRoom(state);
  // Each table once, from its first row; record 0 is reserved and starts none.
  for (int16_t id = 1; id < state->rows.count; ++id) {
    const RowRecord* row = RowInUse(state, id);
    if (row && row->prevRow <= 0) SizeTable(state, id, room);
  }
  state->linesPaginated = 0;
  return 1;
}
