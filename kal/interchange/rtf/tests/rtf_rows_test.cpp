// Table rows and cells of RTF written by hand, as a host sees them after the read: the lines
// and the cells they carry (KALGETLINEINFO), and the cell and row records (KALGETCELLINFO,
// KALGETROWINFO). The document is shown in a small notation, one string per line: the text
// with '|' for a cell end, '#' for a row end and '$' for a paragraph end, then ':' and the
// line's cell, numbered 1, 2 ... in the order the cells first appear (0 outside tables).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kal.h"
#include "testsupport/fault_sweep.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/user.h"

namespace {

using kaltest::HostedControl;
using kaltest::HostedOptions;
using Doc = std::vector<std::string>;

constexpr uint32_t kPageMode = KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE;

struct Cell {
  int16_t row = 0, prev = 0, next = 0, width = 0, sides = 0, shading = 0;
  uint16_t flags = 0;
};
struct Row {
  int16_t prev = 0, next = 0, left = 0;
};

class RtfRows : public ::testing::Test {
 protected:
  void SetUp() override { platform::user::ClearLog(); }

  void Read(const std::string& rtf, uint32_t style = kPageMode) {
    HostedOptions o;
    o.kalStyle = style;
    o.text = rtf;
    w_ = std::make_unique<HostedControl>(o);
  }
  HWND hwnd() const { return w_->hwnd(); }

  // The document in the notation; ids_ maps the numbers it shows to cell ids.
  Doc Shown() {
    ids_.assign(1, 0);
    std::map<int16_t, int> numbers{{0, 0}};
    Doc out;
    for (int32_t l = 0; l < w_->state()->lineCount; ++l) {
      int16_t cell = 0;
      KALGETLINEINFO(hwnd(), l, nullptr, &cell, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
      if (!numbers.count(cell)) {
        numbers[cell] = static_cast<int>(ids_.size());
        ids_.push_back(cell);
      }
      std::string text = w_->Text(l);
      for (char& c : text) c = c == 19 ? '|' : c == 18 ? '#' : c == 21 ? '$' : c;
      out.push_back(text + ":" + std::to_string(numbers[cell]));
    }
    return out;
  }
  // Cell number n of the notation.
  int16_t Id(int n) const { return ids_.at(static_cast<size_t>(n)); }
  bool CellOf(int16_t id, Cell* c) const {
    return KALGETCELLINFO(hwnd(), id, &c->row, &c->prev, &c->next, &c->width, &c->sides,
                          &c->shading, nullptr, nullptr, &c->flags) == 1;
  }
  Cell CellNo(int n) const {
    Cell c;
    EXPECT_TRUE(CellOf(Id(n), &c)) << "cell " << n;
    return c;
  }
  Row RowOf(int16_t row) const {
    Row r;
    EXPECT_EQ(KALGETROWINFO(hwnd(), row, nullptr, nullptr, nullptr, &r.prev, &r.next, &r.left,
                            nullptr, nullptr, nullptr),
              1);
    return r;
  }
  int16_t CellX(int n) const { return w_->state()->cells.items[Id(n)].cellX; }
  static bool Told(const std::string& text) {
    for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
      if (box.text == text) return true;
    return false;
  }

  std::unique_ptr<HostedControl> w_;
  std::vector<int16_t> ids_;
};

TEST_F(RtfRows, RowsWithDefinitionsOfTheirOwnAreLinkedInOrder) {
  Read("{\\rtf1\\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
       "\\trowd\\cellx1500\\cellx2500\\intbl c\\cell d\\cell\\row\\pard e\\par}");
  EXPECT_EQ(Shown(), (Doc{"a|:1", "b|:2", "#:2", "c|:3", "d|:4", "#:4", "e$:0"}));
  const Cell a = CellNo(1), b = CellNo(2), c = CellNo(3), d = CellNo(4);
  EXPECT_EQ(a.row, b.row);
  EXPECT_EQ(c.row, d.row);
  EXPECT_NE(a.row, c.row);
  EXPECT_EQ(RowOf(a.row).next, c.row);
  EXPECT_EQ(RowOf(c.row).prev, a.row);
  EXPECT_EQ(RowOf(c.row).next, -1);
  EXPECT_EQ(a.next, Id(2));
  EXPECT_EQ(b.prev, Id(1));
  EXPECT_EQ(b.next, -1);
  EXPECT_EQ(d.prev, Id(3));
  EXPECT_EQ((std::vector<int16_t>{a.width, b.width, c.width, d.width}),
            (std::vector<int16_t>{1000, 2000, 1500, 1000}));
  EXPECT_TRUE(platform::user::LogOf(platform::user::Request::MessageBox).empty());
}

TEST_F(RtfRows, ARowWithoutADefinitionUsesACopyOfThePreviousOne) {
  Read("{\\rtf1\\trowd\\trgaph50\\clbrdrt\\brdrw30\\clshdng2500\\cellx1000"
       "\\clbrdrl\\brdrw15\\cellx2500\\intbl a\\cell b\\cell\\row"
       "\\intbl c\\cell d\\cell\\row\\pard e\\par}");
  EXPECT_EQ(Shown(), (Doc{"a|:1", "b|:2", "#:2", "c|:3", "d|:4", "#:4", "e$:0"}));
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    const Cell first = CellNo(n), copy = CellNo(n + 2);
    EXPECT_EQ(copy.width, first.width);
    EXPECT_EQ(copy.sides, first.sides);
    EXPECT_EQ(copy.shading, first.shading);
    EXPECT_EQ(CellX(n + 2), CellX(n));
  }
  EXPECT_EQ(CellNo(1).sides, 1);
  EXPECT_EQ(CellNo(1).shading, 25);
  EXPECT_EQ(CellNo(2).sides, 4);
  EXPECT_EQ(RowOf(CellNo(3).row).prev, CellNo(1).row);
}

TEST_F(RtfRows, ASecondDefinitionBeforeTheRowEndRestatesItsCells) {
  // The second statement gives borders and shading; the cells keep their places and widths.
  Read("{\\rtf1\\trowd\\cellx1000\\cellx2000"
       "\\trowd\\clshdng5000\\cellx1500\\clbrdrb\\brdrw20\\cellx2500"
       "\\intbl a\\cell b\\cell\\row\\pard e\\par}");
  EXPECT_EQ(Shown(), (Doc{"a|:1", "b|:2", "#:2", "e$:0"}));
  const Cell a = CellNo(1), b = CellNo(2);
  EXPECT_EQ(a.width, 1000);
  EXPECT_EQ(b.width, 1000);
  EXPECT_EQ(a.shading, 50);
  EXPECT_EQ(a.sides, 0);
  EXPECT_EQ(b.sides, 2);
  EXPECT_EQ(b.shading, 0);
  EXPECT_EQ(a.next, Id(2));
  EXPECT_EQ(b.next, -1);
}

TEST_F(RtfRows, ANegativeLeftEdgeWidensTheFirstCell) {
  Read("{\\rtf1\\trowd\\trleft-100\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row}");
  ASSERT_EQ(Shown(), (Doc{"a|:1", "b|:2", "#:2", "$:0"}));
  EXPECT_EQ(CellX(1), 0);
  EXPECT_EQ(CellNo(1).width, 1100);
  EXPECT_EQ(CellX(2), 1100);
  EXPECT_EQ(CellNo(2).width, 1000);
  EXPECT_EQ(RowOf(CellNo(1).row).left, 0);
}

TEST_F(RtfRows, AMergedCellGivesItsWidthAndTextToTheCellBefore) {
  Read("{\\rtf1\\trowd\\cellx1000\\clmrg\\cellx2500\\cellx4000"
       "\\intbl a\\cell b\\par\\cell c\\cell\\row\\pard e\\par}");
  EXPECT_EQ(Shown(), (Doc{"a$:1", "b|:1", "c|:2", "#:2", "e$:0"}));
  const Cell a = CellNo(1), c = CellNo(2);
  EXPECT_EQ(a.width, 2500);
  EXPECT_EQ(a.next, Id(2));
  EXPECT_EQ(c.prev, Id(1));
  EXPECT_EQ(c.width, 1500);
  EXPECT_EQ(c.flags & 0x0004, 0);

  // The merged text follows the text of the cell it merges into, and that cell's end moves
  // behind it; in print view (where the table links are rebuilt from the lines) and outside.
  struct Case {
    const char* row;
    Doc shown;
    int16_t firstWidth;
  };
  const Case cases[] = {
      {"\\cellx1000\\clmrg\\cellx2500\\cellx4000\\intbl a\\cell b\\par\\cell c\\cell",
       {"a$:1", "b|:1", "c|:2", "#:2", "e$:0"}, 2500},
      // Merged text without a paragraph end of its own.
      {"\\cellx1000\\clmrg\\cellx2500\\cellx4000\\intbl a\\cell b\\cell c\\cell",
       {"a$:1", "b|:1", "c|:2", "#:2", "e$:0"}, 2500},
      // Two merged cells in a row both go to the first.
      {"\\cellx1000\\clmrg\\cellx2000\\clmrg\\cellx3000\\cellx4000"
       "\\intbl a\\cell b\\cell c\\par\\cell d\\cell",
       {"a$:1", "b$:1", "c|:1", "d|:2", "#:2", "e$:0"}, 3000},
      // The row's last cell merged: the row end goes with it.
      {"\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell b\\cell", {"a$:1", "b|:1", "#:1", "e$:0"},
       2000},
      // A row without a definition of its own merges as the row it copies.
      {"\\cellx1000\\clmrg\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
       "\\intbl d\\cell f\\cell g\\cell",
       {"a$:1", "b|:1", "c|:2", "#:2", "d$:3", "f|:3", "g|:4", "#:4", "e$:0"}, 2000},
      // An empty merged cell moves nothing.
      {"\\cellx1000\\clmrg\\cellx2500\\cellx4000\\intbl a\\cell\\cell c\\cell",
       {"a|:1", "c|:2", "#:2", "e$:0"}, 2500},
  };
  for (const uint32_t style : {kPageMode, uint32_t{KAL_WORD_WRAP}}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.row) + " style " + std::to_string(style));
      Read(std::string("{\\rtf1\\trowd") + k.row + "\\row\\pard e\\par}", style);
      EXPECT_EQ(Shown(), k.shown);
      // KALGETCELLINFO answers in page mode only.
      EXPECT_EQ(w_->state()->cells.items[Id(1)].width, k.firstWidth);
    }
  }

  // A merged first cell has no cell to merge into: it keeps its record.
  Read("{\\rtf1\\trowd\\clmrg\\cellx1000\\cellx2500\\intbl a\\par\\cell b\\cell\\row"
       "\\pard e\\par}",
       KAL_WORD_WRAP);
  EXPECT_EQ(Shown(), (Doc{"a$:1", "b|:2", "#:2", "e$:0"}));
  EXPECT_EQ(w_->state()->cells.items[Id(1)].width, 1000);
  EXPECT_EQ(w_->state()->cells.items[Id(1)].inUse, 1);
}

TEST_F(RtfRows, ACellBoundaryWithoutARowEndsTheRead) {
  Read("{\\rtf1 bbb\\par\\pard\\cellx1000 zzz\\par}");
  EXPECT_TRUE(Told("Table Cell found without Table Row!"));
  EXPECT_TRUE(Told("Read aborted"));
  EXPECT_EQ(Shown(), (Doc{"bbb$:0"}));
}

TEST_F(RtfRows, CellBoundariesAtTheEndsOfTheirRangeAreRead) {
  for (const char* edge : {"2147483647", "-2147483648"}) {
    SCOPED_TRACE(edge);
    Read(std::string("{\\rtf1\\trowd\\trleft-2147483648\\cellx") + edge +
         "\\intbl a\\cell\\row\\pard e\\par}");
    EXPECT_EQ(Shown().back(), "e$:0");
  }
}

TEST_F(RtfRows, TextPastedIntoACellStaysThereAfterTheTableEnd) {
  struct Case {
    const char* pasted;
    Doc shown;
  };
  const Case cases[] = {
      // Without the table end the pasted cell and row ends come in with the text.
      {"{\\rtf1\\intbl xy\\cell\\row}", {"xy|:1", "#:1", "a|:1", "b|:2", "#:2", "$:0"}},
      {"{\\rtf1\\intbl xy\\qvtblend\\cell\\row}", {"xya|:1", "b|:2", "#:2", "$:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    Read("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row}");
    const std::string rtf = c.pasted;
    ASSERT_EQ(INSERTRTFBUF(hwnd(), rtf.data(), static_cast<int32_t>(rtf.size()), 0, 0, 1), 1);
    EXPECT_EQ(Shown(), c.shown);
  }
}

// A document whose font map, colour map, row and cell tables all outgrow their first size,
// read with one global allocation failing after another: each run reads the whole document,
// or tells the failure and keeps the window working, and none leaves a block behind.
TEST_F(RtfRows, ADocumentThatOutgrowsEveryTableSurvivesEachAllocationFailing) {
  std::string rtf = "{\\rtf1{\\fonttbl";
  for (int n = 0; n < 260; n += 3) rtf += "{\\f" + std::to_string(n) + "\\fswiss Arial;}";
  rtf += "{\\f600\\froman Times New Roman;}}{\\colortbl;";
  for (int n = 0; n < 210; ++n) rtf += "\\red" + std::to_string(n) + ";";
  rtf += "}\\f600\\cf205 ";
  for (int row = 0; row < 110; ++row) {
    rtf += "\\trowd\\cellx500\\cellx1000";
    rtf += "\\intbl a\\cell b\\cell\\row";
  }
  rtf += "\\pard e\\par}";
  HostedOptions o;
  o.kalStyle = kPageMode;
  o.text = "x";
  const auto scenario = [&] {
    platform::user::ClearLog();
    HostedControl w(o);
    sweep::Arm();
    const int16_t done =
        INSERTRTFBUF(w.hwnd(), rtf.data(), static_cast<int32_t>(rtf.size()), 0, 0, 0);
    sweep::Disarm();
    const bool told = !platform::user::LogOf(platform::user::Request::MessageBox).empty();
    int32_t rowEnds = 0;
    for (int32_t l = 0; l < w.state()->lineCount; ++l)
      rowEnds += w.Text(l) == std::string(1, char(18));
    if (done == 1 && !told) {
      EXPECT_EQ(rowEnds, 110);
      return sweep::Outcome::Succeeded;
    }
    EXPECT_TRUE(told);
    // Without row or cell records the rest of the document is still read.
    if (Told("Ran out of row table!") || Told("Ran out of Cell table!")) {
      EXPECT_EQ(w.Text(w.state()->lineCount - 2), "e\x15");
    }
    // A font map that cannot grow ends the read there.
    bool fontMapTold = false;
    for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
      fontMapTold = fontMapTold || box.caption == "ReadRtfFontTable";
    if (fontMapTold) {
      EXPECT_TRUE(Told("Read aborted"));
      EXPECT_EQ(rowEnds, 0);
    }
    EXPECT_EQ(KALAPPENDTEXT(w.hwnd(), "more", 0, 0, 0), 1);  // the window still works
    return sweep::Outcome::Reported;
  };
  ASSERT_TRUE(sweep::WarmUp(scenario));
  const sweep::Result result = sweep::Sweep(sweep::Fault::GlobalAlloc, scenario);
  EXPECT_GT(result.fired, 0);
}

}  // namespace
