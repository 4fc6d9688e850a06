// Where a screen line's runs go and how they look: alignment, selection highlighting of
// line and character blocks, tabs with leaders, stretched spaces of justified lines,
// bullets and the screen-line cap.
#include "core/tests/scrline_fixture.h"
#include "core/library/message_codes.h"

namespace {

using scrline::LineWindow;

// The tests supply by hand what layout would have computed, such as formats in pixels, tab widths,
// justification amounts and the selection, then draw and read back where each run landed.
// Positions are compared with text widths and, in several tests, with the geometry functions such
// as ColToPix and LineToPix, so that drawing and caret placement stay in step. Highlighting is
// recognised by colour alone, white text on black. Where a test draws the same window twice, the
// paint cache is flushed first if unchanged rows must appear in the log again.
constexpr uint32_t kEnds = kal::LF_ENDS_PARAGRAPH | kal::LF_BEGINS_PARAGRAPH;
// Masks off the high byte of a COLORREF, leaving the three colour bytes. The masked value is 0 for
// black and kRgb itself for white, which is how the tests tell highlighted runs from plain ones.
constexpr COLORREF kRgb = 0x00FFFFFF;

// Fields not passed in stay zero. The result is the paragraph id to store in a line's paraId.
int16_t Format(LineWindow& w, uint16_t flags, int16_t leftPx = 0, int16_t firstPx = 0,
               int16_t tabId = 0) {
  kal::ParaFormat f{};
  f.flags = flags;
  f.leftPx = leftPx;
  f.firstPx = firstPx;
  f.tabId = tabId;
  return w.AddFormat(f);
}

// The closing character 21 is drawn as a blank when marks are off, which is why the tests look for
// "abc " and not "abc".
void OneParagraph(LineWindow& w, const std::string& text, int16_t para = 0) {
  w.SetLineCount(1);
  w.SetText(0, text + char(21));
  w.Flags(0, kEnds);
  w.Para(0, para);
}

TEST(ScrlineLayout, CentredAndRightAlignedLinesTakeTheFreeRoom) {
  for (uint16_t align : {1, 2}) {
    LineWindow w;
    OneParagraph(w, "abc", Format(w, align));
    w.DrawAll();
    const auto run = w.FindText("abc ");
    ASSERT_TRUE(run.has_value());
    // The column is never taken as narrower than one inch, even if the text area is.
    const int column = std::max<int>(w.s()->textWidth, w.s()->pxPerInchX);
    // The room is measured without the paragraph mark, so in a right-aligned line the text itself
    // ends at the column edge and the mark's blank falls beyond it.
    const int room = column - w.TextWidth(0, "abc");
    EXPECT_EQ(run->run.x, align == 1 ? room / 2 : room) << align;
    // The screen-line table tells the geometry where the text starts.
    EXPECT_EQ(w.s()->screenLineX[0], run->run.x);
    EXPECT_EQ(kal::ColToPix(w.s(), 0, 0, 0), run->run.x);
  }
}

TEST(ScrlineLayout, CharacterBlockHighlightsItsColumnsOnly) {
  LineWindow w;
  OneParagraph(w, "abcdef");
  kal::WindowState* s = w.s();
  s->blockMode = 2;
  s->blockBeginLine = s->blockEndLine = 0;
  s->blockBeginCol = 3;  // given backwards: the columns are ordered
  s->blockEndCol = 1;
  w.DrawAll();
  // Columns 3 and 1 are ordered to 1 and 3 with the end exclusive, so "bc" is selected and the
  // line is split into three runs at the block's edges.
  const auto a = w.FindText("a"), bc = w.FindText("bc"), def = w.FindText("def ");
  ASSERT_TRUE(a && bc && def);
  EXPECT_EQ(a->textColor & kRgb, 0u);
  EXPECT_EQ(bc->textColor & kRgb, kRgb);
  EXPECT_EQ(bc->bkColor & kRgb, 0u);
  EXPECT_EQ(def->textColor & kRgb, 0u);
  EXPECT_EQ(bc->run.x, w.TextWidth(0, "a"));
  EXPECT_EQ(def->run.x, w.TextWidth(0, "abc"));
  // Nothing past the line end is highlighted.
  for (const scrline::Run& f : w.Fills()) EXPECT_NE(f.bkColor & kRgb, 0u) << f.run.left;
  EXPECT_EQ(s->blockMode, 2);
}

TEST(ScrlineLayout, LineBlockHighlightsIndentTextAndRestOfRow) {
  LineWindow w;
  OneParagraph(w, "abc", Format(w, 0, 30));
  kal::WindowState* s = w.s();
  s->blockMode = 1;
  s->blockBeginLine = s->blockEndLine = 0;
  w.DrawAll();
  const auto text = w.FindText("abc ");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->run.x, 30);
  EXPECT_EQ(text->bkColor & kRgb, 0u);
  // The indent is the fill from 0 to the 30 pixel left margin, and the rest of the row is the fill
  // that starts where the text run ends. If several fills match, the last one painted decides.
  bool indent = false, rest = false;
  for (const scrline::Run& f : w.Fills()) {
    if (f.run.left == 0 && f.run.right == 30) indent = (f.bkColor & kRgb) == 0;
    if (f.run.left == text->run.right) rest = (f.bkColor & kRgb) == 0;
  }
  EXPECT_TRUE(indent);
  EXPECT_TRUE(rest);
}

TEST(ScrlineLayout, SelectionAcrossTableCellsHighlightsPastTheLineEnd) {
  for (bool sameCell : {false, true}) {
    LineWindow w;
    w.SetLineCount(2);
    w.SetText(0, std::string("one") + char(19));
    w.SetText(1, std::string("two") + char(19));
    w.Flags(0, kEnds);
    w.Flags(1, kEnds);
    kal::Line(w.s(), 0)->cellId = 1;
    kal::Line(w.s(), 1)->cellId = sameCell ? 1 : 2;
    kal::WindowState* s = w.s();
    s->blockMode = 2;
    s->blockBeginLine = 0;
    s->blockBeginCol = 1;
    s->blockEndLine = 1;
    s->blockEndCol = 2;
    w.DrawAll();
    const auto one = w.FindText("ne ");
    ASSERT_TRUE(one.has_value());
    bool restHighlighted = false;
    for (const scrline::Run& f : w.Fills())
      if (f.run.top == one->run.top && f.run.left >= one->run.x + one->run.Width())
        restHighlighted = restHighlighted || (f.bkColor & kRgb) == 0;
    EXPECT_EQ(restHighlighted, !sameCell);
  }
}

TEST(ScrlineLayout, OnePictureCharacterWithHandlesWantedIsNotHighlighted) {
  LineWindow w;
  OneParagraph(w, "abc");
  kal::WindowState* s = w.s();
  s->blockMode = 2;
  s->blockBeginLine = s->blockEndLine = 0;
  s->blockBeginCol = 1;
  s->blockEndCol = 2;
  // The selected character is a plain letter. A block of exactly one column together with this
  // flag is enough to suppress the highlight.
  s->pictHandlesWanted = 1;
  w.DrawAll();
  for (const scrline::Run& r : w.Texts()) EXPECT_EQ(r.textColor & kRgb, 0u) << r.text;
  EXPECT_EQ(s->blockMode, 2);  // restored
}

struct LeaderCase {
  uint8_t leader;
  const char* call;  // the drawing that shows it
};

TEST(ScrlineLayout, TabsAreDrawnWithTheirLeaders) {
  for (const LeaderCase c : {LeaderCase{1, "SetPixel"}, LeaderCase{4, "LineTo"}}) {
    LineWindow w;
    kal::WindowState* s = w.s();
    ASSERT_GT(s->tabTables.capacity, 1);
    // Table 1 is the one the paragraph's tabId names, so the count must reach 2 to include it.
    s->tabTables.count = 2;
    s->tabTables.items[1] = {};
    s->tabTables.items[1].count = 1;
    s->tabTables.items[1].leaders[0] = c.leader;
    OneParagraph(w, "a\tb", Format(w, 0, 0, 0, 1));
    kal::LineInfo* info = w.Info(0);
    info->lineInfoFlags = kal::LI_TABS;
    info->tabCount = 1;
    // The tab's width is preset, so "b" must start at the width of "a" plus 60 whatever the tab
    // table holds.
    info->tabWidths[0] = 60;
    w.DrawAll();
    const auto b = w.FindText("b ");
    ASSERT_TRUE(b.has_value());
    const int tabLeft = w.TextWidth(0, "a");
    EXPECT_EQ(b->run.x, tabLeft + 60);
    EXPECT_EQ(kal::ColToPix(s, 2, 0, 0), b->run.x);
    // Only calls whose first argument, the x position, lies from tabLeft up to but not including
    // tabLeft + 60 are counted, which leaves out marks drawn elsewhere in the row.
    size_t marks = 0;
    for (const auto& e : w.log())
      if (e.call == c.call && !e.args.empty() && e.args[0] >= tabLeft && e.args[0] < tabLeft + 60)
        ++marks;
    if (c.leader == 1)
      EXPECT_EQ(marks, 20u);  // a pixel every 3 across the tab
    else
      EXPECT_GE(marks, 1u);
  }
}

TEST(ScrlineLayout, StretchedSpacesOfAJustifiedLineMatchTheGeometry) {
  LineWindow w;
  OneParagraph(w, "a b c");
  kal::LineInfo* info = w.Info(0);
  info->lineInfoFlags = kal::LI_JUSTIFIED;
  info->justifyExtra = 5;
  // With 5 extra pixels per space and 1 left over, the first space grows by 5 + 1 = 6.
  info->justifyRemainder = 1;
  info->justifyFirst = 0;
  info->justifyEnd = 2;
  w.DrawAll();
  kal::WindowState* s = w.s();
  // A stretched space is logged as a run of blanks of its own. Its width is taken from the run's
  // rectangle, because the stretch does not show in the text.
  std::vector<int> spaces;
  for (const scrline::Run& r : w.Texts())
    if (r.text == "    ") spaces.push_back(r.run.right - r.run.left);
  const int space = w.TextWidth(0, " ");
  ASSERT_EQ(spaces.size(), 2u);
  EXPECT_EQ(spaces[0], space + kal::JustifyExtra(s, 0, 0));
  EXPECT_EQ(spaces[1], space + kal::JustifyExtra(s, 0, 1));
  EXPECT_EQ(spaces[0], space + 6);
  const auto c = w.FindText("c ");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->run.x, kal::ColToPix(s, 4, 0, 0));
}

TEST(ScrlineLayout, BulletHangsInTheFirstLineIndent) {
  LineWindow w;
  OneParagraph(w, "item", Format(w, 8, 40, -30));
  w.DrawAll();
  bool bullet = false;
  for (const auto& e : w.log()) {
    auto r = platform::gdi::ReadTextRun(e);
    if (r && e.text == "\xB7") {
      bullet = true;
      // The left indent of 40 plus the first-line offset of -30 puts the bullet at 10, while the
      // text still starts at 40.
      EXPECT_EQ(r->x, 10);
      EXPECT_EQ(e.face, "Symbol");
    }
  }
  EXPECT_TRUE(bullet);
  const auto text = w.FindText("item ");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->run.x, 40);
}

TEST(ScrlineLayout, ScreenLineEntriesStopAtTheCapWithOneReport) {
  LineWindow w;
  KALSETFLAGS(w.hwnd(), 1, 0x4);  // record messages instead of showing them
  KALRESETLASTMESSAGE();
  w.SetLineCount(3, "x");
  w.NormalFrame();
  kal::WindowState* s = w.s();
  // This leaves a single free entry, so just the first of the three rows can be drawn.
  s->pageFrames.items[0].firstScreenLine = kal::kScreenLines - 1;
  // The window remembers here that it has reported the cap. Clearing it makes sure the first Draw
  // reports, and the second must then stay silent.
  s->screenLinesReported = 0;
  w.Draw();
  EXPECT_TRUE(w.Has("x"));
  EXPECT_EQ(w.Texts().size(), 1u);
  char message[200] = {}, tag[80] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(message, tag), kal::kMsgMaxLineExceeded);
  EXPECT_STREQ(tag, "PaintWindow");
  // Only once per window.
  KALRESETLASTMESSAGE();
  w.Draw();
  EXPECT_NE(KALGETLASTMESSAGE(message, tag), kal::kMsgMaxLineExceeded);
  EXPECT_TRUE(IsWindow(w.hwnd()));
}

}  // namespace

namespace {

// Rows of 20 pixels of text in a frame of the given visible height.
void RowsInFrame(LineWindow& w, int lines, int16_t frameHeight) {
  w.SetLineCount(lines, "row");
  w.NormalFrame();
  // Must follow NormalFrame, which sets the visible height to that of the text area.
  w.s()->pageFrames.items[0].visibleHeight = frameHeight;
}

TEST(ScrlineLayout, ARowReachingBelowTheWindowIsDrawnWhileAQuarterInchRemains) {
  LineWindow w;
  kal::WindowState* s = w.s();
  const int row = kal::LineHeightPix(s, 0);
  ASSERT_GT(row, 0);
  // The limit is strict. Row 2 starts at 2 * row, and a frame with quarter + 1 pixels left below
  // that point draws it, giving rows 0 to 2, while exactly quarter pixels stops after row 1.
  const int quarter = s->pxPerInchY / 4;
  // The window ends inside row 3; the frame goes on below it.
  for (bool enoughLeft : {true, false}) {
    RowsInFrame(w, 10, 2000);
    const int16_t saved = s->textHeight;
    // Row 2's top lies at 2 * row; the window bottom cuts row 2.
    s->textHeight = static_cast<int16_t>(2 * row + row / 2);
    s->pageFrames.items[0].visibleHeight =
        static_cast<int16_t>(enoughLeft ? 2 * row + quarter + 1 : 2 * row + quarter);
    kal::FlushPaintCache(s, 0);  // the rows of the first round are drawn again
    w.Draw();
    s->textHeight = saved;
    EXPECT_EQ(w.Texts().size(), enoughLeft ? 3u : 2u) << enoughLeft;
  }
}

TEST(ScrlineLayout, OnlyTheRowAskedForIsRedrawn) {
  LineWindow w;
  w.SetLineCount(3, "same");
  w.SetText(1, "middle");
  w.DrawAll();
  const int16_t rows = w.s()->windowRows;
  const auto middle = w.FindText("middle");
  ASSERT_TRUE(middle.has_value());
  // With the cache emptied, rows 0 and 2 can be absent from the log only because they were not
  // asked for, not because they were unchanged.
  kal::FlushPaintCache(w.s(), 0);
  w.SetText(1, "changed");
  w.Draw(1, 1);
  const auto texts = w.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "changed");
  EXPECT_EQ(texts[0].run.top, middle->run.top);
  // A partial draw must leave the row count of the last full draw as it was.
  EXPECT_EQ(w.s()->windowRows, rows);
}

TEST(ScrlineLayout, SpacingBandsAreFilledInTheWindowBackground) {
  LineWindow w;
  kal::ParaFormat f{};
  f.spaceBefore = 240;  // twips
  f.spaceAfter = 120;
  w.SetLineCount(1);
  w.SetText(0, std::string("spaced") + char(21));
  w.Flags(0, kEnds);
  w.Para(0, w.AddFormat(f));
  w.DrawAll();
  kal::WindowState* s = w.s();
  // 240 twips are a sixth of an inch and 120 a twelfth, so at 96 pixels per inch the bands are 16
  // and 8 pixels high.
  const int before = MulDiv(240, s->pxPerInchY, 1440), after = MulDiv(120, s->pxPerInchY, 1440);
  const auto text = w.FindText("spaced ");
  ASSERT_TRUE(text.has_value());
  int16_t ascent = 0;
  const int height = kal::LineMetrics(s, 0, &ascent, nullptr);
  EXPECT_EQ(text->run.top, before);
  EXPECT_EQ(text->run.bottom, before + height);
  bool above = false, below = false;
  for (const scrline::Run& r : w.Fills()) {
    above = above || (r.run.top == 0 && r.run.bottom == before);
    below = below || (r.run.top == before + height && r.run.bottom == before + height + after);
  }
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
  // The caret geometry finds the row where it was drawn.
  EXPECT_EQ(kal::LineToPix(s, 0), 0);
  // The row's top at 0 includes the band above the text, whereas the text height leaves both bands
  // out.
  EXPECT_EQ(kal::ScreenLineTextHeight(s, 0), height);
}

}  // namespace
