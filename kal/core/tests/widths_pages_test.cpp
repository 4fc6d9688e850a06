// The page of a line, the caret line's number within its page, keeping the cursor line at
// its screen offset in page mode, applying the scroll origin, and the border bits of a line.
#include <gtest/gtest.h>

#include <vector>

#include "core/tests/geometry_fixture.h"
#include "core/render/line_borders.h"
#include "core/layout/line_widths.h"
#include "core/render/paint.h"

using geomtest::GeometryWindow;
using geomtest::TextFrame;

namespace {

wndproc::Options PageStyle() {
  wndproc::Options o;
  o.kalStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE;
  return o;
}

class Pages : public ::testing::Test {
 protected:
  GeometryWindow w{PageStyle()};
  kal::WindowState* s = nullptr;
  void SetUp() override {
    s = w.s();
    ASSERT_TRUE(s->pageMode);
    w.SetLineCount(40, "Page text");
    ASSERT_GE(s->pageCapacity, 4);
  }
  void SetPages(const std::vector<int32_t>& firsts) {
    for (size_t i = 0; i < firsts.size(); ++i) s->pageFirstLines[i] = firsts[i];
    s->pageCount = static_cast<int16_t>(firsts.size());
  }
  int16_t PageOf(int32_t line, int16_t before = 3) {
    s->curPage = before;
    const int16_t page = kal::GetLinePage(s, line);
    EXPECT_EQ(s->curPage, page) << "the page is stored as the current page";
    return page;
  }
  // Gives the line a header (or footer) paragraph format.
  void MakeHdrFtr(int32_t line, uint16_t kind) {
    kal::ParaFormat f{};
    f.flags = kind;
    kal::Line(s, line)->paraId = w.AddFormat(f);
  }
};

TEST_F(Pages, PageOfALine) {
  // Page 2 starts after a hard break: its first line is stored negative.
  SetPages({0, 10, -20, 30});
  const struct {
    int32_t line;
    int16_t page;
  } cases[] = {{0, 0},  {9, 0},  {10, 1}, {19, 1},   {20, 2}, {29, 2},
               {30, 3}, {39, 3}, {40, 3}, {5000, 3}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(PageOf(c.line), c.page) << c.line;
  // Counting stops at the first page that starts after the line.
  SetPages({0, -12, 11});
  EXPECT_EQ(PageOf(11), 0);
  EXPECT_EQ(PageOf(12), 2);
  // The smallest stored first line does not overflow when its sign is taken off.
  SetPages({0, INT32_MIN});
  EXPECT_EQ(PageOf(39), 0);
  // No pages yet: page 0.
  s->pageCount = 0;
  EXPECT_EQ(PageOf(15), 0);
}

TEST_F(Pages, HeaderAndFooterLinesKeepTheCurrentPage) {
  SetPages({0, 10, 20, 30});
  MakeHdrFtr(12, kal::PF_PAGE_HEADER);
  MakeHdrFtr(13, kal::PF_PAGE_FOOTER);
  kal::PageFrame skipped = TextFrame(0, 39, 0, 0, 500, 500);
  skipped.kind = 1;
  w.SetFrames({skipped, TextFrame(11, 13, 50, 20, 300, 60), TextFrame(14, 19, 50, 100, 300, 200)});
  s->hdrFtrMode = 1;
  EXPECT_EQ(PageOf(12, 3), 3);
  EXPECT_EQ(PageOf(13, 2), 2);
  // A body line is counted as ever.
  EXPECT_EQ(PageOf(14, 3), 1);
  // A kept page stays within the pages there are.
  EXPECT_EQ(PageOf(12, 9), 3);
  // Only frames that take part in line lookup hold a line.
  w.SetFrames({skipped, TextFrame(14, 19, 50, 100, 300, 200)});
  EXPECT_EQ(PageOf(12, 3), 1);
  w.SetFrames({TextFrame(0, 12, 50, 100, 300, 200)});
  EXPECT_EQ(PageOf(12, 3), 3);
  // With headers and footers hidden, or outside page mode, the line's own page.
  s->hdrFtrMode = 0;
  EXPECT_EQ(PageOf(12, 3), 1);
  s->hdrFtrMode = 1;
  // Page Mode does not switch page mode yet and is grey outside print view; set directly
  s->pageMode = 0;
  EXPECT_EQ(PageOf(12, 3), 1);
  s->pageMode = 1;
  // A line past the end is on the last page even then.
  EXPECT_EQ(PageOf(40, 0), 3);
}

TEST_F(Pages, LineNumberInPage) {
  // Page 1 runs from line 10 to 29. Its header text is lines 11..12 between the marker lines
  // 10 and 13, its footer text lines 15..16 between 14 and 17; the body starts at 18.
  SetPages({0, 10, 30});
  s->curPage = 1;
  s->hdrFirstLine = 11;
  s->hdrLastLine = 12;
  s->ftrFirstLine = 15;
  s->ftrLastLine = 16;
  const struct {
    const char* name;
    int16_t pageMode, hdrFtrMode;
    int32_t line;
    int32_t number;
  } cases[] = {
      {"outside page mode: from the page's first line", 0, 0, 14, 5},
      {"outside page mode, the page's first line", 0, 1, 10, 1},
      {"page mode, headers hidden: less the header lines", 1, 0, 14, 3},
      {"headers shown: a header line counts within the header", 1, 1, 12, 2},
      {"headers shown: the first body line follows the header", 1, 1, 18, 3},
      {"headers shown: a later body line", 1, 1, 25, 10},
      {"headers shown: a footer line follows the body", 1, 1, 16, 2 + 12 + 2},
  };
  for (const auto& c : cases) {
    // Page Mode does not switch page mode yet and is grey outside print view; set directly
    s->pageMode = c.pageMode;
    s->hdrFtrMode = c.hdrFtrMode;
    s->curLine = c.line;
    EXPECT_EQ(kal::LineNumberInPage(s), c.number) << c.name;
  }
  // A header and footer of an earlier page take no lines of this one.
  s->pageMode = s->hdrFtrMode = 1;
  s->hdrFirstLine = 1;
  s->hdrLastLine = 2;
  s->ftrFirstLine = 4;
  s->ftrLastLine = 6;
  s->curLine = 18;
  EXPECT_EQ(kal::LineNumberInPage(s), 9 + 2);
  // No header or footer (-1): nothing to take off or add.
  s->hdrFirstLine = s->hdrLastLine = s->ftrFirstLine = s->ftrLastLine = -1;
  EXPECT_EQ(kal::LineNumberInPage(s), 9);
  s->hdrFtrMode = 0;
  EXPECT_EQ(kal::LineNumberInPage(s), 9);
  // The last page runs to the document's end; a page outside the table counts from line 0.
  s->hdrFtrMode = 1;
  s->curPage = 2;
  s->curLine = 39;
  EXPECT_EQ(kal::LineNumberInPage(s), 10);
  s->curPage = 40;
  EXPECT_EQ(kal::LineNumberInPage(s), 40);
}

TEST_F(Pages, KeepLineScreenOffset) {
  w.SetLayoutHeights(std::vector<int16_t>(10, 20));
  kal::PageFrame frame = TextFrame(0, 9, 40, 100, 400, 300);
  frame.topOffset = 10;
  w.SetFrames({frame});
  // Line 3 lies 100 + 10 + 3 x 20 = 170 down the page.
  const struct {
    const char* name;
    int16_t offset, textHeight;
    int16_t keptOffset, scrollY;
  } cases[] = {
      {"kept as it is", 50, 300, 50, 120},
      {"cut to the text height less the line", 400, 300, 170, 0},
      {"cut to the line's own y", 250, 300, 170, 0},
      {"cut to the text height first", 200, 210, 170 - 0, 0},
      {"a window lower than the line: 0", 50, 10, 0, 170},
      {"negative: 0", -30, 300, 0, 170},
  };
  for (const auto& c : cases) {
    s->cursorLineOffset = c.offset;
    s->textHeight = c.textHeight;
    s->scrollY = 999;
    EXPECT_EQ(kal::KeepLineScreenOffset(s, 3), 1) << c.name;
    EXPECT_EQ(s->cursorLineOffset, c.keptOffset) << c.name;
    EXPECT_EQ(s->scrollY, c.scrollY) << c.name;
  }
  // The origin is applied when the scroll changes, and only then.
  s->cursorLineOffset = 50;
  s->textHeight = 300;
  s->scrollY = 0;
  s->rulerDirty = 0;
  EXPECT_EQ(kal::KeepLineScreenOffset(s, 3), 1);
  EXPECT_EQ(s->scrollY, 120);
  EXPECT_EQ(s->rulerDirty, 1);
  EXPECT_EQ(static_cast<int16_t>(HIWORD(GetWindowOrg(s->hDC))), 120);
  s->rulerDirty = 0;
  EXPECT_EQ(kal::KeepLineScreenOffset(s, 3), 1);
  EXPECT_EQ(s->rulerDirty, 0);
  // A line no frame holds changes nothing.
  w.SetFrames({TextFrame(0, 2, 40, 100, 400, 300)});
  s->cursorLineOffset = 400;
  EXPECT_EQ(kal::KeepLineScreenOffset(s, 3), 0);
  EXPECT_EQ(s->cursorLineOffset, 400);
  EXPECT_EQ(s->scrollY, 120);
}

TEST_F(Pages, RefreshScrollOrigin) {
  s->scrollX = 30;
  s->scrollY = 250;
  s->rulerDirty = 0;
  EXPECT_EQ(kal::RefreshScrollOrigin(s), 1);
  const DWORD origin = GetWindowOrg(s->hDC);
  EXPECT_EQ(static_cast<int16_t>(LOWORD(origin)), 30);
  EXPECT_EQ(static_cast<int16_t>(HIWORD(origin)), 250);
  EXPECT_EQ(s->rulerDirty, 1);
}

TEST(WidthsBorders, CollectLineBorders) {
  GeometryWindow w;
  kal::WindowState* s = w.s();
  w.SetLineCount(2, "text");
  kal::ParaFormat f{};
  f.flags = 0x03F0 | 0x0400 | kal::PF_PAGE_HEADER;
  kal::Line(s, 0)->paraId = w.AddFormat(f);
  // The paragraph's side, double and thick bits as they are; not its top and bottom bits.
  s->lineBorderBits = 0;
  EXPECT_EQ(kal::CollectLineBorders(s, 0), 1);
  EXPECT_EQ(s->lineBorderBits, 0x03C0);
  // The top and bottom rules come from the line that carries them.
  s->lineBorderBits = 0;
  kal::Line(s, 0)->lineFlags = kal::LF_TOP_BORDER;
  kal::CollectLineBorders(s, 0);
  EXPECT_EQ(s->lineBorderBits, 0x03D0);
  s->lineBorderBits = 0;
  kal::Line(s, 0)->lineFlags = kal::LF_BOTTOM_BORDER;
  kal::CollectLineBorders(s, 0);
  EXPECT_EQ(s->lineBorderBits, 0x03E0);
  // Bits are added to what was collected before.
  s->lineBorderBits = 0x0001;
  kal::Line(s, 1)->lineFlags = kal::LF_TOP_BORDER | kal::LF_BOTTOM_BORDER;
  kal::CollectLineBorders(s, 1);
  EXPECT_EQ(s->lineBorderBits, 0x0031);
  // A line outside the document adds nothing.
  EXPECT_EQ(kal::CollectLineBorders(s, 7), 1);
  EXPECT_EQ(s->lineBorderBits, 0x0031);
}

}  // namespace
