// Cell borders and shading, row heights and alignment, the cell and row reads, the gridlines
// command, and the dialogs of the cell and row calls as a user works them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "core/dispatch/command_routines.h"
#include "core/layout/line_widths.h"
#include "format/tests/cells_fixture.h"
#include "kal.h"
#include "kal_dlg.h"
#include "vlplatform/user.h"

using namespace kal::command_names;

namespace {

using cells::NewCell;
using cells::HtmlHost;
using platform::user::Dialog;
using platform::user::Request;
using platform::user::ScopedResponder;
using platform::user::Script;

// Two rows of two cells whose columns line up: A B over C D. A has bottom, left and right
// borders of 30 twips.
class CellFormat : public ::testing::Test {
 protected:
  HtmlHost host;
  // Must stay below host: members are initialised in declaration order, and this one reads the
  // handle from it.
  HWND h = host.hwnd();
  int16_t a = 0, b = 0, c = 0, d = 0;

  // Builds both rows in one table: passing B's id as the previous cell hangs C and D below the
  // first row, which the column and all-row ranges of the tests depend on. A's four values are
  // left, right, top and bottom, so its sides read 0xE, with 0x1, the top, missing.
  void SetUp() override {
    const auto top = host.Row({{1000, "aaa", 30, 30, 0, 30}, {2000, "bbb"}});
    const auto bottom = host.Row({{1000, "ccc"}, {2000, "ddd"}}, top.back());
    ASSERT_EQ(top.size() + bottom.size(), 4u);
    a = top[0];
    b = top[1];
    c = bottom[0];
    d = bottom[1];
    // Drops whatever the set-up logged, so that the dialog and message box checks see just what
    // the test itself causes.
    platform::user::ClearLog();
  }
  // Indexes the cell table by id with no range check, so it must be given an id that Row returned.
  // It shows the stored border widths, which the host's Sides read does not give.
  kal::CellRecord& Record(int16_t id) const { return host.s()->cells.items[id]; }
  std::vector<int16_t> SidesOf() const {
    return {host.Sides(a), host.Sides(b), host.Sides(c), host.Sides(d)};
  }
  // Counts the logged message boxes whose text matches exactly; each comparison adds 0 or 1.
  size_t Boxes(const std::string& text) const {
    size_t n = 0;
    for (const auto& e : platform::user::LogOf(Request::MessageBox)) n += e.text == text;
    return n;
  }
};

// The widths go in the order top, bottom, left, right. A starts at 0xE: 15 adds 0x1, 0 takes away
// the left side 0x4, and each -1 keeps its side, which leaves 0xB.
TEST_F(CellFormat, BorderSetsTheSidesGivenAndLeavesNegativeOnes) {
  host.Select(a, a);
  ASSERT_EQ(KALCELLBORDER(h, 1, 15, -1, 0, -1, 1), 1);
  const kal::CellRecord& cell = Record(a);
  EXPECT_EQ(host.Sides(a), 0x1 | 0x2 | 0x8) << "top on, left off, bottom and right kept";
  EXPECT_EQ(cell.borderTop, 15);
  EXPECT_EQ(cell.borderBottom, 30);
  EXPECT_EQ(cell.borderLeft, 0);
  EXPECT_EQ(cell.borderRight, 30);
  EXPECT_EQ(host.Sides(b), 0);
  EXPECT_NE(host.s()->blockMode, 0) << "the selection stays";
}

TEST_F(CellFormat, BorderRangesFromTheCaretCell) {
  struct Case {
    int16_t kind;
    std::vector<int16_t> sides;  // of A, B, C, D
  } cases[] = {
      {1, {0xF, 0, 0, 0}},     // the caret cell
      {2, {0xF, 0, 0xF, 0}},   // its column
      {3, {0xF, 0xF, 0, 0}},   // its row
      {4, {0xF, 0xF, 0xF, 0xF}},
      {5, {0xE, 0, 0, 0}},     // no such kind: nothing
      {-0, {0xE, 0, 0, 0}},    // asks; the dialog is cancelled
  };
  // Each case gets its own host, because borders set by one kind would otherwise still be there
  // for the next. A begins at 0xE, so 0xF shows that the range reached it and 0xE that nothing was
  // set.
  for (const Case& k : cases) {
    HtmlHost fresh;
    const auto top = fresh.Row({{1000, "aaa", 30, 30, 0, 30}, {2000, "bbb"}});
    const auto bottom = fresh.Row({{1000, "ccc"}, {2000, "ddd"}}, top.back());
    fresh.CaretIn(top[0]);
    Script cancel;
    // Queued for every case, but needed by kind 0 alone, the one that opens the dialog. The call
    // returns 1 even when it is cancelled or the kind is unknown.
    cancel.Dialog([](Dialog& dlg) { dlg.Press(IDCANCEL); });
    ScopedResponder answer(cancel);
    EXPECT_EQ(KALCELLBORDER(fresh.hwnd(), k.kind, 10, 10, 10, 10, 0), 1) << k.kind;
    EXPECT_EQ((std::vector<int16_t>{fresh.Sides(top[0]), fresh.Sides(top[1]),
                                    fresh.Sides(bottom[0]), fresh.Sides(bottom[1])}),
              k.sides)
        << k.kind;
  }
}

// With the caret outside the table and no block, the calls still return 1 but leave the borders,
// shading, heights and modified state alone, and open no dialog.
TEST_F(CellFormat, CallsOutsideTablesChangeNothing) {
  SETKALCURSORPOS(h, 0, 0, 0);  // the empty line before the table
  const int16_t modified = KALISMODIFY(h);
  EXPECT_EQ(KALCELLBORDER(h, 4, 10, 10, 10, 10, 0), 1);
  EXPECT_EQ(KALCELLBORDER(h, 1, 10, 10, 10, 10, 0), 1);
  EXPECT_EQ(KALCELLSHADING(h, 4, 50, 0), 1);
  EXPECT_EQ(KALROWHEIGHT(h, 500, 1, 0), 1);
  EXPECT_EQ(KALROWPOSITION(h, 1, 1, 0), 1);
  EXPECT_EQ(SidesOf(), (std::vector<int16_t>{0xE, 0, 0, 0}));
  EXPECT_EQ(host.Shading(a), 0);
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).height, 0);
  EXPECT_EQ(KALISMODIFY(h), modified);
  EXPECT_TRUE(platform::user::LogOf(Request::Dialog).empty());
  // A character block reaching into the table is enough for borders and shading.
  SELECTKALTEXT(h, host.LineOf(a), 2, 0, 0, 0);
  int32_t caretLine = -1;
  int16_t caretCol = 0;
  GETKALCURSORPOS(h, &caretLine, &caretCol);
  ASSERT_EQ(caretLine, 0);
  EXPECT_EQ(KALCELLSHADING(h, 1, 40, 0), 1);
  EXPECT_EQ(host.Shading(a), 40);
  // A null window gives 0, which sets it apart from the 1 of a call that merely found no cell to
  // change.
  for (HWND none : {HWND{}}) {
    EXPECT_EQ(KALCELLBORDER(none, 1, 1, 1, 1, 1, 0), 0);
    EXPECT_EQ(KALCELLSHADING(none, 1, 1, 0), 0);
    EXPECT_EQ(KALROWHEIGHT(none, 1, 1, 0), 0);
    EXPECT_EQ(KALROWPOSITION(none, 1, 1, 0), 0);
  }
}

TEST_F(CellFormat, ShadingIsClampedAndDropsTheBlock) {
  const struct {
    int16_t percent, want;
  } cases[] = {{150, 100}, {-5, 0}, {35, 35}};
  for (const auto& k : cases) {
    // Selected anew on each pass, because the shading call ends the block; without it the next
    // percentage would not reach both A and B.
    host.Select(a, b);
    ASSERT_EQ(KALCELLSHADING(h, 1, k.percent, 0), 1);
    EXPECT_EQ(host.Shading(a), k.want) << k.percent;
    EXPECT_EQ(host.Shading(b), k.want) << k.percent;
    EXPECT_EQ(host.Shading(c), 0);
    EXPECT_EQ(host.s()->blockMode, 0);
  }
}

// The sign of the height carries its kind: negative is exact, positive a minimum, and 0 automatic.
// The third argument widens the change from the caret's row to all rows.
TEST_F(CellFormat, RowHeightGoesToAllRowsOrTheSelectedOnes) {
  host.CaretIn(c);
  ASSERT_EQ(KALROWHEIGHT(h, -300, 0, 0), 1);
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).height, -300) << "exactly 300";
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).height, 0);
  ASSERT_EQ(KALROWHEIGHT(h, 400, 1, 0), 1);
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).height, 400);
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).height, 400);
  // A block over both rows: both selected rows.
  host.Select(b, c);
  // The all-rows argument is 0 here, yet both rows lose their 400, since the block from B to C
  // touches each of them.
  ASSERT_EQ(KALROWHEIGHT(h, 0, 0, 0), 1);
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).height, 0);
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).height, 0);
}

// The steps build on one another. 0x400 records a left alignment asked for by the caller; 1 then
// gives 0x401, and 2 gives 0x402, so the low bits are replaced while 0x400 stays. The first row
// also carries 0x8000 throughout, which the alignment must not disturb.
TEST_F(CellFormat, RowPositionReplacesTheAlignmentAndKeepsAnExplicitLeft) {
  host.CaretIn(a);
  const struct {
    uint16_t alignment;
    uint16_t flags;
  } steps[] = {{0x400, 0x8000 | 0x400}, {1, 0x8000 | 0x401}, {2, 0x8000 | 0x402}};
  for (const auto& st : steps) {
    ASSERT_EQ(KALROWPOSITION(h, st.alignment, 1, 0), 1);
    EXPECT_EQ(host.RowInfo(host.RowOf(a)).flags, st.flags) << st.alignment;
    EXPECT_EQ(host.RowInfo(host.RowOf(c)).flags, st.flags & ~0x8000) << st.alignment;
    EXPECT_EQ(host.RowInfo(host.RowOf(a)).left, 0);
  }
  // Only the caret's row.
  host.CaretIn(c);
  // With the all-rows argument 0, the second row goes from 0x402 to 0x401 and the first one keeps
  // 0x402.
  ASSERT_EQ(KALROWPOSITION(h, 1, 0, 0), 1);
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).flags, 0x8000 | 0x402);
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).flags, 0x401);
}

TEST_F(CellFormat, CellAndRowReadsCheckTheirIds) {
  EXPECT_EQ(KALSETCELLINFO(h, b, 0x00123456), 1);
  COLORREF color = 0;
  EXPECT_EQ(KALGETCELLINFO2(h, b, &color), 1);
  EXPECT_EQ(color, 0x00123456u);
  EXPECT_EQ(KALGETCELLINFO2(h, a, &color), 1);
  EXPECT_EQ(color, 0x00FFFFFFu) << "no background";
  EXPECT_EQ(KALGETCELLINFO2(h, b, nullptr), 1);
  // The count is itself the first id past the end, so it tests the upper bound exactly, next to -1
  // below the range and 30000 far above it.
  const int16_t count = host.s()->cells.count;
  for (int16_t bad : {int16_t(-1), count, int16_t(30000)}) {
    EXPECT_EQ(KALSETCELLINFO(h, bad, 0), 0) << bad;
    EXPECT_EQ(KALGETCELLINFO2(h, bad, &color), 0) << bad;
    EXPECT_EQ(KALGETCELLINFO(h, bad, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
              0)
        << bad;
  }
  // The reserved record 0 may be read, not written.
  EXPECT_EQ(KALSETCELLINFO(h, 0, 0), 0);
  EXPECT_EQ(KALGETCELLINFO2(h, 0, &color), 1);
  // Rows: by id, or -c for the row of cell c; the sum of the cell widths.
  const int16_t row = host.RowOf(c);
  EXPECT_EQ(host.RowInfo(row).widths, 3000);
  // Both forms must give 1000 + 2000 = 3000, as a negative argument is taken as a cell id and led
  // to that cell's row.
  EXPECT_EQ(host.RowInfo(-c).widths, 3000);
  EXPECT_EQ(KALGETROWINFO(h, host.s()->rows.count, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr),
            0);
  // Read as cell 30000, which does not exist, so the row lookup fails instead of going on with a
  // bad id.
  EXPECT_EQ(KALGETROWINFO(h, -30000, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr),
            0);
  // Outside page mode the cell reads are refused; the row read is not.
  kaltest::HostedControl plain({KAL_WORD_WRAP | KAL_PRINT_VIEW});
  // Id 0 was readable a moment ago in page mode, so the refusal here comes from the mode and not
  // from the id.
  EXPECT_EQ(KALGETCELLINFO2(plain.hwnd(), 0, &color), 0);
  EXPECT_EQ(KALGETROWINFO(plain.hwnd(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr),
            1);
}

TEST(CellReads, ATableMadeInPageModeHasCellsOfAThirdOfTheTextWidth) {
  kaltest::HostedControl w({KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE});
  const HWND h = w.hwnd();
  const int twips = MulDiv(kal::LineTextWidth(w.state(), 0), 1440, w.state()->pxPerInchX);
  ASSERT_GT(twips, 1440);
  ASSERT_EQ(KALCREATETABLE(h, 2, 3, 1), 1);
  std::vector<int16_t> widths;
  int16_t rowSum = 0;
  // Two rows of three cells, each cell on one line and each row closed by a row-end line, make 2 *
  // (3 + 1) = 8 lines.
  for (int32_t line = 0; line < 8; ++line) {
    int16_t cell = 0;
    uint16_t info = 0;
    ASSERT_EQ(KALGETLINEINFO(h, line, nullptr, &cell, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &info),
              1);
    if (info & 0x20) continue;  // the row ends
    int16_t width = 0;
    ASSERT_EQ(KALGETCELLINFO(h, cell, nullptr, nullptr, nullptr, &width, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
              1);
    widths.push_back(width);
    if (line == 0)
      KALGETROWINFO(h, -cell, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, &rowSum);
  }
  EXPECT_EQ(widths, std::vector<int16_t>(6, static_cast<int16_t>(twips / 3)));
  // The division drops the remainder before multiplying, so the row may fall short of the text
  // width by up to 2 twips: 1442 would give cells of 480 and a sum of 1440.
  EXPECT_EQ(rowSum, twips / 3 * 3);
}

// The menu state 8 is the Windows checked flag, so gridlines start out shown and each command
// flips them. Outside page mode the toggle still returns 1, but the setting stays as it was.
TEST_F(CellFormat, GridlinesFlipInPageModeOnly) {
  EXPECT_EQ(KALMENUSELECT(h, kCmdShowGridlines), 8);
  host.control().Command(kCmdShowGridlines);
  EXPECT_EQ(KALMENUSELECT(h, kCmdShowGridlines), 0);
  host.control().Command(kCmdShowGridlines);
  EXPECT_EQ(KALMENUSELECT(h, kCmdShowGridlines), 8);
  kaltest::HostedControl plain({KAL_WORD_WRAP | KAL_PRINT_VIEW});
  kal::WindowState* s = plain.state();
  EXPECT_EQ(kal::ToggleGridLines(s), 1);
  EXPECT_EQ(s->showGridLines, 1);
}

// ---- The dialogs ----

TEST_F(CellFormat, BorderDialogShowsTheCellAndPassesItsWidthsThrough) {
  host.CaretIn(a);
  Script script;
  script.Dialog([](Dialog& dlg) {
    EXPECT_EQ(dlg.Caption(), "Set Cell Border");
    EXPECT_EQ(dlg.Text(IDC_CELLBORDER_TOP), "0") << "no top side";
    EXPECT_EQ(dlg.Text(IDC_CELLBORDER_BOTTOM), "30");
    EXPECT_EQ(dlg.Text(IDC_CELLBORDER_LEFT), "30");
    EXPECT_TRUE(dlg.Checked(IDC_RANGE_ALL_CELLS));
    // Choosing another range blanks the fields, and a blank field means that side is kept. With 45
    // typed for the top alone, A goes from 0xE to 0xF and B from 0 to 0x1.
    dlg.Check(IDC_RANGE_ROWS);  // empties the widths
    EXPECT_EQ(dlg.Text(IDC_CELLBORDER_RIGHT), "");
    dlg.SetText(IDC_CELLBORDER_TOP, "45");
    dlg.Press(IDOK);
  });
  // In place before the command runs, since the dialog opens and is answered within that call, and
  // the checks below read its result.
  ScopedResponder answer(script);
  host.control().Command(kCmdCellBorder);
  EXPECT_EQ(host.Sides(a), 0xF);
  EXPECT_EQ(host.Sides(b), 0x1) << "the caret's row, top only";
  EXPECT_EQ(host.Sides(c), 0);
  EXPECT_EQ(Record(b).borderTop, 45);
  EXPECT_EQ(Record(a).borderBottom, 30) << "the caret cell's own widths came back";
  EXPECT_EQ(Record(a).borderRight, 30);
}

// Width 721 is one past the limit, so OK shows the message and leaves the dialog open. The top
// width of 10 had passed by then, and cancelling must undo it as well.
TEST_F(CellFormat, BorderDialogRefusesWidthsAbove720AndCancelChangesNothing) {
  host.CaretIn(b);
  Script script;
  script.Dialog([](Dialog& dlg) {
    dlg.SetText(IDC_CELLBORDER_TOP, "10");
    dlg.SetText(IDC_CELLBORDER_LEFT, "721");
    dlg.Press(IDOK);
    EXPECT_TRUE(dlg.IsOpen());
    dlg.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  const int16_t modified = KALISMODIFY(h);
  EXPECT_EQ(KALCELLBORDER(h, 0, 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(Boxes("Must Enter a Valid Number"), 1u);
  EXPECT_EQ(SidesOf(), (std::vector<int16_t>{0xE, 0, 0, 0}));
  EXPECT_EQ(Record(b).borderTop, 0) << "the widths stored before the check went back";
  EXPECT_EQ(KALISMODIFY(h), modified);
}

// A holds 20 and B holds 0, so there is no common percentage to show. OK on the blank field must
// leave both as they are, rather than read it as 0.
TEST_F(CellFormat, ShadingDialogOverMixedCellsOpensEmptyAndOkChangesNothing) {
  host.CaretIn(a);
  ASSERT_EQ(KALCELLSHADING(h, 1, 20, 0), 1);
  host.Select(a, b);
  Script script;
  script.Dialog([](Dialog& dlg) {
    EXPECT_EQ(dlg.Caption(), "Cell Shading Parameters");
    EXPECT_EQ(dlg.Text(IDC_CELLSHADING_PERCENT), "");
    EXPECT_TRUE(dlg.Checked(IDC_RANGE_SELECTED));
    dlg.Press(IDOK);
  });
  script.Dialog([](Dialog& dlg) {
    EXPECT_EQ(dlg.Text(IDC_CELLSHADING_PERCENT), "20") << "all cells of the block alike";
    // The dialog refuses a percentage above 100 and stays open, whereas the same value passed
    // straight to the call is clamped.
    dlg.SetText(IDC_CELLSHADING_PERCENT, "101");
    dlg.Press(IDOK);
    EXPECT_TRUE(dlg.IsOpen());
    dlg.SetText(IDC_CELLSHADING_PERCENT, "60");
    dlg.Check(IDC_RANGE_COLUMNS);
    dlg.Press(IDOK);
  });
  ScopedResponder answer(script);
  // Kind 0 asks for the range and percentage. This call takes the first scripted dialog and the
  // later one takes the second, so the order of the scripts must match that of the calls.
  EXPECT_EQ(KALCELLSHADING(h, 0, 0, 0), 1);
  EXPECT_EQ(host.Shading(a), 20);
  EXPECT_EQ(host.Shading(b), 0);
  host.Select(a, a);
  EXPECT_EQ(KALCELLSHADING(h, 0, 0, 0), 1);
  EXPECT_EQ(host.Shading(a), 60);
  EXPECT_EQ(host.Shading(c), 60) << "the column";
  EXPECT_EQ(host.Shading(b), 0);
}

TEST_F(CellFormat, RowHeightDialogShowsExactHeightsAndTakesTheChoice) {
  host.CaretIn(a);
  ASSERT_EQ(KALROWHEIGHT(h, -300, 0, 0), 1);
  Script script;
  script.Dialog([](Dialog& dlg) {
    EXPECT_EQ(dlg.Caption(), "Row Height Parameters");
    EXPECT_EQ(dlg.Text(IDC_ROWHEIGHT_TWIPS), "300");
    EXPECT_TRUE(dlg.Checked(IDC_ROWHEIGHT_EXACT));
    EXPECT_TRUE(IsWindowEnabled(dlg.Item(IDC_ROWHEIGHT_LABEL)));
    dlg.Check(IDC_ROWHEIGHT_AUTO);
    EXPECT_FALSE(IsWindowEnabled(dlg.Item(IDC_ROWHEIGHT_LABEL)));
    dlg.Check(IDC_ROWHEIGHT_MINIMUM);
    EXPECT_TRUE(IsWindowEnabled(dlg.Item(IDC_ROWHEIGHT_LABEL)));
    // 40000 does not fit the 16-bit height, whose largest value is 32767, so OK must be refused.
    dlg.SetText(IDC_ROWHEIGHT_TWIPS, "40000");  // beyond a row height
    dlg.Press(IDOK);
    EXPECT_TRUE(dlg.IsOpen());
    dlg.SetText(IDC_ROWHEIGHT_TWIPS, "400");
    dlg.Check(IDC_RANGE_ALL_ROWS);
    dlg.Press(IDOK);
  });
  script.Dialog([](Dialog& dlg) {
    EXPECT_EQ(dlg.Text(IDC_ROWHEIGHT_TWIPS), "400");
    EXPECT_TRUE(dlg.Checked(IDC_ROWHEIGHT_MINIMUM));
    dlg.Check(IDC_ROWHEIGHT_EXACT);
    dlg.Press(IDOK);  // only the caret's row
  });
  script.Dialog([](Dialog& dlg) {
    EXPECT_TRUE(dlg.Checked(IDC_ROWHEIGHT_AUTO)) << "row 2 is automatic";
    EXPECT_FALSE(IsWindowEnabled(dlg.Item(IDC_ROWHEIGHT_LABEL)));
    EXPECT_EQ(dlg.Text(IDC_ROWHEIGHT_TWIPS), "0");
    dlg.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  // Height -1 opens the dialog, which is why it cannot stand for an exact height of 1 twip. The
  // choice of all rows made there overrides the 0 passed here.
  ASSERT_EQ(KALROWHEIGHT(h, -1, 0, 0), 1);
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).height, 400);
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).height, 400);
  // The 1 for all rows is overridden in turn: the dialog leaves that box unticked, so only the
  // caret's row becomes exact, -400, and the other keeps its minimum of 400.
  ASSERT_EQ(KALROWHEIGHT(h, -1, 1, 0), 1);
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).height, -400);
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).height, 400);
  host.CaretIn(c);
  // Makes the second row automatic, so that the third dialog opens with that choice, a disabled
  // label and 0 for the height.
  ASSERT_EQ(KALROWHEIGHT(h, 0, 0, 0), 1);
  ASSERT_EQ(KALROWHEIGHT(h, -1, 1, 0), 1);  // cancelled
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).height, 0);
}

TEST_F(CellFormat, RowPositionDialogChoosesTheAlignment) {
  host.CaretIn(c);
  // Centres both rows first, giving 0x8001 and 0x1, so that the dialog has an alignment to show
  // and a change limited to one row can be told apart.
  ASSERT_EQ(KALROWPOSITION(h, 1, 1, 0), 1);
  Script script;
  script.Dialog([](Dialog& dlg) {
    EXPECT_EQ(dlg.Caption(), "Table Row Position Parameters");
    EXPECT_TRUE(dlg.Checked(IDC_ROWPOS_CENTERED));
    EXPECT_TRUE(dlg.Checked(IDC_RANGE_ALL_ROWS));
    // Left chosen here is stored as 0x400, not as 0, so a chosen left differs from a row whose
    // alignment was never set.
    dlg.Check(IDC_ROWPOS_LEFT);
    dlg.Check(IDC_RANGE_ALL_ROWS, false);
    dlg.Press(IDOK);
  });
  ScopedResponder answer(script);
  host.control().Command(kCmdRowPosition);
  EXPECT_EQ(host.RowInfo(host.RowOf(c)).flags, 0x400) << "left by choice, the row only";
  EXPECT_EQ(host.RowInfo(host.RowOf(a)).flags, 0x8000 | 0x1);
}

TEST_F(CellFormat, WidthTypeDialogShowsTheCaretCellsType) {
  host.CaretIn(b);
  Script script;
  script.Dialog([](Dialog& dlg) {
    EXPECT_EQ(dlg.Caption(), "Cell Width Type");
    EXPECT_TRUE(dlg.Checked(IDC_CELLWIDTH_CURRENT)) << "a cell made with a width";
    EXPECT_TRUE(dlg.Checked(IDC_RANGE_COLUMNS));
    // The column range stays ticked, so the choice reaches D below B as well, while A in the other
    // column keeps 0x100.
    dlg.Check(IDC_CELLWIDTH_PERCENT);
    dlg.Press(IDOK);
  });
  script.Dialog([](Dialog& dlg) { dlg.Press(IDCANCEL); });
  ScopedResponder answer(script);
  ASSERT_EQ(KALHTMLCELLWIDTHFLAG(h, 0, 0, 0), 1);
  EXPECT_EQ(host.Flags(b), 0x208);
  EXPECT_EQ(host.Flags(d), 0x208);
  EXPECT_EQ(host.Flags(a), 0x100);
  // The second scripted dialog cancels, and the width type set before must survive it.
  ASSERT_EQ(KALHTMLCELLWIDTHFLAG(h, 0, 0, 0), 1);
  EXPECT_EQ(host.Flags(b), 0x208);
}

}  // namespace
