// Putting the selection block in order, the checks that refuse its deletion, and deleting it
// through the keys and KALDELETEBLOCK.
#include <string>
#include <vector>

#include "core/blocks/block_delete.h"
#include "core/dispatch/command_ids.h"
#include "testsupport/typing_fixture.h"

namespace {

using kal::command_names::kCmdHiddenText;
using typing::Window;

struct Block {
  int16_t mode;
  int32_t beginLine;
  int16_t beginCol;
  int32_t endLine;
  int16_t endCol;
  bool operator==(const Block&) const = default;
};

void SetBlock(kal::WindowState* s, const Block& b) {
  s->blockMode = b.mode;
  s->blockBeginLine = b.beginLine;
  s->blockBeginCol = b.beginCol;
  s->blockEndLine = b.endLine;
  s->blockEndCol = b.endCol;
}

Block BlockOf(const kal::WindowState* s) {
  return {s->blockMode, s->blockBeginLine, s->blockBeginCol, s->blockEndLine, s->blockEndCol};
}

// A paragraph format like format 0 with the flags; its id.
int16_t ParaWith(kal::WindowState* s, uint16_t flags, int16_t auxId = 0) {
  EXPECT_LT(s->paraFormats.count, s->paraFormats.capacity);
  const int16_t id = s->paraFormats.count++;
  s->paraFormats.items[id] = s->paraFormats.items[0];
  s->paraFormats.items[id].flags |= flags;
  s->paraFormats.items[id].auxId = auxId;
  return id;
}

TEST(BlocksNormalize, OrderAndRange) {
  struct Case {
    const char* what;
    Block in;
    int16_t answer;
    Block out;
  } cases[] = {
      {"dragged upward", {2, 2, 1, 0, 2}, 1, {2, 0, 2, 2, 1}},
      {"dragged leftward", {2, 1, 4, 1, 1}, 1, {2, 1, 1, 1, 4}},
      {"lines out of the document", {2, -3, 0, 9, 2}, 1, {2, 0, 0, 2, 2}},
      {"begin past its line, end beyond its line", {2, 0, 7, 1, 40}, 1, {2, 0, 2, 1, 6}},
      {"collapsed", {2, 1, 3, 1, 3}, 0, {0, 1, 3, 1, 3}},
      {"line block upward", {1, 2, 5, 0, 1}, 1, {1, 0, 1, 2, 5}},
      {"no block", {0, 0, 0, 0, 0}, 1, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Window w;
    w.Set({"abc", "defghi", "jk"});
    SetBlock(w.s(), c.in);
    w.s()->selecting = 1;
    EXPECT_EQ(KALNORMALIZEBLOCK(w.hwnd()), c.answer) << c.what;
    EXPECT_TRUE(BlockOf(w.s()) == c.out) << c.what;
    if (c.answer && c.in.mode) {
      EXPECT_EQ(w.s()->selecting, 0) << c.what;
    }
  }
  EXPECT_EQ(KALNORMALIZEBLOCK(HWND{}), 0);
}

// With flag 0x4000 and hidden text not shown, hidden characters at the block's edges are
// left out and the caret moves along with the edge it stood on.
TEST(BlocksNormalize, HiddenTextLeftOutAtTheEdges) {
  Window w;
  w.Set({"abcdefgh", "ij"});
  const int16_t hidden = w.Font(kal::CS_HIDDEN);
  w.SetFonts(0, 0, 2, hidden);
  w.SetFonts(0, 6, 8, hidden);
  kal::WindowState* s = w.s();

  SetBlock(s, {2, 0, 0, 0, 8});
  s->curLine = 0;
  s->curCol = 8;
  EXPECT_EQ(KALNORMALIZEBLOCK(w.hwnd()), 1);  // without the flag: unchanged
  EXPECT_TRUE(BlockOf(s) == (Block{2, 0, 0, 0, 8}));

  KALSETFLAGS(w.hwnd(), 1, 0x4000);
  s->lastMoveKind = 0;
  EXPECT_EQ(KALNORMALIZEBLOCK(w.hwnd()), 1);
  EXPECT_TRUE(BlockOf(s) == (Block{2, 0, 2, 0, 6}));
  EXPECT_EQ(s->curCol, 6);
  EXPECT_EQ(s->lastMoveKind, 1);

  // A block of hidden text only keeps its edges.
  SetBlock(s, {2, 0, 0, 0, 2});
  EXPECT_EQ(KALNORMALIZEBLOCK(w.hwnd()), 1);
  EXPECT_TRUE(BlockOf(s) == (Block{2, 0, 0, 0, 2}));

  // Ending at column 0 of the next line, the last selected character is the line's last.
  SetBlock(s, {2, 0, 3, 1, 0});
  s->curLine = 1;
  s->curCol = 0;
  EXPECT_EQ(KALNORMALIZEBLOCK(w.hwnd()), 1);
  EXPECT_TRUE(BlockOf(s) == (Block{2, 0, 3, 0, 6}));
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->curCol, 6);

  // Shown hidden text is selected as any other.
  w.Command(kCmdHiddenText);
  ASSERT_EQ(s->showHidden, 1);
  SetBlock(s, {2, 0, 0, 0, 8});
  EXPECT_EQ(KALNORMALIZEBLOCK(w.hwnd()), 1);
  EXPECT_TRUE(BlockOf(s) == (Block{2, 0, 0, 0, 8}));

  // Deleting the selection keeps the hidden characters.
  w.Command(kCmdHiddenText);
  ASSERT_EQ(s->showHidden, 0);
  SetBlock(s, {2, 0, 0, 0, 8});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Text(0), "abgh");
}

TEST(BlocksDelete, TheDeleteAndBackspaceKeysTakeTheBlock) {
  Window w;
  w.Set({"one two", "three", "four"});
  SetBlock(w.s(), {2, 2, 2, 0, 4});  // dragged upward
  w.Key(VK_DELETE);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"one ur"}));
  EXPECT_EQ(w.s()->curLine, 0);
  EXPECT_EQ(w.s()->curCol, 4);
  EXPECT_EQ(w.s()->blockMode, 0);

  SetBlock(w.s(), {2, 0, 5, 0, 1});  // dragged leftward
  w.Key(VK_BACK);
  EXPECT_EQ(w.Text(0), "or");
  EXPECT_EQ(w.s()->curCol, 1);
}

TEST(BlocksDelete, LineBlocks) {
  Window w;
  w.Set({"one"});
  SetBlock(w.s(), {1, 0, 0, 0, 0});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);  // a one-line document keeps its line
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"one"}));
  EXPECT_EQ(w.s()->blockMode, 0);

  w.Set({"one", "two", "three", "four"});
  w.At(3, 2);
  SetBlock(w.s(), {1, 2, 0, 1, 0});
  const int16_t modified = w.s()->modifyCount;
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"one", "four"}));
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_GT(w.s()->modifyCount, modified);

  // Every line: one empty line is left, and the header/footer modes end with the others.
  w.Set({"one", "two", "three"});
  w.s()->hdrFtrMode = 1;
  w.s()->hdrFtrEditing = 1;
  SetBlock(w.s(), {1, 0, 0, 2, 0});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{""}));
  EXPECT_EQ(w.s()->hdrFtrMode, 0);
  EXPECT_EQ(w.s()->hdrFtrEditing, 0);
  EXPECT_EQ(w.s()->curLine, 0);
}

TEST(BlocksDelete, ACharacterBlockJoinsItsLines) {
  Window w;
  w.Set({"alpha", "beta", "gamma", "delta"});
  const int16_t bold = w.Font(kal::CS_BOLD);
  w.SetFonts(2, 3, 5, bold);
  kal::Line(w.s(), 2)->paraId = ParaWith(w.s(), 0);
  SetBlock(w.s(), {2, 0, 2, 2, 3});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 0), 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"alma", "delta"}));
  // The tail keeps its fonts, and the joined line takes the end line's paragraph.
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 1), 0);
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 2), bold);
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 3), bold);
  EXPECT_EQ(kal::Line(w.s(), 0)->paraId, w.s()->paraFormats.count - 1);
}

// With word wrap a line emptied by a one-line block goes, and the caret below moves up.
TEST(BlocksDelete, AnEmptiedLineGoesWithWordWrap) {
  Window w(KAL_WORD_WRAP);
  w.Set({"abc", std::string("def") + typing::kPara});
  w.s()->curLine = 1;
  SetBlock(w.s(), {2, 0, 0, 0, 3});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 0), 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{std::string("def") + typing::kPara}));
  EXPECT_EQ(w.s()->curLine, 0);
}

// A block that begins inside a footnote's text takes the footnote's mark and the rest of it;
// one that ends inside a footnote takes the footnote to its end.
TEST(BlocksDelete, FootnotesGoWhole) {
  struct Case {
    const char* what;
    Block block;
    const char* left;
  } cases[] = {
      {"begins in the text", {2, 0, 4, 0, 8}, "abd"},
      {"begins on the mark", {2, 0, 2, 0, 3}, "abcd"},
      {"ends in the text", {2, 0, 1, 0, 4}, "acd"},
      {"ends on the mark", {2, 0, 0, 0, 3}, "cd"},
  };
  for (const Case& c : cases) {
    Window w;
    w.Set({"ab12345cd"});
    w.SetFonts(0, 2, 3, w.Font(kal::CS_FOOTNOTE_MARK));
    w.SetFonts(0, 3, 6, w.Font(kal::CS_FOOTNOTE_TEXT));
    w.SetFonts(0, 6, 7, w.Font(kal::CS_FOOTNOTE_MARK_REST));
    SetBlock(w.s(), c.block);
    EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1) << c.what;
    EXPECT_EQ(w.Text(0), c.left) << c.what;
  }
}

// A footnote at the very start or end of the document is still taken whole.
TEST(BlocksDelete, AFootnoteAtTheDocumentsEdges) {
  Window w;
  w.Set({"12345"});
  w.SetFonts(0, 0, 1, w.Font(kal::CS_FOOTNOTE_MARK));
  w.SetFonts(0, 1, 4, w.Font(kal::CS_FOOTNOTE_TEXT));
  w.SetFonts(0, 4, 5, w.Font(kal::CS_FOOTNOTE_MARK_REST));
  SetBlock(w.s(), {2, 0, 2, 0, 3});
  EXPECT_EQ(kal::WidenBlockOverFootnotes(w.s()), 1);
  EXPECT_TRUE(BlockOf(w.s()) == (Block{2, 0, 0, 0, 5}));
  SetBlock(w.s(), {1, 0, 0, 0, 0});
  EXPECT_EQ(kal::WidenBlockOverFootnotes(w.s()), 0);  // no character block
}

TEST(BlocksCheck, Refusals) {
  Window w;
  kal::WindowState* s = w.s();
  const std::string protectedBox = "Text Protection Error|This selection contains protected text";

  // Protected text, in a compact line inside the block and on the block's last line.
  w.Set({"abc", "def", "ghi"});
  const int16_t locked = w.Font(kal::CS_PROTECTED);
  kal::Line(s, 1)->lineFontId = locked;
  SetBlock(s, {2, 0, 1, 2, 1});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 0);
  w.SetFonts(2, 2, 3, locked);
  kal::Line(s, 1)->lineFontId = 0;
  SetBlock(s, {2, 0, 1, 2, 2});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);  // the protected character is not selected
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"ai"}));
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{protectedBox}));

  // Flag 0x0100 turns the checks off.
  platform::user::ClearLog();
  w.Set({"abc"});
  kal::Line(s, 0)->lineFontId = locked;
  SetBlock(s, {2, 0, 0, 0, 2});
  EXPECT_EQ(kal::CheckBlockDeletion(s, 1), 1);
  KALSETFLAGS(w.hwnd(), 1, 0x0100);
  EXPECT_EQ(kal::CheckBlockDeletion(s, 1), 0);
  KALSETFLAGS(w.hwnd(), 0, 0x0100);
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{protectedBox}));
  // Without `report` nothing is shown.
  EXPECT_EQ(kal::CheckBlockDeletion(s, 0), 1);
  EXPECT_EQ(w.Boxes().size(), 1u);
  // An empty block is no deletion.
  SetBlock(s, {2, 0, 1, 0, 1});
  EXPECT_EQ(kal::CheckBlockDeletion(s, 1), 0);
}

TEST(BlocksCheck, HeaderFooterAndHtmlParagraphs) {
  Window w;
  kal::WindowState* s = w.s();
  const int16_t header = ParaWith(s, kal::PF_PAGE_HEADER);
  const int16_t html = ParaWith(s, 0, 7);
  struct Case {
    const char* what;
    Block block;
    bool refused;
    const char* box;
  } cases[] = {
      {"the body after the last header line, to the end",
       {2, 1, 0, 2, 4},
       true,
       "Text Protection Error|Must keep atleast one header/footer line"},
      {"the body short of its end", {2, 1, 0, 2, 3}, false, nullptr},
      {"the header line with the body", {2, 0, 0, 2, 4}, false, nullptr},
      {"a line block of the body",
       {1, 1, 0, 2, 0},
       true,
       "Text Protection Error|Must keep atleast one header/footer line"},
  };
  for (const Case& c : cases) {
    platform::user::ClearLog();
    w.Set({"head", "body", "tail"});
    kal::Line(s, 0)->paraId = header;
    SetBlock(s, c.block);
    EXPECT_EQ(kal::CheckBlockDeletion(s, 1), c.refused ? 1 : 0) << c.what;
    if (c.box) {
      EXPECT_EQ(w.Boxes(), (std::vector<std::string>{c.box})) << c.what;
    }
  }

  // Header text in page mode outside header/footer editing.
  platform::user::ClearLog();
  w.Set({"head", "body", "tail"});
  kal::Line(s, 1)->paraId = header;
  // Page Mode does not switch page mode yet and is grey outside print view; set directly
  s->pageMode = 1;
  SetBlock(s, {2, 0, 2, 1, 2});
  EXPECT_EQ(kal::CheckBlockDeletion(s, 1), 1);
  EXPECT_EQ(w.Boxes(),
            (std::vector<std::string>{
                "Text Protection Error|Can not delete the header text with the body text"}));
  s->hdrFtrEditing = 1;
  EXPECT_EQ(kal::CheckBlockDeletion(s, 1), 0);
  s->hdrFtrEditing = 0;
  // The whole document may go.
  SetBlock(s, {1, 0, 0, 2, 0});
  EXPECT_EQ(kal::CheckBlockDeletion(s, 1), 0);
  s->pageMode = 0;

  // Joining paragraphs of different HTML kinds.
  platform::user::ClearLog();
  w.Set({"one", "two"});
  kal::Line(s, 1)->paraId = html;
  s->htmlTables = 1;
  SetBlock(s, {2, 0, 1, 1, 1});
  EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 0);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(w.Boxes(),
            (std::vector<std::string>{"Text Protection Error|This deletion joins dissimilar "
                                      "HTML paragraphs! Invalid action."}));
  SetBlock(s, {2, 0, 0, 1, 1});  // from the line's start: nothing is joined
  EXPECT_EQ(kal::CheckBlockDeletion(s, 1), 0);
}

}  // namespace
