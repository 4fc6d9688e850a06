// Table cells on the page: the border widths a cell shows (a border between two neighbouring
// cells is drawn once, each showing half of it), the height a cell spanning rows covers below
// its own row, the indent that moves a row beside paragraph frames, and the left margin of a
// page in page-border mode.
#include <algorithm>
#include <cstdlib>

#include "core/layout/geometry.h"
#include "core/library/narrowing.h"
#include "core/library/utilities.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "format/tables/table_records.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

namespace {

// Bits of a cell record's borderSides, and also of the mask that the border functions below fill
// in for their caller.
constexpr int16_t kSideTop = 1, kSideBottom = 2, kSideLeft = 4, kSideRight = 8;

enum class Side { Top, Bottom, Left, Right };

// The stored width alone. Whether the side is switched on in borderSides is for the caller to
// check.
int16_t OwnWidth(const CellRecord& cell, Side side) {
  switch (side) {
    case Side::Top: return cell.borderTop;
    case Side::Bottom: return cell.borderBottom;
    case Side::Left: return cell.borderLeft;
    case Side::Right: return cell.borderRight;
  }
  return 0;
}

int16_t SideBit(Side side) {
  switch (side) {
    case Side::Top: return kSideTop;
    case Side::Bottom: return kSideBottom;
    case Side::Left: return kSideLeft;
    case Side::Right: return kSideRight;
  }
  return 0;
}

Side Facing(Side side) {
  switch (side) {
    case Side::Top: return Side::Bottom;
    case Side::Bottom: return Side::Top;
    case Side::Left: return Side::Right;
    case Side::Right: return Side::Left;
  }
  return side;
}

// The cell before the given one in its row's chain, 0 for the row's first cell.
int16_t PreviousCellOfRow(WindowState* state, int16_t rowId, int16_t cellId) {
  // Returning false ends the walk. A cell that is not found in the chain gives 0 too, just like
  // the first cell.
  int16_t previous = 0, found = 0;
  ForEachCellOfRow(state, rowId, [&](int16_t id, CellRecord&) {
    if (id == cellId) {
      found = previous;
      return false;
    }
    previous = id;
    return true;
  });
  return found;
}

// The neighbour that shares the side: the cell of the same-layout row above or below, or the
// cell before or after it in the row. 0 when there is none.
int16_t Neighbour(WindowState* state, int16_t cellId, const CellRecord& cell, Side side) {
  switch (side) {
    case Side::Top: return IsSameRowLayout(state, cellId, 0);
    case Side::Bottom: return IsSameRowLayout(state, cellId, 1);
    case Side::Left: return PreviousCellOfRow(state, cell.row, cellId);
    case Side::Right: {
      int16_t next = 0;
      bool seen = false;
      ForEachCellOfRow(state, cell.row, [&](int16_t id, CellRecord&) {
        if (seen) {
          next = id;
          return false;
        }
        // Set on the cell itself, so the following call, if there is one, takes the next id and
        // stops. For the last cell no call follows and next stays 0.
        seen = id == cellId;
        return true;
      });
      return next;
    }
  }
  return 0;
}

// The row the given number of rows below along nextRow, 0 when the table ends first.
int16_t RowBelow(WindowState* state, int16_t rowId, int32_t steps) {
  int16_t id = rowId;
  for (int32_t i = 0; i < steps && id > 0; ++i) {
    const RowRecord* row = RowAt(state, id);
    id = row ? row->nextRow : int16_t{0};
  }
  // Checked again after the loop so that a start row or a link that names no valid row also gives
  // 0.
  return RowAt(state, id) ? id : int16_t{0};
}

// HTML tables show one width per cell, wider on the table's outer edges.
int16_t HtmlBorder(WindowState* state, int16_t cellId, const CellRecord& cell, Side side) {
  // The top width stands for the left, right and top sides; only the bottom has its own. A width
  // of 10 gives 30 on the table's left edge and 10 between cells.
  const int16_t w = side == Side::Bottom ? cell.borderBottom : cell.borderTop;
  if (w == 0) return 0;
  const RowRecord* row = RowAt(state, cell.row);
  switch (side) {
    case Side::Left:
      return PreviousCellOfRow(state, cell.row, cellId) == 0 ? Saturate16(3 * w) : w;
    case Side::Right:
      return Neighbour(state, cellId, cell, Side::Right) == 0 ? Saturate16(3 * w) : w;
    case Side::Top:
      return !row || !RowAt(state, row->prevRow) ? Saturate16(3 * w) : w;
    case Side::Bottom: {
      // A span of 0 counts as 1. A cell spanning two rows lies on the table's bottom edge when no
      // row exists two steps down, and its width of 10 then gives 40 instead of 20.
      const int32_t spans = std::max<int32_t>(cell.rowSpan, 1);
      return RowBelow(state, cell.row, spans) == 0 ? Saturate16(4 * w) : Saturate16(2 * w);
    }
  }
  return w;
}

// Neighbours reach the same result from either side. With own width 20 and a facing width of 30,
// this cell takes max(10, 15) = 15, and the other takes max(15, 10) = 15. Without a neighbour the
// full 20 is kept. Halving drops fractions, so a width of 1 beside a neighbour without a border
// becomes 0.
int16_t CellBorder(WindowState* state, int16_t cellId, int16_t* sides, Side side) {
  const CellRecord* cell = CellAt(state, cellId);
  if (!cell) return 0;
  if (state->htmlTables) return HtmlBorder(state, cellId, *cell, side);
  const int16_t bit = SideBit(side);
  int16_t w = (cell->borderSides & bit) ? OwnWidth(*cell, side) : int16_t{0};
  const int16_t other = Neighbour(state, cellId, *cell, side);
  if (const CellRecord* a = other > 0 ? CellAt(state, other) : nullptr) {
    const Side facing = Facing(side);
    const int16_t theirs =
        (a->borderSides & SideBit(facing)) ? static_cast<int16_t>(OwnWidth(*a, facing) / 2) : 0;
    w = std::max<int16_t>(static_cast<int16_t>(w / 2), theirs);
  }
  // Bits are added and never cleared, so one mask can collect all four sides; the caller has to
  // start it at 0. A null pointer is accepted.
  if (w > 0 && sides) *sides = static_cast<int16_t>(*sides | bit);
  return w;
}

}  // namespace

int16_t CellTopBorder(WindowState* state, int16_t cell, int16_t* sides) {
  return CellBorder(state, cell, sides, Side::Top);
}
int16_t CellBottomBorder(WindowState* state, int16_t cell, int16_t* sides) {
  return CellBorder(state, cell, sides, Side::Bottom);
}
int16_t CellLeftBorder(WindowState* state, int16_t cell, int16_t* sides) {
  return CellBorder(state, cell, sides, Side::Left);
}
int16_t CellRightBorder(WindowState* state, int16_t cell, int16_t* sides) {
  return CellBorder(state, cell, sides, Side::Right);
}

// The cell's own row is not counted: a span of 3 over following rows of 200 and 300 gives 500, and
// a span of 1 or less gives 0.
int16_t RowHeightOnPage(WindowState* state, int16_t cellId, int16_t* screenHeight) {
  int32_t printer = 0, screen = 0;
  if (const CellRecord* cell = CellAt(state, cellId)) {
    const int spy = ZoomedPxPerInchY(state), ppy = PrinterPxPerInchY(state);
    int16_t row = cell->row;
    for (int32_t n = cell->rowSpan; n > 1; --n) {
      const RowRecord* rec = RowAt(state, row);
      const RowRecord* next = rec ? RowAt(state, rec->nextRow) : nullptr;
      // A span may reach past the table's last row; only rows that exist are added.
      if (!next) break;
      printer += next->layoutHeight;
      // Each row is rounded by itself, so the total can differ from scaling the sum. At 96 to 600,
      // two rows of 203 give 32 + 32 = 64, while 406 scaled at once gives 65.
      screen += MulDiv(next->layoutHeight, spy, ppy);
      row = rec->nextRow;
    }
  }
  if (screenHeight) *screenHeight = static_cast<int16_t>(std::clamp<int32_t>(screen, 0, 0x7FFF));
  return static_cast<int16_t>(std::clamp<int32_t>(printer, 0, 0x7FFF));
}

// Gives 1 for a row without a layout height, 0 when no frame is in its way, and otherwise the
// indent in printer pixels that moves it clear.
int16_t FrameBandRoom(WindowState* state, int16_t rowId, int16_t minIndent, int32_t rowX,
                      int32_t y, int16_t page, int32_t columnWidth) {
  const RowRecord* row = RowAt(state, rowId);
  const int32_t g = row ? row->layoutHeight : 0;
  if (g == 0) return 1;
  const int ppx = state->printerPxPerInchX > 0 ? state->printerPxPerInchX : ZoomedPxPerInchX(state);
  const int ppy = PrinterPxPerInchY(state);
  bool met = false;
  int32_t blockedLeft = 0, blockedRight = 0;
  const Table<ParaFrame>& frames = state->paraFrames;
  for (int16_t i = 1; frames.items && i < frames.count && i <= frames.capacity; ++i) {
    const ParaFrame& f = frames.items[i];
    if ((f.frameFlags & PFR_DRAWING_OBJECT) || f.page != page) continue;
    const int32_t top = MulDiv(f.yOnPage, ppy, 1440);
    const int32_t bottom = MulDiv(f.yOnPage + f.heightOnPage, ppy, 1440);
    // Frames that merely touch the row's band count as met, since both comparisons are strict.
    if (bottom < y || top > y + g) continue;
    const int32_t left = MulDiv(f.x - f.distanceFromText, ppx, 1440);
    const int32_t right = MulDiv(f.x + f.width + f.distanceFromText, ppx, 1440);
    // All frames met merge into one blocked span, so a gap between two of them is not used for the
    // row.
    blockedLeft = met ? std::min(blockedLeft, left) : left;
    blockedRight = met ? std::max(blockedRight, right) : right;
    met = true;
  }
  if (!met) return 0;
  const int32_t right = blockedRight - rowX;
  if (right < minIndent) return 0;
  int32_t cells = 0;
  ForEachCellOfRow(state, rowId, [&](int16_t, CellRecord& c) {
    cells += MulDiv(c.width, ppx, 1440);
    return true;
  });
  if (blockedLeft - rowX >= minIndent + cells) return 0;  // the row fits before the frames
  // The row goes right of the frames if the column has room, else it ends at the column's edge.
  // With right = 1500 and a column of 4000, cells of 2000 give 1500, and cells of 3000 give 1000.
  const int32_t indent = columnWidth < right + cells ? columnWidth - cells : right;
  return static_cast<int16_t>(std::clamp<int32_t>(indent, -0x8000, 0x7FFF));
}

int16_t PageLeftMarginPix(WindowState* state, int32_t page) {
  if (!state->pageBorderShown) return 0;
  const int32_t p = page < 0 ? PageOfLine(state, -page) : page;
  int16_t section = GetLineSection(state, PageFirstLine(state, p));
  // An invalid section falls back to the first one, and if that is missing too, the border width
  // alone is the margin.
  if (!SectionIndexOk(state, section)) section = 0;
  if (!SectionIndexOk(state, section)) return state->pageBorderWidth;
  const int32_t margin = InchesToPrinterX(state, state->sections.items[section].leftMargin);
  return static_cast<int16_t>(std::clamp<int32_t>(margin + state->pageBorderWidth, 0, 0x7FFF));
}

int16_t HasCellEndInRange(WindowState* state, int32_t firstLine, int16_t, int32_t lastLine,
                          int16_t lastCol) {
  // A window whose own cell end character is 0 uses the default one.
  const char cellEnd = state->cellEndChar ? state->cellEndChar : kCellEndChar;
  return RangeHasLineEnding(state, firstLine, lastLine, lastCol, cellEnd);
}

}  // namespace kal
