// The cursor keys as a user presses them: line and character steps (the pixel x is kept
// over lines of different lengths), line start and end with and without word wrap, the
// previous tab, word steps, document start and end, Ctrl+Up/Down and Shift selection.
#include <utility>

#include "core/tests/moves_fixture.h"

namespace {

using movesfx::Options;
using movesfx::Window;
using platform::input::kCtrl;
using platform::input::kShift;

using Pos = std::pair<int32_t, int>;
Pos At(const Window& w) { return {w.state()->curLine, w.state()->curCol}; }

Options Wrapped(int16_t width = 400) {
  Options o;
  o.kalStyle = KAL_WORD_WRAP;
  o.width = width;
  return o;
}

TEST(MovesKeys, UpAndDownKeepThePixelXOverLinesOfDifferentLengths) {
  Window w({"iiiiiiiiiiiiiiiiiiii", "WW", "iiiiiiiiiiiiiiiiiiii"});
  w.ClickAt(0, 12);
  ASSERT_EQ(At(w), Pos(0, 12));
  w.Key(VK_DOWN);
  EXPECT_EQ(w.state()->curLine, 1);
  EXPECT_EQ(w.state()->curCol, 2) << "past the end of a short line";
  w.Key(VK_DOWN);
  EXPECT_EQ(At(w), Pos(2, 12)) << "the x of the first line, not the short line's column";
  w.Key(VK_UP, 0, 2);
  EXPECT_EQ(At(w), Pos(0, 12));
  // Another key forgets the x: Down from column 2 of the short line stays near column 2.
  w.Key(VK_DOWN);
  w.Key(VK_HOME);
  w.Key(VK_END);
  w.Key(VK_DOWN);
  EXPECT_LT(w.state()->curCol, 12);
}

TEST(MovesKeys, TheEdgesOfTheDocumentStopTheMoves) {
  Window w({"abc", "def"}, Wrapped());
  w.Key(VK_UP);
  EXPECT_EQ(At(w), Pos(0, 0));
  w.Key(VK_LEFT);
  EXPECT_EQ(At(w), Pos(0, 0)) << "Left at column 0 of line 0";
  w.Key(VK_DOWN, 0, 3);
  EXPECT_EQ(w.state()->curLine, 1) << "Down on the last line";
  // Without word wrap Left at column 0 does not go to the line above.
  Window v({"abc", "def"});
  v.Key(VK_DOWN);
  v.Key(VK_LEFT);
  EXPECT_EQ(At(v), Pos(1, 0));
}

// A paragraph wrapped over several lines: its lines end with the space after their last
// word, the last with the paragraph end.
TEST(MovesKeys, EndStandsOnTheTrailingSpaceOrTheParagraphEnd) {
  std::string para;
  for (int i = 0; i < 30; ++i) para += "word" + std::to_string(i) + " ";
  para += "end";
  Window w({para, "next"}, Wrapped(200));
  kal::WindowState* s = w.state();
  ASSERT_GT(s->lineCount, 3) << "the paragraph wraps";
  w.Key(VK_END);
  const std::string first = w.Text(0);
  EXPECT_EQ(s->curCol, static_cast<int16_t>(first.size() - 1));
  EXPECT_EQ(first[s->curCol], ' ');
  // Right from the trailing space: column 0 of the next line.
  w.Key(VK_RIGHT);
  EXPECT_EQ(At(w), Pos(1, 0));
  // The paragraph's last line: End stands on the paragraph end.
  const int32_t last = s->lineCount - 2;
  ASSERT_EQ(w.Text(s->lineCount - 1), "next\x15");
  while (s->curLine < last) w.Key(VK_DOWN);
  w.Key(VK_END);
  EXPECT_EQ(w.Text(last)[s->curCol], '\x15');
  w.Key(VK_HOME);
  EXPECT_EQ(s->curCol, 0);
  // Left at column 0 goes to the last character of the line above.
  w.Key(VK_LEFT);
  EXPECT_EQ(s->curLine, last - 1);
  EXPECT_EQ(s->curCol, static_cast<int16_t>(w.Text(last - 1).size() - 1));
}

// Right at the document's last character (its final paragraph end) keeps the cursor there.
TEST(MovesKeys, RightAtTheEndOfTheDocumentStaysOnTheParagraphEnd) {
  Window w({"ab"}, Wrapped());
  w.Key(VK_RIGHT, 0, 2);
  EXPECT_EQ(At(w), Pos(0, 2));
  w.Key(VK_RIGHT);
  EXPECT_EQ(At(w), Pos(0, 2));
}

TEST(MovesKeys, WithoutWordWrapEndIsPastTheLastCharacter) {
  Window w({"abcdef", ""});
  w.Key(VK_END);
  EXPECT_EQ(w.state()->curCol, 6);
  w.Key(VK_DOWN);
  w.Key(VK_END);
  EXPECT_EQ(w.state()->curCol, 6) << "End on an empty line does nothing";
}

TEST(MovesKeys, ShiftTabGoesToThePreviousTabCharacter) {
  Window w({"a\tbc\tdef"});
  w.Key(VK_END);
  const int16_t expected[] = {4, 1, 0, 0};
  for (int16_t col : expected) {
    w.Key(VK_TAB, kShift);
    EXPECT_EQ(w.state()->curCol, col);
  }
  EXPECT_EQ(w.Text(0), "a\tbc\tdef") << "nothing typed";
}

TEST(MovesKeys, CtrlRightAndLeftStepOverWords) {
  Window w({"abc   def", "ghi"});
  w.Key(VK_RIGHT);
  w.Key(VK_RIGHT, kCtrl);
  EXPECT_EQ(At(w), Pos(0, 6));
  w.Key(VK_LEFT, kCtrl);
  EXPECT_EQ(At(w), Pos(0, 0));
  // From the last word the next line's first word; back from its start the previous word.
  w.Key(VK_RIGHT, kCtrl, 2);
  EXPECT_EQ(At(w), Pos(1, 0));
  w.Key(VK_LEFT, kCtrl);
  EXPECT_EQ(At(w), Pos(0, 6));
  // On the last line with no word after the cursor it stays.
  w.Key(VK_DOWN);
  w.Key(VK_RIGHT);
  w.Key(VK_RIGHT, kCtrl);
  EXPECT_EQ(w.state()->curLine, 1);
}

TEST(MovesKeys, CtrlRightOnALineWithoutSpacesGoesToTheNextLinesText) {
  Window w({"abcdef", "", "  xyz"});
  w.Key(VK_RIGHT, kCtrl);
  EXPECT_EQ(At(w), Pos(2, 2));
}

// A one-letter last word on a line without a paragraph end is a word of its own.
TEST(MovesKeys, CtrlLeftFromTheEndFindsAOneLetterWord) {
  Window w({"abc d"});
  w.Key(VK_END);
  w.Key(VK_LEFT, kCtrl);
  EXPECT_EQ(At(w), Pos(0, 4));
  Window v({"abc d"}, Wrapped());
  v.Key(VK_END);
  v.Key(VK_LEFT, kCtrl);
  EXPECT_EQ(At(v), Pos(0, 4)) << "the paragraph end is passed over";
}

TEST(MovesKeys, CtrlHomeAndCtrlEndGoToTheEndsOfTheDocument) {
  Window w({"first", "middle", "last"});
  w.Key(VK_END, kCtrl);
  EXPECT_EQ(At(w), Pos(2, 4));
  w.Key(VK_HOME, kCtrl);
  EXPECT_EQ(At(w), Pos(0, 0));
  w.Key(VK_NEXT, kCtrl);
  EXPECT_EQ(At(w), Pos(2, 4));
  w.Key(VK_PRIOR, kCtrl);
  EXPECT_EQ(At(w), Pos(0, 0));
  Window v({"first", "last"}, Wrapped());
  v.Key(VK_END, kCtrl);
  EXPECT_EQ(At(v), Pos(1, 4)) << "on the final paragraph end";
}

// Ctrl+Up and Ctrl+Down land on column 0 even where the first characters differ in width.
TEST(MovesKeys, CtrlUpAndDownGoToLineStarts) {
  Window w({"illl", "WWWW", "illl"});
  w.Key(VK_DOWN);
  w.Key(VK_RIGHT, 0, 2);
  w.Key(VK_UP, kCtrl);
  EXPECT_EQ(At(w), Pos(1, 0));
  w.Key(VK_UP, kCtrl);
  EXPECT_EQ(At(w), Pos(0, 0));
  w.Key(VK_DOWN, kCtrl);
  EXPECT_EQ(At(w), Pos(1, 0));
  w.Key(VK_DOWN, kCtrl);
  EXPECT_EQ(At(w), Pos(2, 0));
  w.Key(VK_DOWN, kCtrl);
  EXPECT_EQ(At(w), Pos(2, 4)) << "on the last line its end";
}

TEST(MovesKeys, ShiftExtendsASelectionAndAPlainKeyDropsIt) {
  Window w({"abcdef", "ghijkl"});
  w.Key(VK_RIGHT, 0, 2);
  w.Key(VK_DOWN, kShift);
  w.Key(VK_RIGHT, kShift);
  kal::WindowState* s = w.state();
  const int16_t end = s->curCol;
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->blockBeginLine, 0);
  EXPECT_EQ(s->blockBeginCol, 2);
  EXPECT_EQ(s->blockEndLine, 1);
  EXPECT_EQ(s->blockEndCol, end);
  w.Key(VK_LEFT);
  EXPECT_EQ(s->blockMode, 0);
  EXPECT_EQ(At(w), Pos(1, end - 1));
}

}  // namespace
