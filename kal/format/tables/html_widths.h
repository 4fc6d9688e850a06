// Column widths of tables laid out the way a browser lays out an HTML table: every cell
// brings a minimum and a maximum width (measured from its widest word and widest paragraph,
// or asked for in twips or percent), the columns take the largest of their cells', and the
// room available is shared out between them.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

constexpr int kHtmlColumns = 100;         // columns a table is sized for; further ones keep theirs
constexpr int32_t kDefaultTableRoom = 10080;  // twips (7 inches) when the text width is unknown
constexpr int32_t kCellMargins = 120;         // the two text margins of 60 a measured cell adds

// The widest word and the widest paragraph of the cell's text, in twips (printer widths of
// each character's font); both 0 for a cell without lines. Needs the cells' line ranges set.
// Answers 1.
int16_t AdjustTableWidthHelper(WindowState* state, int16_t cell, int32_t* minimum,
                               int32_t* maximum);

// The columns of one table while it is sized. All widths in twips.
struct HtmlColumns {
  int32_t minimum[kHtmlColumns] = {};
  int32_t maximum[kHtmlColumns] = {};
  int32_t count = 0;     // columns in use (the widest row, at most kHtmlColumns)
  int32_t room = 0;      // the width to fill
  bool fixed = false;    // the table asked for its width
  int32_t totalMin = 0;  // set by SettleColumns
  int32_t totalMax = 0;
};

// A cell's needs entered at column `column` over `span` (at least 1) columns: a single
// column takes the larger needs; a span shares out what its columns lack, equally.
void AddCellNeeds(HtmlColumns& columns, int32_t column, int32_t span, int32_t minimum,
                  int32_t maximum);
// Minimums capped at the room, maximums raised to the minimums, and the totals.
void SettleColumns(HtmlColumns& columns);
// The width column `column` gets: its minimum when the room is tight, its maximum when there
// is room for every maximum (stretched to the room for a table of a fixed width), else its
// minimum and its part of nine tenths of the room beyond the minimums.
int32_t ColumnWidth(const HtmlColumns& columns, int32_t column);

}  // namespace kal
