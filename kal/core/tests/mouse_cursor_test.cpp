// The mouse cursor shape over drag objects, hyperlinks and text, and the hit test at the
// ruler, the edges and drag objects.
#include <gtest/gtest.h>

#include <string>

#include "core/dispatch/command_ids.h"
#include "format/fonts/font_slots.h"
#include "core/mouse/hyperlink_font.h"
#include "core/mouse/mouse.h"
#include "core/editing/typing.h"
#include "core/window/window_proc.h"
#include "kal.h"
#include "core/tests/moves_fixture.h"
#include "vlplatform/input.h"
#include "vlplatform/ui_state.h"

namespace {

using movesfx::Options;
using movesfx::Window;

RECT Rect(int left, int top, int right, int bottom) {
  return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom)};
}

// One drag object of the type in slot 0 of the table, with two handles side by side and two
// below (document pixels).
kal::DragObject& OneDragObject(kal::WindowState* s, int16_t type) {
  EXPECT_GE(s->dragObjects.capacity, 1);
  s->dragObjects.count = 1;
  kal::DragObject& d = s->dragObjects.items[0];
  d = {};
  d.inUse = 1;
  d.type = type;
  d.handleCount = 4;
  d.handles[0] = Rect(100, 10, 110, 20);
  d.handles[1] = Rect(120, 10, 130, 20);
  d.handles[2] = Rect(100, 30, 110, 40);
  d.handles[3] = Rect(120, 30, 130, 40);
  return d;
}

class MouseCursor : public ::testing::Test {
 protected:
  // The cursor after the pointer moves to a document point.
  std::string ShapeAt(int docX, int docY) {
    kal::WindowState* s = w.state();
    const POINT p{static_cast<int16_t>(docX + s->textRect.left - s->scrollX),
                  static_cast<int16_t>(docY + s->textRect.top - s->scrollY)};
    SetCursor(HCURSOR{});
    platform::input::MouseMove(w.hwnd(), p);
    platform::input::Pump();
    return platform::ui::CurrentCursorName();
  }
  std::string ShapeOver(int32_t line, int16_t col) {
    SetCursor(HCURSOR{});
    platform::input::MouseMove(w.hwnd(), w.PointAt(line, col));
    platform::input::Pump();
    return platform::ui::CurrentCursorName();
  }
  Window w{{"plain text here", "more text"}};
};

TEST_F(MouseCursor, EachDragObjectTypeHasItsShape) {
  kal::WindowState* s = w.state();
  struct Case {
    int16_t type;
    int handle;
    const char* shape;
  } cases[] = {
      {9, 0, "Table1"},     {10, 3, "Table1"},    {8, 0, "Tab1"},       {5, 0, "IDC_SIZEWE"},
      {6, 2, "IDC_SIZEWE"}, {7, 3, "IDC_SIZEWE"}, {1, 0, "IDC_SIZEWE"}, {1, 1, "IDC_SIZEWE"},
      {1, 2, "IDC_SIZENS"}, {2, 3, "IDC_SIZENS"}, {3, 0, "Plus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " handle " << c.handle);
    const kal::DragObject& d = OneDragObject(s, c.type);
    const RECT& r = d.handles[c.handle];
    EXPECT_EQ(ShapeAt(r.left + 2, r.top + 2), c.shape);
    // Tracking leaves no drag object current.
    EXPECT_EQ(s->curDragObject, -1);
  }
  // Off every handle the text decides.
  OneDragObject(s, 9);
  EXPECT_EQ(ShapeOver(1, 2), "IDC_IBEAM");
  // An object not in use is not there.
  s->dragObjects.items[0].inUse = 0;
  const RECT& r = s->dragObjects.items[0].handles[0];
  EXPECT_NE(ShapeAt(r.left + 2, r.top + 2), "Table1");
  s->dragObjects.count = 0;
}

TEST_F(MouseCursor, AFrameHandleOfALineObjectIsACross) {
  kal::WindowState* s = w.state();
  ASSERT_GE(s->paraFrames.capacity, 2);
  const int16_t count = s->paraFrames.count;
  s->paraFrames.count = 2;
  s->paraFrames.items[1].frameFlags = 0x0100;
  kal::DragObject& d = OneDragObject(s, 2);
  d.markerIndex = 1;
  EXPECT_EQ(ShapeAt(d.handles[3].left + 1, d.handles[3].top + 1), "IDC_CROSS");
  // A type-1 object naming the same index keeps the sizing shapes.
  d.type = 1;
  EXPECT_EQ(ShapeAt(d.handles[3].left + 1, d.handles[3].top + 1), "IDC_SIZENS");
  // An index outside the frame table is no line object.
  d.type = 2;
  d.markerIndex = 40;
  EXPECT_EQ(ShapeAt(d.handles[0].left + 1, d.handles[0].top + 1), "IDC_SIZEWE");
  s->paraFrames.count = count;
  s->dragObjects.count = 0;
}

TEST_F(MouseCursor, TextIsAnIBeamProtectedTextAndReadOnlyWindowsAnArrow) {
  kal::WindowState* s = w.state();
  EXPECT_EQ(ShapeOver(0, 3), "IDC_IBEAM");
  const int16_t slot = kal::AllocFontSlot(s);
  ASSERT_GT(slot, 0);
  s->fontTable.items[slot] = s->fontTable.items[0];
  s->fontTable.items[slot].styleBits = kal::CS_PROTECTED;
  const int16_t ids[] = {slot, slot};
  kal::SetCharFontIds(s, 1, 0, 2, ids);
  EXPECT_EQ(ShapeOver(1, 0), "IDC_ARROW");
  EXPECT_EQ(ShapeOver(1, 5), "IDC_IBEAM");
  KALSETREADONLY(w.hwnd(), 1);
  EXPECT_EQ(ShapeOver(1, 5), "IDC_ARROW");
  KALSETREADONLY(w.hwnd(), 0);
}

TEST_F(MouseCursor, AHyperlinkShowsTheHandWhileTheHyperlinkCursorIsOn) {
  kal::WindowState* s = w.state();
  const int16_t slot = kal::AllocFontSlot(s);
  ASSERT_GT(slot, 0);
  s->fontTable.items[slot] = s->fontTable.items[0];
  s->fontTable.items[slot].styleBits = 0x0100;  // the default hyperlink style
  s->hyperlinkColor = s->fontTable.items[slot].textColor;
  const int16_t ids[] = {slot, slot, slot, slot, slot};
  kal::SetCharFontIds(s, 0, 0, 5, ids);
  ASSERT_EQ(kal::IsHyperlinkFont(s, slot), 1);
  ASSERT_EQ(s->hyperlinkCursor, 0);
  EXPECT_EQ(ShapeOver(0, 2), "IDC_IBEAM");
  w.Command(kal::command_names::kCmdHyperlinkCursor);
  EXPECT_EQ(ShapeOver(0, 2), "Hyperlink");
  EXPECT_EQ(ShapeOver(0, 8), "IDC_IBEAM");
  // The hand is also shown to a window without the focus.
  SetFocus(HWND{});
  EXPECT_EQ(ShapeOver(0, 2), "Hyperlink");
}

TEST(MouseHyperlinkFont, TheStyleMaskAndColourDecide) {
  Window w({"x"});
  kal::WindowState* s = w.state();
  const int16_t slot = kal::AllocFontSlot(s);
  ASSERT_GT(slot, 0);
  kal::FontEntry& f = s->fontTable.items[slot];
  f = s->fontTable.items[0];
  struct Case {
    uint16_t mask;
    uint16_t style;
    COLORREF color;
    int16_t want;
  } cases[] = {
      {0x0100, 0x0100, RGB(0, 0, 255), 1},  // mask bit and the colour
      {0x0100, 0x0100, RGB(255, 0, 0), 0},  // another colour
      {0x0100, 0x0001, RGB(0, 0, 255), 0},  // no shared bit
      {0x0000, 0x0000, RGB(0, 0, 255), 1},  // no mask: the colour alone
      {0x4100, 0x4000, RGB(255, 0, 0), 1},  // the hyperlink style with the mask asking for it
      {0x4100, 0x0100, RGB(0, 0, 255), 0},  // a mask with 0x4000 takes no colour
      {0x0180, 0x0180, RGB(255, 0, 0), 1},  // a picture with the whole mask
      {0x0180, 0x0080, RGB(0, 0, 255), 0},  // a picture with part of it
      {0x0000, 0x0080, RGB(0, 0, 255), 0},  // a picture and no mask
  };
  s->hyperlinkColor = RGB(0, 0, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask << " " << c.style);
    s->hyperlinkStyles = c.mask;
    f.styleBits = c.style;
    f.textColor = c.color;
    EXPECT_EQ(kal::IsHyperlinkFont(s, slot), c.want);
  }
  EXPECT_EQ(kal::IsHyperlinkFont(s, -1), 0);
  EXPECT_EQ(kal::IsHyperlinkFont(s, s->fontTable.count), 0);
}

// ---- The hit test ----

TEST(MouseHitTest, EdgesAreNamedWithTheLaterTestWinning) {
  Window w({"alpha beta", "gamma delta", "epsilon"});
  kal::WindowState* s = w.state();
  const RECT t = s->textRect;
  const int16_t midX = static_cast<int16_t>((t.left + t.right) / 2);
  const int16_t midY = static_cast<int16_t>(t.top + 3);
  struct Case {
    int x, y;
    char edge;
  } cases[] = {
      {midX, midY, ' '},
      {t.left - 1, midY, 'L'},
      {t.right + 1, midY, 'R'},
      {midX, t.top - 1, 'T'},
      {midX, t.bottom + 1, 'B'},
      {t.left - 1, t.top - 1, 'T'},
      {t.right + 1, t.bottom + 1, 'B'},
      {t.left, t.top, ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    kal::MouseToTextPos(s, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), 0);
    EXPECT_EQ(s->mouseEdge, c.edge);
    EXPECT_GE(s->mouseLine, 0);
    EXPECT_LT(s->mouseLine, s->lineCount);
    EXPECT_GE(s->mouseCol, 0);
  }
  // Left of the window the first column of the line level with the point.
  kal::MouseToTextPos(s, static_cast<int16_t>(t.left - 30), w.PointAt(1, 3).y, 0);
  EXPECT_EQ(s->mouseLine, 1);
  EXPECT_EQ(s->mouseCol, 0);
  // Past a line's end its length.
  kal::MouseToTextPos(s, static_cast<int16_t>(t.right - 2), w.PointAt(2, 3).y, 0);
  EXPECT_EQ(s->mouseCol, 7);
}

TEST(MouseHitTest, ThePointOnTheRulerIsNotedAndAPressThereLeavesTheCursor) {
  Window w({"alpha beta", "gamma delta"}, Options{.kalStyle = KAL_WORD_WRAP});
  kal::WindowState* s = w.state();
  kal::ToggleRuler(s);
  platform::input::Pump();
  ASSERT_TRUE(s->showRuler);
  const RECT r = s->rulerRect;
  ASSERT_LT(r.top, r.bottom);
  const POINT onRuler{static_cast<int16_t>((r.left + r.right) / 2),
                      static_cast<int16_t>((r.top + r.bottom) / 2)};
  w.ClickAt(1, 2);
  platform::input::Click(w.hwnd(), onRuler);
  platform::input::Pump();
  EXPECT_EQ(s->mouseOnRuler, 1);
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 2);
  EXPECT_EQ(s->mouseReleased, 1);
  // Its edges are on it.
  kal::MouseToTextPos(s, r.left, r.top, 0);
  EXPECT_EQ(s->mouseOnRuler, 1);
  kal::MouseToTextPos(s, r.right, r.bottom, 0);
  EXPECT_EQ(s->mouseOnRuler, 1);
  kal::MouseToTextPos(s, w.PointAt(0, 1).x, w.PointAt(0, 1).y, 0);
  EXPECT_EQ(s->mouseOnRuler, 0);
  // A read-only window has no ruler clicks.
  KALSETREADONLY(w.hwnd(), 1);
  kal::MouseToTextPos(s, onRuler.x, onRuler.y, 0);
  EXPECT_EQ(s->mouseOnRuler, 0);
}

TEST(MouseHitTest, DragObjectsAreFoundByRectangleOrByPolygon) {
  Window w({"x"});
  kal::WindowState* s = w.state();
  kal::DragObject& d = OneDragObject(s, 5);
  int16_t object = 7, handle = 7;
  EXPECT_EQ(kal::HitTestDragObject(s, {125, 35}, &object, &handle), 1);
  EXPECT_EQ(object, 0);
  EXPECT_EQ(handle, 3);
  EXPECT_EQ(kal::HitTestDragObject(s, {115, 25}, &object, &handle), 0);
  EXPECT_EQ(object, -1);
  EXPECT_EQ(handle, -1);
  // A triangle from the top-left corners of three rectangles.
  d.handleCount = 3;
  d.handles[0] = Rect(100, 100, 104, 104);
  d.handles[1] = Rect(200, 100, 204, 104);
  d.handles[2] = Rect(150, 180, 154, 184);
  d.polygon = 1;
  EXPECT_EQ(kal::HitTestDragObject(s, {150, 120}, &object, &handle), 1);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(kal::HitTestDragObject(s, {105, 170}, &object, &handle), 0);
  // Outside the polygon its rectangles still count.
  EXPECT_EQ(kal::HitTestDragObject(s, {152, 182}, &object, &handle), 1);
  EXPECT_EQ(handle, 2);
  // The first object in the table wins; counts and handle counts beyond the table are cut.
  s->dragObjects.count = 2;
  s->dragObjects.items[1] = d;
  s->dragObjects.items[1].polygon = 0;
  EXPECT_EQ(kal::HitTestDragObject(s, {150, 120}, &object, &handle), 1);
  EXPECT_EQ(object, 0);
  d.handleCount = 99;
  s->dragObjects.count = 9999;
  kal::HitTestDragObject(s, {1, 1}, &object, &handle);
  s->dragObjects.count = 0;
}

TEST(MouseHitTest, APressOnADragObjectMakesItCurrentAndItsMovesGoToTheDrag) {
  Window w({"alpha beta", "gamma delta"});
  kal::WindowState* s = w.state();
  const kal::DragObject& d = OneDragObject(s, 8);
  const POINT p{static_cast<int16_t>(d.handles[0].left + 2 + s->textRect.left - s->scrollX),
                static_cast<int16_t>(d.handles[0].top + 2 + s->textRect.top - s->scrollY)};
  EXPECT_EQ(SendMessage(w.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)), 1);
  EXPECT_EQ(s->curDragObject, 0);
  EXPECT_EQ(s->mouseReleased, 0);
  // Off the handles: no selection follows, the move goes to the drag.
  SendMessage(w.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y + 40));
  EXPECT_EQ(s->blockMode, 0);
  SendMessage(w.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y + 40));
  EXPECT_EQ(s->curDragObject, -1);
  EXPECT_EQ(s->mouseReleased, 1);
  s->dragObjects.count = 0;
}

}  // namespace
