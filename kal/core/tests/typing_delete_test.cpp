// Backspace, Delete and Ctrl+Backspace: what they take away, where they join lines and what
// they refuse.
#include <string>

#include "testsupport/typing_fixture.h"

namespace {

using typing::kPara;
using typing::Window;

TEST(TypingDelete, BackspaceAndDeleteTakeOneCharacter) {
  Window w;
  w.Set({"abcdef"});
  w.At(0, 3);
  w.Key(VK_BACK);
  EXPECT_EQ(w.Text(0), "abdef");
  EXPECT_EQ(w.s()->curCol, 2);
  // Delete takes the character at the cursor, here the "d" of "abdef", so the column stays at 2
  // where Backspace moved it back by one.
  w.Key(VK_DELETE);
  EXPECT_EQ(w.Text(0), "abef");
  EXPECT_EQ(w.s()->curCol, 2);
}

// The missing beep tells this case from a refused deletion, which leaves the text alone too but
// beeps once.
TEST(TypingDelete, BackspaceAtTheStartOfTheDocumentDoesNothing) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("ab") + kPara});
  w.Key(VK_BACK);
  EXPECT_EQ(w.Text(0), std::string("ab") + kPara);
  EXPECT_EQ(w.Beeps(), 0u);
}

// With word wrap, Backspace at the start of a paragraph takes the paragraph end above: the
// paragraphs join.
TEST(TypingDelete, BackspaceJoinsParagraphsWithWordWrap) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("ab") + kPara, std::string("cd") + kPara});
  w.At(1, 0);
  w.Key(VK_BACK);
  EXPECT_EQ(w.All(), std::string("abcd") + kPara);
}

// At the start of a wrapped continuation line it takes the last character of the line above.
TEST(TypingDelete, BackspaceOnAContinuationLineTakesTheCharacterAbove) {
  Window w(KAL_WORD_WRAP);
  w.Set({"one two ", std::string("three") + kPara});
  w.At(1, 0);
  // Called directly rather than through the key so that its answer can be checked: 1 here, 0 where
  // the deletion is refused.
  ASSERT_EQ(kal::KeyBackspace(w.s()), 1);
  EXPECT_EQ(w.All(), std::string("one twothree") + kPara);
}

TEST(TypingDelete, DeleteAtTheEndOfTheLastLineWithWordWrapDoesNothing) {
  Window w(KAL_WORD_WRAP);
  w.Set({"abc"});
  w.At(0, 3);
  w.Key(VK_DELETE);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"abc"}));
}

// Lines hold no paragraph mark here, so a line end is only the boundary between two lines. Delete
// after "ab" and Backspace before "cd" both remove it, and Backspace leaves the cursor at the
// seam, column 2.
TEST(TypingDelete, WithoutWordWrapLineEndsJoinLines) {
  Window w;
  w.Set({"ab", "cd"});
  w.At(0, 2);
  w.Key(VK_DELETE);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"abcd"}));
  w.Set({"ab", "cd"});
  w.At(1, 0);
  w.Key(VK_BACK);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"abcd"}));
  EXPECT_EQ(w.s()->curLine, 0);
  EXPECT_EQ(w.s()->curCol, 2);
}

// Column 6 lies four past the end of "ab"; one step back is still beyond the text, so no character
// is lost.
TEST(TypingDelete, BackspaceInVirtualSpaceOnlyMovesTheCursor) {
  Window w;
  w.Set({"ab"});
  w.At(0, 6);
  w.Key(VK_BACK);
  EXPECT_EQ(w.Text(0), "ab");
  EXPECT_EQ(w.s()->curCol, 5);
}

// A cell end, a row break and the paragraph end that closes a frame stay.
TEST(TypingDelete, TableMarksAndTheEndOfAFrameCannotBeDeleted) {
  struct Case {
    const char* what;
    std::string text;
    int16_t frame;
  };
  const Case cases[] = {
      {"cell end", std::string("ab") + char(19), 0},
      {"row break", std::string("ab") + char(18), 0},
      {"frame's paragraph end", std::string("ab") + kPara, 1},
  };
  for (const Case& c : cases) {
    for (bool backspace : {false, true}) {
      // A new window for each run starts the beep count at zero, so exactly one beep belongs to
      // this key.
      Window w(KAL_WORD_WRAP);
      w.Set({c.text});
      kal::Line(w.s(), 0)->paraFrameId = c.frame;
      // The mark is at index 2 in each text: Delete acts on the character at the cursor, Backspace
      // on the one before it.
      w.At(0, backspace ? 3 : 2);
      const int16_t answer = backspace ? kal::KeyBackspace(w.s()) : kal::KeyDelete(w.s());
      EXPECT_EQ(w.Text(0), c.text) << c.what << (backspace ? " (Backspace)" : " (Delete)");
      EXPECT_EQ(w.Beeps(), 1u) << c.what;
      if (backspace) {
        EXPECT_EQ(answer, 0) << c.what;
        EXPECT_EQ(w.s()->curCol, 3) << c.what;
      }
    }
  }
}

TEST(TypingDelete, CtrlBackspaceDeletesThePreviousWord) {
  Window w;
  w.Set({"one two three"});
  // Column 8 is the "t" of "three". The word goes with the space after it, columns 4 to 7, and the
  // cursor lands at 4 with no selection left.
  w.At(0, 8);
  w.Key(VK_BACK, platform::input::kCtrl);
  EXPECT_EQ(w.Text(0), "one three");
  EXPECT_EQ(w.s()->curCol, 4);
  EXPECT_EQ(w.s()->blockMode, 0);
}

TEST(TypingDelete, ABlockIsDeletedInstead) {
  Window w;
  w.Set({"abcdef", "ghij"});
  kal::WindowState* s = w.s();
  // The end column is exclusive: "ef" and "gh" go and the rest joins as "abcdij". The "i" after
  // the block stays, as the key deletes nothing beyond the selection.
  s->blockMode = 2;
  s->blockBeginLine = 0;
  s->blockBeginCol = 4;
  s->blockEndLine = 1;
  s->blockEndCol = 2;
  w.Key(VK_DELETE);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"abcdij"}));
  EXPECT_EQ(s->blockMode, 0);
  EXPECT_EQ(s->curCol, 4);
}

}  // namespace
