// The two position tests: may text be inserted here, may this character be deleted.
#include <string>

#include "testsupport/typing_fixture.h"

namespace {

using typing::kPara;
using typing::Window;

// A document of two word-wrapped lines and the fonts of some of their characters.
struct Doc {
  std::string line0, line1;
  // The range is half-open: 2 to 4 styles 'c' and 'd' of "abcdef" and leaves 'e' at column 4
  // plain.
  int16_t fromCol, toCol;  // on line 0
  uint16_t style;
};

TEST(TypingRules, CanInsertAt) {
  struct Case {
    const char* what;
    uint32_t kalStyle;
    Doc doc;
    int32_t line;
    int16_t col;
    int16_t expected;
  };
  // Text goes in before the character at col, and a place between two protected characters is
  // refused. With 'c' and 'd' protected, column 2 has a plain 'b' on its left and column 4 a plain
  // 'e' on its right, so both pass; column 3 has neither.
  const Case cases[] = {
      {"plain text", KAL_WORD_WRAP, {"abcdef", "", 0, 0, 0}, 0, 2, 1},
      {"first of a protected run", KAL_WORD_WRAP, {"abcdef", "", 2, 4, kal::CS_PROTECTED}, 0, 2, 1},
      {"inside a protected run", KAL_WORD_WRAP, {"abcdef", "", 2, 4, kal::CS_PROTECTED}, 0, 3, 0},
      {"after the run", KAL_WORD_WRAP, {"abcdef", "", 2, 4, kal::CS_PROTECTED}, 0, 4, 1},
      {"a run going on from the line above",
       KAL_WORD_WRAP,
       {"abcdef", "gh", 4, 6, kal::CS_PROTECTED},
       1,
       0,
       1},
      {"line end with word wrap", KAL_WORD_WRAP, {"abc", "", 0, 0, 0}, 0, 3, 0},
      {"line end without word wrap", 0, {"abc", "", 0, 0, 0}, 0, 7, 1},
      {"no such line", 0, {"abc", "", 0, 0, 0}, 5, 0, 0},
  };
  for (const Case& c : cases) {
    Window w(c.kalStyle);
    w.Set({c.doc.line0, c.doc.line1});
    if (c.doc.style) w.SetFonts(0, c.doc.fromCol, c.doc.toCol, w.Font(c.doc.style));
    EXPECT_EQ(kal::CanInsertAt(w.s(), c.line, c.col), c.expected) << c.what;
  }
}

TEST(TypingRules, CanInsertAtRefusesMarkerAndRowLines) {
  Window w(KAL_WORD_WRAP);
  w.Set({"ab", "cd"});
  // The flags sit in a separate record behind a pointer, so it is allocated before they are
  // written.
  kal::AllocLineInfo(w.s(), 0);
  kal::Line(w.s(), 0)->lineInfo->lineInfoFlags = kal::LI_ROW_END;
  kal::AllocLineInfo(w.s(), 1);
  kal::Line(w.s(), 1)->lineInfo->lineInfoFlags = kal::LI_PAGE_FOOTER;
  EXPECT_EQ(kal::CanInsertAt(w.s(), 0, 0), 0);
  EXPECT_EQ(kal::CanInsertAt(w.s(), 1, 0), 0);
}

TEST(TypingRules, IsDeleteBlocked) {
  struct Case {
    const char* what;
    Doc doc;
    int32_t line;
    int16_t col;
    int16_t expected;
  };
  // Here col names a character, not a gap. Column 4 is the plain 'e': 'd' before it is protected
  // but 'f' after it is not, so it may go. Column 6 is past the last character and gives 0.
  const Case cases[] = {
      {"plain text", {"abcdef", "gh", 0, 0, 0}, 0, 1, 0},
      {"outside the text", {"abcdef", "gh", 0, 0, 0}, 0, 6, 0},
      {"protected", {"abcdef", "gh", 1, 2, kal::CS_PROTECTED}, 0, 1, 1},
      {"between two protected", {"abcdef", "gh", 1, 4, kal::CS_PROTECTED}, 0, 4, 0},
      {"footnote mark", {"abcdef", "gh", 1, 2, kal::CS_FOOTNOTE_MARK}, 0, 1, 1},
      {"rest of a footnote mark", {"abcdef", "gh", 1, 2, kal::CS_FOOTNOTE_MARK_REST}, 0, 1, 1},
      {"cell end", {std::string("ab") + char(19), "gh", 0, 0, 0}, 0, 2, 1},
      {"row break", {std::string("ab") + char(18), "gh", 0, 0, 0}, 0, 2, 1},
  };
  for (const Case& c : cases) {
    Window w(KAL_WORD_WRAP);
    w.Set({c.doc.line0, c.doc.line1});
    if (c.doc.style) w.SetFonts(0, c.doc.fromCol, c.doc.toCol, w.Font(c.doc.style));
    EXPECT_EQ(kal::IsDeleteBlocked(w.s(), c.line, c.col), c.expected) << c.what;
  }
}

// A character with protected characters on both sides, across a line end.
TEST(TypingRules, IsDeleteBlockedBetweenProtectedNeighbours) {
  Window w(KAL_WORD_WRAP);
  w.Set({"abc", "d", "efg"});
  const int16_t locked = w.Font(kal::CS_PROTECTED);
  // The locked 'c' and 'e' enclose 'd', which is alone on its line, so both neighbours must be
  // looked up on other lines.
  w.SetFonts(0, 2, 3, locked);
  w.SetFonts(2, 0, 1, locked);
  EXPECT_EQ(kal::IsDeleteBlocked(w.s(), 1, 0), 1);
  // 'b' has a locked 'c' after it but a plain 'a' before it; one locked side does not block.
  EXPECT_EQ(kal::IsDeleteBlocked(w.s(), 0, 1), 0);
}

TEST(TypingRules, IsDeleteBlockedAtFramesAndMarkers) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("ab") + kPara, std::string("cd") + kPara, std::string("ef") + kPara});
  kal::Line(w.s(), 1)->paraFrameId = 2;
  // The paragraph end before a frame's text does not join the two.
  EXPECT_EQ(kal::IsDeleteBlocked(w.s(), 0, 2), 1);
  // The frame's last paragraph end stays.
  EXPECT_EQ(kal::IsDeleteBlocked(w.s(), 1, 2), 1);
  // This paragraph end lies outside the frame with no frame after it, so it may go.
  EXPECT_EQ(kal::IsDeleteBlocked(w.s(), 2, 2), 0);
  kal::AllocLineInfo(w.s(), 2);
  kal::Line(w.s(), 2)->lineInfo->lineInfoFlags = kal::LI_PAGE_HEADER;
  EXPECT_EQ(kal::IsDeleteBlocked(w.s(), 2, 0), 1);
}

TEST(TypingRules, FootnoteTextRightAfterItsMark) {
  Window w(KAL_WORD_WRAP);
  w.Set({"abcdef", "gh"});
  // The mark is 'b' and the footnote text starts at 'c', the character asked about below.
  w.SetFonts(0, 1, 2, w.Font(kal::CS_FOOTNOTE_MARK));
  w.SetFonts(0, 2, 3, w.Font(kal::CS_FOOTNOTE_TEXT));
  EXPECT_EQ(kal::IsDeleteBlocked(w.s(), 0, 2), 1);
}

}  // namespace
