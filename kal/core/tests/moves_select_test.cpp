// Double-click word selection: the word with its trailing spaces, a click on the spaces
// after a word, the marks that end a word, and the document's last word.
#include "core/tests/moves_fixture.h"

namespace {

using movesfx::Options;
using movesfx::Window;

struct Block {
  int16_t mode;
  int32_t line;
  int16_t begin, end;
  bool operator==(const Block&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Block& b) {
  return os << "{mode " << b.mode << ", line " << b.line << ", " << b.begin << ".." << b.end << "}";
}
Block BlockOf(const Window& w) {
  const kal::WindowState* s = w.state();
  return {s->blockMode, s->blockBeginLine, s->blockBeginCol, s->blockEndCol};
}

Options Wrapped() {
  Options o;
  o.kalStyle = KAL_WORD_WRAP;
  return o;
}

void DoubleClickOn(const Window& w, int32_t line, int16_t col) {
  platform::input::DoubleClick(w.hwnd(), w.PointAt(line, col));
  platform::input::Pump();
}

TEST(MovesSelect, ADoubleClickSelectsTheWordAndItsTrailingSpaces) {
  Window w({"abc  def", "ab\tcd", "xyz"}, Wrapped());
  struct Case {
    int32_t line;
    int16_t col;
    Block block;
  } cases[] = {
      {0, 1, {2, 0, 0, 5}},  // on the b: abc and two spaces
      {0, 4, {2, 0, 0, 5}},  // on the spaces after abc: abc
      {0, 6, {2, 0, 5, 8}},  // def stops before the paragraph end
      {1, 0, {2, 1, 0, 2}},  // a tab ends the word and is not taken
      {1, 3, {2, 1, 3, 5}},
      {2, 1, {2, 2, 0, 3}},  // the document's last word: not its final paragraph end
  };
  for (const Case& c : cases) {
    w.Key(VK_HOME);  // drops the block of the case before
    DoubleClickOn(w, c.line, c.col);
    EXPECT_EQ(BlockOf(w), c.block) << c.line << ":" << c.col;
    EXPECT_EQ(w.state()->curCol, c.block.end);
    EXPECT_EQ(w.state()->selecting, 0);
  }
}

TEST(MovesSelect, ADoubleClickOnBlanksAloneSelectsNothing) {
  Window w({"   ", "abc"});
  DoubleClickOn(w, 0, 1);
  EXPECT_EQ(w.state()->blockMode, 0);
  // Leading blanks before a word: the word that follows.
  Window v({"  abc", "x"});
  DoubleClickOn(v, 0, 0);
  EXPECT_EQ(BlockOf(v), (Block{2, 0, 2, 5}));
}

}  // namespace
