// Where lines break: after spaces, tabs and dashes only, words longer than the line, the
// characters that start or end lines, the line-length limits and the first-line indent.
#include <string>
#include <vector>

#include "core/tests/wrap_break_fixture.h"

namespace {

using kal::LF_BEGINS_PARAGRAPH;
using kal::LF_ENDS_PARAGRAPH;
using kal::LF_HARD_BREAK;
using kal::LF_LINE_BREAK;
using kal::LF_NO_BREAK_DASH;
using kal::LF_NO_BREAK_SPACE;
using kal::LF_SECTION_BREAK;
using wrapbreak::Doc;
using wrapbreak::Show;

constexpr uint32_t kBegins = LF_BEGINS_PARAGRAPH;
constexpr uint32_t kEnds = LF_ENDS_PARAGRAPH;
constexpr uint32_t kHard = LF_HARD_BREAK;

struct Case {
  const char* name;
  std::vector<std::string> document;
  std::vector<std::string> lines;
  std::vector<uint32_t> flags;  // empty: not checked
};

class BreakRules : public wrapbreak::WrapWindow {};

// 19 characters of width 10 fit in the 200 pixels of room.
TEST_F(BreakRules, TheRulesOfTheNormalView) {
  Open();
  const Case cases[] = {
      {"a space breaks, and the space after a word must fit too",
       {"aaaa bbbb cccc dddd eeee$"},
       {"aaaa bbbb cccc ", "dddd eeee$"},
       {kBegins, kEnds}},
      {"a dash breaks after it",
       {"aaaaaaaaaa-bbbbbbbbbbbb$"},
       {"aaaaaaaaaa-", "bbbbbbbbbbbb$"},
       {}},
      {"a tab breaks after it",
       {"aaaaaaaaaaaaaa>bbbbbbbbb$"},
       {"aaaaaaaaaaaaaa>", "bbbbbbbbb$"},
       {}},
      {"a non-breaking space never breaks",
       {"aaaaaaaaaa~bbbbbbbbbbbb$"},
       {"aaaaaaaaaa~bbbbbbbb", "bbbb$"},
       {kBegins | LF_NO_BREAK_SPACE, kEnds}},
      {"a non-breaking dash never breaks",
       {"aaaaaaaaaa=bbbbbbbbbbbb$"},
       {"aaaaaaaaaa=bbbbbbbb", "bbbb$"},
       {kBegins | LF_NO_BREAK_DASH, kEnds}},
      {"a word longer than the line breaks at the last character that fits",
       {"abcdefghijklmnopqrstuvwxyz$"},
       {"abcdefghijklmnopqrs", "tuvwxyz$"},
       {kBegins, kEnds}},
      {"the paragraph end stays on its line",
       {"aaaa bbbbbbbbbbbbbb$"},
       {"aaaa bbbbbbbbbbbbbb$"},
       {}},
      {"a page break starts a line of its own",
       {"aaa^bbb$"},
       {"aaa", "^", "bbb$"},
       {kBegins, kHard, kBegins | kEnds}},
      {"a column break starts a line of its own", {"aaa|bbb$"}, {"aaa", "|", "bbb$"}, {}},
      {"a row break starts a line of its own", {"aaa%bbb$"}, {"aaa", "%", "bbb$"}, {}},
      {"a page header starts a line of its own", {"aaa{bbb$"}, {"aaa", "{", "bbb$"}, {}},
      {"a page footer starts a line of its own", {"aaa}bbb$"}, {"aaa", "}", "bbb$"}, {}},
      {"a cell end ends its line",
       {"aaa#bbb$"},
       {"aaa#", "bbb$"},
       {kBegins | kEnds | kHard, kBegins | kEnds}},
      {"a line break ends its line",
       {"aaa/bbb$"},
       {"aaa/", "bbb$"},
       {kBegins | LF_LINE_BREAK, kEnds}},
      {"a section break ends its line",
       {"aaa&bbb$"},
       {"aaa&", "bbb$"},
       {kBegins | kHard | LF_SECTION_BREAK, kBegins | kEnds}},
      {"a section break after a paragraph end stays with it",
       {"aaa$", "&", "bbb$"},
       {"aaa$&", "bbb$"},
       {kBegins | kEnds | LF_SECTION_BREAK, kBegins | kEnds}},
      {"a section break after a line break stays with it",
       {"aaa/&bbb$"},
       {"aaa/&", "bbb$"},
       {kBegins | LF_LINE_BREAK | LF_SECTION_BREAK, kEnds}},
      {"a paragraph gathered from short lines",
       {"aaaa ", "bbbb ", "cccc dddd ", "eeee$", "ffff$"},
       {"aaaa bbbb cccc ", "dddd eeee$", "ffff$"},
       {kBegins, kEnds, kBegins | kEnds}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wrap(c.document), c.lines);
    for (size_t l = 0; l < c.flags.size(); ++l)
      EXPECT_EQ(Flags(static_cast<int32_t>(l)), c.flags[l]) << "line " << l;
  }
}

// A section break taken after a paragraph end is a break of the layout record, with the
// section number of the gathered section-break line.
TEST_F(BreakRules, ASectionBreakTakenWithTheParagraphEndIsMarked) {
  Open();
  SetLines({"aaa$", "&", "bbb$"});
  ASSERT_EQ(kal::AllocLineInfo(s_, 1), 1);
  kal::Line(s_, 1)->lineInfo->lineInfoFlags = kal::LI_SECTION_BREAK;
  kal::Line(s_, 1)->lineInfo->sectionId = 4;
  WrapAll();
  ASSERT_EQ(Lines(), (std::vector<std::string>{"aaa$&", "bbb$"}));
  ASSERT_NE(Info(0), nullptr);
  EXPECT_TRUE(Info(0)->lineInfoFlags & kal::LI_SECTION_BREAK);
  EXPECT_EQ(Info(0)->sectionId, 4);
  EXPECT_EQ(Info(1), nullptr);
}

// A character wider than the whole line stands alone on its line.
TEST_F(BreakRules, AFirstCharacterWiderThanTheLineStandsAlone) {
  Open();
  SetCharWidth('W', 300);
  EXPECT_EQ(Wrap({"Wab$"}), (std::vector<std::string>{"W", "ab$"}));
  EXPECT_EQ(Wrap({"aa WWbb$"}), (std::vector<std::string>{"aa ", "W", "W", "bb$"}));
}

// In print view a space may hang past the margin, and so may a paragraph end after a space;
// outside print view the word before such a space moves down.
TEST_F(BreakRules, PrintViewLetsASpaceHangInTheMargin) {
  Open(KAL_PRINT_VIEW);
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd eeee$"}),
            (std::vector<std::string>{"aaaa bbbb cccc dddd ", "eeee$"}));
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd $"}), (std::vector<std::string>{"aaaa bbbb cccc dddd $"}));
  EXPECT_EQ(Wrap({"aaaa bbbb cccc ddddd$"}),
            (std::vector<std::string>{"aaaa bbbb cccc ", "ddddd$"}));
}

TEST_F(BreakRules, NormalViewMovesTheWordBeforeASpaceThatDoesNotFit) {
  Open();
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd $"}),
            (std::vector<std::string>{"aaaa bbbb cccc ", "dddd $"}));
}

// No line holds more than 298 characters before the character that ends it, whether the
// paragraph wraps or never breaks; the ending paragraph end, cell end or line break may be the
// 299th, and a section break after it the 300th.
TEST_F(BreakRules, LinesHoldAtMost298CharactersBeforeTheirEnd) {
  Open();
  const std::string a298(298, 'a');
  const int16_t noWrap = AddPara([](kal::ParaFormat& f) { f.flags2 = 0x0010; });
  s_->paraFormats.items[0].rightPx = 0;  // wide enough for every character of width 1
  for (int16_t slot = 0; slot < s_->fontTable.count; ++slot)
    for (int c = 0; c < 256; ++c) s_->fontTable.items[slot].widths[c] = 1;
  s_->textWidth = 1000;
  for (int16_t para : {int16_t{0}, noWrap}) {
    SCOPED_TRACE(para);
    EXPECT_EQ(Wrap({a298 + "$"}, para), (std::vector<std::string>{a298 + "$"}));
    EXPECT_EQ(Wrap({a298 + "a$"}, para), (std::vector<std::string>{a298, "a$"}));
    EXPECT_EQ(Wrap({a298 + "$", "&", "b$"}, para), (std::vector<std::string>{a298 + "$&", "b$"}));
    EXPECT_EQ(Wrap({a298 + "/&b$"}, para), (std::vector<std::string>{a298 + "/&", "b$"}));
    EXPECT_EQ(Wrap({a298 + "#"}, para), (std::vector<std::string>{a298 + "#", "$"}));
    EXPECT_EQ(Wrap({std::string(700, 'b') + "$"}, para),
              (std::vector<std::string>{std::string(298, 'b'), std::string(298, 'b'),
                                        std::string(104, 'b') + "$"}));
  }
  // A paragraph that never breaks keeps long lines that fit no window.
  UniformWidths();
  s_->textWidth = 400;
  s_->paraFormats.items[noWrap].rightPx = 300;
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll$"}, noWrap).size(),
            1u);
  // So does every paragraph with window flag 0x800 outside page mode.
  s_->flags |= 0x800;
  s_->paraFormats.items[0].rightPx = 300;
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll$"}).size(), 1u);
}

// The first-line indent narrows a paragraph's first line only: also the first line of a later
// paragraph, and not a line after the first when the rewrap starts there.
TEST_F(BreakRules, TheFirstLineIndentOnlyOnAParagraphsFirstLine) {
  Open();
  const int16_t indented = AddPara([](kal::ParaFormat& f) { f.firstPx = 50; });
  const std::vector<std::string> expected{"aaaa bbbb ", "cccc dddd eeee ", "ffff gggg hhhh iiii$"};
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii$"}, indented), expected);
  SetLines({"zz$", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii$"}, indented);
  WrapAll();
  std::vector<std::string> both{"zz$"};
  both.insert(both.end(), expected.begin(), expected.end());
  EXPECT_EQ(Lines(), both);

  // Rewrapping from the paragraph's second line: it is no first line.
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii$"}, indented), expected);
  ASSERT_EQ(kal::FillWrapBuffer(s_, 1, 5), 1);
  ASSERT_EQ(kal::WrapParseBuffer(s_, 1), 1);
  EXPECT_EQ(Show(create::LineText(w_, 1)), "cccc dddd eeee ");
  EXPECT_FALSE(Flags(1) & kBegins);

  // A bulleted paragraph's hanging indent counts as none.
  const int16_t bullet = AddPara([](kal::ParaFormat& f) {
    f.firstPx = -50;
    f.leftPx = 50;
    f.flags = 0x0008;
  });
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd$"}, bullet),
            (std::vector<std::string>{"aaaa bbbb ", "cccc dddd$"}));
}

// The line after a page break begins no paragraph; the line after a cell end does. A
// fixed-height spacer line is stepped over.
TEST_F(BreakRules, ALineBeginsAParagraphAfterAParagraphEndOrHardBreak) {
  Open();
  Wrap({"aa$", "bb#", "cc^dd$"});
  ASSERT_EQ(Lines(), (std::vector<std::string>{"aa$", "bb#", "cc", "^", "dd$"}));
  EXPECT_EQ(Flags(0) & kBegins, kBegins);
  EXPECT_EQ(Flags(1) & kBegins, kBegins);
  EXPECT_EQ(Flags(2) & kBegins, kBegins);
  EXPECT_EQ(Flags(3) & kBegins, 0u);
  EXPECT_EQ(Flags(4) & kBegins, kBegins);

  SetLines({"aa$", "", "bb$"});
  kal::Line(s_, 0)->lineFlags = LF_ENDS_PARAGRAPH;
  ASSERT_EQ(kal::AllocLineInfo(s_, 1), 1);
  kal::Line(s_, 1)->lineInfo->lineInfoFlags = kal::LI_FIXED_HEIGHT;
  ASSERT_EQ(kal::FillWrapBuffer(s_, 2, 1), 1);
  ASSERT_EQ(kal::WrapParseBuffer(s_, 2), 1);
  EXPECT_EQ(Flags(2) & kBegins, kBegins);
}

// The text comes through unchanged whatever the breaks: a table of mixed paragraphs.
TEST_F(BreakRules, TheTextIsKeptWhereverItBreaks) {
  Open();
  const std::vector<std::string> doc{"aaaa bbbb-cccc~dddd=eeee>ffff gggg hhhh iiii jjjj kkkk$",
                                     "x$", "", "y y y y y y y y y y y y y y y y y y y y y y y$",
                                     "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz$"};
  std::string all;
  for (const std::string& l : doc) all += l;
  Wrap(doc);
  EXPECT_EQ(Text(), all);
  for (int32_t l = 0; l < s_->lineCount; ++l) {
    const std::string line = Lines()[static_cast<size_t>(l)];
    // A line's text without its paragraph end, and the space that may follow it, fits.
    std::string body = line;
    if (!body.empty() && body.back() == '$') body.pop_back();
    if (!body.empty() && body.back() == ' ') body.pop_back();
    if (body.find('>') == std::string::npos) {
      EXPECT_LT(static_cast<int>(body.size()) * wrapbreak::kCharWidth, wrapbreak::kRoom) << line;
    }
  }
}

}  // namespace
