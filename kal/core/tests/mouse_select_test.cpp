// Selecting with the mouse and the keyboard: presses, drags, auto-scroll, pictures, the
// line-block toggle and Shift with the arrow keys.
#include <gtest/gtest.h>

#include "format/fonts/font_slots.h"
#include "core/layout/geometry.h"
#include "core/mouse/mouse.h"
#include "core/editing/typing.h"
#include "core/window/window_proc.h"
#include "kal.h"
#include "core/tests/moves_fixture.h"
#include "vlplatform/input.h"

namespace {

using movesfx::Numbered;
using movesfx::Options;
using movesfx::Window;
using platform::input::Button;

struct Block {
  int16_t mode;
  int32_t beginLine;
  int16_t beginCol;
  int32_t endLine;
  int16_t endCol;
};

Block BlockOf(const kal::WindowState* s) {
  return {s->blockMode, s->blockBeginLine, s->blockBeginCol, s->blockEndLine, s->blockEndCol};
}

void ExpectBlock(const kal::WindowState* s, const Block& want) {
  const Block got = BlockOf(s);
  EXPECT_EQ(got.mode, want.mode);
  EXPECT_EQ(got.beginLine, want.beginLine);
  EXPECT_EQ(got.beginCol, want.beginCol);
  EXPECT_EQ(got.endLine, want.endLine);
  EXPECT_EQ(got.endCol, want.endCol);
}

// Press, move with the button held, release: a drag as the user makes it.
void Drag(const Window& w, POINT from, POINT to, Button button = Button::Left) {
  platform::input::ButtonDown(w.hwnd(), from, button);
  platform::input::MouseMove(w.hwnd(), to);
  platform::input::ButtonUp(w.hwnd(), to, button);
  platform::input::Pump();
}

TEST(MouseSelect, ALeftDragSelectsTheCharactersUpToTheOneUnderThePointer) {
  Window w({"alpha beta", "gamma delta", "epsilon"});
  kal::WindowState* s = w.state();
  Drag(w, w.PointAt(0, 2), w.PointAt(1, 3));
  // Forward, the character under the pointer is taken in.
  ExpectBlock(s, {2, 0, 2, 1, 4});
  EXPECT_EQ(s->selecting, 0);
  EXPECT_EQ(s->mouseReleased, 1);
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(GetCapture(), HWND{});
  // Backward, it is not.
  Drag(w, w.PointAt(1, 3), w.PointAt(0, 2));
  ExpectBlock(s, {2, 1, 3, 0, 2});
  // A plain click drops the block.
  w.ClickAt(2, 1);
  EXPECT_EQ(s->blockMode, 0);
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(s->curCol, 1);
}

TEST(MouseSelect, TheRightButtonSelectsWholeLinesOnlyWithoutWordWrap) {
  struct Case {
    uint32_t style;
    int16_t mode;
  } cases[] = {{0, 1}, {KAL_WORD_WRAP, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Window w({"alpha beta", "gamma delta", "epsilon"}, Options{.kalStyle = c.style});
    kal::WindowState* s = w.state();
    platform::input::ButtonDown(w.hwnd(), w.PointAt(0, 1), Button::Right);
    platform::input::Pump();
    EXPECT_EQ(s->mouseReleased, c.mode ? 0 : 1);
    platform::input::MouseMove(w.hwnd(), w.PointAt(1, 2));
    platform::input::ButtonUp(w.hwnd(), w.PointAt(1, 2), Button::Right);
    platform::input::Pump();
    EXPECT_EQ(s->blockMode, c.mode);
    if (c.mode) {
      EXPECT_EQ(s->blockBeginLine, 0);
      EXPECT_EQ(s->blockEndLine, 1);
    }
  }
}

TEST(MouseSelect, TheMiddleButtonAloneSelectsNothing) {
  Window w({"alpha beta", "gamma delta"});
  Drag(w, w.PointAt(0, 1), w.PointAt(1, 2), Button::Middle);
  EXPECT_EQ(w.state()->blockMode, 0);
}

TEST(MouseSelect, ShiftClickSelectsFromTheCaretAndShiftReleaseOfNothingLeavesNoBlock) {
  Window w({"alpha beta", "gamma delta", "epsilon"});
  kal::WindowState* s = w.state();
  w.ClickAt(0, 2);
  platform::input::KeyDown(VK_SHIFT);
  platform::input::Click(w.hwnd(), w.PointAt(1, 4));
  platform::input::Pump();
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->blockBeginLine, 0);
  EXPECT_EQ(s->blockBeginCol, 2);
  EXPECT_EQ(s->blockEndLine, 1);
  EXPECT_EQ(s->blockEndCol, 4);
  // A second Shift+click moves the end.
  platform::input::Click(w.hwnd(), w.PointAt(2, 3));
  platform::input::KeyUp(VK_SHIFT);
  platform::input::Pump();
  ExpectBlock(s, {2, 0, 2, 2, 3});

  w.ClickAt(1, 1);
  ASSERT_EQ(s->blockMode, 0);
  platform::clock::Advance(2000);  // no double click
  platform::input::KeyDown(VK_SHIFT);
  platform::input::Click(w.hwnd(), w.PointAt(1, 1));
  platform::input::KeyUp(VK_SHIFT);
  platform::input::Pump();
  EXPECT_EQ(s->blockMode, 0);
}

TEST(MouseSelect, AClickLeftOfALinesTextStartGivesItsColumnZero) {
  Window w({"alpha beta", "gamma delta", "epsilon"}, Options{.kalStyle = KAL_WORD_WRAP});
  kal::WindowState* s = w.state();
  ASSERT_NE(s->paraFormats.items, nullptr);
  const kal::LineRecord* rec = kal::Line(s, 1);
  ASSERT_NE(rec, nullptr);
  s->paraFormats.items[rec->paraId].leftPx = 60;
  KALREPAINT(w.hwnd(), 1);
  platform::input::Pump();
  ASSERT_GE(kal::ColToPix(s, 0, 1, 0), 60);
  w.ClickAt(0, 3);
  const POINT p = w.PointAt(1, 2);
  platform::input::Click(w.hwnd(), {static_cast<int16_t>(s->textRect.left + 20), p.y});
  platform::input::Pump();
  EXPECT_EQ(s->mouseEdge, ' ');
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 0);
  EXPECT_EQ(s->blockMode, 0);
}

class MousePicture : public ::testing::Test {
 protected:
  // A picture slot standing for the character at line 0, column 3.
  int16_t PutPicture(uint16_t extraStyle) {
    kal::WindowState* s = w.state();
    const int16_t slot = kal::AllocFontSlot(s);
    EXPECT_GT(slot, 0);
    kal::FontEntry& f = s->fontTable.items[slot];
    f.inUse = 1;
    f.styleBits = static_cast<uint16_t>(kal::CS_PICTURE | extraStyle);
    f.pictKind = 1;
    kal::SetPictEntrySize(s, slot, 20, 30);
    kal::SetCharFontIds(s, 0, 3, 1, &slot);
    KALREPAINT(w.hwnd(), 1);
    platform::input::Pump();
    return slot;
  }
  Window w{{"abc#def", "second line"}};
};

TEST_F(MousePicture, AClickOnAPictureSelectsExactlyIt) {
  PutPicture(0);
  kal::WindowState* s = w.state();
  w.ClickAt(0, 3);
  ExpectBlock(s, {2, 0, 3, 0, 4});
  EXPECT_EQ(s->pictHandlesWanted, 1);
  EXPECT_EQ(s->selecting, 0);
  // An arrow key drops the picture's block and its handles.
  w.Key(VK_RIGHT);
  EXPECT_EQ(s->blockMode, 0);
  EXPECT_EQ(s->pictHandlesWanted, 0);
}

TEST_F(MousePicture, AProtectedPictureIsNotSelected) {
  PutPicture(kal::CS_PROTECTED);
  w.ClickAt(0, 3);
  EXPECT_EQ(w.state()->blockMode, 0);
  EXPECT_EQ(w.state()->pictHandlesWanted, 0);
  EXPECT_EQ(w.state()->curCol, 3);
}

TEST_F(MousePicture, APictureInAReadOnlyWindowIsNotSelected) {
  PutPicture(0);
  KALSETREADONLY(w.hwnd(), 1);
  w.ClickAt(0, 3);
  EXPECT_EQ(w.state()->blockMode, 0);
  EXPECT_EQ(w.state()->pictHandlesWanted, 0);
}

// ---- Auto-scroll ----

class MouseAutoScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    s = w.state();
    w.VScroll(SB_THUMBPOSITION, 50);
    platform::input::Pump();
    ASSERT_GT(s->topLine, 20);
    top = s->topLine;
    // The drag starts inside the window; the mouse is captured from then on.
    platform::input::ButtonDown(w.hwnd(), w.PointAt(top + 2, 2));
    platform::input::MouseMove(w.hwnd(), w.PointAt(top + 1, 3));
    platform::input::Pump();
    ASSERT_EQ(s->blockMode, 2);
    ASSERT_EQ(GetCapture(), w.hwnd());
  }
  void TearDown() override {
    platform::input::ButtonUp(w.hwnd(), {10, 10});
    platform::input::Pump();
  }
  POINT Above(int pixels) const {
    return {static_cast<int16_t>(s->textRect.left + 20),
            static_cast<int16_t>(s->textRect.top - pixels)};
  }
  Window w{Numbered(200)};
  kal::WindowState* s = nullptr;
  int32_t top = 0;
};

TEST_F(MouseAutoScroll, NearTheTopEdgeEachMoveScrollsOneLineWhileMoreMovesWait) {
  const int16_t nearby = static_cast<int16_t>(std::max(kal::DefaultLineHeight(s) / 2, 1));
  for (int i = 0; i < 3; ++i) platform::input::MouseMove(w.hwnd(), Above(nearby));
  // Each move but the last sees the next one waiting: one step each.
  platform::input::Pump(1);
  EXPECT_EQ(s->topLine, top - 1);
  platform::input::Pump(1);
  EXPECT_EQ(s->topLine, top - 2);
  EXPECT_EQ(s->blockEndLine, s->curLine);
  // The last move finds nothing waiting: it goes on scrolling while the pointer rests,
  // until there is nothing more to scroll.
  platform::input::Pump();
  EXPECT_EQ(s->topLine, 0);
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->blockBeginLine, top + 2);
  EXPECT_EQ(s->blockBeginCol, 2);
  EXPECT_EQ(s->blockEndLine, 0);
  EXPECT_EQ(s->selecting, 1);
  EXPECT_EQ(s->refreshOn, 1);
}

TEST_F(MouseAutoScroll, FartherAboveEachMoveScrollsAPage) {
  const int16_t farther = static_cast<int16_t>(kal::DefaultLineHeight(s) + 4);
  platform::input::MouseMove(w.hwnd(), Above(farther));
  platform::input::MouseMove(w.hwnd(), Above(farther));
  platform::input::Pump(1);
  const int32_t step = top - s->topLine;
  EXPECT_GT(step, 3);
  platform::input::Pump();
  EXPECT_EQ(s->topLine, 0);
  EXPECT_EQ(s->blockEndLine, 0);
}

TEST_F(MouseAutoScroll, BelowTheWindowItScrollsDown) {
  const POINT below{static_cast<int16_t>(s->textRect.left + 20),
                    static_cast<int16_t>(s->textRect.bottom + 2)};
  platform::input::MouseMove(w.hwnd(), below);
  platform::input::MouseMove(w.hwnd(), below);
  platform::input::Pump(1);
  // The cursor (at the drag's last line) and the view move one line down.
  EXPECT_EQ(s->topLine, top + 1);
  EXPECT_EQ(s->curLine, top + 2);
  EXPECT_EQ(s->blockEndLine, s->curLine);
  platform::input::Pump();
  EXPECT_EQ(s->blockEndLine, s->curLine);
  EXPECT_GT(s->curLine, top + 10);
}

// ---- Keyboard selection ----

TEST(MouseKeys, F8StartsFixesAndDropsALineBlock) {
  Window w(Numbered(10));
  kal::WindowState* s = w.state();
  w.ClickAt(2, 1);
  w.Key(VK_F8);
  EXPECT_EQ(s->blockMode, 1);
  EXPECT_EQ(s->selecting, 1);
  EXPECT_EQ(s->blockBeginLine, 2);
  w.Key(VK_DOWN, 0, 2);
  EXPECT_EQ(s->blockEndLine, 4);
  w.Key(VK_F8);
  EXPECT_EQ(s->blockMode, 1);
  EXPECT_EQ(s->selecting, 0);
  w.Key(VK_DOWN);
  EXPECT_EQ(s->blockMode, 1);
  EXPECT_EQ(s->blockEndLine, 4);
  w.Key(VK_F8);
  EXPECT_EQ(s->blockMode, 0);
  // The command runs in a read-only window too.
  KALSETREADONLY(w.hwnd(), 1);
  w.Key(VK_F8);
  EXPECT_EQ(s->blockMode, 1);
}

TEST(MouseKeys, ArrowsKeepALineBlockDropACharacterBlockAndShiftStartsOneAtTheCursor) {
  Window w(Numbered(10));
  kal::WindowState* s = w.state();
  w.ClickAt(1, 2);
  w.Key(VK_F8);
  w.Key(VK_DOWN);
  w.Key(VK_F8);
  ASSERT_EQ(s->blockMode, 1);
  // Without Shift a line block stays.
  w.Key(VK_RIGHT);
  EXPECT_EQ(s->blockMode, 1);
  // Shift+arrow replaces it by a character block from the cursor.
  const int32_t line = s->curLine;
  const int16_t col = s->curCol;
  w.Key(VK_RIGHT, platform::input::kShift, 2);
  ExpectBlock(s, {2, line, col, line, static_cast<int16_t>(col + 2)});
  // Shift again extends the same block.
  w.Key(VK_DOWN, platform::input::kShift);
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->blockBeginCol, col);
  EXPECT_EQ(s->blockEndLine, line + 1);
  // Without Shift the character block goes.
  w.Key(VK_LEFT);
  EXPECT_EQ(s->blockMode, 0);
}

}  // namespace

namespace {

// ---- Table cells ----

class MouseCells : public ::testing::Test {
 protected:
  // Lines 1-2 are cell 1, lines 3-4 cell 2 and line 5 the row's end, which carries cell 2.
  void SetUp() override {
    s = w.state();
    ASSERT_GE(s->cells.capacity, 3);
    saved = s->cells.count;
    s->cells.count = 3;
    s->cells.items[1].firstLine = 1;
    s->cells.items[1].lastLine = 2;
    s->cells.items[2].firstLine = 3;
    s->cells.items[2].lastLine = 4;
    const int16_t cellOf[] = {0, 1, 1, 2, 2, 2, 0, 0};
    for (int32_t line = 0; line < 8; ++line) kal::Line(s, line)->cellId = cellOf[line];
    // The extension repaints; the page layout is not what is tested here.
    s->refreshOn = 0;
    // Page Mode does not switch page mode yet and is grey outside print view; set directly
    s->pageMode = 1;
  }
  void TearDown() override {
    s->pageMode = 0;
    s->refreshOn = 1;
    for (int32_t line = 0; line < 8; ++line) kal::Line(s, line)->cellId = 0;
    s->cells.count = saved;
  }
  void SetBlock(const Block& b) {
    s->blockMode = b.mode;
    s->blockBeginLine = b.beginLine;
    s->blockBeginCol = b.beginCol;
    s->blockEndLine = b.endLine;
    s->blockEndCol = b.endCol;
  }
  Window w{Numbered(8)};
  kal::WindowState* s = nullptr;
  int16_t saved = 0;
};

TEST_F(MouseCells, ACharacterBlockAcrossCellsGrowsToWholeCells) {
  SetBlock({2, 1, 1, 3, 2});
  kal::ExtendSelToCells(s);
  // Past the end cell and its row-end line.
  ExpectBlock(s, {2, 1, 0, 6, 0});
  EXPECT_EQ(s->curLine, 6);
  EXPECT_EQ(s->curCol, 0);

  // Backward the block keeps its direction and the cursor stays at its end.
  SetBlock({2, 3, 2, 1, 1});
  kal::ExtendSelToCells(s);
  ExpectBlock(s, {2, 6, 0, 1, 0});
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 0);
}

TEST_F(MouseCells, BlocksInOneCellLineBlocksAndTheNormalViewStayAsTheyAre) {
  const Block cases[] = {{2, 1, 1, 2, 3}, {1, 1, 1, 3, 2}, {2, 6, 1, 7, 2}};
  for (const Block& b : cases) {
    SetBlock(b);
    kal::ExtendSelToCells(s);
    ExpectBlock(s, b);
  }
  s->pageMode = 0;
  SetBlock({2, 1, 1, 3, 2});
  kal::ExtendSelToCells(s);
  ExpectBlock(s, {2, 1, 1, 3, 2});
  // A line whose cell id lies outside the cell table moves nothing.
  s->pageMode = 1;
  kal::Line(s, 3)->cellId = 150;
  SetBlock({2, 1, 1, 3, 2});
  kal::ExtendSelToCells(s);
  EXPECT_EQ(s->blockBeginLine, 1);
  EXPECT_EQ(s->blockEndLine, 3);
}

}  // namespace
