// The horizontal follow of the caret column, hidden text the cursor steps over, and the
// thumb arithmetic at its limits.
#include "core/dispatch/command_ids.h"
#include "format/fonts/font_slots.h"
#include "core/navigation/caret.h"
#include "core/render/paint.h"
#include "core/tests/moves_fixture.h"

using namespace kal::command_names;

namespace {

using movesfx::Options;
using movesfx::Window;

TEST(CaretFollow, TheViewJumpsInHalfWindowsToTheCaret) {
  Window w({std::string(150, 'm')});
  kal::WindowState* s = w.state();
  w.Key(VK_END);
  const int x = kal::ColToPix(s, s->curCol, 0, 0x400);
  const int half = s->textWidth / 2;
  // The caret must lie beyond the first window's width, or the view would have no need to scroll
  // and the formula below would prove nothing.
  ASSERT_GT(x, s->textWidth);
  // Integer division rounds x down to whole half windows, and taking one off leaves the caret in
  // the second half. With textWidth 400 and x 1050, half is 200, scrollX is 200 * (5 - 1) = 800,
  // and the caret stands 250 pixels into the view.
  EXPECT_EQ(s->scrollX, half * (x / half - 1));
  EXPECT_GE(x, s->scrollX + half) << "the caret in the second half of the window";
  EXPECT_LE(x, s->scrollX + s->textWidth);
  w.Key(VK_HOME);
  EXPECT_EQ(s->scrollX, 0);
}

// A window one or no pixel wide steps without dividing by zero.
TEST(CaretFollow, ANarrowTextAreaNeverDividesByZero) {
  Window w({std::string(100, 'm')});
  kal::WindowState* s = w.state();
  s->curCol = 60;
  // Widths 0 and 1 both halve to 0 in integer division; 2 is the smallest width with a half of 1.
  for (int16_t width : {0, 1, 2}) {
    s->textWidth = width;
    s->scrollX = 0;
    EXPECT_EQ(kal::FollowCaretColumn(s), 1);
    const int x = kal::ColToPix(s, 60, 0, 0x400);
    EXPECT_LE(s->scrollX, x) << width;
    EXPECT_GT(s->scrollX, 0) << width;
  }
}

TEST(CaretFollow, TheThumbsOfAnEmptyOrNarrowViewStayInRange) {
  Options o;
  o.kalStyle = KAL_VSCROLL | KAL_HSCROLL | KAL_WORD_WRAP;
  Window w({"abc"}, o);
  kal::WindowState* s = w.state();
  const int32_t lines = s->lineCount;
  s->lineCount = 0;
  // A stale thumb position, so that the 0 expected below has to come from the call.
  s->vThumbPos = 50;
  EXPECT_EQ(kal::UpdateScrollBars(s), 1);
  EXPECT_EQ(s->vThumbPos, 0);
  s->lineCount = lines;
  s->textWidth = 0;
  s->scrollX = 5;
  EXPECT_EQ(kal::UpdateScrollBars(s), 1);
  EXPECT_GE(s->hThumbPos, 0);
  EXPECT_LE(s->hThumbPos, 100);
}

int16_t HiddenFont(kal::WindowState* s) {
  return kal::FindOrAddFont(s, s->hDC, 0, "Arial", 12, kal::CS_HIDDEN, 0, 0x00FFFFFF, 0, 0, 0, 0,
                            0);
}

// Hides columns from `from` up to but not including `to`. The line is expanded before the loop
// writes one font id per column.
void Hide(kal::WindowState* s, int32_t line, int16_t from, int16_t to) {
  const int16_t id = HiddenFont(s);
  ASSERT_GT(id, 0);
  ASSERT_EQ(kal::ExpandLineCfmt(s, line), 1);
  for (int16_t c = from; c < to; ++c) kal::Line(s, line)->fontIds[c] = id;
}

TEST(CaretFollow, TheCursorStepsOverHiddenCharacters) {
  Window w({"abcdef", "xy"});
  kal::WindowState* s = w.state();
  Hide(s, 0, 2, 4);
  w.Key(VK_RIGHT);
  w.Key(VK_RIGHT);
  // The second key would land on column 2, which is hidden, as is 3, so the cursor goes on to 4.
  // Going back, 3 and 2 are passed and it stops at 1.
  EXPECT_EQ(s->curCol, 4) << "forward over c and d";
  w.Key(VK_LEFT);
  EXPECT_EQ(s->curCol, 1) << "back over them";
  // Shown hidden text is a place like any other.
  w.Send(WM_COMMAND, kCmdHiddenText);
  ASSERT_EQ(s->showHidden, 1);
  w.Key(VK_RIGHT);
  EXPECT_EQ(s->curCol, 2);
}

TEST(CaretFollow, HiddenTextAtALineEndSendsTheCursorToTheNextLine) {
  Window w({"abcd", "", "xy"});
  kal::WindowState* s = w.state();
  Hide(s, 0, 2, 4);
  w.Key(VK_RIGHT, 0, 2);
  EXPECT_EQ(s->curLine, 2) << "the empty line is passed over";
  EXPECT_EQ(s->curCol, 0);
  // When nothing shown lies in the direction of travel, the cursor stays.
  Window v({"ab"});
  Hide(v.state(), 0, 1, 2);
  v.Key(VK_RIGHT);
  // Column 1 is the hidden b: the key's own step stands, as no shown character follows to skip to.
  EXPECT_EQ(v.state()->curCol, 1);
  EXPECT_EQ(kal::SkipHiddenChars(v.state()), 0);
}

}  // namespace
