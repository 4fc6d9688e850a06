// What a screen line shows of its characters: the paragraph-mark display forms, blanks for
// control characters, trailing spaces, the break captions and their rules.
#include "core/tests/scrline_fixture.h"

namespace {

using scrline::LineWindow;

// Each test builds its own window, writes control characters straight into the line text, sets by
// hand the line flags that word wrap would leave, and draws through DrawScreenLine. The logged
// runs are then compared as whole strings, so a missing or extra blank at the end of a run fails
// the match. Captions are checked both for being drawn at all and for where they are centred,
// since they depend on the character, the window style, page mode and showParaMarks together.
constexpr uint32_t kEnds = kal::LF_ENDS_PARAGRAPH;

TEST(ScrlineForms, ParagraphMarksShowTheirFormsAndLeaveTheTextAlone) {
  LineWindow w;
  w.SetLineCount(3);
  w.SetText(0, std::string("end") + char(21));
  w.SetText(1, std::string("cell") + char(19));
  w.SetText(2, std::string("brk") + char(15));
  w.Flags(0, kEnds);
  w.Flags(1, kEnds);
  w.Flags(2, kal::LF_LINE_BREAK);
  w.s()->showParaMarks = 1;
  w.DrawAll();
  ASSERT_TRUE(w.Has("end\xB6"));
  ASSERT_TRUE(w.Has("cell\xA4"));
  ASSERT_TRUE(w.Has("brk\xAB"));
  // The display form replaces the mark only in the drawn run. The compared length includes the
  // mark, 3 + 1 = 4 characters here, so a substitution written back into the line would show.
  EXPECT_EQ(std::string(kal::Line(w.s(), 0)->text, 4), std::string("end") + char(21));
  EXPECT_EQ(std::string(kal::Line(w.s(), 1)->text, 5), std::string("cell") + char(19));
  EXPECT_EQ(std::string(kal::Line(w.s(), 2)->text, 4), std::string("brk") + char(15));
  // The mark is measured as it is shown.
  const auto run = w.FindText("end\xB6");
  EXPECT_EQ(run->run.Width(), w.TextWidth(0, "end\xB6"));
}

TEST(ScrlineForms, WithoutMarksControlsAreBlankAndTrailingSpacesAreNotDrawn) {
  LineWindow w;
  w.SetLineCount(3);
  w.SetText(0, "wrapped line  ");
  w.SetText(1, std::string("sect") + char(20));
  // Drawn as "a-b c ": 23 becomes a hyphen, while 14 and the closing 21 each become one blank.
  w.SetText(2, std::string("a") + char(23) + "b" + char(14) + "c" + char(21));
  w.Flags(1, kal::LF_SECTION_BREAK);
  w.Flags(2, kEnds);
  w.DrawAll();
  EXPECT_TRUE(w.Has("wrapped line"));
  // FindText matches complete runs, so this tells a trimmed run from one that still carries its
  // two spaces. The blank that stands for a closing control character is kept, as "sect " shows.
  EXPECT_FALSE(w.Has("wrapped line  "));
  EXPECT_TRUE(w.Has("sect "));
  EXPECT_TRUE(w.Has("a-b c "));
  EXPECT_EQ(std::string(kal::Line(w.s(), 2)->text, 6),
            std::string("a") + char(23) + "b" + char(14) + "c" + char(21));
}

TEST(ScrlineForms, SectionBreakKeptAsideIsCaptionedWithMarksShown) {
  LineWindow w;
  w.SetLineCount(1);
  w.SetText(0, std::string("text") + char(20));
  w.Flags(0, kal::LF_SECTION_BREAK);
  w.s()->showParaMarks = 1;
  w.DrawAll();
  // The run ends before the break character here, without the blank that takes its place when
  // marks are off.
  EXPECT_TRUE(w.Has("text"));
  EXPECT_TRUE(w.Has("Section Break"));
  // The caption is drawn over a dotted line: single pixels.
  EXPECT_GT(w.CountCalls("SetPixel"), 10u);
}

struct CaptionCase {
  const char* name;
  char character;
  uint32_t style;
  int16_t paraMarks;
  const char* caption;
  bool shown;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CaptionCase. A failing case is then reported by name and not as raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class ScrlineCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ScrlineCaptions, FollowTheirRules) {
  const CaptionCase& c = GetParam();
  // The style has to be given at construction, because the window's pageMode, read below, follows
  // from it.
  LineWindow w(c.style);
  w.SetLineCount(2);
  w.SetText(0, std::string(1, c.character));
  w.SetText(1, "after");
  w.s()->showParaMarks = c.paraMarks;
  if (w.s()->pageMode) {
    // One page frame holding both lines.
    w.SetFrames({geomtest::TextFrame(0, 1, 0, 0, 400, 250)});
    kal::PageFrame& f = w.s()->pageFrames.items[0];
    f.firstLineShown = 0;
    f.visibleWidth = 400;
    f.visibleHeight = 250;
    w.SetLayoutHeights({20, 20});
    w.s()->curFrame = 0;
    w.Draw();
  } else {
    w.DrawAll();
  }
  const auto run = w.FindText(c.caption);
  EXPECT_EQ(run.has_value(), c.shown) << c.name;
  // The line after the break must be drawn whether or not the caption is.
  EXPECT_TRUE(w.Has("after")) << c.name;
  // EXPECT_EQ does not end the test, so the position is checked only if a caption was found.
  if (run) {
    // Centred across the frame's width.
    const int width = w.s()->pageMode ? 400 - 10 : w.s()->textWidth;
    const int captionWidth = run->run.Width();
    int lineWidth = width;
    // Column and row breaks are centred in a width 360 twips smaller, a quarter of an inch. At 96
    // pixels per inch that is 24 pixels, which moves the caption 12 pixels to the left.
    if (c.character == 22 || c.character == 18) lineWidth -= MulDiv(360, w.s()->pxPerInchX, 1440);
    EXPECT_NEAR(run->run.x, (lineWidth - captionWidth) / 2, 1) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ScrlineCaptions,
    ::testing::Values(
        CaptionCase{"page break", 12, 0, 0, "Page Break", true},
        CaptionCase{"page break read-only", 12, KAL_READ_ONLY, 0, "Page Break", false},
        CaptionCase{"column break", 22, 0, 0, "Column Break", true},
        CaptionCase{"section break read-only", 20, KAL_READ_ONLY, 0, "Section Break", false},
        CaptionCase{"header read-only", 17, KAL_READ_ONLY, 0, "Page Header", true},
        CaptionCase{"footer read-only", 16, KAL_READ_ONLY, 0, "Page Footer", true},
        CaptionCase{"row break", 18, 0, 0, "Row Break", true},
        CaptionCase{"page mode without marks", 12, KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE,
                    0, "Page Break", false},
        CaptionCase{"page mode with marks", 12, KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE, 1,
                    "Page Break", true},
        CaptionCase{"row break in page mode", 18, KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE, 1,
                    "Row Break", false}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them to
      // be unique, so "page break read-only" becomes "page_break_read_only".
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

TEST(ScrlineForms, PageBreakLineIsSolidAndHeaderLineIsDotted) {
  LineWindow w(0);
  w.SetLineCount(2);
  w.SetText(0, std::string(1, char(12)));
  w.SetText(1, std::string(1, char(17)));
  w.DrawAll();
  size_t lines = 0;
  for (const auto& e : w.log()) lines += e.call == "LineTo";
  EXPECT_EQ(lines, 2u);                      // left and right of "Page Break"
  EXPECT_GT(w.CountCalls("SetPixel"), 10u);  // the dotted header line
}

}  // namespace
