// What a written line carries for painting: stored tab widths, justification, layout records
// only where needed, boxed-run marks, border flags and, in print view, its height.
#include <string>
#include <vector>

#include "core/layout/geometry.h"
#include "core/tests/wrap_break_fixture.h"
#include "core/window/repaint_modes.h"

namespace {

using kal::LF_BOTTOM_BORDER;
using kal::LF_TOP_BORDER;
using kal::LI_JUSTIFIED;
using kal::LI_TABS;
using wrapbreak::Doc;

class BreakLayout : public wrapbreak::WrapWindow {
 protected:
  // A font slot with these style bits and field kind, measuring like the others.
  int16_t MakeFont(uint16_t styleBits, int16_t fieldKind = 0) {
    const int16_t id =
        KALCREATEFONT(w_, -1, 0, "Arial", 12, styleBits, 0, 0x00FFFFFF, fieldKind, 0);
    EXPECT_GT(id, 0);
    UniformWidths();
    return id;
  }
  // Gives the characters from..to (exclusive) of the line the font.
  void SetFont(int32_t line, int16_t from, int16_t to, int16_t id) {
    ASSERT_EQ(kal::ExpandLineCfmt(s_, line), 1);
    kal::LineRecord* rec = kal::Line(s_, line);
    ASSERT_NE(rec->fontIds, nullptr);
    for (int16_t c = from; c < to; ++c) rec->fontIds[c] = id;
  }
  int16_t Px(int twips) const { return static_cast<int16_t>(MulDiv(twips, s_->pxPerInchX, 1440)); }
};

// Right, centre and decimal tabs take their width once the text after them is measured; a
// left tab goes to its stop at once. "ab" ends at 20 pixels, the stop lies at 1440 twips.
TEST_F(BreakLayout, AlignedTabsStoreTheirFinalWidths) {
  Open();
  const int16_t stop = Px(1440);
  struct Case {
    int16_t type;
    const char* text;
    int16_t width;
  };
  const Case cases[] = {
      {kal::kTabLeft, "ab>cd$", static_cast<int16_t>(stop - 20)},
      {kal::kTabRight, "ab>cd$", static_cast<int16_t>(stop - 40)},
      {kal::kTabCentre, "ab>cd$", static_cast<int16_t>(stop - 40 + 10)},
      {kal::kTabDecimal, "ab>12.5$", static_cast<int16_t>(stop - 60 + 20)},
      {kal::kTabDecimal, "ab>125$", static_cast<int16_t>(stop - 50)},
      // Text wider than the room before the stop: the tab takes no room.
      {kal::kTabRight, "ab>cdefghijkl$", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int16_t tabs = AddTabs({{1440, c.type}});
    const int16_t para = AddPara([&](kal::ParaFormat& f) { f.tabId = tabs; });
    Wrap({c.text}, para);
    ASSERT_NE(Info(0), nullptr);
    EXPECT_TRUE(Info(0)->lineInfoFlags & LI_TABS);
    ASSERT_EQ(Info(0)->tabCount, 1);
    EXPECT_EQ(Info(0)->tabWidths[0], c.width);
  }
}

// A tab that does not fit goes to the next line with its word: the line it left stores no
// width for it. A line ended by a section break stores none.
TEST_F(BreakLayout, OnlyTheTabsOfTheLineAreStored) {
  Open();
  const int16_t tabs = AddTabs({{3150, kal::kTabLeft}});
  const int16_t para = AddPara([&](kal::ParaFormat& f) { f.tabId = tabs; });
  Wrap({"aaaa bbbbbbbbbbbbb>c$"}, para);
  EXPECT_EQ(Lines()[0], "aaaa ");
  EXPECT_EQ(Info(0), nullptr);

  Wrap({"a>b&", "c$"});
  ASSERT_EQ(Lines(), (std::vector<std::string>{"a>b&", "c$"}));
  ASSERT_NE(Info(0), nullptr);
  EXPECT_EQ(Info(0)->tabCount, 0);
  EXPECT_TRUE(Info(0)->lineInfoFlags & kal::LI_SECTION_BREAK);
}

// The first 20 tabs of a line are stored, the others measure on the default grid.
TEST_F(BreakLayout, MoreThanTwentyTabsStoreTheFirstTwenty) {
  Open();
  const int16_t noWrap = AddPara([](kal::ParaFormat& f) { f.flags2 = 0x0010; });
  std::string text;
  for (int i = 0; i < 23; ++i) text += "a>";
  Wrap({text + "$"}, noWrap);
  ASSERT_EQ(s_->lineCount, 1);
  ASSERT_NE(Info(0), nullptr);
  EXPECT_EQ(Info(0)->tabCount, 20);
  const int16_t grid = Px(720);
  for (int t = 0; t < 20; ++t) EXPECT_EQ(Info(0)->tabWidths[t], grid - 10) << t;
}

// A justified paragraph spreads the slack of each wrapped line over its spaces after the last
// tab; its last line and lines ended by a break are not stretched.
TEST_F(BreakLayout, JustifiedLinesSpreadTheirSlack) {
  Open();
  const int16_t justified = AddPara([](kal::ParaFormat& f) { f.flags = 0x0800; });
  struct Case {
    const char* text;
    const char* firstLine;
    int16_t extra, remainder, end, first;
  };
  const Case cases[] = {
      // Two stretching spaces (the one at the break does not stretch), 50 pixels of slack.
      {"aaaa bbbb cccc dddd eeee$", "aaaa bbbb cccc ", 25, 0, 2, 0},
      {"aaaa bbb cccc dddd eeee$", "aaaa bbb cccc dddd ", 3, 1, 3, 0},
      // The space before the tab does not stretch.
      {"a a>bbb ccc dddd eeee$", "a a>bbb ccc dddd ", 11, 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Wrap({c.text}, justified);
    ASSERT_EQ(wrapbreak::Show(create::LineText(w_, 0)), c.firstLine);
    ASSERT_NE(Info(0), nullptr);
    EXPECT_TRUE(Info(0)->lineInfoFlags & LI_JUSTIFIED);
    EXPECT_EQ(Info(0)->justifyExtra, c.extra);
    EXPECT_EQ(Info(0)->justifyRemainder, c.remainder);
    EXPECT_EQ(Info(0)->justifyEnd, c.end);
    EXPECT_EQ(Info(0)->justifyFirst, c.first);
    // The last line keeps a layout record, unstretched.
    ASSERT_NE(Info(s_->lineCount - 1), nullptr);
    EXPECT_FALSE(Info(s_->lineCount - 1)->lineInfoFlags & LI_JUSTIFIED);
  }
  Wrap({"aaaa bbbb/cccc$"}, justified);
  ASSERT_NE(Info(0), nullptr);
  EXPECT_FALSE(Info(0)->lineInfoFlags & LI_JUSTIFIED);
  // Outside a justified paragraph nothing stretches.
  Wrap({"aaaa bbbb cccc dddd eeee$"});
  EXPECT_EQ(Info(0), nullptr);
}

// A layout record only where the line needs one, and a record no longer needed is freed.
TEST_F(BreakLayout, LayoutRecordsOnlyWhereNeeded) {
  Open();
  Wrap({"plain text$", "a>b$", "x#", "y$"});
  EXPECT_EQ(Info(0), nullptr);
  ASSERT_NE(Info(1), nullptr);
  ASSERT_NE(Info(2), nullptr);
  EXPECT_TRUE(Info(2)->lineInfoFlags & kal::LI_CELL_END);
  EXPECT_EQ(Info(3), nullptr);
  // The tab goes: so does the record.
  kal::Line(s_, 1)->text[1] = 'x';
  WrapAll();
  EXPECT_EQ(Info(1), nullptr);
  EXPECT_EQ(kal::Line(s_, 1)->fontIds, nullptr);  // compact again
}

// A boxed run gets pads: its first character is marked 0x01 and its last 0x02. A page-number
// field and footnote text are marked on the line.
TEST_F(BreakLayout, BoxedRunsFieldsAndFootnotesAreMarked) {
  Open();
  const int16_t boxed = MakeFont(kal::CS_BOXED);
  const int16_t field = MakeFont(0, 1);
  const int16_t note = MakeFont(kal::CS_FOOTNOTE_TEXT);
  SetLines({"aabbcc$", "page 9$", "note$"});
  SetFont(0, 2, 4, boxed);
  SetFont(1, 5, 6, field);
  SetFont(2, 0, 4, note);
  WrapAll();
  ASSERT_EQ(s_->lineCount, 3);
  ASSERT_NE(Info(0), nullptr);
  ASSERT_NE(Info(0)->charFlags, nullptr);
  ASSERT_EQ(Info(0)->charFlagCount, 7);
  const std::vector<uint8_t> marks(Info(0)->charFlags, Info(0)->charFlags + 7);
  EXPECT_EQ(marks, (std::vector<uint8_t>{0, 0, 1, 2, 0, 0, 0}));
  ASSERT_NE(Info(1), nullptr);
  EXPECT_TRUE(Info(1)->lineInfoFlags & kal::LI_PAGE_NUMBER);
  EXPECT_TRUE(Flags(2) & kal::LF_FOOTNOTE);
  EXPECT_FALSE(Flags(0) & kal::LF_FOOTNOTE);
  // Boxed runs take their pads: text that would just fit without them moves down.
  SetLines({"aaaa bbbb cccc dddd$"});
  for (int16_t run : {0, 5, 10, 15}) SetFont(0, run, static_cast<int16_t>(run + 2), boxed);
  WrapAll();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"aaaa bbbb cccc ", "dddd$"}));
}

// A group of paragraphs of one bordered layout carries its top border on its first line and
// its bottom border on its last.
TEST_F(BreakLayout, BordersGoToTheEdgesOfTheGroup) {
  Open();
  const int16_t boxedPara = AddPara([](kal::ParaFormat& f) { f.flags = 0x0030; });
  SetLines({"aa$", "bbbb cccc dddd eeee ffff$", "gg$"}, boxedPara);
  WrapAll();
  ASSERT_EQ(s_->lineCount, 4);
  EXPECT_EQ(Flags(0) & (LF_TOP_BORDER | LF_BOTTOM_BORDER), LF_TOP_BORDER);
  EXPECT_EQ(Flags(1) & (LF_TOP_BORDER | LF_BOTTOM_BORDER), 0u);
  EXPECT_EQ(Flags(2) & (LF_TOP_BORDER | LF_BOTTOM_BORDER), 0u);
  EXPECT_EQ(Flags(3) & (LF_TOP_BORDER | LF_BOTTOM_BORDER), LF_BOTTOM_BORDER);

  // A paragraph of another layout between them ends and starts groups.
  SetLines({"aa$", "bb$", "cc$"}, boxedPara);
  kal::Line(s_, 1)->paraId = 0;
  WrapAll();
  EXPECT_EQ(Flags(0) & (LF_TOP_BORDER | LF_BOTTOM_BORDER), LF_TOP_BORDER | LF_BOTTOM_BORDER);
  EXPECT_EQ(Flags(1) & (LF_TOP_BORDER | LF_BOTTOM_BORDER), 0u);
  EXPECT_EQ(Flags(2) & (LF_TOP_BORDER | LF_BOTTOM_BORDER), LF_TOP_BORDER | LF_BOTTOM_BORDER);
}

// In print view every line gets its printer height with its paragraph spacing; lines ended by
// a row break take none, and in page mode a column or page break is one mark line high.
TEST_F(BreakLayout, PrintViewStoresLineHeights) {
  Open(KAL_PRINT_VIEW);
  const int16_t spaced = AddPara([](kal::ParaFormat& f) {
    f.spaceBefore = 240;
    f.spaceAfter = 120;
  });
  const int16_t font = s_->fontExtra[0].height;
  ASSERT_GT(font, 0);
  const int before = MulDiv(240, s_->printerPxPerInchY, 1440);
  const int after = MulDiv(120, s_->printerPxPerInchY, 1440);
  s_->repaintMode = kal::kRepaintCaret;
  SetLines({"aaaa bbbb cccc dddd eeee ffff$", "row%"}, spaced);
  WrapAll();
  ASSERT_EQ(Lines(),
            (std::vector<std::string>{"aaaa bbbb cccc dddd ", "eeee ffff$", "row", "%", "$"}));
  EXPECT_EQ(kal::Line(s_, 0)->lineHeight, font + before);
  EXPECT_EQ(kal::Line(s_, 1)->lineHeight, font + after);
  EXPECT_EQ(kal::Line(s_, 3)->lineHeight, 0);
  EXPECT_GE(s_->repaintMode, kal::kRepaintWindow);
}

TEST_F(BreakLayout, PageModeBreakLinesAreOneMarkLineHigh) {
  Open(KAL_PRINT_VIEW | KAL_PAGE_MODE);
  SetLines({"aa|bb^cc$"});
  WrapAll();
  ASSERT_EQ(Lines(), (std::vector<std::string>{"aa", "|", "bb", "^", "cc$"}));
  const int16_t mark = static_cast<int16_t>(
      MulDiv(s_->markFont8Height, s_->printerPxPerInchY, kal::ZoomedPxPerInchY(s_)));
  EXPECT_EQ(kal::Line(s_, 1)->lineHeight, mark);
  EXPECT_EQ(kal::Line(s_, 3)->lineHeight, mark);
  EXPECT_EQ(kal::Line(s_, 0)->lineHeight, s_->fontExtra[0].height);
}

}  // namespace
