// The scroll bars: the view leaves the caret, the vertical thumb maps 0..100 onto the
// lines, and the thumb at the bottom shows the last line at the top of the window.
#include <gtest/gtest.h>

#include "core/dispatch/command_ids.h"
#include "vlplatform/ui_state.h"
#include "testsupport/wndproc_fixture.h"

using namespace kal::command_names;

namespace {

using wndproc::ControlWindow;
using wndproc::Options;

Options WithBars() {
  Options o;
  o.kalStyle = KAL_VSCROLL | KAL_HSCROLL;
  return o;
}

LPARAM Thumb(int position) { return MAKELPARAM(position, 0); }

TEST(WndprocScroll, ThumbAtTheBottomShowsTheLastLineAtTheTop) {
  ControlWindow w(WithBars());
  w.SetLineCount(100, "line");
  kal::WindowState* s = w.state();
  ASSERT_GT(s->windowRows, 1);
  w.Send(WM_VSCROLL, SB_THUMBPOSITION, Thumb(100));
  EXPECT_EQ(s->curLine, 99);
  EXPECT_EQ(s->topLine, 99);
  EXPECT_EQ(s->curRow, 0);
  EXPECT_EQ(s->vThumbPos, 100);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), 100);
}

TEST(WndprocScroll, ThumbPositionMapsOntoTheLines) {
  ControlWindow w(WithBars());
  w.SetLineCount(200, "line");
  kal::WindowState* s = w.state();
  w.Send(WM_VSCROLL, SB_THUMBPOSITION, Thumb(50));
  EXPECT_EQ(s->curLine, 100) << "line 200 * 50 / 100 + 1, counted from 1";
  // The line comes to the middle of the window.
  EXPECT_EQ(s->topLine, 100 - s->windowRows / 2);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), s->topLine * 100 / 200);
  // The same position again does nothing.
  s->curLine = 3;
  w.Send(WM_VSCROLL, SB_THUMBPOSITION, Thumb(s->vThumbPos));
  EXPECT_EQ(s->curLine, 3);
}

TEST(WndprocScroll, OneLineDocumentKeepsTheThumbAtTheTop) {
  ControlWindow w(WithBars());
  w.Send(WM_VSCROLL, SB_LINEDOWN);
  w.Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), 0);
  EXPECT_EQ(w.state()->topLine, 0);
}

// Scrolling saves the caret; the next typed character brings the view back to it, while a
// view command (the ruler) leaves the view where it was scrolled.
TEST(WndprocScroll, TypingBringsTheViewBackToTheCaret) {
  ControlWindow w(WithBars());
  w.SetLineCount(100, "line");
  kal::WindowState* s = w.state();
  w.Send(WM_VSCROLL, SB_PAGEDOWN);
  w.Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(s->caretInView, 0);
  const int32_t scrolledTop = s->topLine;
  ASSERT_GT(scrolledTop, 0);

  w.Send(WM_COMMAND, kCmdRuler);  // Ruler: a view command
  EXPECT_EQ(s->caretInView, 0);
  EXPECT_EQ(s->topLine, scrolledTop);

  w.Send(WM_CHAR, 'Q');
  EXPECT_EQ(s->caretInView, 1);
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->topLine, 0);
  EXPECT_EQ(w.Text(0), "Qline");
}

TEST(WndprocScroll, LineStepsMoveViewAndCursorTogether) {
  ControlWindow w(WithBars());
  w.SetLineCount(50, "line");
  kal::WindowState* s = w.state();
  w.Send(WM_VSCROLL, SB_LINEDOWN);
  w.Send(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(s->topLine, 2);
  EXPECT_EQ(s->curLine, 2);
  w.Send(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(s->topLine, 1);
  w.Send(WM_VSCROLL, SB_LINEUP);
  w.Send(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(s->topLine, 0);
  EXPECT_EQ(s->curLine, 0);
}

TEST(WndprocScroll, HorizontalStepsStayInTheRange) {
  ControlWindow w(WithBars());
  w.SetLineCount(3, std::string(200, 'm'));
  kal::WindowState* s = w.state();
  w.Send(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(s->scrollX, s->textWidth / 2);
  w.Send(WM_HSCROLL, SB_THUMBPOSITION, Thumb(100));
  const int16_t end = s->scrollX;
  EXPECT_GT(end, s->textWidth / 2);
  w.Send(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(s->scrollX, end) << "no further than the widest line";
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_HORZ), 100);
  w.Send(WM_HSCROLL, SB_THUMBPOSITION, Thumb(0));
  EXPECT_EQ(s->scrollX, 0);
  w.Send(WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(s->scrollX, 0);
}

}  // namespace
