// The repaint driver's passes: what each repaint mode draws, what every pass leaves behind,
// the deferred rewrap while typing ahead, the one-line scroll to the cursor, the empty
// selection block, the self-hiding scroll bar and the row count of a tiny window.
#include <gtest/gtest.h>

#include "core/dispatch/command_ids.h"
#include <string>
#include <vector>

#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/window/window_state.h"
#include "vlplatform/gdi.h"
#include "testsupport/wndproc_fixture.h"
#include "core/window/repaint_modes.h"

using namespace kal::command_names;

namespace {

using wndproc::ControlWindow;
using wndproc::Options;

// Keeps drawing order and repeats, which the exact list comparisons below depend on. Fills and
// empty strings are dropped.
std::vector<std::string> DrawnTexts(HWND hwnd) {
  std::vector<std::string> texts;
  for (const auto& e : platform::gdi::WindowLog(hwnd))
    if ((e.call == "ExtTextOut" || e.call == "TextOut") && !e.text.empty()) texts.push_back(e.text);
  return texts;
}

// A document of "lineN" lines, painted once.
void Fill(ControlWindow& w, int32_t count) {
  // The lines are written straight into the document, so the repaint is what brings the stored
  // screen rows and heights into line with it.
  w.SetLineCount(count);
  for (int32_t i = 0; i < count; ++i) w.SetText(i, "line" + std::to_string(i));
  KALREPAINT(w.hwnd(), 0);
}

// Runs one pass of the driver with the mode given and answers the texts it drew. The
// painted-segment cache is flushed first, as a host's repaint does, so that the pass draws
// all that its mode covers.
std::vector<std::string> PassTexts(ControlWindow& w, int16_t mode) {
  kal::WindowState* s = w.state();
  kal::FlushPaintCache(s, 0);
  platform::gdi::StartWindowLog(w.hwnd());
  // Set right before the pass, because each pass puts the mode back to the whole window.
  s->repaintMode = mode;
  kal::PaintWindow(s);
  auto texts = DrawnTexts(w.hwnd());
  platform::gdi::StopWindowLog(w.hwnd());
  return texts;
}

TEST(RepaintModes, EachModeDrawsItsShareOfTheWindow) {
  ControlWindow w;
  Fill(w, 8);
  kal::WindowState* s = w.state();
  // All eight lines must fit, or the lists expected for the whole window would be cut short.
  ASSERT_GE(s->windowRows, 8);
  s->curLine = 3;
  s->curRow = 3;
  s->curCol = 2;
  using Texts = std::vector<std::string>;
  EXPECT_EQ(PassTexts(w, kal::kRepaintCaret), Texts{}) << "mode 1 draws no text";
  EXPECT_EQ(PassTexts(w, kal::kRepaintCursorLine), Texts{"line3"})
      << "mode 2 draws the cursor line";
  EXPECT_EQ(PassTexts(w, kal::kRepaintBelowCursor),
            (Texts{"line2", "line3", "line4", "line5", "line6", "line7"}))
      << "mode 5 draws from the row above the cursor";
  const Texts all{"line0", "line1", "line2", "line3", "line4", "line5", "line6", "line7"};
  EXPECT_EQ(PassTexts(w, kal::kRepaintWindow), all);
  EXPECT_EQ(PassTexts(w, kal::kRepaintFlushed), all) << "mode 7 flushes and draws the whole window";
  // The request serves one pass only. The mode given here would draw no text by itself.
  s->repaintAll = 1;
  EXPECT_EQ(PassTexts(w, kal::kRepaintCaret), all) << "a pending whole repaint overrides the mode";
  EXPECT_EQ(s->repaintAll, 0);
}

TEST(RepaintModes, ACursorLineWhoseHeightChangedRedrawsTheRestOfTheWindow) {
  ControlWindow w;
  Fill(w, 6);
  kal::WindowState* s = w.state();
  s->curLine = 2;
  s->curRow = 2;
  // The line was drawn with another height than it has now.
  s->screenLineHeight[s->pageFrames.items[0].firstScreenLine + 2] += 5;
  EXPECT_EQ(PassTexts(w, 2),
            (std::vector<std::string>{"line1", "line2", "line3", "line4", "line5"}));
}

TEST(RepaintPass, EveryPassLeavesModeScopeAndSnapshotBehind) {
  ControlWindow w;
  Fill(w, 5);
  kal::WindowState* s = w.state();
  const struct {
    int16_t mode, scope;
  } cases[] = {{kal::kRepaintCaret, 0},
               {kal::kRepaintCursorLine, 1},
               {kal::kRepaintWindow, 2},
               {kal::kRepaintBelowCursor, 3},
               {kal::kRepaintFlushed, 4}};
  for (const auto& c : cases) {
    s->curLine = 4;
    s->curCol = 3;
    // These fields get values that a pass must change, so leftovers from the pass before cannot
    // satisfy the checks.
    s->lastMoveKind = 2;
    s->paintCacheValid = 0;
    s->marginRepaint = 3;
    s->paintRequested = 1;
    s->wrapScope = c.scope;
    const int16_t group = s->undoGroup;
    const int16_t pass = s->paintPass;
    s->repaintMode = c.mode;
    kal::PaintWindow(s);
    // A caller that sets no mode before the next pass thus gets the whole window drawn.
    EXPECT_EQ(s->repaintMode, kal::kRepaintWindow) << c.mode;
    EXPECT_EQ(s->wrapScope, 3) << c.mode;
    EXPECT_EQ(s->paintCacheValid, 1);
    EXPECT_EQ(s->lastPaintLine, 4);
    EXPECT_EQ(s->lastPaintCol, 3);
    EXPECT_EQ(s->lastMoveKind, 0);
    EXPECT_EQ(s->marginRepaint, 0);
    EXPECT_EQ(s->paintRequested, 0);
    EXPECT_EQ(s->paletteForeground, 1);
    // The cast back to 16 bits keeps the difference right when the counter wraps: from 32767 to
    // -32768 still counts as 1.
    EXPECT_EQ(static_cast<int16_t>(s->undoGroup - group), 1) << "one undo step per pass";
    EXPECT_EQ(static_cast<int16_t>(s->paintPass - pass), 1);
  }
}

TEST(RepaintPass, NothingIsDrawnOrChangedWhileRefreshIsOff) {
  ControlWindow w;
  Fill(w, 5);
  kal::WindowState* s = w.state();
  s->refreshOn = 0;
  s->repaintMode = kal::kRepaintCursorLine;
  s->wrapScope = 1;
  const int16_t group = s->undoGroup;
  platform::gdi::StartWindowLog(w.hwnd());
  kal::PaintWindow(s);
  // With refresh off the host's repaint call still reports success, although no text is drawn.
  EXPECT_EQ(KALREPAINT(w.hwnd(), 0), 1);
  EXPECT_TRUE(platform::gdi::WindowLog(w.hwnd()).empty() || DrawnTexts(w.hwnd()).empty());
  platform::gdi::StopWindowLog(w.hwnd());
  EXPECT_EQ(s->wrapScope, 1) << "the request waits for the next pass";
  EXPECT_EQ(s->undoGroup, group);
  s->refreshOn = 1;
}

TEST(RepaintPass, ATypedCharacterWaitingDefersTheRewrap) {
  Options o;
  o.kalStyle = KAL_WORD_WRAP;
  ControlWindow w(o);
  Fill(w, 3);
  kal::WindowState* s = w.state();
  ASSERT_TRUE(s->wordWrap);
  s->wrapDeferred = 0;
  // Posted and not sent, so the key stays in the queue and the passes below find it waiting.
  PostMessage(w.hwnd(), WM_CHAR, 'a', 0);
  s->curCommand = 0;
  s->wrapScope = 1;
  kal::PaintWindow(s);
  EXPECT_EQ(s->wrapDeferred, 1) << "no rewrap while the user types ahead";
  // A command being handled rewraps all the same (the rewrap clears the flag).
  s->curCommand = kCmdItalic;
  kal::PaintWindow(s);
  EXPECT_EQ(s->wrapDeferred, 0);
  s->curCommand = 0;
  // Wrap scope 0 asks for no rewrap at all.
  s->wrapDeferred = 0;
  s->wrapScope = 0;
  kal::PaintWindow(s);
  EXPECT_EQ(s->wrapDeferred, 0);
  // The key is still queued after three passes, so the driver only looks at it; pumping is what
  // takes it out.
  EXPECT_TRUE(kal::KeyInputPending(s));
  EXPECT_TRUE(kal::InputPending(s));
  platform::input::Pump();
  EXPECT_FALSE(kal::KeyInputPending(s));
}

TEST(RepaintPass, InputTestsPeekOnlyTheirOwnWindowsMessages) {
  ControlWindow w;
  Fill(w, 2);
  kal::WindowState* s = w.state();
  // Both windows share one thread's queue, so the test has to filter by window and not merely see
  // that a message is waiting.
  PostMessage(w.host(), WM_CHAR, 'a', 0);
  EXPECT_FALSE(kal::KeyInputPending(s)) << "another window's key";
  PostMessage(w.hwnd(), WM_LBUTTONDOWN, 0, 0);
  // A mouse button is input but no key, which is where the two tests differ.
  EXPECT_FALSE(kal::KeyInputPending(s));
  EXPECT_TRUE(kal::InputPending(s));
  EXPECT_TRUE(kal::InputPending(s)) << "peeking leaves the message queued";
  platform::input::Pump();
  PostMessage(w.hwnd(), WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(kal::InputPending(s)) << "a mouse move counts only while selecting";
  s->blockMode = 2;
  // Selecting needs both fields set. The same kind of message that was ignored above would then
  // count even for the key test.
  s->selecting = 1;
  EXPECT_TRUE(kal::KeyInputPending(s));
  s->blockMode = 0;
  s->selecting = 0;
  platform::input::Pump();
}

TEST(RepaintPass, TheCursorBelowTheLastRowScrollsTheWindowByOneLine) {
  ControlWindow w;
  Fill(w, 60);
  kal::WindowState* s = w.state();
  const int16_t rows = s->windowRows;
  ASSERT_LT(rows, 60);
  // Held by reference, so the check after the pass reads the updated frame and not a copy of the
  // old one.
  const kal::PageFrame& frame = s->pageFrames.items[0];
  ASSERT_EQ(frame.lastLineShown, rows - 1);
  // The cursor moves to the line after the last one shown, its row still counted as inside.
  s->curLine = rows;
  s->curRow = static_cast<int16_t>(rows - 1);
  platform::gdi::StartWindowLog(w.hwnd());
  kal::PaintWindow(s);
  const auto texts = DrawnTexts(w.hwnd());
  platform::gdi::StopWindowLog(w.hwnd());
  EXPECT_EQ(s->topLine, 1);
  EXPECT_EQ(s->curRow, rows - 1);
  EXPECT_EQ(frame.lastLineShown, rows);
  ASSERT_FALSE(texts.empty());
  // Only the last text is checked, which must be the line that has just come into view.
  EXPECT_EQ(texts.back(), "line" + std::to_string(rows));
}

TEST(RepaintPass, ACursorAboveTheWindowBecomesTheTopLine) {
  ControlWindow w;
  Fill(w, 60);
  kal::WindowState* s = w.state();
  s->topLine = 30;
  s->curLine = 10;
  s->curRow = 0;
  // The cursor line lies 20 lines above the top line, so the view jumps to it and the cursor lands
  // on the first row.
  kal::PaintWindow(s);
  EXPECT_EQ(s->topLine, 10);
  EXPECT_EQ(s->curRow, 0);
  EXPECT_EQ(s->pageFrames.items[0].firstLineShown, 10);
  // A cursor far below a stale top line is placed on the last row at once.
  s->topLine = 0;
  s->curLine = 59;
  s->curRow = 0;
  // Chosen beyond the line limit to show the clamp; it would prove nothing if maxLineLength were
  // above 500.
  s->curCol = 500;
  kal::PaintWindow(s);
  EXPECT_EQ(s->curRow, s->windowRows - 1);
  EXPECT_EQ(s->topLine, 59 - (s->windowRows - 1));
  EXPECT_EQ(s->curCol, s->maxLineLength - 1) << "the column stays below the line limit";
}

TEST(RepaintPass, AnEmptySelectionBlockGoesAtTheNextPass) {
  ControlWindow w;
  Fill(w, 4);
  kal::WindowState* s = w.state();
  s->blockMode = 2;
  s->selecting = 0;
  // Begin and end coincide, so the block covers no text. It is dropped because no selection is in
  // progress; the second half keeps its block while selecting is set.
  s->blockBeginLine = s->blockEndLine = 1;
  s->blockBeginCol = s->blockEndCol = 2;
  kal::PaintWindow(s);
  EXPECT_EQ(s->blockMode, 0);
  // While selecting, the block's end follows the cursor.
  s->blockMode = 2;
  s->selecting = 1;
  s->curLine = 3;
  s->curCol = 4;
  kal::PaintWindow(s);
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->blockEndLine, 3);
  EXPECT_EQ(s->blockEndCol, 4);
  s->blockMode = 0;
  s->selecting = 0;
}

TEST(RepaintPass, TheSelfHidingScrollBarFollowsTheView) {
  Options o;
  o.kalStyle = KAL_VSCROLL;
  ControlWindow w(o);
  kal::WindowState* s = w.state();
  // Must be set before Fill, whose repaint is the first one expected to hide the bar.
  s->flags |= 0x8000;
  Fill(w, 3);
  EXPECT_EQ(s->vScrollBar, 0) << "a document that fits hides the bar";
  w.SetLineCount(80);
  KALREPAINT(w.hwnd(), 0);
  EXPECT_EQ(s->vScrollBar, 1) << "lines below the window show it";
  s->curLine = 79;
  s->curRow = 0;
  // No lines remain below the window here, so only the lines above the view can be the reason for
  // the bar.
  s->topLine = 79;
  kal::PaintWindow(s);
  EXPECT_EQ(s->vScrollBar, 1) << "a top line after the first keeps it";
  // Without the flag the bar stays as it is.
  s->flags &= ~0x8000u;
  w.SetLineCount(80);
  s->curLine = s->topLine = 0;
  kal::PaintWindow(s);
  EXPECT_EQ(s->vScrollBar, 1);
}

TEST(RepaintTextArea, ATinyWindowStillHasOneRow) {
  for (const bool ribbon : {false, true}) {
    Options o;
    // So low that the client area cannot hold a full line of text, with or without the ribbon.
    o.height = 6;
    ControlWindow w(o);
    kal::WindowState* s = w.state();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->showStatusRibbon, 0);
    if (ribbon) w.Command(kCmdStatusRibbon);
    ASSERT_EQ(s->showStatusRibbon, ribbon ? 1 : 0);
    Fill(w, 5);
    KALREPAINT(w.hwnd(), 0);
    EXPECT_GE(s->windowRows, 1) << "ribbon " << ribbon;
    EXPECT_GE(s->windowCols, 1);
    s->curLine = 3;
    kal::PaintWindow(s);
    EXPECT_EQ(s->curRow, 0) << "the cursor line is the one row";
    EXPECT_EQ(s->topLine, 3);
    // The command toggles, so sending it again takes the ribbon off before the window closes.
    if (ribbon) w.Command(kCmdStatusRibbon);
  }
}

TEST(RepaintTextArea, TheTextAreaLeavesRoomForRulerToolBarAndMarginAndSetsTheOrigins) {
  Options o;
  o.kalStyle = KAL_HSCROLL;
  ControlWindow w(o);
  kal::WindowState* s = w.state();
  ASSERT_EQ(s->showRuler, 0);
  w.Command(kCmdRuler);
  ASSERT_EQ(s->showRuler, 1);
  s->scrollX = 30;
  // Works out the rectangles and the DC's origins anew from the ruler and scroll settings. A
  // change to either shows only after this call.
  kal::SetTextArea(s);
  const RECT withRuler = s->textRect;
  EXPECT_GT(withRuler.top, 0);
  EXPECT_EQ(s->rulerRect.top, s->toolBarHeight);
  EXPECT_EQ(withRuler.top, s->rulerRect.bottom);
  // The width leaves out one pixel of the rectangle, while the height below takes all of it.
  EXPECT_EQ(s->textWidth, withRuler.right - withRuler.left - 1);
  EXPECT_EQ(s->textHeight, withRuler.bottom - withRuler.top);
  EXPECT_EQ(s->pageFrames.items[0].width, 9999);
  EXPECT_EQ(s->pageFrames.items[0].visibleHeight, s->textHeight);
  // The DC maps logical text coordinates (scrolled) onto the text area.
  POINT p{30, 0};
  // The logical x equals the scroll offset, so it must map to the left edge of the text area; x of
  // 0 would lie 30 units further left, out of view.
  LPtoDP(s->hDC, &p, 1);
  EXPECT_EQ(p.x, withRuler.left);
  EXPECT_EQ(p.y, withRuler.top);
  s->borderMargin = 1;
  kal::SetTextArea(s);
  // The inset is 75/1440 of an inch in device pixels: at 96 pixels per inch, 75 * 96 / 1440 = 5.
  // It is worked out per axis and adds to the room the ruler already takes.
  const int inset = MulDiv(75, s->screenPxPerInchX, 1440);
  EXPECT_EQ(s->textRect.left, inset);
  EXPECT_EQ(s->textRect.top, withRuler.top + MulDiv(75, s->screenPxPerInchY, 1440));
  s->borderMargin = 0;
  s->scrollX = 0;
  // Toggles the ruler off again, and the last call brings the text area back in step with the
  // restored settings.
  w.Command(kCmdRuler);
  kal::SetTextArea(s);
}

}  // namespace
