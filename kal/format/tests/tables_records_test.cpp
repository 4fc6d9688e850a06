// The record layer of tables: handing out ids with collection and growth, and RelinkTables
// rebuilding links and marker lines from the lines of documents written in the table notation.
#include <gtest/gtest.h>

#include "format/tests/tables_fixture.h"
#include "vlplatform/faults.h"

namespace {

using tables::Doc;

TEST(TableRecords, IdsStartAtOneAndTheTablesGrowByHalfTheirCapacity) {
  tables::Window w;
  kal::WindowState* s = w.s();
  EXPECT_EQ(kal::NewRowId(s), 1);
  EXPECT_EQ(kal::NewCellId(s, 1), 1);
  ASSERT_EQ(s->rows.capacity, 100);
  ASSERT_EQ(s->cells.capacity, 200);
  // Rows in use that no line needs survive only while nothing collects: RTF reading.
  s->rtfReading = 1;
  int16_t id = 0;
  for (int i = 0; i < 99; ++i) {
    id = kal::NewRowId(s);
    kal::RowAt(s, id)->inUse = 1;
  }
  EXPECT_EQ(id, 99);
  EXPECT_EQ(s->rows.capacity, 100);
  id = kal::NewRowId(s);
  EXPECT_EQ(id, 100);
  EXPECT_EQ(s->rows.capacity, 150);
  for (int i = 0; i < 199; ++i) kal::CellAt(s, kal::NewCellId(s, 0))->inUse = 1;
  EXPECT_EQ(s->cells.capacity, 200);
  EXPECT_EQ(kal::NewCellId(s, 0), 200);
  EXPECT_EQ(s->cells.capacity, 300);
  // Handed-out records are zero; a cell's background is none.
  EXPECT_EQ(COLORREF{kal::CellAt(s, 200)->background}, kal::kNoCellBackground);
  EXPECT_EQ(kal::CellAt(s, 200)->width, 0);
  // Ids beyond the count name no record; record 0 is never one to look up.
  EXPECT_EQ(kal::CellAt(s, 201), nullptr);
  EXPECT_EQ(kal::CellAt(s, 0), nullptr);
  EXPECT_EQ(kal::RowAt(s, -1), nullptr);
}

TEST(TableRecords, AFullTableThatCannotGrowAnswersMinusOneAndStaysAsItWas) {
  tables::Window w;
  kal::WindowState* s = w.s();
  s->rtfReading = 1;
  while (s->cells.count < s->cells.capacity) kal::CellAt(s, kal::NewCellId(s, 0))->inUse = 1;
  kal::CellAt(s, 5)->width = 777;
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(kal::NewCellId(s, 0), -1);
  platform::faults::ClearAll();
  EXPECT_EQ(s->cells.capacity, 200);
  EXPECT_EQ(s->cells.count, 200);
  EXPECT_EQ(kal::CellAt(s, 5)->width, 777);
}

TEST(TableRecords, CollectionFreesWhatNoLineRefersTo) {
  tables::Window w;
  kal::WindowState* s = w.s();
  w.MakeRow({1000, 1000});        // row 1, cells 1 and 2: lines name them
  const int16_t lost = w.MakeRow({1000})[0];  // row 2, cell 3: no line names it
  w.SetDoc({"a|:1", "b|:2", "#:2"});
  // Without collecting, a full table appends.
  const int16_t spare = kal::NewCellId(s, 0);
  EXPECT_EQ(spare, 4);
  w.Cell(spare).inUse = 1;
  // Collecting frees every cell no line names and hands out the first of them.
  EXPECT_EQ(kal::NewCellId(s, 1), lost);
  EXPECT_EQ(w.Cell(spare).inUse, 0);
  EXPECT_EQ(w.Cell(1).inUse, 1);
  // A row is collected when no kept cell belongs to it.
  EXPECT_EQ(kal::NewRowId(s), 2);
  EXPECT_EQ(w.Row(1).inUse, 1);
  // The append-cell hint skips the scan once and is used up.
  s->flags |= kal::kAppendCellHint;
  EXPECT_EQ(kal::NewCellId(s, 1), 5);
  EXPECT_FALSE(s->flags & kal::kAppendCellHint);
  EXPECT_EQ(kal::NewCellId(s, 0), lost);
}

TEST(TableRecords, LineRangesSkipRowEndLines) {
  tables::Window w;
  const std::vector<int16_t> c = w.MakeRow({1000, 1000});
  w.SetDoc({"x$", "a", "a|:1", "b|:2", "#:2"});
  kal::LineRecord* l1 = kal::Line(w.s(), 1);
  l1->cellId = 1;
  kal::SetCellLineRanges(w.s());
  EXPECT_EQ(int32_t{w.Cell(c[0]).firstLine}, 1);
  EXPECT_EQ(int32_t{w.Cell(c[0]).lastLine}, 2);
  EXPECT_EQ(int32_t{w.Cell(c[1]).firstLine}, 3);
  EXPECT_EQ(int32_t{w.Cell(c[1]).lastLine}, 3);
}

// Each case: the cells' widths (one row, cells 1..n), the document before and after relinking.
TEST(TableRelink, RepairsRowsFromTheirLines) {
  struct Case {
    const char* what;
    std::vector<int16_t> widths;
    Doc before, after;
  };
  const Case cases[] = {
      {"a whole row stays", {1000, 1000}, {"a|:1", "b|:2", "#:2", "x$:0"},
       {"a|:1", "b|:2", "#:2", "x$:0"}},
      {"a lost row end comes back with the last cell's id", {1000, 1000}, {"a|:1", "b|:2"},
       {"a|:1", "b|:2", "#:2"}},
      {"a lost row end before ordinary text", {1000, 1000}, {"a|:1", "b|:2", "x$:0"},
       {"a|:1", "b|:2", "#:2", "x$:0"}},
      {"text typed after the last cell end goes", {1000, 1000},
       {"a|:1", "b|:2", "typed:2", "more:2", "#:2"}, {"a|:1", "b|:2", "#:2"}},
      {"text typed after a one-cell row's cell end goes", {1000}, {"a|:1", "typed:1", "#:1"},
       {"a|:1", "#:1"}},
      {"a cell 120 twips wide goes with its lines", {120, 1000},
       {"p:1", "a|:1", "b|:2", "#:2"}, {"b|:2", "#:2"}},
      {"a cell 121 twips wide stays", {121, 1000}, {"a|:1", "b|:2", "#:2"},
       {"a|:1", "b|:2", "#:2"}},
      {"a stray cell line after the row end returns to text", {1000},
       {"a|:1", "#:1", "stray:1"}, {"a|:1", "#:1", "stray:0"}},
      {"a row end that names a free cell takes the last cell's", {1000, 1000},
       {"a|:1", "b|:2", "#:7"}, {"a|:1", "b|:2", "#:2"}},
      {"a row end whose cell has no cell end gets one", {1000, 1000, 1000},
       {"a|:1", "b|:2", "c:3", "#:3"}, {"a|:1", "b|:2", "|:3", "#:3"}},
      {"an id that names no record takes the line out", {1000}, {"x:999", "a|:1", "#:1"},
       {"x:0", "a|:1", "#:1"}},
  };
  for (const Case& c : cases) {
    tables::Window w;
    w.MakeRow(c.widths);
    w.SetDoc(c.before);
    EXPECT_EQ(kal::RelinkTables(w.s()), 1);
    EXPECT_EQ(w.GetDoc(), c.after) << c.what;
  }
}

TEST(TableRelink, LinksCellsAndRowsAndFreesDegenerateCells) {
  tables::Window w;
  w.MakeRow({1000, 120, 2000});
  w.MakeRow({1500, 1500});
  w.SetDoc({"a|:1", "x|:2", "b:3", "b|:3", "#:3", "c|:4", "d|:5", "#:5"});
  w.Cell(1).nextCell = 1;  // a damaged chain that loops
  kal::RelinkTables(w.s());
  EXPECT_EQ(w.GetDoc(), (Doc{"a|:1", "b:3", "b|:3", "#:3", "c|:4", "d|:5", "#:5"}));
  EXPECT_EQ(w.CellsOf(1), (std::vector<int16_t>{1, 3}));
  EXPECT_EQ(w.Cell(2).inUse, 0);
  EXPECT_EQ(w.Cell(3).cellX, 1000);
  EXPECT_EQ(w.Cell(3).prevCell, 1);
  EXPECT_EQ(w.Row(1).lastCell, 3);
  EXPECT_EQ(w.Row(1).prevRow, -1);
  EXPECT_EQ(w.Row(1).nextRow, 2);
  EXPECT_EQ(w.Row(2).prevRow, 1);
  EXPECT_EQ(w.Row(2).nextRow, -1);
  EXPECT_EQ(w.CellsOf(2), (std::vector<int16_t>{4, 5}));
  EXPECT_EQ(w.Cell(5).cellX, 1500);
}

TEST(TableRelink, RowsDirectlyAfterAnotherJoinItsTableUnlessTheyStartANewOne) {
  for (const uint16_t flags : {uint16_t{0}, kal::kRowStartsTable}) {
    tables::Window w;
    w.MakeRow({1000});
    w.MakeRow({1000}, flags);
    w.SetDoc({"a|:1", "#:1", "b|:2", "#:2"});
    kal::RelinkTables(w.s());
    const bool apart = flags != 0;
    EXPECT_EQ(w.Row(1).nextRow, apart ? -1 : 2) << flags;
    EXPECT_EQ(w.Row(2).prevRow, apart ? -1 : 1) << flags;
    EXPECT_EQ(kal::FirstRowOfTable(w.s(), 2), apart ? 2 : 1) << flags;
  }
}

TEST(TableRelink, ChangesLowerThePaginationRestartPoint) {
  tables::Window w;
  w.MakeRow({1000});
  w.SetDoc({"x$", "y$", "a|:1", "#:1", "stray:1"});
  w.s()->linesPaginated = 5;
  kal::RelinkTables(w.s());
  EXPECT_EQ(w.s()->linesPaginated, 4);
}

TEST(TableRecords, ChainWalksEndOnACycle) {
  tables::Window w;
  kal::WindowState* s = w.s();
  w.MakeRow({1000, 1000});
  w.MakeRow({1000});
  w.Row(1).firstCell = 1;
  w.Cell(1).nextCell = 2;
  w.Cell(2).nextCell = 1;
  w.Row(1).prevRow = 2;
  w.Row(2).prevRow = 1;
  EXPECT_LE(w.CellsOf(1).size(), static_cast<size_t>(s->cells.count));
  const int16_t first = kal::FirstRowOfTable(s, 1);
  EXPECT_TRUE(first == 1 || first == 2);
  int visits = 0;
  kal::ForEachRowFrom(s, 1, [&](int16_t, kal::RowRecord& r) {
    r.nextRow = 1;
    ++visits;
    return true;
  });
  EXPECT_LE(visits, s->rows.count);
}

}  // namespace
