// Lines on the screen: the y of a line and the line under a point in the normal layout
// (from the screen-line tables the painter fills) and in page mode (through the page
// frames: the one-frame layout and several frames with paragraph frames, skipped areas,
// header lines and gaps), mouse presses that land on a line and column, and the guards of
// the screen-line tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mouse/mouse.h"
#include "core/tests/geometry_fixture.h"

using geomtest::GeometryWindow;
using geomtest::TextFrame;
using kal::PagePixToLine;
using kal::ScreenLineY;

namespace {

TEST(GeometryLines, NormalLayoutLineYAndTheLineUnderAPoint) {
  GeometryWindow w;
  kal::WindowState* s = w.s();
  w.SetLineCount(60, "Some text");
  w.Paint();
  const kal::PageFrame& frame = s->pageFrames.items[0];
  ASSERT_EQ(frame.firstLineShown, 0);
  ASSERT_GT(frame.lastLineShown, 5);
  ASSERT_LT(frame.lastLineShown, 59);
  const int16_t row = s->screenLineHeight[0];
  ASSERT_GT(row, 0);

  for (int32_t line = 0; line <= frame.lastLineShown; ++line) {
    EXPECT_EQ(kal::LineToPix(s, line), s->scrollY + line * row) << line;
    EXPECT_EQ(PagePixToLine(s, 0, static_cast<int16_t>(s->scrollY + line * row)), line);
    EXPECT_EQ(PagePixToLine(s, 500, static_cast<int16_t>(s->scrollY + line * row + row - 1)), line);
    EXPECT_EQ(kal::ScreenLineTextHeight(s, line), row);
    EXPECT_EQ(kal::LineTextStartX(s, line), 0);
  }
  // Off the screen: the nearest shown line's y; no text start or height.
  EXPECT_EQ(ScreenLineY(s, 59), s->screenLineY[frame.lastLineShown]);
  EXPECT_EQ(kal::ScreenLineTextHeight(s, 59), 0);
  // Above the first band and below the last.
  EXPECT_EQ(PagePixToLine(s, 0, -40), 0);
  EXPECT_EQ(PagePixToLine(s, 0, 32000), frame.lastLineShown);
  EXPECT_EQ(kal::FrameOfLine(s, 40), 0);

  // The view scrolled down: the tables follow the lines shown.
  for (int i = 0; i < 7; ++i) w.Send(WM_VSCROLL, SB_LINEDOWN);
  ASSERT_EQ(s->topLine, 7);
  ASSERT_EQ(frame.firstLineShown, 7);
  EXPECT_EQ(PagePixToLine(s, 0, static_cast<int16_t>(s->scrollY + 2 * row + 1)), 9);
  EXPECT_EQ(kal::LineToPix(s, 9), s->scrollY + 2 * row);
  EXPECT_EQ(kal::LineToPix(s, 3), s->scrollY);  // above the window: the first shown line's y
}

TEST(GeometryLines, BottomOfTheVisibleTextWithTheBorderMargin) {
  GeometryWindow w;
  kal::WindowState* s = w.s();
  const RECT text = s->textRect;
  const int bottom = text.bottom - text.top + s->scrollY;
  EXPECT_EQ(kal::LineToPix(s, -1), bottom);
  s->borderMargin = 1;
  EXPECT_EQ(kal::LineToPix(s, -1), bottom + MulDiv(75, s->screenPxPerInchY, 1440));
  // The margin is of the unzoomed screen.
  s->pxPerInchY = static_cast<int16_t>(s->screenPxPerInchY * 2);
  EXPECT_EQ(kal::LineToPix(s, -1), bottom + MulDiv(75, s->screenPxPerInchY, 1440));
}

TEST(GeometryLines, MousePressesLandOnTheLineAndColumnUnderThem) {
  GeometryWindow w;
  kal::WindowState* s = w.s();
  const int16_t big = w.Font("Arial", 18, kal::CS_BOLD);
  w.SetLineCount(8, "short");
  w.SetText(2, "Wide\tWords");
  w.SetIds(2, {0, 0, big, big, 0, big, big, 0, 0, 0});
  w.Paint();
  const int16_t row = s->screenLineHeight[0];
  auto press = [&](int docX, int docY) {
    const int x = s->textRect.left + docX - s->scrollX;
    const int y = s->textRect.top + docY - s->scrollY;
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    w.Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  };
  const int16_t col5 = kal::ColToPix(s, 5, 2, 0);
  const int16_t col6 = kal::ColToPix(s, 6, 2, 0);
  ASSERT_EQ(col6 - col5, w.CharWidth(big, 'W'));
  const int y2 = kal::LineToPix(s, 2);

  press(col5 + 1, y2 + 1);  // the left half of "W"
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(s->curCol, 5);
  press(col6 - 1, y2 + row - 1);  // its right half: the caret goes after it
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(s->curCol, 6);
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, s->textRect.left + col6 - s->scrollX);
  EXPECT_EQ(caret.y, s->textRect.top + y2 - s->scrollY);
  press(kal::ColToPix(s, 4, 2, 0), y2 + 1);  // the start of the tab
  EXPECT_EQ(s->curCol, 4);
  press(300, kal::LineToPix(s, 5) + 1);  // right of a short line: after its end
  EXPECT_EQ(s->curLine, 5);
  EXPECT_EQ(s->curCol, 5);
  // The caret stands where the column lies.
  EXPECT_EQ(kal::ColToPix(s, 5, 5, 0x400), w.TextWidth(0, "short"));
}

TEST(GeometryLines, ScreenLineTablesAreNeverReadOutside) {
  GeometryWindow w;
  kal::WindowState* s = w.s();
  w.SetLineCount(50, "text");
  w.Paint();
  kal::PageFrame& frame = s->pageFrames.items[0];
  frame.firstScreenLine = kal::kScreenLines - 3;
  frame.lastLineShown = 40;
  EXPECT_EQ(ScreenLineY(s, 1), s->screenLineY[kal::kScreenLines - 2]);
  EXPECT_EQ(ScreenLineY(s, 10), 0);
  EXPECT_EQ(kal::LineTextStartX(s, 10), 0);
  EXPECT_EQ(kal::ScreenLineTextHeight(s, 10), 0);
  PagePixToLine(s, 0, 32000);
  frame.firstScreenLine = -5;
  EXPECT_EQ(ScreenLineY(s, 3), 0);
  EXPECT_EQ(PagePixToLine(s, 0, 100), 0);
  frame.firstScreenLine = 0;
  frame.lastLineShown = 3000000;
  EXPECT_GE(PagePixToLine(s, 0, 32000), 0);
  // Nothing laid out at all.
  s->pageFrames.count = 0;
  EXPECT_EQ(ScreenLineY(s, 3), 0);
  EXPECT_EQ(PagePixToLine(s, 0, 50), 0);
}

class GeometryPages : public ::testing::Test {
 protected:
  GeometryWindow w{[] {
    wndproc::Options o;
    o.kalStyle = KAL_PRINT_VIEW | KAL_PAGE_MODE | KAL_WORD_WRAP;
    return o;
  }()};
  kal::WindowState* s = nullptr;
  void SetUp() override {
    s = w.s();
    ASSERT_TRUE(s->pageMode);
    ASSERT_EQ(s->pxPerInchY, 96);
    w.SetLineCount(10, "Page text");
    w.SetLayoutHeights({20, 30, 25, 40, 20, 16, 16, 16, 16, 16});
  }
};

TEST_F(GeometryPages, TheOneFrameLayout) {
  w.Paint();
  // The one frame holds every line: the lines are stacked from its top.
  EXPECT_EQ(kal::FrameOfLine(s, 7), 0);
  const int ys[] = {0, 20, 50, 75, 115, 135};
  for (int32_t line = 0; line < 6; ++line) EXPECT_EQ(ScreenLineY(s, line), ys[line]) << line;
  // Placed on the screen with its text offsets, as page layout places it.
  kal::PageFrame frame = TextFrame(0, 9, 40, 100, 400, 300);
  frame.topOffset = 7;
  frame.textXOffset = 12;
  w.SetFrames({frame});
  for (int32_t line = 0; line < 6; ++line) {
    EXPECT_EQ(ScreenLineY(s, line), 107 + ys[line]) << line;
    EXPECT_EQ(kal::LineToPix(s, line), 107 + ys[line]) << line;
  }
  EXPECT_EQ(PagePixToLine(s, 100, 107 + 19), 0);
  EXPECT_EQ(PagePixToLine(s, 100, 107 + 20), 1);
  EXPECT_EQ(PagePixToLine(s, 100, 107 + 74), 2);
  EXPECT_EQ(PagePixToLine(s, 100, 399), 9);
  // Left of every frame but level with one: that frame's lines answer.
  EXPECT_EQ(PagePixToLine(s, 5, 107 + 80), 3);
  // Above and below the frame: its first and last line.
  EXPECT_EQ(PagePixToLine(s, 100, 30), 0);
  EXPECT_EQ(PagePixToLine(s, 100, 450), 9);
  // Columns are offset by the frame's text x.
  w.SetText(4, "iW");
  EXPECT_EQ(kal::ColToPix(s, 0, 4, 0), 12);
  EXPECT_EQ(kal::ColToPix(s, 1, 4, 0), 12 + w.CharWidth(0, 'i'));
  EXPECT_EQ(kal::PixToCol(s, static_cast<int16_t>(12 + w.CharWidth(0, 'i')), 4), 1);
  EXPECT_EQ(kal::PixToCol(s, 11, 4), 0);
  // A hit test through the mouse's own routine lands on the line.
  kal::MouseToTextPos(s, static_cast<int16_t>(s->textRect.left + 200 - s->scrollX),
                      static_cast<int16_t>(s->textRect.top + 107 + 60 - s->scrollY), 0);
  EXPECT_EQ(s->mouseLine, 2);
}

TEST_F(GeometryPages, SeveralFramesGapsSkippedAreasAndParagraphFrames) {
  kal::PageFrame skipped = TextFrame(0, 9, 0, 0, 1000, 1000);
  skipped.kind = 1;
  kal::PageFrame object = TextFrame(5, 5, 400, 100, 50, 20);
  object.paraFrameId = 1;
  w.SetFrames(
      {skipped, TextFrame(0, 2, 50, 100, 300, 90), TextFrame(3, 4, 50, 200, 300, 60), object});
  s->pageHasParaFrames = 1;
  ASSERT_GT(s->paraFrames.capacity, 1);
  s->paraFrames.count = 2;
  s->paraFrames.items[1].frameFlags = 0x0100;  // a line drawing object

  EXPECT_EQ(kal::FrameOfLine(s, 1), 1);
  EXPECT_EQ(kal::FrameOfLine(s, 4), 2);
  EXPECT_EQ(kal::FrameOfLine(s, 5), 3);
  EXPECT_EQ(kal::FrameOfLine(s, 7), -1);
  EXPECT_EQ(ScreenLineY(s, 4), 240);
  EXPECT_EQ(ScreenLineY(s, 7), 0);  // held by no frame

  EXPECT_EQ(PagePixToLine(s, 100, 125), 1);
  EXPECT_EQ(PagePixToLine(s, 100, 241), 4);
  // The gap between the frames: the nearer edge decides.
  EXPECT_EQ(PagePixToLine(s, 100, 193), 2);
  EXPECT_EQ(PagePixToLine(s, 100, 195), 2);  // as near to both: the first wins
  EXPECT_EQ(PagePixToLine(s, 100, 198), 3);
  EXPECT_EQ(PagePixToLine(s, 100, 600), 4);
  EXPECT_EQ(PagePixToLine(s, 100, 20), 0);
  // A drawing object is hit a little outside its rectangle (60 twips).
  const int margin = MulDiv(60, 96, 1440);
  EXPECT_EQ(PagePixToLine(s, static_cast<int16_t>(400 - margin), 105), 5);
  EXPECT_EQ(PagePixToLine(s, static_cast<int16_t>(400 - margin - 1), 105), 0);
  s->paraFrames.items[1].frameFlags = 0;
  EXPECT_EQ(PagePixToLine(s, 398, 105), 0);
  EXPECT_EQ(PagePixToLine(s, 401, 105), 5);
  // Without paragraph frames on the pages they are not looked at.
  s->pageHasParaFrames = 0;
  EXPECT_EQ(PagePixToLine(s, 401, 105), 0);
  // A paragraph-frame id outside the table is only not widened.
  s->pageHasParaFrames = 1;
  s->pageFrames.items[3].paraFrameId = 999;
  EXPECT_EQ(PagePixToLine(s, 401, 105), 5);

  // No text frame at all: the cursor line answers.
  for (int i = 1; i < 4; ++i) s->pageFrames.items[i].kind = 1;
  s->curLine = 6;
  EXPECT_EQ(PagePixToLine(s, 100, 125), 6);
}

TEST_F(GeometryPages, HeaderLinesAndTheirMarkers) {
  kal::ParaFormat header{};
  header.flags = kal::PF_PAGE_HEADER;
  const int16_t id = w.AddFormat(header);
  kal::Line(s, 8)->paraId = id;
  s->firstShownPage = s->curPage;
  // The header line is held on both pages shown.
  w.SetFrames({TextFrame(0, 6, 50, 60, 300, 200), TextFrame(8, 8, 50, 20, 300, 20),
               TextFrame(7, 7, 50, 330, 300, 200), TextFrame(8, 8, 50, 310, 300, 20)});
  s->firstPageBottom = 300;
  EXPECT_EQ(kal::FrameOfLine(s, 8), 1);
  EXPECT_EQ(ScreenLineY(s, 8), 20);
  s->firstShownPage = static_cast<int16_t>(s->curPage + 1);
  EXPECT_EQ(kal::FrameOfLine(s, 8), 3);
  EXPECT_EQ(ScreenLineY(s, 8), 310);
  s->firstShownPage = s->curPage;

  // A marker line stands for the header text after it, else for the line before.
  w.Info(7)->lineInfoFlags = kal::LI_PAGE_HEADER;
  EXPECT_EQ(ScreenLineY(s, 7), ScreenLineY(s, 8));
  w.Info(2)->lineInfoFlags = kal::LI_PAGE_HEADER;
  EXPECT_EQ(ScreenLineY(s, 2), ScreenLineY(s, 1));
  w.Info(0)->lineInfoFlags = kal::LI_PAGE_FOOTER;  // nothing before the first line
  EXPECT_EQ(ScreenLineY(s, 0), 60);
}

TEST_F(GeometryPages, ScreenTableReadersUseTheHoldingFrame) {
  kal::PageFrame a = TextFrame(0, 4, 50, 100, 300, 200);
  kal::PageFrame b = TextFrame(5, 9, 50, 400, 300, 200);
  a.firstLineShown = 1;
  a.lastLineShown = 3;
  a.firstScreenLine = 0;
  b.firstLineShown = 5;
  b.lastLineShown = 6;
  b.firstScreenLine = 3;
  w.SetFrames({a, b});
  for (int i = 0; i < 5; ++i) {
    s->screenLineX[i] = static_cast<int16_t>(10 + i);
    s->screenLineHeight[i] = static_cast<int16_t>(20 + i);
  }
  EXPECT_EQ(kal::LineTextStartX(s, 0), 0);  // not shown
  EXPECT_EQ(kal::LineTextStartX(s, 2), 11);
  EXPECT_EQ(kal::ScreenLineTextHeight(s, 3), 22);
  EXPECT_EQ(kal::LineTextStartX(s, 6), 14);
  EXPECT_EQ(kal::ScreenLineTextHeight(s, 5), 23);
  EXPECT_EQ(kal::ScreenLineTextHeight(s, 7), 0);
  // The text start moves the columns.
  EXPECT_EQ(kal::ColToPix(s, 0, 6, 0), 14);
}

}  // namespace
