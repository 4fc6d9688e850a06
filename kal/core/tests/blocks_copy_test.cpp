// Copying and moving blocks to the caret with Alt+C and Alt+M (commands 623 and 624).
#include <string>
#include <vector>

#include "core/blocks/block_copy.h"
#include "core/blocks/block_delete.h"
#include "core/tests/moves_fixture.h"
#include "testsupport/typing_fixture.h"

namespace {

using platform::input::kAlt;
using typing::Window;

void SetBlock(kal::WindowState* s, int16_t mode, int32_t l0, int16_t c0, int32_t l1, int16_t c1) {
  s->blockMode = mode;
  s->blockBeginLine = l0;
  s->blockBeginCol = c0;
  s->blockEndLine = l1;
  s->blockEndCol = c1;
}

using Lines = std::vector<std::string>;

void Copy(const Window& w) { w.Key('C', kAlt); }
void Move(const Window& w) { w.Key('M', kAlt); }

TEST(BlocksLineCopy, CopiesGoAfterTheCaretLine) {
  Window w;
  w.Set({"one", "two", "three", "four"});
  const int16_t bold = w.Font(kal::CS_BOLD);
  w.SetFonts(0, 1, 2, bold);
  w.At(2, 1);
  SetBlock(w.s(), 1, 1, 0, 0, 0);  // made upward
  const int16_t modified = w.s()->modifyCount;
  Copy(w);
  EXPECT_EQ(w.Lines(), (Lines{"one", "two", "three", "one", "two", "four"}));
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 3, 1), bold);
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 3, 2), 0);
  EXPECT_EQ(w.s()->curLine, 3);
  EXPECT_EQ(w.s()->blockMode, 0);
  EXPECT_GT(w.s()->modifyCount, modified);

  // With the caret inside the block the copies follow the block.
  w.Set({"a", "b", "c"});
  w.At(0, 0);
  SetBlock(w.s(), 1, 0, 0, 1, 0);
  Copy(w);
  EXPECT_EQ(w.Lines(), (Lines{"a", "b", "a", "b", "c"}));
  EXPECT_EQ(w.s()->curLine, 2);
}

TEST(BlocksLineMove, BelowAndAboveItself) {
  Window w;
  w.Set({"a", "b", "c", "d"});
  w.At(3, 0);
  SetBlock(w.s(), 1, 0, 0, 1, 0);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"c", "d", "a", "b"}));
  EXPECT_EQ(w.s()->curLine, 2);  // the first moved line
  EXPECT_EQ(w.s()->blockMode, 0);

  w.Set({"a", "b", "c", "d"});
  w.At(0, 0);
  SetBlock(w.s(), 1, 2, 0, 3, 0);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"a", "c", "d", "b"}));
  EXPECT_EQ(w.s()->curLine, 1);

  // The caret inside the block: the lines stay where they are.
  w.Set({"a", "b", "c"});
  w.At(1, 0);
  SetBlock(w.s(), 1, 1, 0, 2, 0);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"a", "b", "c"}));
  EXPECT_EQ(w.s()->curLine, 1);
}

TEST(BlocksCharCopy, OnOneLine) {
  Window w;
  w.Set({"abcdef", "gh"});
  w.At(1, 1);
  SetBlock(w.s(), 2, 0, 4, 0, 1);  // made leftward
  Copy(w);
  EXPECT_EQ(w.Lines(), (Lines{"abcdef", "gbcdh"}));
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 1);  // at the insertion point
  EXPECT_EQ(w.s()->blockMode, 0);

  // Moving within its own line, the caret in front of the block.
  w.Set({"abcdef"});
  w.At(0, 1);
  SetBlock(w.s(), 2, 0, 3, 0, 5);
  Move(w);
  EXPECT_EQ(w.Text(0), "adebcf");
  EXPECT_EQ(w.s()->curCol, 1);

  // And behind it: the caret stays at the moved text.
  w.Set({"abcdef"});
  w.At(0, 5);
  SetBlock(w.s(), 2, 0, 1, 0, 3);
  Move(w);
  EXPECT_EQ(w.Text(0), "adebcf");
  EXPECT_EQ(w.s()->curCol, 3);
}

TEST(BlocksCharCopy, OverSeveralLines) {
  Window w;
  w.Set({"one", "two", "three"});
  const int16_t italic = w.Font(kal::CS_ITALIC);
  w.SetFonts(1, 0, 3, italic);
  w.At(2, 4);
  SetBlock(w.s(), 2, 0, 1, 2, 2);
  Copy(w);
  EXPECT_EQ(w.Lines(), (Lines{"one", "two", "threne", "two", "the"}));
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 3, 1), italic);
  EXPECT_EQ(w.s()->curLine, 2);
  EXPECT_EQ(w.s()->curCol, 4);

  w.Set({"one", "two", "three"});
  w.At(2, 4);
  SetBlock(w.s(), 2, 0, 1, 2, 2);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"orene", "two", "the"}));
  EXPECT_EQ(w.s()->curLine, 0);
  EXPECT_EQ(w.s()->curCol, 3);

  // Into a line above the block, which moves down.
  w.Set({"xy", "one", "two", "three"});
  w.At(0, 1);
  SetBlock(w.s(), 2, 1, 1, 3, 2);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"xne", "two", "thy", "oree"}));
  EXPECT_EQ(w.s()->curLine, 0);
  EXPECT_EQ(w.s()->curCol, 1);
}

TEST(BlocksCharCopy, TheCaretInsideTheBlockChangesNothing) {
  Window w;
  w.Set({"abcdef", "ghi"});
  w.At(1, 0);
  SetBlock(w.s(), 2, 0, 2, 1, 2);
  Copy(w);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"abcdef", "ghi"}));
  EXPECT_EQ(w.s()->blockMode, 2);
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 0);
}

// In virtual space the caret line is first lengthened with spaces in its last font.
TEST(BlocksCharCopy, IntoVirtualSpace) {
  Window w;
  w.Set({"ab", "xy"});
  const int16_t bold = w.Font(kal::CS_BOLD);
  w.SetFonts(0, 0, 2, bold);
  w.At(0, 4);
  SetBlock(w.s(), 2, 1, 0, 1, 2);
  Copy(w);
  EXPECT_EQ(w.Text(0), "ab  xy ");
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 2), bold);
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 4), 0);
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 6), bold);
}

// No line the copy builds grows past maxLineLength: the copy is refused before anything
// changes.
TEST(BlocksCharCopy, ALineTooLongIsRefused) {
  Window w;
  const std::string longLine(290, 'l');
  for (int move = 0; move < 2; ++move) {
    platform::user::ClearLog();
    w.Set({longLine, "0123456789", "abcdefghij"});
    w.At(0, 100);
    SetBlock(w.s(), 2, 1, 0, 1, 9);
    move ? Move(w) : Copy(w);
    EXPECT_EQ(w.Lines(), (Lines{longLine, "0123456789", "abcdefghij"}));
    EXPECT_EQ(w.Boxes(), (Lines{"CopyOrMoveCharBlock|Line Too Long!"}));

    // The first part appended to the caret line, and the last put in front of its tail.
    platform::user::ClearLog();
    w.At(0, 292);
    SetBlock(w.s(), 2, 1, 1, 2, 1);
    move ? Move(w) : Copy(w);
    EXPECT_EQ(w.Boxes(), (Lines{"CopyOrMoveCharBlock|Line Too Long!"}));
    platform::user::ClearLog();
    w.At(0, 1);
    SetBlock(w.s(), 2, 1, 8, 2, 10);
    move ? Move(w) : Copy(w);
    EXPECT_EQ(w.Boxes(), (Lines{"CopyOrMoveCharBlock|Line Too Long!"}));
    EXPECT_EQ(w.Lines(), (Lines{longLine, "0123456789", "abcdefghij"}));
  }
  // Up to the limit it goes.
  platform::user::ClearLog();
  w.Set({std::string(288, 'l'), "0123456789"});
  w.At(0, 0);
  SetBlock(w.s(), 2, 1, 0, 1, 10);
  Copy(w);
  EXPECT_EQ(w.Text(0).size(), 298u);
  EXPECT_TRUE(w.Boxes().empty());
}

// A line table that cannot take the lines leaves the document as it was, for a move too.
TEST(BlocksCopy, AFullLineTableChangesNothing) {
  for (int16_t mode : {1, 2}) {
    for (int move = 0; move < 2; ++move) {
      Window w;
      w.Set({"one", "two", "three"});
      w.s()->maxLines = 4;
      w.At(2, 1);
      SetBlock(w.s(), mode, 0, 1, 1, 2);
      move ? Move(w) : Copy(w);
      EXPECT_EQ(w.Lines(), (Lines{"one", "two", "three"})) << mode << move;
      EXPECT_EQ(w.Boxes(), (Lines{"Block Size Error|Max Line Exceeded!"})) << mode << move;
    }
  }
}

// Moving deletes the source: where a deletion is refused, so is the move.
TEST(BlocksCopy, AMoveOfProtectedTextIsRefused) {
  Window w;
  w.Set({"abcdef", "gh"});
  w.SetFonts(0, 2, 3, w.Font(kal::CS_PROTECTED));
  w.At(1, 1);
  SetBlock(w.s(), 2, 0, 1, 0, 4);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"abcdef", "gh"}));
  EXPECT_EQ(w.Boxes(), (Lines{"Text Protection Error|This selection contains protected text"}));
  Copy(w);  // a copy deletes nothing
  EXPECT_EQ(w.Lines(), (Lines{"abcdef", "gbcdh"}));
}

TEST(BlocksCopy, UndoTakesTheCopyBack) {
  Window w;
  w.Set({"abcdef", "gh"});
  w.At(1, 1);
  SetBlock(w.s(), 2, 0, 1, 0, 4);
  Copy(w);
  ASSERT_EQ(w.Lines(), (Lines{"abcdef", "gbcdh"}));
  w.Key(VK_BACK, kAlt);
  EXPECT_EQ(w.Lines(), (Lines{"abcdef", "gh"}));

  // A one-line move comes back in one step.
  w.Set({"abcdef", "gh"});
  w.At(1, 1);
  SetBlock(w.s(), 2, 0, 1, 0, 4);
  Move(w);
  ASSERT_EQ(w.Lines(), (Lines{"aef", "gbcdh"}));
  w.Key(VK_BACK, kAlt);
  EXPECT_EQ(w.Lines(), (Lines{"abcdef", "gh"}));
}

// Undo of a line-block copy takes the copied text back (as a character range: the copied
// lines' text goes, the first copied line stays as an empty line).
TEST(BlocksCopy, UndoOfALineBlockCopy) {
  Window w;
  w.Set({"a", "b", "c"});
  w.At(2, 0);
  SetBlock(w.s(), 1, 0, 0, 1, 0);
  Copy(w);
  ASSERT_EQ(w.Lines(), (Lines{"a", "b", "c", "a", "b"}));
  w.Key(VK_BACK, kAlt);
  EXPECT_EQ(w.All(), "abc");
}

TEST(BlocksCopy, NoBlockOrAReadOnlyWindow) {
  Window w;
  w.Set({"one", "two"});
  w.At(1, 0);
  Copy(w);
  Move(w);
  EXPECT_EQ(w.Lines(), (Lines{"one", "two"}));

  Window readOnly(KAL_READ_ONLY);
  readOnly.Set({"one", "two"});
  readOnly.At(1, 0);
  SetBlock(readOnly.s(), 1, 0, 0, 0, 0);
  Copy(readOnly);
  Move(readOnly);
  EXPECT_EQ(readOnly.Lines(), (Lines{"one", "two"}));
}

// A block the mouse made, moved with the keys.
TEST(BlocksCopy, ABlockDraggedWithTheMouse) {
  movesfx::Window w({"alpha beta", "gamma"});
  kal::WindowState* s = w.state();
  platform::input::ButtonDown(w.hwnd(), w.PointAt(0, 6));
  platform::input::MouseMove(w.hwnd(), w.PointAt(0, 9));
  platform::input::ButtonUp(w.hwnd(), w.PointAt(0, 9));
  platform::input::Pump();
  ASSERT_EQ(s->blockMode, 2);
  s->curLine = 1;
  s->curCol = 5;
  w.Key('M', kAlt);
  EXPECT_EQ(w.Text(0), "alpha ");
  EXPECT_EQ(w.Text(1), "gammabeta ");
}

}  // namespace
