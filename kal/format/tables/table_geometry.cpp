// The neighbours of a cell, found through the row and cell chains. Every walk goes through
// the record layer's bounded chain walks, so ids from documents never lead outside the tables
// and a damaged chain that loops ends.
#include "format/tables/table_geometry.h"

#include <cstdlib>

#include "core/library/narrowing.h"
#include "format/tables/table_records.h"

namespace kal {

namespace {

// The position of the cell in its row, and the widths of the row's cells before it.
struct Place {
  bool found = false;
  int16_t index = 0;
  // Grows with each cell passed, so for a cell the chain doesn't reach it ends up as the width of
  // the whole chain.
  int32_t before = 0;  // twips
};

// Walks the chain from the row's first cell and stops at the wanted one before counting it. With
// widths 1000, 1500 and 2000, the third cell gets index 2 and before 2500.
Place PlaceInRow(WindowState* state, int16_t cell, const CellRecord& rec) {
  Place place;
  ForEachCellOfRow(state, rec.row, [&](int16_t id, const CellRecord& c) {
    if (id == cell) {
      place.found = true;
      return false;
    }
    ++place.index;
    place.before += c.width;
    return true;
  });
  // The walk has counted the whole chain by now. Only the index is reset; before keeps the total,
  // which CellLeftX and CellRightX use as the edge of such a cell.
  if (!place.found) place.index = 0;
  return place;
}

int32_t RowLeft(WindowState* state, int16_t row) {
  const RowRecord* r = RowAt(state, row);
  return r ? r->leftPos : 0;
}

// The row before (up) or after the cell's row, 0 when there is none.
int16_t NeighbourRow(WindowState* state, const CellRecord& cell, bool up) {
  const RowRecord* row = RowAt(state, cell.row);
  if (!row) return 0;
  const int16_t other = up ? row->prevRow : row->nextRow;
  // RowAt refuses ids of 0 and below, so the -1 that ends a row chain comes back as 0, the value
  // the callers test for.
  return RowAt(state, other) ? other : 0;
}

// Finds the neighbour by counting cells, without regard to widths unless check is set. From column
// 2 beside a row of two cells, the walk ends at that row's second cell.
int16_t CellNextTo(WindowState* state, int16_t cell, int16_t check, bool up) {
  const CellRecord* rec = CellInUse(state, cell);
  if (!rec) return -1;
  const int16_t row = NeighbourRow(state, *rec, up);
  if (!row) return -1;
  const int16_t k = CellColumnIndex(state, cell);
  int16_t found = -1;
  int16_t step = 0;
  ForEachCellOfRow(state, row, [&](int16_t id, const CellRecord& c) {
    found = id;
    // found is set before this test, so it holds the last cell visited: the walk goes on for k
    // more cells or until nextCell names no record.
    return step++ < k && CellAt(state, c.nextCell) != nullptr;
  });
  if (found < 0 || !check) return found;
  const CellRecord* other = CellAt(state, found);
  // The stored cellX values are compared as they are, with neither row's leftPos added. A shift of
  // 59 twips passes, one of 60 doesn't.
  if (std::abs(other->cellX - rec->cellX) < kEdgeTolerance &&
      std::abs(other->width - rec->width) < kEdgeTolerance)
    return found;
  return -1;
}

// Unlike CellNextTo, this goes on past the adjacent row until some row has a matching edge. The
// row count bounds the walk, so a looping chain of rows ends too.
int16_t CellNextToByPos(WindowState* state, int16_t cell, bool up) {
  const CellRecord* rec = CellInUse(state, cell);
  if (!rec) return -1;
  const int32_t x = CellRightX(state, cell);
  int16_t row = NeighbourRow(state, *rec, up);
  for (int32_t rows = 0; row > 0 && rows < state->rows.count; ++rows) {
    // Right edges are built up from leftPos and the widths. For x = 3000, a row at 0 with widths
    // 1450 and 1520 gives 1450, then 2970, so its second cell matches.
    int32_t right = RowLeft(state, row);
    int16_t found = -1;
    ForEachCellOfRow(state, row, [&](int16_t id, const CellRecord& c) {
      right += c.width;
      if (std::abs(right - x) < kEdgeTolerance) found = id;
      // Stops at the first match; otherwise a narrow cell following it could also lie within the
      // tolerance and replace it.
      return found < 0;
    });
    if (found > 0) return found;
    const RowRecord* r = RowAt(state, row);
    const int16_t next = up ? r->prevRow : r->nextRow;
    row = RowAt(state, next) ? next : 0;
  }
  return -1;
}

}  // namespace

int16_t CellColumnIndex(WindowState* state, int16_t cell) {
  const CellRecord* rec = CellInUse(state, cell);
  return rec ? PlaceInRow(state, cell, *rec).index : 0;
}

int16_t CellLeftX(WindowState* state, int16_t cell) {
  const CellRecord* rec = CellInUse(state, cell);
  if (!rec) return 0;
  // Added up in 32 bits, since the widths of a long row can exceed int16_t, and narrowed only at
  // the end.
  return Saturate16(RowLeft(state, rec->row) + PlaceInRow(state, cell, *rec).before);
}

int16_t CellRightX(WindowState* state, int16_t cell) {
  const CellRecord* rec = CellInUse(state, cell);
  if (!rec) return 0;
  const Place place = PlaceInRow(state, cell, *rec);
  // A cell its chain does not reach ends where the chain ends.
  return Saturate16(RowLeft(state, rec->row) + place.before + (place.found ? rec->width : 0));
}

int16_t CellAbove(WindowState* state, int16_t cell, int16_t check) {
  return CellNextTo(state, cell, check, true);
}
int16_t CellBelow(WindowState* state, int16_t cell, int16_t check) {
  return CellNextTo(state, cell, check, false);
}

int16_t CellAboveByPos(WindowState* state, int16_t cell) {
  return CellNextToByPos(state, cell, true);
}
int16_t CellBelowByPos(WindowState* state, int16_t cell) {
  return CellNextToByPos(state, cell, false);
}

// Walks both rows in step and compares running sums of widths, so small differences add up: cells
// each 40 twips wider than their partners pass at the first pair (40) and fail at the second (80).
int16_t IsSameRowLayout(WindowState* state, int16_t cell, int16_t direction) {
  const CellRecord* rec = CellInUse(state, cell);
  if (!rec) return 0;
  const int16_t otherRow = NeighbourRow(state, *rec, direction == 0);
  const RowRecord* mine = RowAt(state, rec->row);
  const RowRecord* other = RowAt(state, otherRow);
  if (!mine || !other) return 0;
  if (mine->leftPos != other->leftPos || (mine->rowFlags & 3) != (other->rowFlags & 3)) return 0;
  int16_t a = mine->firstCell, b = other->firstCell;
  int32_t sumA = 0, sumB = 0;
  int16_t match = 0;
  for (int32_t steps = 0; steps < state->cells.count; ++steps) {
    const CellRecord* ca = CellAt(state, a);
    const CellRecord* cb = CellAt(state, b);
    // When the chains end at different cells, the rows have different numbers of cells and don't
    // line up. match is still 0 here if the walk never met the cell.
    if (!ca || !cb) return !ca && !cb ? match : 0;  // both chains end together
    sumA += ca->width;
    sumB += cb->width;
    if (std::abs(sumA - sumB) > kEdgeTolerance) return 0;
    // The partner is only noted here; a later pair can still disagree and turn the answer into 0.
    if (a == cell) match = b;
    a = ca->nextCell;
    b = cb->nextCell;
  }
  // Reached only when a chain loops, as a sound one ends within the number of cell records.
  return 0;
}

}  // namespace kal
