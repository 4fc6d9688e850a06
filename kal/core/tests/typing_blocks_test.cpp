// Deleting the selection block and inserting a text buffer at the caret, as typing and
// undo use them.
#include "core/dispatch/command_ids.h"
#include <string>

#include "core/blocks/block_delete.h"
#include "core/editing/text_insert.h"
#include "testsupport/typing_fixture.h"

using namespace kal::command_names;

namespace {

using typing::kPara;
using typing::Window;

void CharBlock(kal::WindowState* s, int32_t l0, int16_t c0, int32_t l1, int16_t c1) {
  s->blockMode = 2;
  s->blockBeginLine = l0;
  s->blockBeginCol = c0;
  s->blockEndLine = l1;
  s->blockEndCol = c1;
}

TEST(TypingBlocks, DeleteBlockAnswers) {
  Window w;
  w.Set({"abcdef"});
  EXPECT_EQ(KALDELETEBLOCK(HWND{}, 1), 0);
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 0);  // no block
  CharBlock(w.s(), 0, 2, 0, 2);
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 0);  // empty: dropped
  EXPECT_EQ(w.s()->blockMode, 0);
  CharBlock(w.s(), 0, 4, 0, 1);  // dragged leftward
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Text(0), "aef");
  EXPECT_EQ(w.s()->curCol, 1);
}

TEST(TypingBlocks, AProtectedSelectionIsRefusedWithItsMessage) {
  Window w;
  w.Set({"abcdef"});
  w.SetFonts(0, 3, 4, w.Font(kal::CS_PROTECTED));
  CharBlock(w.s(), 0, 1, 0, 5);
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 0);
  EXPECT_EQ(w.Text(0), "abcdef");
  EXPECT_EQ(w.s()->blockMode, 2);
  EXPECT_EQ(
      w.Boxes(),
      (std::vector<std::string>{"Text Protection Error|This selection contains protected text"}));
}

TEST(TypingBlocks, HeaderLinesAreNotDeletedWithBodyText) {
  Window w;
  w.Set({"abc", "def"});
  kal::AllocLineInfo(w.s(), 0);
  kal::Line(w.s(), 0)->lineInfo->lineInfoFlags = kal::LI_PAGE_HEADER;
  CharBlock(w.s(), 0, 1, 1, 2);
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 0);
  EXPECT_EQ(w.Boxes(),
            (std::vector<std::string>{
                "Text Protection Error|Can not delete the header text with the body text"}));
}

// A selection that begins inside a footnote's text takes the whole footnote.
TEST(TypingBlocks, ASelectionStartingInAFootnoteTakesItWhole) {
  Window w;
  w.Set({"ab12345cd"});
  w.SetFonts(0, 2, 3, w.Font(kal::CS_FOOTNOTE_MARK));
  w.SetFonts(0, 3, 6, w.Font(kal::CS_FOOTNOTE_TEXT));
  w.SetFonts(0, 6, 7, w.Font(kal::CS_FOOTNOTE_MARK_REST));
  CharBlock(w.s(), 0, 4, 0, 8);
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Text(0), "abd");
}

TEST(TypingBlocks, LineBlocks) {
  Window w;
  w.Set({"one"});
  w.s()->blockMode = 1;
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);  // a one-line document keeps its line
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"one"}));
  EXPECT_EQ(w.s()->blockMode, 0);

  w.Set({"one", "two", "three"});
  w.s()->blockMode = 1;
  w.s()->blockBeginLine = 2;
  w.s()->blockEndLine = 0;
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{""}));
}

// Without word wrap as with it, taking every character of a line removes the emptied line;
// undo brings the line back.
TEST(TypingBlocks, ALineEmptiedByACharacterBlockGoesAndUndoBringsItBack) {
  Window w;
  w.Set({"abc", "def"});
  CharBlock(w.s(), 0, 0, 0, 3);
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"def"}));
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"abc", "def"}));
}

TEST(TypingBlocks, InsertTextBufferEndsParagraphsAtLineEnds) {
  Window w(KAL_WORD_WRAP);
  w.Set({""});
  kal::InsertTextBuffer(w.s(), "one\r\ntwo", nullptr, nullptr, 0);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{std::string("one") + kPara, "two"}));
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 3);
  ASSERT_EQ(w.s()->undoCount, 1);
  EXPECT_EQ(w.s()->undoType[0], 'I');
  kal::WindowState* s = w.s();
  EXPECT_EQ(s->undoEndOffset[0] - s->undoBeginOffset[0], 6);  // "one", its mark, "two"
}

TEST(TypingBlocks, InsertTextBufferKeepsWithinTheRoomOfALine) {
  Window w(KAL_WORD_WRAP);
  w.Set({""});
  const std::string text(500, 'k');
  kal::InsertTextBuffer(w.s(), text.c_str(), nullptr, nullptr, 0);
  const std::vector<std::string> lines = w.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 222u);  // three quarters of 298, less one
  EXPECT_EQ(w.All(), text);          // no paragraph marks in between
}

TEST(TypingBlocks, InsertTextBufferDropsSectionBreaksAndChecksIds) {
  Window w;
  w.Set({"ab"});
  w.At(0, 1);
  int16_t ids[] = {0, 0, 999, 0, 0};
  const char text[] = {'x', 20, 'y', 'z', 0};
  kal::InsertTextBuffer(w.s(), text, ids, nullptr, 1);
  EXPECT_EQ(w.Text(0), "axyzb");
  EXPECT_EQ(ids[2], 0);  // not a slot of the table
  EXPECT_EQ(w.s()->curCol, 4);
}

TEST(TypingBlocks, InsertTextBufferParagraphIds) {
  Window w;
  w.Set({""});
  const int16_t one[] = {-5, -1};
  kal::InsertTextBuffer(w.s(), "a\r\nb", nullptr, one, 1);
  EXPECT_EQ(kal::Line(w.s(), 0)->paraId, 0);
  EXPECT_EQ(kal::Line(w.s(), 1)->paraId, 0);
}

// In front of a line already too long for the room the text goes on a line of its own.
TEST(TypingBlocks, InsertTextBufferBeforeAFullLineEnds) {
  Window w(KAL_WORD_WRAP);
  const std::string full(298, 'f');
  w.Set({full});
  kal::InsertTextBuffer(w.s(), "abc", nullptr, nullptr, 0);
  EXPECT_EQ(w.All(), "abc" + full);
  EXPECT_LE(w.s()->lineCount, 3);
}

}  // namespace
