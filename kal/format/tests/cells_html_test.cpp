// HTML-style tables as a host builds them: records from KALCREATECELLID, the column widths
// KALADJUSTHTMLTABLE lays out from the cells' text and requested widths (read back with
// KALGETCELLINFO), the table width, the repaint that lays tables out again, evening out rows,
// the width type of cells, and the arithmetic of sharing the room out between columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/tables/html_widths.h"
#include "format/tests/cells_fixture.h"
#include "kal.h"

namespace {

using cells::NewCell;
using cells::HtmlHost;
using cells::WidthFor;
using Widths = std::vector<int16_t>;

// Widest word 3 characters ("ab "), paragraph 24: needs (480, 3000) with the margins.
const std::string kLong = "ab ab ab ab ab ab ab ab";
// Widest word 6 characters ("abcde "), paragraph 8: needs (840, 1080).
const std::string kShort = "abcde f";

// ---- Sharing the room out: the integer arithmetic ----

struct ShareCase {
  const char* what;
  int32_t room;
  bool fixed;
  int32_t widths[2];
};

TEST(HtmlColumnShare, TwoColumnsInTightMiddleAndWideRooms) {
  // Columns needing (500, 3000) and (800, 1000): TotalMin 1300, TotalMax 4000.
  const ShareCase cases[] = {
      {"between: E = 1530, nine tenths of the slack", 3000, false, {1916, 913}},
      {"tight: the minimums", 1300, false, {500, 800}},
      {"tighter than the minimums: still the minimums", 900, false, {500, 800}},
      {"room for every maximum: the maximums", 5000, false, {3000, 1000}},
      {"a fixed table width is filled in proportion", 6000, true, {4500, 1500}},
      {"a fixed width between the totals shares like any", 3000, true, {1916, 913}},
  };
  for (const ShareCase& c : cases) {
    kal::HtmlColumns columns;
    columns.room = c.room;
    columns.fixed = c.fixed;
    columns.count = 2;
    kal::AddCellNeeds(columns, 0, 1, 500, 3000);
    kal::AddCellNeeds(columns, 1, 1, 800, 1000);
    kal::SettleColumns(columns);
    EXPECT_EQ(kal::ColumnWidth(columns, 0), c.widths[0]) << c.what;
    EXPECT_EQ(kal::ColumnWidth(columns, 1), c.widths[1]) << c.what;
  }
}

TEST(HtmlColumnShare, SpansShareWhatTheirColumnsLackAndStayInTheArrays) {
  kal::HtmlColumns columns;
  columns.room = 100000;
  kal::AddCellNeeds(columns, 0, 1, 300, 400);
  kal::AddCellNeeds(columns, 1, 1, 100, 200);
  // A span over both needing (1000, 601): the minimums lack 600, the maximums nothing.
  kal::AddCellNeeds(columns, 0, 2, 1000, 601);
  EXPECT_EQ(columns.minimum[0], 600);
  EXPECT_EQ(columns.minimum[1], 400);
  EXPECT_EQ(columns.maximum[0], 400);
  EXPECT_EQ(columns.maximum[1], 200);
  // Settling raises each maximum to its minimum; the minimum is capped at the room.
  columns.count = 2;
  columns.room = 500;
  kal::SettleColumns(columns);
  EXPECT_EQ(columns.minimum[0], 500);
  EXPECT_EQ(columns.maximum[1], 400);
  // Spans running past the last column, and columns outside, change nothing beyond it.
  kal::AddCellNeeds(columns, kal::kHtmlColumns - 1, 5, 5000, 5000);
  EXPECT_EQ(columns.minimum[kal::kHtmlColumns - 1], 1000);
  kal::AddCellNeeds(columns, kal::kHtmlColumns, 1, 7, 7);
  kal::AddCellNeeds(columns, -1, 1, 7, 7);
  EXPECT_EQ(kal::ColumnWidth(columns, kal::kHtmlColumns), 0);
}

TEST(HtmlColumnShare, NoDivisionByAnEmptyTotal) {
  kal::HtmlColumns columns;
  columns.room = 3000;
  columns.fixed = true;
  columns.count = 2;  // two columns that need nothing
  kal::SettleColumns(columns);
  EXPECT_EQ(kal::ColumnWidth(columns, 0), 0);
  EXPECT_EQ(kal::ColumnWidth(columns, 1), 0);
}

// ---- Laying out through the calls ----

struct LayoutCase {
  const char* what;
  int room;            // twips of the text area
  int16_t tableWidth;  // KALSETHTMLTBLWIDTH, 0 none
  NewCell cells[2];
  Widths widths;
  bool asked = false;  // the cells then take their width as asked (width type 256), unmeasured
};

TEST(HtmlLayout, ColumnWidthsFromTextRoomAndRequestedWidths) {
  const LayoutCase cases[] = {
      {"measured, room between the totals", 3000, 0, {{0, kLong}, {0, kShort}}, {1860, 971}},
      {"measured, a fixed table width", 3000, 6000, {{0, kLong}, {0, kShort}}, {4411, 1588}},
      {"measured, room below the minimums", 1200, 0, {{0, kLong}, {0, kShort}}, {480, 840}},
      {"measured, room for the maximums", 6000, 0, {{0, kLong}, {0, kShort}}, {3000, 1080}},
      {"a table width as a percentage of the room", 6000, -50, {{0, kLong}, {0, kShort}},
       {1860, 971}},
      {"fixed widths stretched to the table width", 3000, 6000, {{3000}, {1000}}, {4500, 1500}},
      {"percentages are measured like automatic cells", 6000, 0, {{-50}, {-25}}, {360, 360}},
      {"percentages of the room", 6000, 0, {{-50}, {-25}}, {3000, 1500}, true},
      {"percentages of a fixed table width, stretched", 6000, 4000, {{-50}, {-25}}, {2666, 1333},
       true},
      {"percentages that come to nothing", 3000, -1, {{-1}, {-1}}, {0, 0}, true},
  };
  for (const LayoutCase& c : cases) {
    HtmlHost host(WidthFor(c.room));
    const auto ids = host.Row({c.cells[0], c.cells[1]});
    ASSERT_EQ(ids.size(), 2u) << c.what;
    if (c.tableWidth) {
      EXPECT_EQ(KALSETHTMLTBLWIDTH(host.hwnd(), ids[0], c.tableWidth), 1);
    }
    if (c.asked) {
      host.CaretIn(ids[0]);
      EXPECT_EQ(KALHTMLCELLWIDTHFLAG(host.hwnd(), 4, 256, 0), 1);
    }
    EXPECT_EQ(KALADJUSTHTMLTABLE(host.hwnd()), 1) << c.what;
    EXPECT_EQ(host.Widths(ids), c.widths) << c.what;
  }
}

TEST(HtmlLayout, AWordStartingAWrappedLineIsAWordOfItsOwn) {
  // One paragraph in two lines, "abcd " and "ef": words of 5 and 3 characters, 8 in all:
  // needs (720, 1080), in a room of 900 the minimum and nine tenths of the rest.
  HtmlHost host(WidthFor(900));
  const int16_t cell = KALCREATECELLID(host.hwnd(), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0);
  ASSERT_GT(cell, 0);
  host.Append("abcd ", cell);
  host.Append("ef\x13", cell);
  host.Append("\x12", cell);
  ASSERT_EQ(KALADJUSTHTMLTABLE(host.hwnd()), 1);
  EXPECT_EQ(host.Width(cell), 882);
}

TEST(HtmlLayout, CreatedCellsCarryTheirWidthKind) {
  HtmlHost host;
  const auto ids = host.Row({{0, kLong}, {-50, kShort}, {700}});
  ASSERT_EQ(ids.size(), 3u);
  // Automatic and percentage cells start at 1000 twips.
  EXPECT_EQ(host.Widths(ids), (Widths{1000, 1000, 700}));
  EXPECT_EQ(host.Flags(ids[0]), 0x8);
  EXPECT_EQ(host.Flags(ids[1]), 0x8 | 0x200) << "a negative width is measured";
  EXPECT_EQ(host.Flags(ids[2]), 0x100);
  // The percentage cell is measured from its text like the automatic one.
  HtmlHost narrow(WidthFor(3000));
  const auto same = narrow.Row({{-50, kLong}, {0, kShort}});
  ASSERT_EQ(KALADJUSTHTMLTABLE(narrow.hwnd()), 1);
  EXPECT_EQ(narrow.Widths(same), (Widths{1860, 971}));
}

TEST(HtmlLayout, ARowOfEveryTableIsLaidOutAndSpansShareTheirColumns) {
  HtmlHost host(WidthFor(6000));
  const auto first = host.Row({{1000}, {2000}});
  const auto second = host.Row({{0, kShort}}, first.back());
  // A second table directly after: laid out on its own.
  const auto other = host.Row({{500}, {500}, {500}});
  ASSERT_EQ(first.size() + second.size() + other.size(), 6u);
  ASSERT_EQ(KALADJUSTHTMLTABLE(host.hwnd()), 1);
  EXPECT_EQ(host.Widths(first), (Widths{1080, 2000})) << "the measured cell widens column 0";
  EXPECT_EQ(host.Widths(second), (Widths{1080}));
  EXPECT_EQ(host.Widths(other), (Widths{500, 500, 500}));
  EXPECT_EQ(host.RowInfo(host.RowOf(first[0])).widths, 3080);
}

TEST(HtmlLayout, TablesWiderThanTheColumnArraysKeepTheirLastCells) {
  HtmlHost host(WidthFor(3000));
  std::vector<NewCell> wanted(kal::kHtmlColumns + 2, NewCell{150});
  const auto ids = host.Row(wanted);
  ASSERT_EQ(ids.size(), wanted.size());
  ASSERT_EQ(KALSETHTMLTBLWIDTH(host.hwnd(), ids[0], 30000), 1);
  ASSERT_EQ(KALADJUSTHTMLTABLE(host.hwnd()), 1);
  EXPECT_EQ(host.Width(ids[0]), 300);
  EXPECT_EQ(host.Width(ids[kal::kHtmlColumns - 1]), 300);
  EXPECT_EQ(host.Width(ids[kal::kHtmlColumns]), 150);
  EXPECT_EQ(host.Width(ids.back()), 150);
}

TEST(HtmlLayout, AnUnknownTextWidthLaysTablesOutForSevenInches) {
  HtmlHost host(WidthFor(3000));
  const auto ids = host.Row({{-50}, {-25}});
  host.CaretIn(ids[0]);
  ASSERT_EQ(KALHTMLCELLWIDTHFLAG(host.hwnd(), 4, 256, 0), 1);  // percentages as asked
  // A host that shrinks the control to nothing: the text width goes negative.
  MoveWindow(host.hwnd(), 0, 0, 0, 300, TRUE);
  KALREPAINT(host.hwnd(), 0);
  ASSERT_LT(host.s()->textWidth, 0);
  ASSERT_EQ(KALADJUSTHTMLTABLE(host.hwnd()), 1);
  EXPECT_EQ(host.Widths(ids), (Widths{5040, 2520}));
}

TEST(HtmlLayout, ARepaintAfterANewTextWidthLaysTablesOutInHtmlMode) {
  for (int16_t mode : {0, 1}) {
    HtmlHost host(WidthFor(6000));
    const auto ids = host.Row({{0, kLong}, {0, kShort}});
    host.HtmlMode(mode);
    KALREPAINT(host.hwnd(), 0);
    EXPECT_EQ(host.Widths(ids), (Widths{1000, 1000})) << "the width did not change";
    MoveWindow(host.hwnd(), 0, 0, WidthFor(3000), 300, TRUE);
    KALREPAINT(host.hwnd(), 0);
    const Widths want = mode ? Widths{1860, 971} : Widths{1000, 1000};
    EXPECT_EQ(host.Widths(ids), want) << mode;
  }
}

// ---- KALCREATECELLID refusals and links ----

TEST(HtmlCells, CreateCellIdLinksRowsAndRefusesWhatNoTableCanTake) {
  HtmlHost host;
  const HWND h = host.hwnd();
  const auto row1 = host.Row({{1000}, {1000}}, 0, 2, -400);
  ASSERT_EQ(row1.size(), 2u);
  // A next cell only after the last cell of a row; a new row only after a table's last row.
  EXPECT_EQ(KALCREATECELLID(h, 0, row1[0], 0, 0, 0, 500, 0, 0, 0, 0, 0, 1, 1, 0), 0);
  EXPECT_EQ(KALCREATECELLID(h, 0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 1, 1, 0), 0);
  EXPECT_EQ(KALCREATECELLID(h, 0, 30000, 0, 0, 0, 500, 0, 0, 0, 0, 0, 1, 1, 0), 0);
  EXPECT_EQ(KALCREATECELLID(h, 1, -7, 0, 0, 0, 500, 0, 0, 0, 0, 0, 1, 1, 0) > 0, true)
      << "no previous cell: a new table";
  const auto row2 = host.Row({{1000}}, row1.back());
  ASSERT_EQ(row2.size(), 1u);
  EXPECT_EQ(KALCREATECELLID(h, 1, row1.back(), 0, 0, 0, 500, 0, 0, 0, 0, 0, 1, 1, 0), 0)
      << "row 1 is no longer the table's last";

  const int16_t r1 = host.RowOf(row1[0]), r2 = host.RowOf(row2[0]);
  int16_t prev = 0, next = 0, height = 0;
  uint16_t flags = 0;
  ASSERT_EQ(KALGETROWINFO(h, r1, nullptr, &height, nullptr, &prev, &next, nullptr, &flags,
                          nullptr, nullptr),
            1);
  EXPECT_EQ(prev, -1);
  EXPECT_EQ(next, r2);
  EXPECT_EQ(height, -400);
  EXPECT_EQ(flags, 0x8000 | 0x2) << "starts a table, right-aligned";
  ASSERT_EQ(KALGETROWINFO(h, -row2[0], nullptr, nullptr, nullptr, &prev, &next, nullptr, &flags,
                          nullptr, nullptr),
            1);
  EXPECT_EQ(prev, r1);
  EXPECT_EQ(next, -1);
  EXPECT_EQ(flags, 0);
  // Outside page mode no records are made.
  kaltest::HostedControl plain({KAL_WORD_WRAP | KAL_PRINT_VIEW});
  EXPECT_EQ(KALCREATECELLID(plain.hwnd(), 1, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 1, 1, 0), 0);
  EXPECT_EQ(KALCREATECELLID(HWND{}, 1, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 1, 1, 0), 0);
}

TEST(HtmlCells, ANewRowAfterACellWithoutLinesIsRefused) {
  // A host that makes the next row before giving the previous cell its line: finding a row
  // record collects what no line refers to, that cell and its row among them.
  HtmlHost host;
  const HWND h = host.hwnd();
  const int16_t lonely = KALCREATECELLID(h, 1, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1, 1, 0);
  ASSERT_GT(lonely, 0);
  EXPECT_EQ(KALCREATECELLID(h, 1, lonely, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1, 1, 0), 0);
  // No row of the document links to itself or to a free row.
  const kal::WindowState* s = host.s();
  for (int16_t id = 1; id < s->rows.count; ++id) {
    const kal::RowRecord& row = s->rows.items[id];
    if (!row.inUse) continue;
    EXPECT_NE(row.nextRow, id);
    if (row.nextRow > 0) {
      EXPECT_EQ(s->rows.items[row.nextRow].inUse, 1);
    }
  }
  // With its line in place the same request is granted.
  const auto first = host.Row({{1000}});
  EXPECT_GT(KALCREATECELLID(h, 1, first[0], 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1, 1, 0), 0);
}

TEST(HtmlCells, CreateCellIdTakesBordersShadingSpansAndFlags) {
  HtmlHost host;
  const HWND h = host.hwnd();
  const int16_t a = KALCREATECELLID(h, 1, 0, 0, 0, 0, 800, 25, 15, 0, 30, 0, 0, 3, 0x4);
  ASSERT_GT(a, 0);
  host.Append("x\x13", a);
  const int16_t b = KALCREATECELLID(h, 0, a, 0, 0, 360, 0, 0, 0, 20, 0, 10, 2, -1, 0);
  ASSERT_GT(b, 0);
  int16_t sides = 0, shading = 0, rowSpan = 0, colSpan = 0, width = 0, prev = 0, next = 0;
  uint16_t flags = 0;
  ASSERT_EQ(KALGETCELLINFO(h, a, nullptr, &prev, &next, &width, &sides, &shading, &rowSpan,
                           &colSpan, &flags),
            1);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(sides, 0x4 | 0x1);
  EXPECT_EQ(shading, 25);
  EXPECT_EQ(rowSpan, 1) << "a span of 0 continues the span above";
  EXPECT_EQ(colSpan, 3);
  EXPECT_EQ(flags, 0x10 | 0x100 | 0x4);
  EXPECT_EQ(prev, -1);
  EXPECT_EQ(next, b);
  ASSERT_EQ(KALGETCELLINFO(h, b, nullptr, &prev, &next, &width, &sides, nullptr, &rowSpan,
                           &colSpan, &flags),
            1);
  EXPECT_EQ(width, 1000);
  EXPECT_EQ(sides, 0x8 | 0x2);
  EXPECT_EQ(rowSpan, 2);
  EXPECT_EQ(colSpan, 1);
  EXPECT_EQ(flags, 0x40 | 0x8);
  EXPECT_EQ(prev, a);
  EXPECT_EQ(host.RowInfo(host.RowOf(b)).height, 360) << "a next cell's row height goes to the row";
}

// ---- KALEQUATEHTMLTABLE ----

TEST(HtmlCells, EquateAppendsCellsWithTheirLinesUpToTheColumnCount) {
  HtmlHost host;
  const HWND h = host.hwnd();
  const auto row1 = host.Row({{1000}, {1000}, {1000}});
  const auto row2 = host.Row({{3000}}, row1.back());
  ASSERT_EQ(row2.size(), 1u);
  const int32_t linesBefore = host.s()->lineCount;
  EXPECT_EQ(KALEQUATEHTMLTABLE(h, row2[0], 2), 1);
  EXPECT_EQ(host.s()->lineCount, linesBefore + 1) << "row 1 has 3 already; row 2 gets one";
  int16_t next = 0;
  ASSERT_EQ(KALGETCELLINFO(h, row2[0], nullptr, nullptr, &next, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr),
            1);
  ASSERT_GT(next, 0);
  EXPECT_EQ(host.Width(next), 3000);
  // The new cell's line is a cell end after the old cell's; the row end takes the new id.
  const int32_t line = host.LineOf(next);
  int16_t cell = 0;
  uint16_t info = 0;
  ASSERT_EQ(KALGETLINEINFO(h, line, nullptr, &cell, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &info),
            1);
  EXPECT_EQ(info & 0x10, 0x10);
  EXPECT_EQ(line, host.LineOf(row2[0]) + 1);
  ASSERT_EQ(KALGETLINEINFO(h, line + 1, nullptr, &cell, nullptr, nullptr, nullptr, nullptr,
                           nullptr, &info),
            1);
  EXPECT_EQ(info & 0x20, 0x20);
  EXPECT_EQ(cell, next);
  // Fewer columns than a row has leave it as it is; cells not in use are refused.
  EXPECT_EQ(KALEQUATEHTMLTABLE(h, row1[0], 1), 1);
  EXPECT_EQ(host.s()->lineCount, linesBefore + 1);
  EXPECT_EQ(KALEQUATEHTMLTABLE(h, 30000, 2), 0);
  EXPECT_EQ(KALEQUATEHTMLTABLE(h, -1, 2), 0);
}

TEST(HtmlCells, EquateContinuesRowSpansAndRefusesCountersItCannotHold) {
  HtmlHost host;
  const HWND h = host.hwnd();
  // Row 1: a cell, then one spanning two rows; row 2: only its first cell.
  const int16_t a = KALCREATECELLID(h, 1, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1, 1, 0);
  host.Append("a\x13", a);
  const int16_t b = KALCREATECELLID(h, 0, a, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 2, 1, 0);
  host.Append("b\x13", b);
  host.Append("\x12", b);
  const int16_t c = KALCREATECELLID(h, 1, b, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1, 1, 0);
  host.Append("c\x13", c);
  host.Append("\x12", c);
  ASSERT_GT(c, 0);
  ASSERT_EQ(KALEQUATEHTMLTABLE(h, c, 3), 1);
  auto next = [&](int16_t cell) {
    int16_t id = 0;
    KALGETCELLINFO(h, cell, nullptr, nullptr, &id, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
    return id;
  };
  const int16_t rowOneNew = next(b), second = next(c);
  ASSERT_GT(rowOneNew, 0);
  ASSERT_GT(second, 0);
  const int16_t third = next(second);
  ASSERT_GT(third, 0);
  EXPECT_EQ(next(third), -1);
  EXPECT_EQ(host.Flags(rowOneNew), 0x100) << "a copy of b, no span running in column 2";
  EXPECT_EQ(host.Flags(second), 0x10) << "b's row span goes on in column 1";
  EXPECT_EQ(host.Flags(third), 0) << "a copy of the continuation, without it";
  // More counters than one block holds: refused without a change.
  const int32_t lines = host.s()->lineCount;
  EXPECT_EQ(KALEQUATEHTMLTABLE(h, c, 32767), 0);
  EXPECT_EQ(host.s()->lineCount, lines);
}

// ---- KALHTMLCELLWIDTHFLAG ----

TEST(HtmlCells, WidthTypeOfTheChosenCells) {
  HtmlHost host;
  const HWND h = host.hwnd();
  const auto ids = host.Row({{1000}, {0, kShort}, {-30}});
  ASSERT_EQ(ids.size(), 3u);
  host.CaretIn(ids[1]);
  struct Step {
    int16_t kind;
    uint16_t type;
    int16_t answer;
    uint16_t flags[3];
  };
  const Step steps[] = {
      {1, 256, 1, {0x100, 0x100, 0x200 | 0x8}},       // the caret cell
      {4, 512, 1, {0x208, 0x208, 0x208}},             // all cells
      {3, 0, 1, {0, 0, 0}},                           // the caret's row
      {1, 300, 0, {0, 0, 0}},                         // no such width type
      {7, 256, 1, {0, 0, 0}},                         // no such kind: nothing
  };
  for (const Step& st : steps) {
    EXPECT_EQ(KALHTMLCELLWIDTHFLAG(h, st.kind, st.type, 0), st.answer) << st.kind;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(host.Flags(ids[i]), st.flags[i]) << st.kind << " " << i;
  }
  // Outside a table nothing happens.
  SETKALCURSORPOS(h, 0, 0, 0);
  EXPECT_EQ(KALHTMLCELLWIDTHFLAG(h, 4, 256, 0), 1);
  EXPECT_EQ(host.Flags(ids[0]), 0);
  EXPECT_EQ(KALHTMLCELLWIDTHFLAG(HWND{}, 4, 256, 0), 0);
}

}  // namespace
