// The page records' tables and the page layout: table growth, paragraph-frame slots, the
// frames CreateFrames lays out, header and footer blocks, and where lines of a frame lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "core/layout/geometry.h"
#include "core/layout/line_widths.h"
#include "core/render/paint.h"
#include "core/library/memory.h"
#include "core/library/message_codes.h"
#include "core/text/line_store.h"
#include "kal.h"
#include "pages/page_layout.h"
#include "pages/pages.h"
#include "pages/tests/pages_fixture.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/faults.h"
#include "vlplatform/gdi.h"

namespace {

// Each test builds its own control from Options, then sets fields of the window state directly and
// calls the layout functions, so nothing carries over from one test's window to the next. Changes
// to lines or paragraph frames are made before KALREPAGINATE, and CreateFrames runs after it on
// the pages that result.
class PageFrames : public ::testing::Test {
 protected:
  // gtest calls this once for each suite, and a derived fixture inherits it, so the PageModeLayout
  // tests get the printer as well. The expected band sizes are computed from the printer's
  // resolution.
  static void SetUpTestSuite() { pagestest::UsePostScriptPrinter(); }
  static kaltest::HostedOptions Options(uint32_t style, int lines) {
    kaltest::HostedOptions o;
    o.kalStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW | style;
    for (int i = 0; i < lines; ++i)
      o.text += (i ? "\r\n" : "") + std::string("Text line ") + std::to_string(i);
    o.width = 600;
    o.height = 400;
    return o;
  }
};

TEST_F(PageFrames, TablesGrowByTheirRules) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  ASSERT_EQ(s->pageFrames.capacity, 1500);
  // Index 1500 is the first one that does not fit a capacity of 1500, so this call has to grow the
  // table. It grows by 50 entries, and the new entry already carries its default width and white
  // background.
  ASSERT_EQ(kal::NewPageFrame(s, 1500), 1);
  EXPECT_EQ(s->pageFrames.capacity, 1550);
  EXPECT_EQ(s->pageFrames.items[1500].width, 9999);
  EXPECT_EQ(s->pageFrames.items[1500].background, 0x00FFFFFFu);

  // A wanted size of -1 asks for growth by the rule, within the cap: 200 + 200 / 3 = 266, 2 + 0 is
  // raised to 3, and 90 + 30 = 120 is cut to 100. A wanted size above the capacity is taken as it
  // is, and one at or below it answers 0 and changes nothing.
  const struct {
    int16_t capacity, wanted, cap;
    int16_t result, after;
  } cases[] = {
      {200, -1, 1000, 1, 266},  // a third more
      {2, -1, 100, 1, 3},       // at least one entry
      {90, -1, 100, 1, 100},    // never past the cap
      {100, -1, 100, 0, 100},   // at the cap
      {50, 40, 0, 0, 50},       // never smaller
      {50, 50, 0, 0, 50},      {50, 80, 0, 1, 80},
  };
  for (const auto& c : cases) {
    int16_t capacity = c.capacity;
    // The block holds one entry more than its capacity. For 200 entries of 8 bytes that is 1608
    // bytes, and the marker goes to byte 1600, the start of the spare entry.
    void* table = kal::OurAlloc(static_cast<uint32_t>(capacity + 1) * 8);
    static_cast<char*>(table)[capacity * 8] = 42;
    EXPECT_EQ(kal::GrowTable(s, 8, &table, &capacity, c.wanted, c.cap), c.result) << c.capacity;
    EXPECT_EQ(capacity, c.after) << c.capacity;
    // The marker is looked up at the old capacity, because the variable capacity may have changed
    // by now. The table pointer may have changed too, so the block is freed through it and not
    // through a copy taken earlier.
    EXPECT_EQ(static_cast<char*>(table)[c.capacity * 8], 42) << "the spare entry is copied";
    kal::OurFree(table);
  }
}

TEST_F(PageFrames, ParagraphFrameSlotsGoToTheFirstFreeOne) {
  kaltest::HostedControl w(Options(0, 6));
  kal::WindowState* s = w.state();
  s->paraFrames.count = 4;
  kal::Line(s, 0)->paraFrameId = 1;
  kal::Line(s, 1)->paraFrameId = 3;
  kal::Line(s, 2)->paraFrameId = 9;  // an id past the count names no slot
  EXPECT_EQ(kal::GetParaFrameSlot(s), 2);
  // While RTF is read, the marks stay as they are.
  s->paraFrames.items[2].inUse = 1;
  // With this set, the use marks are not rebuilt from the lines. Slot 2 is named by no line, yet
  // its mark now counts, and the search goes on to slot 4.
  s->rtfReading = 1;
  EXPECT_EQ(kal::GetParaFrameSlot(s), 4);
  s->rtfReading = 0;
  // The table grows by half up to 2000 slots, then message 110.
  KALSETFLAGS(w.hwnd(), 1, 0x4);
  for (int32_t l = 0; l < 6; ++l) kal::Line(s, l)->paraFrameId = 0;
  int16_t last = 0;
  // The first call runs with rtfReading off and frees the slots, since no line names one any more.
  // From then on the flag is on, so that the marks set by hand here survive the next call. The
  // loop allows 2000 calls, so the refusal has to come by the last of them.
  for (int i = 0; i < 2000 && last >= 0; ++i) {
    last = kal::GetParaFrameSlot(s);
    if (last > 0) s->paraFrames.items[last].inUse = 1, s->rtfReading = 1;
  }
  EXPECT_EQ(last, -1);
  EXPECT_EQ(s->paraFrames.capacity, 2000);
  char message[200] = {}, tag[64] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(message, tag), kal::kMsgParaFrameTableFull);
  EXPECT_STREQ(tag, "GetParaFrameSlot");
  s->rtfReading = 0;
}

TEST_F(PageFrames, OutsidePageModeOneFrameShowsEveryLine) {
  kaltest::HostedControl w(Options(0, 30));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  // The second argument chooses the units, 0 for the screen and 1 for the printer, and the last
  // two are the first and last page to lay out.
  kal::CreateFrames(s, 0, 0, 0);
  ASSERT_EQ(s->pageFrames.count, 1);
  EXPECT_EQ(s->pageFrames.items[0].firstLine, 0);
  EXPECT_EQ(s->pageFrames.items[0].lastLine, s->lineCount - 1);
  EXPECT_EQ(s->framesBuilt, 0);
}

TEST_F(PageFrames, APlainPageIsOneColumnFrameBelowTheTopSpace) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 10));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  kal::CreateFrames(s, 1, 0, 0);
  int text = 0;
  // The text frame is searched for by its kind, not taken by index, because the table also holds
  // frames of kind 1, which show no lines.
  for (int16_t i = 0; i < s->pageFrames.count; ++i)
    if (s->pageFrames.items[i].kind == 0) {
      ++text;
      EXPECT_EQ(s->pageFrames.items[i].firstLine, 0);
      EXPECT_EQ(s->pageFrames.items[i].lastLine, s->lineCount - 1);
      EXPECT_TRUE(s->pageFrames.items[i].flags & kal::PGF_LAST_COLUMN);
    }
  EXPECT_EQ(text, 1);
  EXPECT_EQ(s->framesBuilt, 1);
}

TEST_F(PageFrames, PageBorderBandsAre360TwipsWide) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 10));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  // The border is switched on after repagination, so the page breaks are those of the page without
  // it and only the frames change.
  s->pageBorder = 1;
  kal::CreateFrames(s, 1, 0, 0);
  // With four frames or more, the last one is a different entry from the three read by index
  // below.
  ASSERT_GE(s->pageFrames.count, 4);
  // A band is a quarter of an inch, as an inch has 1440 twips. At 600 pixels per inch that would
  // be 150 pixels, and the gap checked below would be 150 / 4 = 37.
  const int band = MulDiv(360, s->printerPxPerInchY, 1440);
  const kal::PageFrame& top = s->pageFrames.items[0];
  const kal::PageFrame& left = s->pageFrames.items[1];
  const kal::PageFrame& right = s->pageFrames.items[2];
  EXPECT_EQ(top.flags, kal::PGF_BORDER_TOP | kal::PGF_TO_RIGHT_EDGE);
  EXPECT_EQ(top.height, band);
  EXPECT_EQ(left.flags, kal::PGF_BORDER_LEFT);
  EXPECT_EQ(left.width, MulDiv(360, s->printerPxPerInchX, 1440));
  EXPECT_EQ(right.flags, kal::PGF_BORDER_RIGHT | kal::PGF_TO_RIGHT_EDGE);
  EXPECT_EQ(s->pageGap, band / 4);
  const kal::PageFrame& bottom = s->pageFrames.items[s->pageFrames.count - 1];
  EXPECT_EQ(bottom.flags, kal::PGF_BETWEEN_PAGES | kal::PGF_SEPARATOR | kal::PGF_TO_RIGHT_EDGE);
  EXPECT_EQ(bottom.height, band) << "the last page closes with a full band";
}

TEST_F(PageFrames, LinesOfAFrameStartAtItsYPlusItsTextTop) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 10));
  kal::WindowState* s = w.state();
  // Lines 3 and 4 form a text box 0.1 inch inside its outline.
  s->paraFrames.count = 2;
  kal::ParaFrame& pf = s->paraFrames.items[1];
  pf = {};
  // The measures are in twips: the box lies half an inch across and two inches down, and is two
  // inches wide.
  pf.x = 720;
  pf.y = 2880;
  pf.width = 2880;
  pf.textBoxMargin = 144;
  pf.frameFlags = kal::PFR_TEXT_BOX | kal::PFR_Y_FROM_MARGIN;
  // Both lines carry the same id and are neighbours, so they share one frame. The ids have to be
  // in place before repagination, which places the paragraph frame on its page.
  kal::Line(s, 3)->paraFrameId = 1;
  kal::Line(s, 4)->paraFrameId = 1;
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  kal::CreateFrames(s, 0, 0, 0);
  const int16_t index = kal::FrameOfLine(s, 3);
  ASSERT_GE(index, 0);
  const kal::PageFrame& f = s->pageFrames.items[index];
  ASSERT_EQ(f.paraFrameId, 1);
  ASSERT_GT(f.topOffset, 0);
  EXPECT_EQ(kal::ScreenLineY(s, 3), f.pageY + f.topOffset);
  EXPECT_EQ(kal::ScreenLineY(s, 4), f.pageY + f.topOffset + kal::LineHeightPix(s, 3));
  EXPECT_EQ(kal::PagePixToLine(
                s, static_cast<int16_t>(f.pageX + 2),
                static_cast<int16_t>(f.pageY + f.topOffset + kal::LineHeightPix(s, 3) + 1)),
            4);
  EXPECT_EQ(pf.page, 0);
  EXPECT_EQ(pf.yOnPage, 2880 + 1440 * 0) << "margin-relative, headers hidden";
}

TEST_F(PageFrames, TheHeaderFooterDisplayInsertsSixLinesAndShowsPageMode) {
  kaltest::HostedControl w(Options(0, 3));
  kal::WindowState* s = w.state();
  ASSERT_FALSE(s->pageMode);
  // The command is a switch: each call turns hdrFtrMode over. The window starts outside page mode,
  // and the command turns that on as well.
  w.Command(kal::kCmdPageHdrFtr);
  ASSERT_GE(s->lineCount, 9);
  // "\x11" opens and closes the header block and "\x10" the footer block, with one empty
  // paragraph, "\x15", between each pair. That makes six lines before the three of the text.
  const std::string want[] = {"\x11", "\x15", "\x11", "\x10", "\x15", "\x10"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Text(i), want[i]) << i;
  EXPECT_EQ(kal::HdrFtrKind(s, 1), kal::PF_PAGE_HEADER);
  EXPECT_EQ(kal::HdrFtrKind(s, 4), kal::PF_PAGE_FOOTER);
  EXPECT_TRUE(s->pageMode);
  EXPECT_TRUE(s->hdrFtrMode);
  // The section records the line of the opening mark, 0 and 3, not the paragraph inside the block
  // at 1 and 4.
  EXPECT_EQ(s->sectionPages.items[0].hdrFirstLine, 0);
  EXPECT_EQ(s->sectionPages.items[0].ftrFirstLine, 3);
  // Shown again, the blocks are not added twice.
  w.Command(kal::kCmdPageHdrFtr);
  EXPECT_FALSE(s->hdrFtrMode);
  w.Command(kal::kCmdPageHdrFtr);
  EXPECT_EQ(w.Text(6).substr(0, 4), "Text");
}

TEST_F(PageFrames, APastedHeaderMovesToTheStartOfItsSection) {
  kaltest::HostedControl w(Options(0, 3));
  kal::WindowState* s = w.state();
  w.Command(kal::kCmdPageHdrFtr);
  const int32_t count = s->lineCount;
  // The header block moved below the body text, a stray footer line before it.
  const int16_t header = kal::Line(s, 1)->paraId;
  const int16_t footer = kal::Line(s, 4)->paraId;
  std::vector<std::string> lines = {"Body one\x15", "\x10",      "Body two\x15",
                                    "\x11",         "Moved\x15", "\x11"};
  ASSERT_TRUE(w.SetLines(lines));
  const int16_t ids[] = {0, footer, 0, header, header, header};
  for (int i = 0; i < 6; ++i) kal::Line(s, i)->paraId = ids[i];
  kal::ArrangeHdrFtrLines(s, 0);
  EXPECT_EQ(w.Text(0), "\x11");
  EXPECT_EQ(w.Text(1), "Moved\x15");
  EXPECT_EQ(w.Text(2), "\x11");
  EXPECT_EQ(w.Text(3), "Body one\x15");
  EXPECT_EQ(w.Text(4), "Body two\x15") << "the stray footer line is removed";
  (void)count;
}

}  // namespace

namespace {

// It adds nothing to its base. The separate name makes gtest run these tests as a suite of their
// own, with the inherited printer setup.
class PageModeLayout : public PageFrames {};

TEST_F(PageModeLayout, EveryPageShowsItsHeaderBodyAndFooterBands) {
  // The 150 lines are there to fill at least three pages, which the loop below relies on.
  kaltest::HostedOptions o = Options(KAL_PAGE_MODE, 150);
  o.height = 1150;
  kaltest::HostedControl w({"KalPagesHost", DefWindowProc, 900, 1200, true}, o);
  kal::WindowState* s = w.state();
  w.Command(kal::kCmdPageHdrFtr);
  ASSERT_TRUE(s->hdrFtrMode);
  w.SetText(1, "Running header\x15");
  w.SetText(4, "Running footer\x15");
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  ASSERT_GE(s->pageCount, 3);
  EXPECT_GT(s->sectionPages.items[0].headerHeight, 0);
  EXPECT_GT(s->sectionPages.items[0].footerHeight, 0);
  for (int16_t p = 0; p < 3; ++p) {
    s->curPage = p;
    kal::CreateFrames(s, 0, p, p);
    // In text order: the header's line, the body's lines, the footer's line.
    std::vector<int32_t> shown;
    int separators = 0;
    for (int16_t i = 0; i < s->pageFrames.count; ++i) {
      const kal::PageFrame& f = s->pageFrames.items[i];
      // Text frames are collected by their first line, so the order of this list is the order of
      // the frames in the table.
      if (f.kind == 0) shown.push_back(f.firstLine);
      if (f.kind == 1 && (f.flags & kal::PGF_SEPARATOR)) ++separators;
    }
    ASSERT_GE(shown.size(), 3u) << p;
    EXPECT_EQ(shown.front(), 1) << "the header on page " << p;
    EXPECT_EQ(shown.back(), 4) << "the footer on page " << p;
    EXPECT_EQ(shown[1], KALGETPAGEFIRSTLINE(w.hwnd(), p) + (p == 0 ? 6 : 0)) << p;
    EXPECT_GE(separators, 2) << "the header and body bands end with a separator";
    EXPECT_EQ(s->hdrFirstLine, 1);
    EXPECT_EQ(s->ftrFirstLine, 4);
    s->pagePositioning = 0;  // the view shows the page laid out here
    s->scrollY = 0;
    KALREPAINT(w.hwnd(), 1);
    // The picture is written for viewing and no check reads it. The page number in its name keeps
    // the three apart.
    platform::SaveWindowImage(w.hwnd(), ::testing::TempDir() + "page" + std::to_string(p) + ".png");
    s->pagePositioning = 1;
  }
}

TEST_F(PageModeLayout, LeavingHeaderFooterEditingDropsEmptyBlocksButTheFirstSections) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 4));
  kal::WindowState* s = w.state();
  s->curLine = 2;
  s->curCol = 0;
  // The break splits the text into two sections. The line count is taken after it, so that a line
  // added by the break does not count as one of the block lines.
  ASSERT_EQ(KALSECTBREAK(w.hwnd(), 0), 1);
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  const int32_t lines = s->lineCount;
  w.Command(kal::kCmdEditHdrFtr);
  ASSERT_TRUE(s->hdrFtrEditing);
  // Two sections with two blocks of three lines give 12 new lines. Leaving the mode takes the
  // second section's 6 away again, although the first section's blocks are just as empty.
  EXPECT_EQ(s->lineCount, lines + 12) << "a footer and a header block for each section";
  w.Command(kal::kCmdEditHdrFtr);
  EXPECT_FALSE(s->hdrFtrEditing);
  EXPECT_EQ(s->lineCount, lines + 6);
  EXPECT_EQ(w.Text(0), "\x11");
  EXPECT_EQ(w.Text(3), "\x10");
}

TEST_F(PageModeLayout, ATextBoxOfOneShortLineShrinksToIt) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  w.SetText(1, "Box\x15");
  s->paraFrames.count = 2;
  kal::ParaFrame& pf = s->paraFrames.items[1];
  pf = {};
  pf.width = 5000;
  pf.textBoxMargin = 100;
  pf.frameFlags = kal::PFR_TEXT_BOX | kal::PFR_WIDTH_FOLLOWS_TEXT;
  kal::Line(s, 1)->paraFrameId = 1;
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  kal::CreateFrames(s, 0, 0, 0);
  // Layout writes the measured width into the paragraph frame and clears the flag, so the width
  // counts as fixed from then on. The starting width of 5000 twips does not survive.
  EXPECT_FALSE(pf.frameFlags & kal::PFR_WIDTH_FOLLOWS_TEXT);
  // The line's width, both margins and 40 twips (the paragraph has no indents).
  const int text = MulDiv(kal::LineTextExtent(s, 1, 0, 1), 1440, s->pxPerInchX);
  // The extent is in screen pixels and the width in twips. At 96 pixels per inch, a text of 20
  // pixels would be 300 twips, and the box 300 + 200 + 40 = 540.
  EXPECT_EQ(pf.width, text + 2 * 100 + 40);
}

TEST_F(PageModeLayout, TheCurrentPageIsLaidOutWithItsNeighbour) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 150));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  ASSERT_GE(s->pageCount, 3);
  // One page laid out: the current one comes with the next.
  s->curPage = 1;
  // Only page 1 is laid out here, which leaves KeepPageInView to find that its neighbour is
  // missing and to add it.
  kal::CreateFrames(s, 0, 1, 1);
  s->scrollY = 0;
  EXPECT_EQ(kal::KeepPageInView(s), 1);
  EXPECT_EQ(s->firstShownPage, 1);
  EXPECT_EQ(s->lastFramedPage, 2);
  // The index lies strictly inside the table, so it parts the frames of the first laid page from
  // those of the second.
  EXPECT_GT(s->pageEndFrame, 0);
  EXPECT_LT(s->pageEndFrame, s->pageFrames.count);
  // The view's middle in the upper half of the current page, the first laid: the page before
  // comes in above it, and the view moves down by that page's height to stay on its text.
  kal::KeepPageInView(s);
  EXPECT_EQ(s->firstShownPage, 0);
  EXPECT_EQ(s->lastFramedPage, 1);
  EXPECT_EQ(s->scrollY, s->firstPageBottom);
  // Below the middle of the second laid page: the pair moves on by one.
  s->scrollY = static_cast<int16_t>(s->layoutBottom - s->textHeight / 2 - 1);
  // Both values are kept because the next call overwrites them. With a layout bottom of 2000 and a
  // text height of 400, the view starts at 1799 and its middle is 1999, just inside the second
  // page. When the upper page leaves the layout, the position falls by that page's height.
  const int16_t before = s->scrollY;
  const int16_t firstHeight = s->firstPageBottom;
  kal::KeepPageInView(s);
  EXPECT_EQ(s->firstShownPage, 1);
  EXPECT_EQ(s->scrollY, before - firstHeight);
}

TEST_F(PageModeLayout, CellsOfARowTakeTheTallestHeightAndGridlinesCloseTheFirstCell) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  w.Place(1, 0);
  ASSERT_EQ(KALCREATETABLE(w.hwnd(), 2, 2, 0), 1);
  // The first cell of the first row gets a second paragraph.
  int32_t first = -1;
  // The table's lines are found by their cell id, as lines outside a table have none. The search
  // ends at the first hit, the top left cell.
  for (int32_t l = 0; l < s->lineCount && first < 0; ++l)
    if (kal::Line(s, l)->cellId > 0) first = l;
  ASSERT_GE(first, 0);
  w.Place(first, 0);
  w.Focus();
  w.Type("Taller");
  w.Key(VK_RETURN);
  w.Type("cell");
  // Gridlines are switched on before the frames are made, because CreateFrames stores them in each
  // cell's border sides.
  s->showGridLines = 1;
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  kal::CreateFrames(s, 1, 0, 0);
  // These pointers lead into the frame table itself, so they hold only until the next layout.
  std::vector<const kal::PageFrame*> firstRow;
  int16_t row = 0;
  for (int16_t i = 0; i < s->pageFrames.count; ++i) {
    const kal::PageFrame& f = s->pageFrames.items[i];
    if (f.kind != 0 || f.cellId <= 0) continue;
    if (!row) row = f.rowId;
    if (f.rowId == row) firstRow.push_back(&f);
    // Every row's first cell is closed on all four sides; the cells of the first row have
    // no cell above them.
    if (kal::Line(s, f.firstLine)->cellId == f.cellId && (f.borderSides & 4)) {
      // Bit 4 marks the left side, which picks out the first cell of a row. In the first row all
      // four bits are set; in later rows bit 1 stays clear, so the value is 0xE.
      EXPECT_EQ(f.borderSides & 0xF, f.rowId == row ? 0xF : 0xE) << i;
    }
  }
  ASSERT_EQ(firstRow.size(), 2u);
  EXPECT_GT(firstRow[0]->lastLine, firstRow[0]->firstLine) << "two lines in the first cell";
  EXPECT_EQ(firstRow[0]->height, firstRow[1]->height) << "the tallest cell's height";
  EXPECT_EQ(s->rows.items[row].layoutHeight, firstRow[1]->height);
  // The row knows its first frame (the indent before its cells) and its last (the band after
  // them).
  const int16_t firstFrame = s->rows.items[row].firstFrame,
                lastFrame = s->rows.items[row].lastFrame;
  ASSERT_GE(firstFrame, 0);
  EXPECT_EQ(s->pageFrames.items[firstFrame].kind, 1);
  EXPECT_EQ(s->pageFrames.items[firstFrame + 1].cellId, firstRow[0]->cellId);
  // Four frames in a row make up the table row: the indent, two cells and the closing band.
  EXPECT_EQ(lastFrame, firstFrame + 3);
  EXPECT_EQ(s->pageFrames.items[lastFrame].kind, 1);
}

TEST_F(PageModeLayout, AFrameTableThatCannotGrowEndsTheLayoutWithAReport) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 10));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  // A table of two entries, which the page's frames with its border bands outgrow.
  s->pageBorder = 1;
  kal::Table<kal::PageFrame>& t = s->pageFrames;
  // The table is swapped for a small one by hand. Its new block has three entries for a capacity
  // of 2, as the table keeps a spare entry past its capacity.
  GlobalUnlock(t.block);
  GlobalFree(t.block);
  t.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3 * sizeof(kal::PageFrame));
  t.items = static_cast<kal::PageFrame*>(GlobalLock(t.block));
  t.capacity = 2;
  t.count = 0;
  KALSETFLAGS(w.hwnd(), 1, 0x4);
  KALRESETLASTMESSAGE();
  // From here every GlobalAlloc fails, so the table cannot grow. The fault is cleared straight
  // after the layout call, before anything else needs memory.
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  const int16_t laid = kal::CreateFrames(s, 0, 0, 0);
  platform::faults::ClearAll();
  EXPECT_EQ(laid, 0);
  char tag[64] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, tag), kal::kMsgOutOfMemory);
  EXPECT_STREQ(tag, "CreateFrames");
  EXPECT_LE(t.count, t.capacity) << "the frames made so far stay usable";
  // A failed growth leaves the capacity as it was, so it still matches the block and the next call
  // can try again.
  EXPECT_EQ(t.capacity, 2);
  // With memory back the page is laid out whole.
  EXPECT_EQ(kal::CreateFrames(s, 0, 0, 0), 1);
  EXPECT_GT(t.capacity, 2);
  EXPECT_TRUE(IsWindow(w.hwnd()));
}

}  // namespace
