// Pagination as a host sees it: KALREPAGINATE and the page queries on a print-view window of
// the stand-in PostScript printer, and the break rules on small documents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/text/line_store.h"
#include "format/parafmt/para_format.h"
#include "kal.h"
#include "pages/page_layout.h"
#include "pages/pages.h"
#include "pages/tests/pages_fixture.h"
#include "testsupport/hosted_control.h"

namespace {

constexpr uint32_t kPrintView = KAL_WORD_WRAP | KAL_PRINT_VIEW;

class PaginationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pagestest::UsePostScriptPrinter(); }
  static std::string Paragraphs(int count, int pageBreakAfter = -1) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i) text += "\r\n";
      text += "Line " + std::to_string(i + 1);
      if (i + 1 == pageBreakAfter) text += "\x0c";
    }
    return text;
  }
  static kaltest::HostedOptions Options(const std::string& text, uint32_t style = kPrintView) {
    kaltest::HostedOptions o;
    o.kalStyle = style;
    o.text = text;
    o.width = 600;
    o.height = 400;
    return o;
  }
  // The pages the line heights make: a new page when the next line would pass the text
  // height, and after every hard page break.
  static std::vector<int32_t> ExpectedStarts(kal::WindowState* s) {
    const int32_t text = kal::SectionTextHeightPx(s, 0);
    std::vector<int32_t> starts{0};
    int32_t y = 0;
    bool breakBefore = false;
    for (int32_t l = 0; l < s->lineCount; ++l) {
      const int32_t h = kal::Line(s, l)->lineHeight;
      if (breakBefore || (y + h > text && l > starts.back())) {
        starts.push_back(breakBefore ? -l : l);
        y = 0;
      }
      y += h;
      breakBefore = (kal::LineInfoFlags(s, l) & kal::LI_PAGE_BREAK) != 0;
    }
    return starts;
  }
};

TEST_F(PaginationTest, AHardBreakAndTheTextHeightDecideWherePagesBegin) {
  kaltest::HostedControl w(Options(Paragraphs(150, 40)));
  kal::WindowState* s = w.state();
  ASSERT_TRUE(s && s->printView);
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  // 9 inches of text on letter paper with one-inch margins.
  EXPECT_EQ(kal::SectionTextHeightPx(s, 0), 9 * s->printerPxPerInchY);
  // The break character stands on a line of its own; the next page begins after it.
  EXPECT_EQ(KALGETPAGEFIRSTLINE(w.hwnd(), 1), 41);
  EXPECT_LT(s->pageFirstLines[1], 0) << "a page after a hard break is stored negated";
  const std::vector<int32_t> expected = ExpectedStarts(s);
  ASSERT_EQ(s->pageCount, static_cast<int16_t>(expected.size()));
  for (int16_t p = 0; p < s->pageCount; ++p) {
    EXPECT_EQ(s->pageFirstLines[p], expected[static_cast<size_t>(p)]) << p;
    EXPECT_EQ(KALGETPAGEFIRSTLINE(w.hwnd(), p), std::abs(expected[static_cast<size_t>(p)]));
    EXPECT_EQ(s->pageNumbers[p], p + 1);
  }
  EXPECT_GT(s->pageCount, 2);
  EXPECT_EQ(s->pageFirstLines[s->pageCount], s->lineCount) << "the entry after the last page";
  // Pages outside the document answer the nearest page that exists.
  EXPECT_EQ(KALGETPAGEFIRSTLINE(w.hwnd(), -5), 0);
  EXPECT_EQ(KALGETPAGEFIRSTLINE(w.hwnd(), 999), std::abs(expected.back()));
  EXPECT_EQ(KALGETPAGEORIENT(w.hwnd(), 1), 1);
  int16_t width = 0, height = 0;
  EXPECT_EQ(KALGETPAGEORIENTEX(w.hwnd(), 0, &width, &height), 1);
  EXPECT_EQ(width, 8.5 * 1440);
  EXPECT_EQ(height, 11 * 1440);
  EXPECT_EQ(s->linesPaginated, s->lineCount);
  EXPECT_EQ(s->paginationModifyCount, s->modifyCount);
  EXPECT_EQ(KALREPAGINATE(HWND{}, 0), 0);
  EXPECT_EQ(KALGETPAGEFIRSTLINE(HWND{}, 0), 0);
  EXPECT_EQ(KALGETPAGEORIENT(HWND{}, 0), 0);
}

TEST_F(PaginationTest, AnEmptyDocumentHasOnePage) {
  kaltest::HostedControl w(Options(""));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  EXPECT_EQ(s->pageCount, 1);
  EXPECT_EQ(KALGETPAGEFIRSTLINE(w.hwnd(), 0), 0);
  EXPECT_EQ(s->pageNumbers[0], 1);
  // A section that restarts its numbers gives page 0 its first number.
  s->sections.items[0].sectFlags |= kal::SECT_RESTART_NUMBERS;
  s->sections.items[0].firstPageNo = 7;
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  EXPECT_EQ(s->pageNumbers[0], 7);
}

TEST_F(PaginationTest, OutsidePrintViewTheDocumentIsRewrapped) {
  kaltest::HostedControl w(Options(Paragraphs(3), KAL_WORD_WRAP));
  EXPECT_EQ(KALREPAGINATE(w.hwnd(), 0), KALREWRAP(w.hwnd()));
  EXPECT_EQ(kal::Repaginate(w.state(), 0, 0, 0, 0), 0);
}

// The pass on lines whose heights and paragraph marks are set here: ten lines fill a page.
class BreakRules : public PaginationTest {
 protected:
  void SetUp() override {
    w_ = std::make_unique<kaltest::HostedControl>(Options(Paragraphs(1)));
    s_ = w_->state();
    ASSERT_TRUE(w_->SetLineCount(24, "text"));
    h_ = static_cast<int16_t>(kal::SectionTextHeightPx(s_, 0) / 10);
    for (int32_t l = 0; l < s_->lineCount; ++l) Mark(l, true, true, 0);
  }
  // The line's paragraph marks and format flags (flags2 in the high word).
  void Mark(int32_t l, bool begins, bool ends, uint32_t flags) {
    kal::LineRecord* r = kal::Line(s_, l);
    r->lineHeight = h_;
    r->lineFlags = (begins ? kal::LF_BEGINS_PARAGRAPH : 0u) | (ends ? kal::LF_ENDS_PARAGRAPH : 0u);
    r->paraId =
        kal::FindOrAddParaId(s_, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint16_t>(flags >> 16), 0,
                             0, 0, static_cast<uint16_t>(flags));
  }
  // Line `line` ends section 1, a copy of section 0 that begins no new page, as section 0
  // does not either; the section table is rebuilt.
  void EndSection1At(int32_t line) {
    kal::AllocLineInfo(s_, line);
    kal::Line(s_, line)->lineInfo->lineInfoFlags = kal::LI_SECTION_BREAK;
    kal::Line(s_, line)->lineInfo->sectionId = 1;
    s_->sections.items[1] = s_->sections.items[0];
    s_->sections.items[1].sectFlags = 0;
    s_->sections.items[0].sectFlags = 0;
    s_->sections.count = 2;
  }
  std::unique_ptr<kaltest::HostedControl> w_;
  kal::WindowState* s_ = nullptr;
  int16_t h_ = 0;
};

TEST_F(BreakRules, KeepRulesMoveTheBreakBack) {
  const uint32_t widow = uint32_t{kal::PF2_WIDOW_CONTROL} << 16;
  struct Para {
    int32_t first, last;
    uint32_t flags;
  };
  const struct {
    const char* what;
    std::vector<Para> paras;
    int32_t page1;
  } cases[] = {
      {"an overflowing line begins the page", {}, 10},
      {"a two-line paragraph with widow control moves whole", {{9, 10, widow}}, 9},
      {"without widow control it is split", {{9, 10, 0}}, 10},
      {"a widow is not left alone at the page end", {{9, 12, widow}}, 9},
      {"keep together moves the paragraph", {{7, 11, kal::PF_KEEP_TOGETHER}}, 7},
      {"keep with next takes the paragraph before along",
       {{8, 8, kal::PF_KEEP_WITH_NEXT}, {9, 11, kal::PF_KEEP_TOGETHER}},
       8},
      {"a rule that would empty the page is ignored", {{0, 12, kal::PF_KEEP_TOGETHER}}, 10},
      {"lines of one paragraph frame stay together", {}, 10},
  };
  for (const auto& c : cases) {
    for (int32_t l = 0; l < s_->lineCount; ++l) Mark(l, true, true, 0);
    for (const Para& p : c.paras)
      for (int32_t l = p.first; l <= p.last; ++l) Mark(l, l == p.first, l == p.last, p.flags);
    kal::PaginateText(s_);
    EXPECT_EQ(s_->pageFirstLines[1], c.page1) << c.what;
    EXPECT_GT(s_->pageFirstLines[1], 0) << c.what << ": a page begun by overflow is positive";
  }
}

TEST_F(BreakRules, AHardBreakMakesTheNextEntryNegative) {
  kal::AllocLineInfo(s_, 3);
  kal::Line(s_, 3)->lineInfo->lineInfoFlags = kal::LI_PAGE_BREAK;
  kal::PaginateText(s_);
  EXPECT_EQ(s_->pageFirstLines[1], -4);
  EXPECT_EQ(KALGETPAGEFIRSTLINE(w_->hwnd(), 1), 4);
  EXPECT_EQ(s_->pageFirstLines[2], 14);
}

TEST_F(BreakRules, ATwoColumnSectionEndingMidPageIsBalanced) {
  // Section 1 (two columns, continuous) holds lines 0..10, its break on line 10; section 0
  // follows on the same page.
  EndSection1At(10);
  kal::Line(s_, 10)->lineHeight = 0;
  s_->sections.items[1].columns = 2;
  kal::RebuildSectionTable(s_);
  ASSERT_EQ(kal::GetLineSection(s_, 5), 1);
  kal::PaginateText(s_);
  EXPECT_TRUE(kal::Line(s_, 5)->lineFlags & kal::LF_COLUMN_START) << "the second column";
  EXPECT_EQ(s_->sections.items[1].lastPage, 0);
  EXPECT_EQ(s_->sections.items[1].lastPageHeight, 5 * h_);
  // Five lines of columns leave room for five of the next section on page 0.
  EXPECT_EQ(s_->pageFirstLines[1], 16);
  // A column break after line 2 starts the second column at line 3.
  kal::AllocLineInfo(s_, 2);
  kal::Line(s_, 2)->lineInfo->lineInfoFlags = kal::LI_COLUMN_BREAK;
  kal::PaginateText(s_);
  EXPECT_FALSE(kal::Line(s_, 5)->lineFlags & kal::LF_COLUMN_START);
  EXPECT_EQ(s_->sections.items[1].lastPage, 0) << "both columns fit: the section ends here";
  EXPECT_EQ(s_->sections.items[1].lastPageHeight, 7 * h_) << "lines 3..9 in the second column";
}

TEST_F(BreakRules, APageTableAtItsCapacityKeepsTheRestOnTheLastPage) {
  s_->pageCapacity = 2;
  kal::PaginateText(s_);
  EXPECT_EQ(s_->pageCount, 2);
  EXPECT_EQ(s_->pageFirstLines[1], 10);
}

TEST_F(BreakRules, ATableRowThatDoesNotFitMovesWhole) {
  // Row 1: cell 1 holds lines 9 and 10, cell 2 line 11, line 12 ends the row.
  s_->rows.count = 2;
  s_->cells.count = 3;
  s_->rows.items[1] = {};
  s_->rows.items[1].inUse = 1;
  for (int16_t c = 1; c <= 2; ++c) {
    s_->cells.items[c] = {};
    s_->cells.items[c].inUse = 1;
    s_->cells.items[c].row = 1;
  }
  const int16_t cells[] = {1, 1, 2, 2};
  for (int32_t l = 9; l <= 12; ++l) {
    kal::Line(s_, l)->cellId = cells[l - 9];
    kal::AllocLineInfo(s_, l);
  }
  kal::Line(s_, 10)->lineInfo->lineInfoFlags = kal::LI_CELL_END;
  kal::Line(s_, 11)->lineInfo->lineInfoFlags = kal::LI_CELL_END;
  kal::Line(s_, 12)->lineInfo->lineInfoFlags = kal::LI_ROW_END;
  kal::Line(s_, 12)->lineHeight = 0;
  kal::PaginateText(s_);
  EXPECT_EQ(s_->pageFirstLines[1], 9) << "nine lines and a row two lines high do not fit";
  EXPECT_EQ(int{s_->rows.items[1].layoutHeight}, 2 * h_) << "the tallest cell";
  EXPECT_EQ(int32_t{s_->cells.items[1].firstLine}, 9);
  EXPECT_EQ(int32_t{s_->cells.items[1].lastLine}, 10);
  EXPECT_EQ(int32_t{s_->cells.items[2].firstLine}, 11);
  // The rest of page 1 holds the row and eight more lines.
  EXPECT_EQ(s_->pageFirstLines[2], 21);
  // A row taller than a page that begins its column stays where it is.
  for (int32_t l = 0; l < 9; ++l) kal::Line(s_, l)->lineHeight = 0;
  kal::Line(s_, 9)->lineHeight = static_cast<int16_t>(11 * h_);
  kal::PaginateText(s_);
  EXPECT_EQ(s_->pageFirstLines[1], 13);
}

TEST_F(BreakRules, ASectionOfAnotherOrientationBeginsANewPage) {
  EndSection1At(4);
  s_->sections.items[0].orientation = 2;
  kal::RebuildSectionTable(s_);
  EXPECT_TRUE(s_->sections.items[0].sectFlags & kal::SECT_NEW_PAGE);
  EXPECT_EQ(s_->sectionPages.items[0].prevSection, 1);
  kal::PaginateText(s_);
  EXPECT_EQ(s_->pageFirstLines[1], -5);
  EXPECT_EQ(KALGETPAGEORIENT(w_->hwnd(), 1), 2);
  EXPECT_EQ(KALGETPAGESECT(w_->hwnd(), 0), 1);
  EXPECT_EQ(KALGETPAGESECT(w_->hwnd(), 1), 0);
}

TEST_F(PaginationTest, PartialCallsStopWhereTheyAreAsked) {
  kaltest::HostedControl w(Options(Paragraphs(150, 40)));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  ASSERT_GT(s->pageCount, 3);
  // -p stops the rewrap at the first line of page p + 1.
  const int32_t third = KALGETPAGEFIRSTLINE(w.hwnd(), 2);
  EXPECT_EQ(kal::Repaginate(s, 0, 0, -1, 0), 1);
  EXPECT_EQ(s->linesPaginated, third + 1);
  // From the caret's page: the pages after the next hard break are kept as they are.
  s->curLine = 5;
  EXPECT_EQ(kal::Repaginate(s, 0, 1, 0, 0), 1);
  EXPECT_EQ(s->linesPaginated, 41);
  EXPECT_EQ(s->curLine, 5) << "the caret stays on its character";
  // The window goes on from there after the next message.
  w.Send(KAL_MSG_HOUSEKEEPING);
  EXPECT_EQ(s->linesPaginated, s->lineCount);
}

}  // namespace
