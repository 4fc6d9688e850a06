// Creating and changing tables as a host and a user do it: the lines and records a new table
// gets, the New Table and Delete Table Cells dialogs, rows and columns inserted, cells split,
// merged and deleted, the caret placed in a cell, Tab to the next cell, and refusals that
// change nothing.
#include <gtest/gtest.h>

#include "core/dispatch/command_ids.h"
#include "core/dispatch/command_routines.h"
#include "core/layout/line_widths.h"
#include "format/tests/tables_fixture.h"
#include "kal_dlg.h"
#include "vlplatform/user.h"

namespace {

using platform::user::Dialog;
using platform::user::ScopedResponder;
using platform::user::Script;
using tables::Doc;

class Tables : public ::testing::Test {
 protected:
  tables::Window w;
  kal::WindowState* s = w.s();
  HWND h = w.hwnd();

  int16_t CellOfLine(int32_t line) const { return kal::Line(s, line)->cellId; }
  int16_t Width(int16_t cell) const { return w.Cell(cell).width; }
};

TEST_F(Tables, ATwoByThreeTableOnAnEmptyLine) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 3, 1), 1);
  EXPECT_EQ(w.GetDoc(),
            (Doc{"|:1", "|:2", "|:3", "#:3", "|:4", "|:5", "|:6", "#:6", "$:0"}));
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->curCol, 0);
  // Each cell a third of the line's text width, placed side by side.
  const int16_t width = Width(1);
  const int twips = MulDiv(kal::LineTextWidth(s, 8), 1440, s->pxPerInchX);
  EXPECT_EQ(width, twips / 3);
  for (int16_t c = 1; c <= 6; ++c) {
    EXPECT_EQ(Width(c), width) << c;
    EXPECT_EQ(w.Cell(c).textMargin, 60) << c;
    EXPECT_EQ(w.Cell(c).cellX, ((c - 1) % 3) * width) << c;
  }
  EXPECT_EQ(w.CellsOf(1), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(w.CellsOf(2), (std::vector<int16_t>{4, 5, 6}));
  EXPECT_EQ(w.Row(1).nextRow, 2);
  EXPECT_EQ(w.Row(2).prevRow, 1);
  EXPECT_EQ(w.Row(1).halfGap, 60);
  // Relinking finds the table as it was made.
  kal::RelinkTables(s);
  EXPECT_EQ(w.GetDoc().size(), 9u);
  EXPECT_EQ(w.Row(1).nextRow, 2);
}

TEST_F(Tables, AParagraphEndIsAddedAboveAndATableRightBelowAnotherJoinsIt) {
  w.SetDoc({"text:0", "$:0"});
  w.Place(1, 0);
  ASSERT_EQ(KALCREATETABLE(h, 1, 1, 0), 1);
  EXPECT_EQ(w.GetDoc(), (Doc{"text$:0", "|:1", "#:1", "$:0"}));
  w.Place(3, 0);
  ASSERT_EQ(KALCREATETABLE(h, 1, 2, 0), 1);
  EXPECT_EQ(w.GetDoc(), (Doc{"text$:0", "|:1", "#:1", "|:2", "|:3", "#:3", "$:0"}));
  kal::RelinkTables(s);
  EXPECT_EQ(w.Row(1).nextRow, 2);
}

TEST_F(Tables, CreationRefusals) {
  struct Case {
    const char* what;
    uint32_t style;
    Doc doc;
    int32_t line;
    int16_t expected;
    size_t beeps;
  };
  const Case cases[] = {
      {"a line in a cell", KAL_WORD_WRAP | KAL_PRINT_VIEW, {"a|:1", "#:1"}, 0, 0, 0},
      {"a row-end line", KAL_WORD_WRAP | KAL_PRINT_VIEW, {"#:0"}, 0, 0, 0},
      {"outside print view", KAL_WORD_WRAP, {":0"}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    tables::Window win(c.style);
    win.MakeRow({1000});
    win.SetDoc(c.doc);
    win.Place(c.line, 0);
    EXPECT_EQ(KALCREATETABLE(win.hwnd(), 1, 1, 0), c.expected) << c.what;
    EXPECT_EQ(win.GetDoc(), c.doc) << c.what;
    EXPECT_EQ(win.Beeps(), c.beeps) << c.what;
  }
  // Between two protected characters: a beep.
  const int16_t locked = w.Font(0x200);
  w.SetDoc({"ab:0", "cd:0"});
  w.SetFonts(0, 0, 2, locked);
  w.SetFonts(1, 0, 2, locked);
  w.Place(1, 0);
  EXPECT_EQ(KALCREATETABLE(h, 1, 1, 0), 0);
  EXPECT_EQ(w.Beeps(), 1u);
  EXPECT_EQ(w.GetDoc(), (Doc{"ab:0", "cd:0"}));
}

TEST_F(Tables, ATableThatDoesNotFitChangesNothingAndSaysSo) {
  w.SetDoc({"text:0", "$:0"});
  w.Place(1, 0);
  s->maxLines = 4;
  EXPECT_EQ(KALCREATETABLE(h, 2, 2, 0), 1);
  s->maxLines = 0;
  EXPECT_EQ(w.GetDoc(), (Doc{"text:0", "$:0"}));
  EXPECT_EQ(s->rows.count, 1);
  ASSERT_EQ(w.Boxes().size(), 1u);
  EXPECT_EQ(w.Boxes()[0], "KALCREATETABLE|Max Line Exceeded!");
}

TEST_F(Tables, TheNewTableDialog) {
  w.SetDoc({"$:0"});
  struct Case {
    const char* rows;
    const char* cols;
    bool accepted;
  };
  const Case cases[] = {{"0", "2", false}, {"2", "31", false}, {"1000", "1", false},
                        {"999", "30", true}, {"2", "1", true}};
  for (const Case& c : cases) {
    bool stayed = false;
    std::string shown;
    Script script;
    script.Dialog([&](Dialog& d) {
      shown = d.Text(IDC_TABLE_ROWS) + "x" + d.Text(IDC_TABLE_COLS);
      d.SetText(IDC_TABLE_ROWS, c.rows);
      d.SetText(IDC_TABLE_COLS, c.cols);
      d.Press(IDOK);
      stayed = d.IsOpen();
      if (stayed) d.Press(IDCANCEL);
    });
    ScopedResponder answer(script);
    if (c.accepted && std::string(c.rows) == "999") {
      // Only the answers: a 999 x 30 table is not made here.
      s->maxLines = 2;
    }
    const int16_t result = KALCREATETABLE(h, -1, -1, 0);
    s->maxLines = 0;
    EXPECT_EQ(shown, "3x2") << c.rows << "x" << c.cols;
    EXPECT_EQ(stayed, !c.accepted) << c.rows << "x" << c.cols;
    EXPECT_EQ(result, c.accepted ? 1 : 0) << c.rows << "x" << c.cols;
    if (c.accepted) {
      EXPECT_EQ(s->newTableRows, std::atoi(c.rows));
      EXPECT_EQ(s->newTableCols, std::atoi(c.cols));
    }
  }
  EXPECT_EQ(w.GetDoc(), (Doc{"|:1", "#:1", "|:2", "#:2", "$:0"}));
  EXPECT_EQ(platform::user::LogOf(platform::user::Request::Dialog)[0].caption,
            "New Table Parameters");
}

TEST_F(Tables, SplittingHalvesTheCell) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 1, 2, 0), 1);
  ASSERT_EQ(KALSETTABLECOLWIDTH(h, 721, 0), 1);
  w.Command(kal::command_names::kCmdSplitCell);
  EXPECT_EQ(w.GetDoc(), (Doc{"|:1", "|:3", "|:2", "#:2", "$:0"}));
  EXPECT_EQ(Width(1), 360);
  EXPECT_EQ(Width(3), 360);
  EXPECT_EQ(w.Cell(3).cellX, 360);
  EXPECT_EQ(w.CellsOf(1), (std::vector<int16_t>{1, 3, 2}));
  EXPECT_EQ(w.Beeps(), 0u);
  // 360 twips: only a beep.
  w.Place(0, 0);
  w.Command(kal::command_names::kCmdSplitCell);
  EXPECT_EQ(w.Beeps(), 1u);
  EXPECT_EQ(w.GetDoc().size(), 5u);
  // The last cell split: the row end takes the new cell.
  w.Place(2, 0);
  w.Command(kal::command_names::kCmdSplitCell);
  EXPECT_EQ(w.GetDoc(), (Doc{"|:1", "|:3", "|:2", "|:4", "#:4", "$:0"}));
  EXPECT_EQ(w.Row(1).lastCell, 4);
}

TEST_F(Tables, SplittingACellWithoutItsRowMarker) {
  w.MakeRow({1000});
  w.SetDoc({"a:1", "b:1"});
  EXPECT_EQ(kal::KalSplitCell(s), 0);
  ASSERT_EQ(w.Boxes().size(), 1u);
  EXPECT_NE(w.Boxes()[0].find("Row Marker Not Found! Can Not Split the Cell"), std::string::npos);
  EXPECT_EQ(w.GetDoc(), (Doc{"a:1", "b:1"}));
}

TEST_F(Tables, DeletingCellsColumnsAndRows) {
  // The only cell of a row: the row and its row-end line go.
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 1, 0), 1);
  w.Place(2, 0);
  EXPECT_EQ(KALDELETECELLS(h, 1, 0), 1);
  EXPECT_EQ(w.GetDoc(), (Doc{"|:1", "#:1", "$:0"}));
  EXPECT_EQ(w.Row(2).inUse, 0);
  EXPECT_EQ(w.Row(1).nextRow, -1);
  // One cell of several.
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 1, 3, 0), 1);
  w.Place(4, 0);  // the new table begins at line 0 again: cells 4, 5, 6 (3 had its line)
  const int16_t first = CellOfLine(0), middle = CellOfLine(1), last = CellOfLine(2);
  w.Place(2, 0);
  EXPECT_EQ(KALDELETECELLS(h, 1, 0), 1);
  EXPECT_EQ(w.GetDoc(), (Doc{"|:" + std::to_string(first), "|:" + std::to_string(middle),
                             "#:" + std::to_string(middle), "$:0"}));
  (void)last;
  // Every cell of the row with Delete Rows, chosen in the dialog.
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_TRUE(d.Checked(IDC_RANGE_SELECTED));
    d.Check(IDC_RANGE_ROWS);
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  w.Place(0, 0);
  EXPECT_EQ(KALDELETECELLS(h, 0, 0), 1);
  EXPECT_EQ(w.GetDoc(), (Doc{"$:0"}));
  EXPECT_EQ(KALDELETECELLS(h, 4, 0), 1);  // outside tables nothing is asked
}

TEST_F(Tables, DeleteKindsAndACancelledDialog) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 1, 2, 0), 1);
  EXPECT_EQ(KALDELETECELLS(h, 4, 0), 0);
  Script script;
  script.Dialog([](Dialog& d) { d.Press(IDCANCEL); });
  ScopedResponder answer(script);
  EXPECT_EQ(KALDELETECELLS(h, 0, 0), 1);
  EXPECT_EQ(w.GetDoc().size(), 4u);
}

TEST_F(Tables, InsertingRows) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 2, 0), 1);
  // Appending from the first row goes after the table's last row.
  w.Place(0, 0);
  EXPECT_EQ(KALINSERTTABLEROW(h, 0, 1), 1);
  EXPECT_EQ(w.GetDoc(), (Doc{"|:1", "|:2", "#:2", "|:3", "|:4", "#:4", "|:5", "|:6", "#:6", "$:0"}));
  EXPECT_EQ(s->curLine, 9);
  EXPECT_EQ(w.Row(2).nextRow, 3);
  EXPECT_EQ(w.Row(3).prevRow, 2);
  EXPECT_EQ(Width(5), Width(3));
  // Above the caret's row: the new row starts the table in its place.
  w.Row(1).rowFlags |= kal::kRowStartsTable;
  w.Place(0, 0);
  EXPECT_EQ(KALINSERTTABLEROW(h, 1, 1), 1);
  EXPECT_EQ(w.GetDoc()[0], "|:7");
  EXPECT_EQ(w.Row(4).nextRow, 1);
  EXPECT_EQ(w.Row(1).prevRow, 4);
  EXPECT_TRUE(w.Row(4).rowFlags & kal::kRowStartsTable);
  EXPECT_FALSE(w.Row(1).rowFlags & kal::kRowStartsTable);
  kal::RelinkTables(s);
  EXPECT_EQ(kal::FirstRowOfTable(s, 3), 4);
}

TEST_F(Tables, InsertingColumns) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 2, 0), 1);
  w.Place(3, 0);
  EXPECT_EQ(KALINSERTTABLECOL(h, 0, 0, 1), 1);  // after the caret row's last cell
  EXPECT_EQ(w.GetDoc(), (Doc{"|:1", "|:2", "#:2", "|:3", "|:4", "|:5", "#:5", "$:0"}));
  EXPECT_EQ(w.CellsOf(2), (std::vector<int16_t>{3, 4, 5}));
  EXPECT_EQ(w.Row(2).lastCell, 5);
  w.Place(0, 0);
  EXPECT_EQ(KALINSERTTABLECOL(h, 1, 0, 1), 1);  // left of the caret cell
  EXPECT_EQ(w.GetDoc()[0], "|:6");
  EXPECT_EQ(w.CellsOf(1), (std::vector<int16_t>{6, 1, 2}));
  EXPECT_EQ(s->curLine, 1);
  w.Place(8, 0);
  EXPECT_EQ(KALINSERTTABLECOL(h, 1, 1, 1), 0);  // not in a table
}

TEST_F(Tables, MergingWorksRowByRow) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 3, 0), 1);
  const int16_t width = Width(1);
  // From the second cell of row 1 to the second cell of row 2.
  w.Select(1, 0, 5, 1);
  w.Command(kal::command_names::kCmdMergeCells);
  EXPECT_EQ(w.GetDoc(), (Doc{"|:1", "|:3", "#:3", "|:5", "|:6", "#:6", "$:0"}));
  EXPECT_EQ(Width(3), 2 * width);
  EXPECT_EQ(w.Cell(3).cellX, width);
  EXPECT_EQ(Width(5), 2 * width);
  EXPECT_EQ(w.Cell(5).cellX, 0);
  EXPECT_EQ(w.CellsOf(1), (std::vector<int16_t>{1, 3}));
  EXPECT_EQ(w.CellsOf(2), (std::vector<int16_t>{5, 6}));
}

TEST_F(Tables, MergingTwoCellsOfARow) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 1, 3, 0), 1);
  kaltest::SetLineText(s, 0, "ab\x13");
  const int16_t width = Width(1);
  w.Select(0, 0, 1, 1);
  EXPECT_EQ(kal::MergeCells(s), 1);
  EXPECT_EQ(w.GetDoc(), (Doc{"ab$:2", "|:2", "|:3", "#:3", "$:0"}));
  EXPECT_EQ(Width(2), 2 * width);
  EXPECT_EQ(w.Cell(2).cellX, 0);
  EXPECT_EQ(w.Row(1).firstCell, 2);
  EXPECT_EQ(w.Cell(2).prevCell, -1);
  // A selection outside cells merges nothing.
  SELECTKALTEXT(h, 3, 0, 4, 1, 0);
  EXPECT_EQ(kal::MergeCells(s), 0);
}

TEST_F(Tables, TabSelectsTheNextCell) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 2, 0), 1);
  kaltest::SetLineText(s, 1, "xy\x13");
  w.Place(0, 0);
  w.Key(VK_TAB);
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 2);
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->blockBeginLine, 1);
  EXPECT_EQ(s->blockBeginCol, 0);
  // From the row's last cell over its row end into the next row; an empty cell selects nothing.
  w.Key(VK_TAB);
  EXPECT_EQ(s->curLine, 3);
  EXPECT_EQ(s->blockMode, 0);
  // In the table's last cell nothing happens, and no tab is typed.
  w.Place(4, 0);
  w.Key(VK_TAB);
  EXPECT_EQ(s->curLine, 4);
  EXPECT_EQ(w.Text(4), "\x13");
}

TEST_F(Tables, PlacingTheCaretInACell) {
  w.SetDoc({"$:0", "after$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 2, 0), 1);
  kaltest::SetLineText(s, 3, "cd\x13");
  EXPECT_EQ(KALPOSTABLE(h, 0, 1, 0, 0, 0), 0);  // page mode only
  s->pageMode = 1;
  EXPECT_EQ(KALPOSTABLE(h, 0, 1, 0, 1, 0), 1);
  EXPECT_EQ(s->curLine, 3);
  EXPECT_EQ(s->curCol, 2);  // before the cell end
  EXPECT_EQ(KALPOSTABLE(h, 0, 1, 1, 0, 0), 1);
  EXPECT_EQ(s->curLine, 4);
  EXPECT_EQ(KALPOSTABLE(h, 0, 0, 3, 0, 0), 0);  // beyond the row's cells
  EXPECT_EQ(KALPOSTABLE(h, 0, 0, 2, 1, 0), 0);
  EXPECT_EQ(KALPOSTABLE(h, 0, 3, 0, 0, 0), 0);  // beyond the table, a line follows
  EXPECT_EQ(KALPOSTABLE(h, 1, 0, 0, 0, 0), 0);  // no second table
  EXPECT_EQ(KALPOSTABLE(h, 0, 0, 0, 2, 0), 0);
  s->pageMode = 0;
}

TEST_F(Tables, DamagedChainsEndTheirWalks) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 2, 2, 0), 1);
  w.Row(1).nextRow = 2;
  w.Row(2).nextRow = 1;
  w.Cell(3).nextCell = 3;
  w.Place(0, 0);
  EXPECT_EQ(KALINSERTTABLEROW(h, 0, 0), 1);
  EXPECT_EQ(KALSETTABLECOLWIDTH(h, 500, 0), 1);
  EXPECT_EQ(KALDELETECELLS(h, 3, 0), 1);
  kal::RelinkTables(s);
}

TEST_F(Tables, ManyCellsAtOnceRepaginate) {
  w.SetDoc({"$:0"});
  ASSERT_EQ(KALCREATETABLE(h, 31, 10, 1), 1);
  EXPECT_EQ(s->lineCount, 31 * 11 + 1);
  EXPECT_EQ(s->linesPaginated, s->lineCount);
  EXPECT_EQ(s->cells.capacity, 450);
}

}  // namespace
