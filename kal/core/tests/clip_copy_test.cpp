// Cut and Copy through their keys and the host's KALGETTEXTSEL: the plain text of the
// selection with its line ends, what plain text leaves out, and the failures that copy
// nothing.
#include "core/dispatch/command_ids.h"
#include <string>

#include "core/blocks/block_delete.h"
#include "core/blocks/clipboard.h"
#include "testsupport/clip_support.h"
#include "testsupport/typing_fixture.h"
#include "core/library/message_codes.h"

using namespace kal::command_names;

namespace {

using platform::input::kCtrl;
using typing::kPara;
using typing::Window;

using ClipCopy = clip::ClipboardTest;

TEST_F(ClipCopy, AbcFromInsideALine) {
  struct Case {
    uint32_t style;
    std::string line;
    int16_t from, to;
    std::string clipboard;
  } cases[] = {
      {0, "xabcx", 1, 4, "abc\r\n"},                               // each line copied ends in CR LF
      {KAL_WORD_WRAP, std::string("xabcx") + kPara, 1, 4, "abc"},  // no mark: no line end
      {KAL_WORD_WRAP, std::string("xabcx") + kPara, 1, 6, "abcx\r\n"},  // the mark is CR LF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    Window w(c.style);
    w.Set({c.line});
    // A block to the end of a wrapped line takes in its mark, where no arrow key goes.
    clip::CharBlock(w.s(), 0, c.from, 0, c.to);
    w.Key('C', kCtrl);
    EXPECT_EQ(clip::ClipboardText(), c.clipboard);
    EXPECT_EQ(w.Text(0), c.line);  // Copy leaves the text alone
  }
}

TEST_F(ClipCopy, LineEndsOverSeveralLines) {
  {
    Window w;
    w.Set({"one", "two", "three"});
    w.Select(0, 1, 2, 2);
    w.Key('C', kCtrl);
    EXPECT_EQ(clip::ClipboardText(), "ne\r\ntwo\r\nth\r\n");
  }
  {
    // A soft-wrapped line runs on; a paragraph end becomes CR LF.
    Window w(KAL_WORD_WRAP);
    w.Set({"one ", std::string("two") + kPara, std::string("three") + kPara});
    w.Select(0, 1, 2, 2);
    w.Key('C', kCtrl);
    EXPECT_EQ(clip::ClipboardText(), "ne two\r\nth");
  }
  {
    // A line block holds its lines whole.
    Window w;
    w.Set({"one", "two", "three"});
    kal::WindowState* s = w.s();
    s->blockMode = 1;
    s->blockBeginLine = 0;
    s->blockEndLine = 1;
    EXPECT_EQ(kal::CopyToClipboard(s, kCmdCopy, 1), 1);
    EXPECT_EQ(clip::ClipboardText(), "one\r\ntwo\r\n");
  }
}

TEST_F(ClipCopy, PlainTextLeavesOutHiddenAndFootnoteText) {
  struct Case {
    uint16_t style;
    int16_t showHidden;
    std::string clipboard;
  } cases[] = {
      {0x0040, 0, "ad\r\n"},   {0x0040, 1, "abcd\r\n"}, {0x0800, 1, "ad\r\n"},  // footnote text
      {0x1000, 0, "ad\r\n"},    // the rest of a footnote's mark
      {0x0002, 0, "abcd\r\n"},  // bold stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Window w;
    w.Set({"abcd"});
    ASSERT_EQ(w.s()->showHidden, 0);
    if (c.showHidden) w.Command(kCmdHiddenText);
    ASSERT_EQ(w.s()->showHidden, c.showHidden);
    w.SetFonts(0, 1, 3, w.Font(c.style));
    // The whole line is selected, so the footnote rules take nothing more in.
    w.Select(0, 0, 0, 4);
    ASSERT_EQ(kal::CopyToClipboard(w.s(), kCmdCopy, 1), 1);
    EXPECT_EQ(clip::ClipboardText(), c.clipboard);
  }
  {
    // A compact line of hidden text gives nothing but its line end.
    Window w;
    w.Set({"abcd", "ef"});
    w.SetFonts(0, 0, 4, w.Font(0x0040));
    clip::CharBlock(w.s(), 0, 0, 1, 2);  // over the hidden text the caret skips
    ASSERT_EQ(kal::CopyToClipboard(w.s(), kCmdCopy, 1), 1);
    EXPECT_EQ(clip::ClipboardText(), "\r\nef\r\n");
  }
}

TEST_F(ClipCopy, CutDeletesWhatItCopied) {
  Window w;
  w.Set({"hello world"});
  w.Select(0, 0, 0, 6);
  w.Key('X', kCtrl);
  EXPECT_EQ(clip::ClipboardText(), "hello \r\n");
  EXPECT_EQ(w.Text(0), "world");
  EXPECT_EQ(w.s()->blockMode, 0);
  w.Command(kCmdUndo);  // Undo
  EXPECT_EQ(w.Text(0), "hello world");
}

TEST_F(ClipCopy, CutOfAProtectedSelectionCopiesNothing) {
  Window w;
  w.Set({"abcd"});
  w.SetFonts(0, 0, 4, w.Font(0x0200));
  w.Select(0, 1, 0, 3);
  w.Key('X', kCtrl);
  EXPECT_EQ(clip::ClipboardText(), "<none>");
  EXPECT_EQ(w.Text(0), "abcd");
  EXPECT_FALSE(w.Boxes().empty());  // the refusal is shown
}

TEST_F(ClipCopy, ABusyClipboardGivesMessage9) {
  Window w;
  w.Set({"abcd"});
  w.Select(0, 0, 0, 2);
  ASSERT_TRUE(platform::clipboard::HoldByOtherApplication());
  w.Key('X', kCtrl);
  platform::clipboard::ReleaseByOtherApplication();
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"|Clipboard in use by another application"}));
  EXPECT_EQ(w.Text(0), "abcd");  // a failed Cut deletes nothing
  EXPECT_EQ(clip::ClipboardText(), "<none>");
}

TEST_F(ClipCopy, NoSelectionCopiesNothing) {
  Window w;
  w.Set({"abcd"});
  w.Key('C', kCtrl);
  EXPECT_EQ(clip::ClipboardText(), "<none>");
  EXPECT_TRUE(w.Boxes().empty());
}

TEST_F(ClipCopy, GetTextSelHandsTheHostABlock) {
  Window w;
  w.Set({"one", "two"});
  w.Select(0, 1, 1, 2);
  int32_t size = -1;
  const HGLOBAL block = KALGETTEXTSEL(w.hwnd(), &size);
  ASSERT_TRUE(!!block);
  const std::string expected = "ne\r\ntw\r\n";
  EXPECT_EQ(size, static_cast<int32_t>(expected.size() + 1));
  const char* p = static_cast<const char*>(GlobalLock(block));
  EXPECT_EQ(std::string(p), expected);
  GlobalUnlock(block);
  EXPECT_EQ(clip::ClipboardText(), "<none>");  // the clipboard is not touched
  EXPECT_EQ(w.s()->blockMode, 2);
  GlobalFree(block);

  // A null size pointer is allowed; no selection, no block.
  const HGLOBAL again = KALGETTEXTSEL(w.hwnd(), nullptr);
  EXPECT_TRUE(!!again);
  GlobalFree(again);
  w.s()->blockMode = 0;
  size = -1;
  EXPECT_FALSE(!!KALGETTEXTSEL(w.hwnd(), &size));
  EXPECT_EQ(size, -1);
}

TEST_F(ClipCopy, GetTextSelOnNoControlWindow) {
  KALRESETLASTMESSAGE();
  int32_t size = -1;
  EXPECT_FALSE(!!KALGETTEXTSEL(HWND{}, &size));
  EXPECT_EQ(size, -1);
  char message[200] = {}, tag[200] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(message, tag), kal::kMsgInvalidWindowHandle);
}

TEST_F(ClipCopy, OutOfMemoryGivesMessage108AndFreesTheClipboard) {
  Window w;
  w.Set({"abcd"});
  w.Select(0, 0, 0, 2);
  platform::faults::FailAfter(platform::faults::Fault::GlobalAlloc, 0, 1);
  EXPECT_EQ(kal::CopyToClipboard(w.s(), kCmdCopy, 1), 0);
  platform::faults::ClearAll();
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"CopyToClipboard|Ran Out of Memory"}));
  EXPECT_EQ(clip::ClipboardText(), "<none>");  // closed again, so it can be opened
}

}  // namespace
