// The undo list: what typing and deleting record, how entries merge and group, the cap of
// 20, and Undo giving the text back.
#include "core/dispatch/command_ids.h"
#include <algorithm>
#include <string>

#include "core/blocks/block_delete.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "testsupport/live_counts.h"
#include "testsupport/typing_fixture.h"

using namespace kal::command_names;

namespace {

using typing::kPara;
using typing::Window;

TEST(UndoList, TypingAtOnePlaceIsOneEntry) {
  Window w;
  w.Set({"xy"});
  w.At(0, 1);
  w.Type("abc");
  ASSERT_EQ(w.s()->undoCount, 1);
  EXPECT_EQ(w.s()->undoType[0], 'I');
  EXPECT_EQ(w.s()->undoEndOffset[0] - w.s()->undoBeginOffset[0], 2);
  w.Key(VK_F8, platform::input::kShift);
  EXPECT_EQ(w.Text(0), "xy");
  EXPECT_EQ(w.s()->undoCount, 0);
}

TEST(UndoList, TypingAfterAMoveIsASecondEntry) {
  Window w;
  w.Set({"0123456789"});
  w.At(0, 2);
  w.Type("a");
  w.Key(VK_RIGHT);
  w.Key(VK_RIGHT);
  w.Type("b");
  ASSERT_EQ(w.s()->undoCount, 2);
  EXPECT_EQ(w.Text(0), "01a23b456789");
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "01a23456789");
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "0123456789");
}

TEST(UndoList, TheListHoldsTwentyEntries) {
  Window w;
  w.Set({std::string(40, '.')});
  for (int16_t i = 0; i < 25; ++i) {
    w.At(0, static_cast<int16_t>(40 - i));  // each before the last: no entry merges
    w.Type("x");
  }
  EXPECT_EQ(w.s()->undoCount, 20);
  for (int i = 0; i < 20; ++i) w.Command(kCmdUndo);
  EXPECT_EQ(w.s()->undoCount, 0);
  // The five oldest characters stay.
  std::string t = w.Text(0);
  EXPECT_EQ(std::count(t.begin(), t.end(), 'x'), 5);
  EXPECT_EQ(t.size(), 45u);
}

// Edits made between two repaint passes are undone together.
TEST(UndoList, EditsOfOneRepaintPassAreOneGroup) {
  Window w;
  w.Set({"abcdef"});
  kal::WindowState* s = w.s();
  s->refreshOn = 0;  // no pass runs
  w.At(0, 1);
  kal::InsertChar(s, 'X');
  w.At(0, 5);
  kal::KeyDelete(s);
  s->refreshOn = 1;
  KALREPAINT(w.hwnd(), 0);
  ASSERT_EQ(s->undoCount, 2);
  EXPECT_EQ(s->undoEntryGroup[0], s->undoEntryGroup[1]);
  EXPECT_EQ(w.Text(0), "aXbcdf");
  w.Type("Y");  // a pass of its own
  EXPECT_EQ(w.Text(0), "aXbcdYf");
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "aXbcdf");
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "abcdef");
}

TEST(UndoList, EmptyListShowsMessage38) {
  Window w;
  w.Set({"abc"});
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "abc");
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"|UNDO Buffer Empty. UNDO Not Available"}));
}

TEST(UndoList, DeletedCharactersComeBackWithTheirFonts) {
  Window w;
  w.Set({"abcdef"});
  const int16_t bold = w.Font(kal::CS_BOLD);
  w.SetFonts(0, 2, 3, bold);
  w.At(0, 3);
  w.Key(VK_BACK);
  EXPECT_EQ(w.Text(0), "abdef");
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "abcdef");
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 2), bold);
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 3), 0);
}

TEST(UndoList, OvertypeComesBack) {
  Window w;
  w.Set({"abcd"});
  w.Key(VK_INSERT);  // overtype
  w.At(0, 1);
  w.Type("XY");
  EXPECT_EQ(w.Text(0), "aXYd");
  ASSERT_EQ(w.s()->undoCount, 2);
  EXPECT_EQ(w.s()->undoType[1], 'R');
  w.Command(kCmdUndo);
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "abcd");
}

// Without word wrap a deleted whole line is kept with its CR LF: Undo splits the line there
// again.
TEST(UndoList, ADeletedLineWithItsLineEndComesBackAsALine) {
  Window w;
  w.Set({"abc", "def"});
  kal::WindowState* s = w.s();
  s->blockMode = 1;
  s->blockBeginLine = s->blockEndLine = 0;
  ASSERT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"def"}));
  ASSERT_EQ(s->undoCount, 1);
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"abc", "def"}));
}

// A deletion that would be kept as RTF (across lines, or with a paragraph mark) empties the
// list: the entries before it would replay at offsets it moved.
TEST(UndoList, DeletionsKeptAsRtfEmptyTheList) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("ab") + kPara, std::string("cd") + kPara});
  w.At(1, 1);
  w.Type("x");
  ASSERT_EQ(w.s()->undoCount, 1);
  w.At(1, 0);
  w.Key(VK_BACK);  // takes the paragraph end above
  EXPECT_EQ(w.s()->undoCount, 0);

  Window v;
  v.Set({"abc", "def"});
  v.At(0, 1);
  v.Type("x");
  kal::WindowState* s = v.s();
  s->blockMode = 2;
  s->blockBeginLine = 0;
  s->blockBeginCol = 2;
  s->blockEndLine = 1;
  s->blockEndCol = 1;
  ASSERT_EQ(KALDELETEBLOCK(v.hwnd(), 1), 1);
  EXPECT_EQ(v.Lines(), (std::vector<std::string>{"axef"}));
  EXPECT_EQ(s->undoCount, 0);
}

// A step that cannot be recorded for want of memory empties the list, so Undo never reverses
// older steps at offsets that step moved.
TEST(UndoList, AFailedRecordEmptiesTheList) {
  Window w;
  w.Set({"abcdef"});
  w.At(0, 1);
  w.Type("X");
  ASSERT_EQ(w.s()->undoCount, 1);
  w.At(0, 0);
  platform::faults::FailAfter(platform::faults::Fault::GlobalAlloc, 0, 1);
  kal::KeyDelete(w.s());
  platform::faults::ClearAll();
  EXPECT_EQ(w.Text(0), "Xbcdef");
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"SaveUndo|Ran Out of Memory"}));
  EXPECT_EQ(w.s()->undoCount, 0);
  platform::user::ClearLog();
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "Xbcdef");
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"|UNDO Buffer Empty. UNDO Not Available"}));
}

// The layout record a Tab needs cannot be had: reported, and the key does nothing.
TEST(UndoList, TabWithoutMemoryForTheLineLayoutIsRefused) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("ab") + kPara});
  w.At(0, 1);
  kal::FreeLineInfo(w.s(), 0);
  platform::faults::FailAfter(platform::faults::Fault::LocalAlloc, 0, 1);
  EXPECT_EQ(kal::KalInsertTab(w.s()), 0);
  platform::faults::ClearAll();
  EXPECT_EQ(w.Text(0), std::string("ab") + kPara);
  const std::vector<std::string> boxes = w.Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "KalInsertTab|Ran Out of Memory");
}

TEST(UndoList, FreeAndDropReleaseTheBlocks) {
  Window w;
  w.Set({"abcdef"});
  // The undo records' blocks, without the text copies of the segments the window painted.
  const auto held = [&] {
    return platform::GlobalLiveBlocks() - kaltest::PaintCacheBlocks(w.s());
  };
  const size_t before = held();
  w.At(0, 2);
  w.Key(VK_DELETE);
  w.At(0, 0);
  w.Key(VK_DELETE);
  ASSERT_EQ(w.s()->undoCount, 2);
  EXPECT_GT(held(), before);
  kal::DropOldestUndo(w.s());
  EXPECT_EQ(w.s()->undoCount, 1);
  kal::FreeUndo(w.s());
  EXPECT_EQ(w.s()->undoCount, 0);
  EXPECT_EQ(held(), before);
  EXPECT_EQ(kal::DropOldestUndo(w.s()), 1);
}

}  // namespace
