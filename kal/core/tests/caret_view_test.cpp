// The caret: its width, read-only windows with and without flag 0x80, hidden while a block
// exists; the view that leaves the caret on a scroll and comes back on the next command or
// character (but not on a view command); the thumbs.
#include "core/dispatch/command_ids.h"
#include "core/navigation/caret.h"
#include "core/text/offsets.h"
#include "core/tests/moves_fixture.h"

using namespace kal::command_names;

namespace {

using movesfx::Numbered;
using movesfx::Options;
using movesfx::Window;
using platform::input::kShift;

Options Bars(uint32_t more = 0) {
  Options o;
  o.kalStyle = KAL_VSCROLL | KAL_HSCROLL | more;
  return o;
}

TEST(CaretView, TheCaretIsAQuarterOfTheAverageCharacterWide) {
  Window w({"abc"});
  const platform::ui::CaretInfo caret = platform::ui::Caret();
  ASSERT_TRUE(caret.exists);
  EXPECT_EQ(caret.owner, w.hwnd());
  EXPECT_EQ(caret.width, w.state()->defaultMetrics.tmAveCharWidth / 4);
  EXPECT_EQ(caret.height, w.state()->caretHeight);
  EXPECT_TRUE(caret.visible);
  // It follows the cursor.
  const int x0 = caret.pos.x;
  w.Key(VK_RIGHT);
  EXPECT_GT(platform::ui::Caret().pos.x, x0);
  // Losing the focus destroys it.
  SetFocus(HWND{});
  platform::input::Pump();
  EXPECT_FALSE(platform::ui::Caret().exists);
  EXPECT_EQ(w.state()->caretCreated, 0);
  EXPECT_EQ(w.state()->caretHidden, 1);
}

TEST(CaretView, AReadOnlyWindowShowsACaretOnlyWithFlag0x80) {
  Options o;
  o.kalStyle = KAL_READ_ONLY;
  Window w({"abc"}, o);
  EXPECT_FALSE(platform::ui::Caret().exists);
  EXPECT_EQ(w.state()->caretCreated, 0);
  KALSETFLAGS(w.hwnd(), 1, 0x80);
  SetFocus(HWND{});
  SetFocus(w.hwnd());
  platform::input::Pump();
  EXPECT_TRUE(platform::ui::Caret().exists);
  EXPECT_EQ(platform::ui::Caret().owner, w.hwnd());
  // The keys move it as in a writable window.
  w.Key(VK_END);
  EXPECT_EQ(w.state()->curCol, 3);
}

TEST(CaretView, TheCaretIsHiddenWhileABlockExists) {
  Window w({"abcdef"});
  ASSERT_TRUE(platform::ui::Caret().exists);
  w.Key(VK_RIGHT, kShift, 2);
  ASSERT_EQ(w.state()->blockMode, 2);
  EXPECT_FALSE(platform::ui::Caret().exists);
  EXPECT_EQ(w.state()->caretHidden, 1);
  w.Key(VK_RIGHT);
  EXPECT_EQ(w.state()->blockMode, 0);
  EXPECT_TRUE(platform::ui::Caret().exists);
}

// Scrolling the view away keeps the caret's place; typing brings the view back there, the
// Ruler command does not.
TEST(CaretView, ScrollThenTypeBringsTheViewBackButTheRulerDoesNot) {
  Window w(Numbered(100), Bars());
  kal::WindowState* s = w.state();
  w.Key(VK_DOWN, 0, 2);
  w.Key(VK_END);
  w.VScroll(SB_PAGEDOWN);
  w.VScroll(SB_PAGEDOWN);
  w.VScroll(SB_LINEDOWN);
  EXPECT_EQ(s->caretInView, 0);
  EXPECT_EQ(s->savedCaretOffset, kal::LineColToOffset(s, 2, 6)) << "the first saved place";
  EXPECT_FALSE(platform::ui::Caret().exists) << "the caret's line is scrolled out";
  const int32_t top = s->topLine;
  ASSERT_GT(top, s->windowRows);

  w.Send(WM_COMMAND, kCmdRuler);
  EXPECT_EQ(s->caretInView, 0);
  EXPECT_EQ(s->topLine, top);

  w.Type("Q");
  EXPECT_EQ(s->caretInView, 1);
  EXPECT_EQ(w.Text(2), "line 2Q");
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(s->curCol, 7);
  EXPECT_LE(s->topLine, 2);
  EXPECT_TRUE(platform::ui::Caret().exists);
}

// A cursor key after a scroll also goes back to the caret first, and moves from there.
TEST(CaretView, ACursorKeyAfterAScrollMovesFromTheCaret) {
  Window w(Numbered(100), Bars());
  kal::WindowState* s = w.state();
  w.Key(VK_RIGHT, 0, 3);
  w.VScroll(SB_PAGEDOWN);
  ASSERT_EQ(s->caretInView, 0);
  w.Key(VK_RIGHT);
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->curCol, 4);
  EXPECT_EQ(s->topLine, 0);
}

TEST(CaretView, AOneLineDocumentKeepsTheThumbsAtZero) {
  Window w({"only"}, Bars());
  w.VScroll(SB_LINEDOWN);
  w.VScroll(SB_PAGEDOWN);
  w.Key(VK_NEXT);
  w.Key(VK_END, platform::input::kCtrl);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), 0);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_HORZ), 0);
  EXPECT_EQ(w.state()->topLine, 0);
}

TEST(CaretView, TheVerticalThumbFollowsTheTopLine) {
  Window w(Numbered(200), Bars());
  kal::WindowState* s = w.state();
  w.Key(VK_NEXT, 0, 3);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), s->topLine * 100 / 200);
  EXPECT_EQ(s->vThumbPos, s->topLine * 100 / 200);
  w.VScroll(SB_THUMBPOSITION, 100);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), 100);
}

// A host's thumb message with a position outside 0..100, in a document long enough that
// the line product would overflow 32 bits, lands on the document's ends.
TEST(CaretView, AThumbPositionOutsideTheRangeLandsOnTheEnds) {
  Window w(Numbered(80000, ""), Bars());
  kal::WindowState* s = w.state();
  ASSERT_EQ(s->lineCount, 80000);
  w.VScroll(SB_THUMBPOSITION, 30000);
  EXPECT_EQ(s->curLine, 79999);
  EXPECT_EQ(s->topLine, 79999);
  w.VScroll(SB_THUMBPOSITION, 0xFFFF);  // -1 as a 16-bit position
  EXPECT_EQ(s->curLine, 0);
  w.VScroll(SB_THUMBPOSITION, 50);
  EXPECT_EQ(s->curLine, 40000);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), s->topLine * int64_t{100} / 80000);
}

}  // namespace
