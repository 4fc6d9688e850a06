// Page steps from the keys and from the scroll bar, going to a line, and the scroll steps of
// a top line taller than the window.
#include "core/navigation/moves.h"
#include "core/tests/moves_fixture.h"

namespace {

using movesfx::Numbered;
using movesfx::Options;
using movesfx::Window;
using platform::input::kCtrl;

Options Bars() {
  Options o;
  o.kalStyle = KAL_VSCROLL | KAL_HSCROLL;
  return o;
}

int32_t LastShown(const Window& w) { return w.state()->pageFrames.items[0].lastLineShown; }

TEST(MovesPages, PageDownKeepsOneLineOfTheWindowBefore) {
  Window w(Numbered(100), Bars());
  kal::WindowState* s = w.state();
  const int32_t lastShown = LastShown(w);
  ASSERT_GT(lastShown, 3);
  w.Key(VK_DOWN, 0, 2);
  w.Key(VK_NEXT);
  EXPECT_EQ(s->topLine, lastShown);
  EXPECT_EQ(s->curLine, lastShown + 2) << "the cursor keeps its row";
  w.Key(VK_PRIOR);
  EXPECT_EQ(s->topLine, 0);
  EXPECT_EQ(s->curLine, 2);
}

TEST(MovesPages, PageDownAtTheEndDiffersForKeysAndScrollBar) {
  Window w(Numbered(100), Bars());
  kal::WindowState* s = w.state();
  w.Key(VK_END, kCtrl);
  ASSERT_EQ(s->curLine, 99);
  ASSERT_EQ(LastShown(w), 99);
  const int32_t top = s->topLine;
  ASSERT_LT(top, 99);
  w.Key(VK_NEXT);
  EXPECT_EQ(s->topLine, top) << "the keyboard: the last line is shown, nothing happens";
  EXPECT_EQ(s->curLine, 99);
  w.VScroll(SB_PAGEDOWN);
  EXPECT_EQ(s->topLine, 99) << "the scroll bar brings the last line to the top";
  EXPECT_EQ(s->curLine, 99);
  EXPECT_EQ(s->curRow, 0);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), 100);
  w.VScroll(SB_PAGEDOWN);
  EXPECT_EQ(s->topLine, 99);
}

// The window scrolled down two lines, the cursor on its fourth row: Page Up cannot go a
// whole window back, so the view goes to the top and the cursor keeps its row.
TEST(MovesPages, PageUpNearTheTopKeepsTheCursorsRow) {
  Window w(Numbered(100), Bars());
  kal::WindowState* s = w.state();
  for (int i = 0; i < 200 && s->topLine < 2; ++i) w.Key(VK_DOWN);
  ASSERT_EQ(s->topLine, 2);
  for (int i = 0; i < 200 && s->curRow > 3; ++i) w.Key(VK_UP);
  ASSERT_EQ(s->curRow, 3);
  ASSERT_EQ(s->topLine, 2);
  w.Key(VK_PRIOR);
  EXPECT_EQ(s->topLine, 0);
  EXPECT_EQ(s->curLine, 3);
  EXPECT_EQ(s->curRow, 3);
  w.Key(VK_PRIOR);
  EXPECT_EQ(s->curLine, 0) << "with the view at the top, to line 0";
  w.Key(VK_PRIOR);
  EXPECT_EQ(s->curLine, 0);
}

// After the scroll bar moved the view, Page Up pages from where the view is.
TEST(MovesPages, PageUpAfterTheScrollBarPagesFromTheView) {
  Window w(Numbered(200), Bars());
  kal::WindowState* s = w.state();
  const int16_t rows = s->windowRows;
  for (int i = 0; i < 4; ++i) w.VScroll(SB_PAGEDOWN);
  const int32_t viewTop = s->topLine;
  ASSERT_GT(viewTop, 2 * rows);
  w.Key(VK_PRIOR);
  EXPECT_EQ(s->caretInView, 1);
  EXPECT_EQ(s->topLine, viewTop - (rows - 1));
}

TEST(MovesPages, GoToLineClampsAndCentres) {
  Window w(Numbered(100), Bars());
  kal::WindowState* s = w.state();
  const int16_t rows = s->windowRows;
  kal::GoToLine(s, 1000);
  EXPECT_EQ(s->curLine, 99);
  EXPECT_EQ(s->topLine, 99 - rows / 2);
  kal::GoToLine(s, 0);
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->topLine, 0);
  kal::GoToLine(s, 51);
  EXPECT_EQ(s->curLine, 50);
  EXPECT_EQ(s->topLine, 50 - rows / 2) << "a line outside the window comes to its middle";
  EXPECT_EQ(s->curRow, rows / 2);
  kal::GoToLine(s, 52);
  EXPECT_EQ(s->topLine, 50 - rows / 2) << "a line inside the window leaves the view";
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), s->topLine * 100 / 100);
}

// Line 1 is three windows tall: the scroll bar moves it up in sixths of the window height
// before the next line comes to the top, and back down the same way.
TEST(MovesPages, ALineTallerThanTheWindowScrollsInSixths) {
  Window w(Numbered(10), Bars());
  kal::WindowState* s = w.state();
  ASSERT_EQ(kal::AllocLineInfo(s, 1), 1);
  kal::LineInfo* info = kal::Line(s, 1)->lineInfo;
  info->lineInfoFlags |= kal::LI_FIXED_HEIGHT;
  info->fixedHeight = static_cast<int16_t>(
      MulDiv(3 * s->textHeight, kal::PrinterPxPerInchY(s), kal::ZoomedPxPerInchY(s)));
  int16_t ascent = 0, leading = 0;
  const int16_t height = kal::LineMetrics(s, 1, &ascent, &leading);
  ASSERT_GT(height, 2 * s->textHeight);
  const int16_t sixth = static_cast<int16_t>(s->textHeight / 6);

  w.VScroll(SB_LINEDOWN);
  ASSERT_EQ(s->topLine, 1);
  EXPECT_EQ(s->scrollShift, 0);
  int steps = 0;
  for (; s->topLine == 1 && steps < 100; ++steps) {
    EXPECT_EQ(s->scrollShift, steps * sixth);
    w.VScroll(SB_LINEDOWN);
  }
  EXPECT_EQ(steps, (height + sixth - 1) / sixth) << "while some of the line remains";
  EXPECT_EQ(s->topLine, 2);
  EXPECT_EQ(s->scrollShift, 0);

  // Back up: the tall line first shows its bottom part, then comes down a sixth a step.
  w.VScroll(SB_LINEUP);
  EXPECT_EQ(s->topLine, 1);
  EXPECT_EQ(s->scrollShift, height - s->textHeight);
  w.VScroll(SB_LINEUP);
  EXPECT_EQ(s->topLine, 1);
  EXPECT_EQ(s->scrollShift, height - s->textHeight - sixth);
  for (int i = 0; i < 100 && s->scrollShift > 0; ++i) w.VScroll(SB_LINEUP);
  EXPECT_EQ(s->topLine, 1);
  w.VScroll(SB_LINEUP);
  EXPECT_EQ(s->topLine, 0);
}

TEST(MovesPages, HorizontalStepsFollowTheWidestLineShown) {
  Window w({std::string(200, 'm'), "short"}, Bars());
  kal::WindowState* s = w.state();
  w.HScroll(SB_LINERIGHT);
  const int16_t m = s->scrollX;
  EXPECT_GT(m, 0) << "one M";
  w.HScroll(SB_PAGERIGHT);
  EXPECT_EQ(s->scrollX, m + s->textWidth / 2);
  w.HScroll(SB_THUMBPOSITION, 100);
  const int16_t end = s->scrollX;
  w.HScroll(SB_PAGERIGHT);
  EXPECT_EQ(s->scrollX, end);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_HORZ), 100);
  w.HScroll(SB_THUMBPOSITION, 50);
  EXPECT_EQ(s->scrollX, end / 2);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_HORZ), 50);
  // A thumb position outside 0..100 from a host's message is held to the range.
  w.HScroll(SB_THUMBPOSITION, 30000);
  EXPECT_EQ(s->scrollX, end);
  w.HScroll(SB_PAGELEFT);
  EXPECT_EQ(s->scrollX, end - s->textWidth / 2);
  w.HScroll(SB_THUMBPOSITION, 0);
  w.HScroll(SB_LINELEFT);
  EXPECT_EQ(s->scrollX, 0);
  EXPECT_EQ(GetScrollPos(w.hwnd(), SB_HORZ), 0);
}

// Drag auto-scroll by columns: the view moves by the character passed.
TEST(MovesPages, ColumnStepsMoveTheViewByTheCharacterPassed) {
  Window w({"mmmmiiii"});
  kal::WindowState* s = w.state();
  const int16_t mWidth =
      static_cast<int16_t>(kal::ColToPix(s, 1, 0, 0) - kal::ColToPix(s, 0, 0, 0));
  kal::ColumnRight(s);
  EXPECT_EQ(s->curCol, 1);
  EXPECT_EQ(s->scrollX, mWidth);
  kal::ColumnLeft(s);
  EXPECT_EQ(s->curCol, 0);
  EXPECT_EQ(s->scrollX, 0);
  kal::ColumnLeft(s);
  EXPECT_EQ(s->curCol, 0);
  EXPECT_EQ(s->scrollX, 0);
}

}  // namespace
