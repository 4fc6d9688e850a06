// Paste through Ctrl+V with the clipboard filled as another program fills it: text split
// into lines and paragraphs, section breaks dropped, and the failures that change nothing,
// the selection included; undo of a paste.
#include "core/dispatch/command_ids.h"
#include <cstring>
#include <string>

#include "core/blocks/clipboard.h"
#include "testsupport/clip_support.h"
#include "testsupport/typing_fixture.h"

using namespace kal::command_names;

namespace {

using platform::input::kCtrl;
using typing::kPara;
using typing::Window;

const std::string kMark(1, kPara);

using ClipPaste = clip::ClipboardTest;

TEST_F(ClipPaste, OneCrLfTwoMakesTwoParagraphs) {
  Window w(KAL_WORD_WRAP);
  w.Set({kMark});
  clip::PutText(std::string("one\r\ntwo") + '\0');
  w.Key('V', kCtrl);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"one" + kMark, "two" + kMark}));
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 3);
  EXPECT_TRUE(w.Boxes().empty());
}

TEST_F(ClipPaste, WithoutWordWrapEachCrLfOpensALine) {
  Window w;
  w.Set({"ab"});
  w.At(0, 1);
  clip::PutText(std::string("x\r\ny\r\n") + '\0');
  w.Key('V', kCtrl);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"ax", "y", "b"}));
  EXPECT_EQ(w.s()->curLine, 2);
  EXPECT_EQ(w.s()->curCol, 0);
}

TEST_F(ClipPaste, ALongTextContinuesOnNewLinesWithoutMarks) {
  const std::string text(500, 'k');
  {
    Window w;  // a line takes 297 characters
    w.Set({""});
    clip::PutText(text + '\0');
    w.Key('V', kCtrl);
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{std::string(297, 'k'), std::string(203, 'k')}));
  }
  {
    Window w(KAL_WORD_WRAP);  // 222 at a time, then rewrapped as one paragraph
    w.Set({kMark});
    clip::PutText(text + '\0');
    w.Key('V', kCtrl);
    EXPECT_EQ(w.All(), text + kMark);
    EXPECT_GE(w.s()->lineCount, 2);
  }
}

TEST_F(ClipPaste, SectionBreaksAreDropped) {
  Window w;
  w.Set({""});
  clip::PutText(std::string("a\x14") + "b\x14\x14" + "c" + '\0');
  w.Key('V', kCtrl);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"abc"}));
}

TEST_F(ClipPaste, TextWithoutAnEndingZeroIsReadToTheBlocksEnd) {
  Window w;
  w.Set({"[]"});
  w.At(0, 1);
  clip::PutText("abc");  // no 0 in the block
  w.Key('V', kCtrl);
  EXPECT_EQ(w.Text(0), "[abc]");
  clip::PutText(std::string("de\0zz", 5));  // text ends at its 0
  w.Key('V', kCtrl);
  EXPECT_EQ(w.Text(0), "[abcde]");
}

TEST_F(ClipPaste, NothingUsableGivesMessage11AndKeepsTheSelection) {
  Window w;
  w.Set({"hello"});
  w.Select(0, 0, 0, 2);
  // Ctrl+V is greyed then: the key is used up and types no character 22.
  w.Key('V', kCtrl);
  EXPECT_TRUE(w.Boxes().empty());
  EXPECT_EQ(w.Text(0), "hello");
  w.Command(kCmdPaste);
  EXPECT_EQ(w.Boxes(),
            (std::vector<std::string>{"|Clipboard does not contain Specified Formatted Data"}));
  EXPECT_EQ(w.Text(0), "hello");
  EXPECT_EQ(w.s()->blockMode, 2);
  EXPECT_EQ(clip::ClipboardText(), "<none>");  // closed again
}

TEST_F(ClipPaste, ABusyClipboardGivesMessage9AndDeletesNothing) {
  Window w;
  w.Set({"hello"});
  clip::PutText(std::string("xy") + '\0');
  w.Select(0, 0, 0, 2);
  ASSERT_TRUE(platform::clipboard::HoldByOtherApplication());
  w.Key('V', kCtrl);
  platform::clipboard::ReleaseByOtherApplication();
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"|Clipboard in use by another application"}));
  EXPECT_EQ(w.Text(0), "hello");
  EXPECT_EQ(w.s()->blockMode, 2);
}

// The text would go inside protected text: where the caret stands, or where the selection
// it replaces begins. Paste beeps and changes nothing, the selection included.
TEST_F(ClipPaste, AProtectedPositionBeepsAndChangesNothing) {
  for (const bool selection : {false, true}) {
    Window w;
    w.Set({"ab", "xPPx"});
    w.SetFonts(1, 1, 3, w.Font(0x0200));
    clip::PutText(std::string("zz") + '\0');
    if (selection) w.Select(1, 2, 1, 4);
    w.s()->curLine = 1;
    w.s()->curCol = 2;
    const size_t beeps = w.Beeps();
    w.Command(kCmdPaste);  // the menu greys Paste there
    EXPECT_EQ(w.Beeps(), beeps + 1) << selection;
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"ab", "xPPx"})) << selection;
    EXPECT_EQ(w.s()->blockMode, selection ? 2 : 0);
    EXPECT_EQ(w.s()->undoCount, 0);
    EXPECT_TRUE(w.Boxes().empty());
  }
}

TEST_F(ClipPaste, OneUndoTakesThePasteBackAndRestoresTheSelection) {
  Window w;
  w.Set({"hello world"});
  clip::PutText(std::string("bye") + '\0');
  w.Select(0, 0, 0, 5);
  w.Key('V', kCtrl);
  EXPECT_EQ(w.Text(0), "bye world");
  EXPECT_EQ(w.s()->blockMode, 0);
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "hello world");
  EXPECT_EQ(w.s()->undoCount, 0);
}

// A paste without a selection joins the group of the step before it: one Undo takes both.
TEST_F(ClipPaste, UndoOfAPasteAlsoTakesTheStepBeforeIt) {
  Window w;
  w.Set({"ab"});
  w.At(0, 2);
  w.Type("x");
  clip::PutText(std::string("yz") + '\0');
  w.Key('V', kCtrl);
  EXPECT_EQ(w.Text(0), "abxyz");
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "ab");
}

TEST_F(ClipPaste, FormatsToPaste) {
  Window w;
  kal::WindowState* s = w.s();
  // Rich text next to the plain text: the best format is the rich text, CF_TEXT forces the
  // plain text.
  clip::PutText(std::string("plain") + '\0');
  ASSERT_TRUE(OpenClipboard(HWND{}));
  const char kRich[] = "{\\rtf1 rich}";
  HGLOBAL rtf = GlobalAlloc(GMEM_MOVEABLE, sizeof kRich);
  std::memcpy(GlobalLock(rtf), kRich, sizeof kRich);
  GlobalUnlock(rtf);
  EXPECT_TRUE(!!SetClipboardData(s->cfRtf, rtf));
  CloseClipboard();
  w.Set({""});
  EXPECT_EQ(kal::CopyFromClipboard(s, 0), 1);
  EXPECT_EQ(w.Text(0), "rich");
  w.Set({""});
  EXPECT_EQ(kal::CopyFromClipboard(s, CF_TEXT), 1);
  EXPECT_EQ(w.Text(0), "plain");
  w.Set({""});
  EXPECT_EQ(kal::CopyFromClipboard(s, s->cfRtf), 1);
  EXPECT_EQ(w.Text(0), "rich");
  // Rich text asked for where only plain text is offered.
  clip::PutText(std::string("plain") + '\0');
  w.Set({""});
  EXPECT_EQ(kal::CopyFromClipboard(s, s->cfRtf), 0);
  EXPECT_EQ(w.Text(0), "");
  EXPECT_EQ(w.Boxes().back(), "|Clipboard does not contain Specified Formatted Data");
}

TEST_F(ClipPaste, CopyThenPasteRoundTrip) {
  Window w(KAL_WORD_WRAP);
  w.Set({"one two " + kMark});
  w.Select(0, 0, 0, 4);
  w.Key('C', kCtrl);
  w.At(0, 8);
  w.Key('V', kCtrl);
  EXPECT_EQ(w.All(), "one two one " + kMark);
}

TEST_F(ClipPaste, ReadOnlyWindowRunsNoCutOrPaste) {
  Window w(KAL_READ_ONLY);
  w.Set({"abcd"});
  clip::PutText(std::string("zz") + '\0');
  w.Select(0, 0, 0, 2);
  w.Key('V', kCtrl);
  w.Key('X', kCtrl);
  EXPECT_EQ(w.Text(0), "abcd");
  w.Key('C', kCtrl);
  EXPECT_EQ(clip::ClipboardText(), "ab\r\n");
}

}  // namespace
