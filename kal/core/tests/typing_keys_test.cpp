// The typing keys as a user presses them: characters, Escape, the insert/overtype toggle,
// a full line, virtual space, Enter, Tab and the commands of the typing keys.
#include <string>

#include "core/dispatch/commands.h"
#include "testsupport/typing_fixture.h"

using namespace kal::command_names;

namespace {

// The command row of an id.
const kal::CommandRow* Row(uint16_t id) { return kal::FindCommand(id); }

using typing::kPara;
using typing::Window;

TEST(TypingKeys, LettersGoInAtTheCursorAndTheCursorFollows) {
  Window w;
  w.Set({"held"});
  w.At(0, 2);
  w.Type("XY");
  EXPECT_EQ(w.Text(0), "heXYld");
  EXPECT_EQ(w.s()->curCol, 4);
  EXPECT_GT(w.s()->modifyCount, 0);
  EXPECT_EQ(w.Beeps(), 0u);
}

TEST(TypingKeys, EscapeBeepsAndChangesNothing) {
  Window w;
  w.Set({"abc"});
  w.At(0, 1);
  w.Key(VK_ESCAPE);
  EXPECT_EQ(w.Text(0), "abc");
  EXPECT_EQ(w.Beeps(), 1u);
  EXPECT_EQ(kal::InsertChar(w.s(), 27), 0);
}

// The break characters come in through their own commands, never as typed characters.
TEST(TypingKeys, BreakCharactersAreIgnoredWithoutABeep) {
  Window w(KAL_WORD_WRAP);
  for (uint8_t c : {12, 16, 17, 18, 20, 22}) {
    w.Set({std::string("ab") + kPara});
    w.At(0, 1);
    EXPECT_EQ(kal::InsertChar(w.s(), c), 1) << int{c};
    EXPECT_EQ(w.Text(0), std::string("ab") + kPara) << int{c};
  }
  EXPECT_EQ(w.Beeps(), 0u);
}

TEST(TypingKeys, AFullLineIgnoresInsertedCharactersButCanBeOvertyped) {
  Window w;
  const std::string full(298, 'a');
  w.Set({full});
  w.At(0, 100);
  w.Type("b");
  EXPECT_EQ(w.Text(0), full);
  EXPECT_EQ(w.Beeps(), 0u);
  EXPECT_EQ(w.s()->undoCount, 0);

  w.Key(VK_INSERT);  // overtype
  EXPECT_EQ(w.s()->insertMode, 0);
  w.Type("b");
  EXPECT_EQ(w.Text(0).size(), 298u);
  EXPECT_EQ(w.Text(0)[100], 'b');
  w.Key(VK_INSERT);
  EXPECT_EQ(w.s()->insertMode, 1);
}

TEST(TypingKeys, OvertypeInsertsBeforeAParagraphEnd) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("ab") + kPara});
  w.Key(VK_INSERT);  // overtype
  w.At(0, 0);
  w.Type("xyz");
  EXPECT_EQ(w.Text(0), std::string("xyz") + kPara);
}

TEST(TypingKeys, OvertypingAProtectedCharacterBeeps) {
  Window w;
  w.Set({"abcd"});
  const int16_t locked = w.Font(kal::CS_PROTECTED);
  ASSERT_GT(locked, 0);
  w.SetFonts(0, 1, 3, locked);
  w.Key(VK_INSERT);  // overtype
  w.At(0, 2);
  w.Type("x");
  EXPECT_EQ(w.Text(0), "abcd");
  EXPECT_EQ(w.Beeps(), 1u);
}

// Without word wrap a character typed past the end of a line fills the gap with spaces.
TEST(TypingKeys, VirtualSpaceIsFilledWithSpaces) {
  Window w;
  w.Set({"0123456789"});
  w.At(0, 40);
  w.Type("x");
  EXPECT_EQ(w.Text(0), "0123456789" + std::string(30, ' ') + "x");
  EXPECT_EQ(w.s()->curCol, 41);
}

TEST(TypingKeys, EnterWithoutWordWrapSplitsAndIndents) {
  Window w;
  w.Set({"    abcdef"});
  w.At(0, 6);
  w.Key(VK_RETURN);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"    ab", "    cdef"}));
  EXPECT_EQ(w.s()->curLine, 1);

  w.Set({"    abcdef"});
  w.At(0, 2);
  w.Key(VK_RETURN);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"  ", "    abcdef"}));
}

TEST(TypingKeys, EnterWithWordWrapEndsTheParagraphAndShiftEnterBreaksTheLine) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("abcd") + kPara});
  w.At(0, 2);
  w.Key(VK_RETURN);
  EXPECT_EQ(w.All(), std::string("ab") + kPara + "cd" + kPara);
  w.Key(VK_RETURN, platform::input::kShift);
  EXPECT_NE(w.All().find(std::string(1, 15)), std::string::npos);
}

// Enter at the start of a table that begins the document opens a paragraph before it.
TEST(TypingKeys, EnterAtTheStartOfATableOpensAParagraphBeforeIt) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("cell") + char(19), std::string("after") + kPara});
  kal::Line(w.s(), 0)->cellId = 1;
  w.At(0, 0);
  ASSERT_TRUE(kal::KeyEnter(w.s()));
  ASSERT_GE(w.s()->lineCount, 3);
  EXPECT_EQ(w.Text(0), std::string(1, kPara));
  EXPECT_EQ(kal::Line(w.s(), 0)->cellId, 0);
  EXPECT_EQ(kal::Line(w.s(), 0)->paraId, 0);
  EXPECT_EQ(w.Text(1), std::string("cell") + char(19));
}

// In a table cell Tab goes to the next cell (the only cell has none: nothing happens);
// Ctrl+Tab types a tab there.
TEST(TypingKeys, TabInATableCellMovesAndCtrlTabInsertsATab) {
  Window w(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  w.Set({std::string("ab") + kPara});
  kal::Line(w.s(), 0)->cellId = 1;
  w.At(0, 1);
  w.Key(VK_TAB);
  EXPECT_EQ(w.Text(0), std::string("ab") + kPara);
  w.Key(VK_TAB, platform::input::kCtrl);
  EXPECT_EQ(w.Text(0), std::string("a\tb") + kPara);
  ASSERT_NE(kal::Line(w.s(), 0)->lineInfo, nullptr);
  EXPECT_TRUE(kal::Line(w.s(), 0)->lineInfo->lineInfoFlags & kal::LI_TABS);
}

// The routines of the typing keys refuse, beep and change nothing.
TEST(TypingKeys, RefusedPositions) {
  struct Case {
    const char* what;
    void (*prepare)(Window&);
  };
  const Case cases[] = {
      {"a line ended by a hard break",
       [](Window& w) { kal::Line(w.s(), 0)->lineFlags = kal::LF_HARD_BREAK; }},
      {"a line that bars typing",
       [](Window& w) { kal::Line(w.s(), 0)->lineFlags |= kal::LF_NO_PARA_SPACING; }},
      {"a header marker line",
       [](Window& w) {
         kal::AllocLineInfo(w.s(), 0);
         kal::Line(w.s(), 0)->lineInfo->lineInfoFlags = kal::LI_PAGE_HEADER;
       }},
  };
  for (const Case& c : cases) {
    Window w(KAL_WORD_WRAP);
    w.Set({std::string("ab") + kPara});
    c.prepare(w);
    w.Place(0, 1);  // straight there: the arrow keys obey the barred lines too
    EXPECT_EQ(kal::InsertChar(w.s(), 'x'), 0) << c.what;
    EXPECT_EQ(w.Text(0), std::string("ab") + kPara) << c.what;
    EXPECT_EQ(w.Beeps(), 1u) << c.what;
  }
}

TEST(TypingKeys, ACharacterReplacesTheSelection) {
  Window w;
  w.Set({"abcdef"});
  w.At(0, 4);
  kal::WindowState* s = w.s();
  s->blockMode = 2;
  s->blockBeginLine = s->blockEndLine = 0;
  s->blockBeginCol = 1;
  s->blockEndCol = 4;
  w.Type("x");
  EXPECT_EQ(w.Text(0), "axef");
  EXPECT_EQ(s->blockMode, 0);
  EXPECT_EQ(s->curCol, 2);
}

// A selection that holds protected text is not replaced: its message is shown and nothing
// is typed.
TEST(TypingKeys, ACharacterDoesNotReplaceAProtectedSelection) {
  Window w;
  w.Set({"abcdef"});
  w.SetFonts(0, 2, 3, w.Font(kal::CS_PROTECTED));
  kal::WindowState* s = w.s();
  w.At(0, 4);
  s->blockMode = 2;
  s->blockBeginLine = s->blockEndLine = 0;
  s->blockBeginCol = 1;
  s->blockEndCol = 4;
  w.Type("x");
  EXPECT_EQ(w.Text(0), "abcdef");
  EXPECT_EQ(
      w.Boxes(),
      (std::vector<std::string>{"Text Protection Error|This selection contains protected text"}));
}

TEST(TypingKeys, CommandsOfTheTypingKeys) {
  Window w;
  w.Set({"ab"});
  w.At(0, 1);
  w.Command(kCmdNoBreakSpace);
  w.Command(kCmdNoBreakDash);
  EXPECT_EQ(w.Text(0), std::string("a") + char(14) + char(23) + "b");
  w.At(0, 1);
  ASSERT_NE(Row(kCmdNoBreakSpace), nullptr);
  EXPECT_TRUE(Row(kCmdNoBreakSpace)->checked(w.s()));
  EXPECT_FALSE(Row(kCmdNoBreakDash)->checked(w.s()));
  EXPECT_TRUE(Row(kCmdUndo)->enabled(w.s()));  // there is something to undo
  kal::FreeUndo(w.s());
  EXPECT_FALSE(Row(kCmdUndo)->enabled(w.s()));
  w.Command(kCmdInsertMode);
  EXPECT_EQ(w.s()->insertMode, 0);
  EXPECT_FALSE(Row(kCmdInsertMode)->checked(w.s()));
  w.Command(kCmdInsertMode);
  w.Command(kCmdDelete);  // Delete
  EXPECT_EQ(w.Text(0), std::string("a") + char(23) + "b");
  w.Command(kCmdCtrlTab);  // Ctrl+Tab
  EXPECT_EQ(w.Text(0), std::string("a\t") + char(23) + "b");
}

TEST(TypingKeys, ReadOnlyWindowTypesNothing) {
  Window w(KAL_READ_ONLY);
  w.Set({"ab"});
  w.At(0, 1);
  w.Type("x");
  w.Key(VK_TAB);
  w.Key(VK_DELETE);
  w.Key(VK_BACK);
  EXPECT_EQ(w.Text(0), "ab");
  EXPECT_FALSE(Row(kCmdNoBreakSpace)->enabled(w.s()));
}

}  // namespace
