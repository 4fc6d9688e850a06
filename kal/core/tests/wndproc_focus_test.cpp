// Focus and the caret, the control menu, embedded control windows, the mouse messages,
// picture-slot sizing and the window's destruction.
#include <gtest/gtest.h>

#include "core/dispatch/command_ids.h"
#include "core/window/window_proc.h"
#include "format/format.h"
#include "vlplatform/ui_state.h"
#include "testsupport/hosted_control.h"
#include "testsupport/wndproc_fixture.h"

using namespace kal::command_names;

namespace {

using wndproc::ControlWindow;
using wndproc::HostLog;
using wndproc::Options;

TEST(WndprocCaret, FocusMakesTheCaretAndLosingItDestroysIt) {
  ControlWindow w;
  kal::WindowState* s = w.state();
  // Gaining focus has to create the caret, a quarter of the average character width wide by
  // integer division. With no text typed yet, it must stand at the top left corner of the text
  // rectangle.
  SetFocus(w.hwnd());
  platform::ui::CaretInfo caret = platform::ui::Caret();
  ASSERT_TRUE(caret.exists);
  EXPECT_EQ(caret.owner, w.hwnd());
  EXPECT_EQ(caret.width, s->defaultMetrics.tmAveCharWidth / 4);
  EXPECT_EQ(s->caretCreated, 1);
  EXPECT_EQ(caret.pos.x, s->textRect.left);
  EXPECT_EQ(caret.pos.y, s->textRect.top);

  // Windows has one caret shared by its windows, so a control that loses focus must give it up.
  // The control's own record, caretCreated and caretHidden, has to change along with it.
  SetFocus(w.host());
  EXPECT_FALSE(platform::ui::Caret().exists);
  EXPECT_EQ(s->caretCreated, 0);
  EXPECT_EQ(s->caretHidden, 1);
}

TEST(WndprocCaret, CaretFollowsTypedText) {
  ControlWindow w;
  SetFocus(w.hwnd());
  w.Send(WM_CHAR, 'W');
  w.Send(WM_CHAR, 'W');
  const platform::ui::CaretInfo caret = platform::ui::Caret();
  ASSERT_TRUE(caret.exists);
  // The check is against the left text edge and not an exact x, so it holds whatever width the
  // font gives a W.
  EXPECT_GT(caret.pos.x, w.state()->textRect.left);
}

TEST(WndprocCaret, ReadOnlyWindowsShowACaretOnlyWithFlag0x80) {
  Options o;
  o.kalStyle = KAL_READ_ONLY;
  ControlWindow w(o);
  // SetFocus on a window that already has the focus sends no focus message. Moving it to the host
  // first makes the next call a real gain of focus.
  SetFocus(w.host());
  SetFocus(w.hwnd());
  EXPECT_FALSE(platform::ui::Caret().exists);
  SetFocus(w.host());
  w.state()->flags |= 0x80;
  SetFocus(w.hwnd());
  EXPECT_TRUE(platform::ui::Caret().exists);
}

TEST(WndprocCaret, ABlockHidesTheCaret) {
  ControlWindow w;
  w.SetText(0, "hello");
  SetFocus(w.hwnd());
  // Without a caret at this point, the check after the block is set would pass for nothing.
  ASSERT_TRUE(platform::ui::Caret().exists);
  kal::WindowState* s = w.state();
  // The block is written straight into the state and covers columns 0 to 2, "hel", since the end
  // column is exclusive. No selection message runs, so the housekeeping message must notice the
  // block and remove the caret.
  s->blockMode = 2;
  s->blockBeginLine = s->blockEndLine = 0;
  s->blockBeginCol = 0;
  s->blockEndCol = 3;
  w.Send(KAL_MSG_HOUSEKEEPING);
  EXPECT_FALSE(platform::ui::Caret().exists);
}

// A top-level control window with the control menu: opening it greys and checks the items
// of the commands that run.
TEST(WndprocMenu, OpeningTheMenuSetsGreyAndCheckStates) {
  kaltest::HostedControl w(
      {.width = 300, .height = 200, .pointSize = 10, .hasMenu = 1, .topLevel = true});
  HWND hwnd = w.hwnd();
  ASSERT_TRUE(!!hwnd);
  HMENU menu = GetMenu(hwnd);
  ASSERT_TRUE(!!menu) << "the control menu was not attached";
  kal::WindowState* s = kal::GetWindowState(hwnd);
  // The command toggles the ruler. The assertion after it fixes the starting point, so a check
  // mark found later reflects a ruler that is really on.
  w.Command(kCmdRuler);
  ASSERT_EQ(s->showRuler, 1);
  // Windows sends this message before it shows a menu. The test sends it by hand and then reads
  // the item states without opening the menu.
  SendMessage(hwnd, WM_INITMENU, HandleValue(menu), 0);
  EXPECT_TRUE(GetMenuState(menu, kCmdRuler, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(menu, kCmdStatusRibbon, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(menu, kCmdExit, MF_BYCOMMAND) & MF_GRAYED) << "Exit needs userCanClose";
  EXPECT_TRUE(GetMenuState(menu, kCmdParaMarker, MF_BYCOMMAND) & MF_GRAYED)
      << "paragraph marks need wrap";

  w.Command(kCmdRuler);
  ASSERT_EQ(s->showRuler, 0);
  // Changing the field leaves the menu as it was, so the message is sent again before the grey
  // state of Exit is read.
  s->userCanClose = 1;
  SendMessage(hwnd, WM_INITMENU, HandleValue(menu), 0);
  EXPECT_FALSE(GetMenuState(menu, kCmdRuler, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(menu, kCmdExit, MF_BYCOMMAND) & MF_GRAYED);
}

// A command of an embedded control window goes to the host unchanged.
TEST(WndprocEmbedded, ControlCommandsGoToTheHost) {
  ControlWindow w;
  kal::WindowState* s = w.state();
  ASSERT_GE(s->fontTable.capacity, 2);
  HWND button = CreateWindow("BUTTON", "ok", WS_CHILD, 0, 0, 20, 20, w.hwnd(),
                             static_cast<HMENU>(4321), platform::ProgramInstance(), nullptr);
  ASSERT_TRUE(!!button);
  kal::FontEntry& slot = s->fontTable.items[1];
  const kal::FontEntry saved = slot;
  const int16_t count = s->fontTable.count;
  // Slot 1 is dressed up as a picture entry that owns the button, and the count is raised to 2 so
  // that the slot lies inside the table.
  slot.inUse = 1;
  slot.styleBits = kal::CS_PICTURE;
  slot.pictKind = 2;
  slot.controlWnd = button;
  s->fontTable.count = 2;

  // In the 16-bit layout used here, lParam carries the control window in its low word and the
  // notification code in its high word, while wParam is the id alone.
  const LPARAM packed = MAKELPARAM(HandleValue(button), BN_CLICKED);
  w.Send(WM_COMMAND, 4321, packed);
  ASSERT_EQ(HostLog().size(), 1u);
  EXPECT_EQ(HostLog()[0].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(HostLog()[0].wParam, 4321);
  EXPECT_EQ(HostLog()[0].lParam, packed);
  EXPECT_EQ(s->controlCommandId, 4321);

  // The slot is restored before the button is destroyed, so the table does not keep the handle of
  // a dead window.
  slot = saved;
  s->fontTable.count = count;
  DestroyWindow(button);
}

TEST(WndprocMouse, DoubleClickSelectsTheWordAndItsSpaces) {
  ControlWindow w;
  w.SetText(0, "abc  def");
  w.SetLineCount(2);
  kal::WindowState* s = w.state();
  const int16_t y = static_cast<int16_t>(s->textRect.top + 2);
  // Over the b.
  const int16_t x = static_cast<int16_t>(s->textRect.left + s->defaultMetrics.tmAveCharWidth + 2);
  platform::input::DoubleClick(w.hwnd(), POINT{x, y});
  platform::input::Pump();
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->blockBeginCol, 0);
  // The word takes columns 0 to 2 and the two spaces columns 3 and 4, so the exclusive end is 5,
  // the column of the d. The cursor goes there too.
  EXPECT_EQ(s->blockEndCol, 5);
  EXPECT_EQ(s->curCol, 5);
}

TEST(WndprocMouse, DraggingSelectsAndReleaseEndsTheSelection) {
  ControlWindow w;
  w.SetText(0, "hello world");
  kal::WindowState* s = w.state();
  const int16_t y = static_cast<int16_t>(s->textRect.top + 2);
  const int16_t left = static_cast<int16_t>(s->textRect.left + 1);
  platform::input::ButtonDown(w.hwnd(), POINT{left, y});
  platform::input::MouseMove(w.hwnd(), POINT{static_cast<int16_t>(left + 40), y});
  // Press and move are delivered before the release is queued, so the state in mid-drag can be
  // checked: selecting is on and the mouse is captured.
  platform::input::Pump();
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->selecting, 1);
  EXPECT_EQ(GetCapture(), w.hwnd());
  platform::input::ButtonUp(w.hwnd(), POINT{static_cast<int16_t>(left + 40), y});
  platform::input::Pump();
  EXPECT_EQ(s->selecting, 0);
  EXPECT_EQ(s->mouseReleased, 1);
  // The release ends the dragging and the capture but leaves the block in place.
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_GT(s->blockEndCol, 0);
  EXPECT_NE(GetCapture(), w.hwnd());
  EXPECT_EQ(s->pendingFontId, -1);
}

TEST(WndprocPictures, SlotSizeFollowsTheAlignment) {
  ControlWindow w;
  kal::WindowState* s = w.state();
  ASSERT_GE(s->fontTable.capacity, 2);
  kal::FontEntry& normal = s->fontTable.items[0];
  kal::FontEntry& picture = s->fontTable.items[1];
  const kal::FontEntry savedNormal = normal;
  const kal::FontEntry savedPicture = picture;
  const int16_t count = s->fontTable.count;
  s->fontTable.count = 2;
  int16_t widths[256] = {};
  picture.widths = widths;
  // Line height 20 and ascent 16 are the two limits the top-aligned cases are measured against: 50
  // exceeds 20 and gives 20, 18 lies between them and gives 16, and 10 is below both and stays 10.
  normal.lineHeight = 20;
  normal.ascent = 16;

  struct Case {
    int16_t align, height, ascent;
  };
  const Case cases[] = {
      {0, 50, 50},  // bottom on the base line
      {1, 51, 25},  // centred: half, truncated
      {2, 50, 20},  // top with the default font: its line height
      {2, 18, 16},  // the line height is taller: the default ascent
      {2, 10, 10},  // still taller: the picture's own height
  };
  for (const Case& c : cases) {
    picture.pictAlign = c.align;
    EXPECT_EQ(kal::SetPictEntrySize(s, 1, c.height, 33), 1);
    EXPECT_EQ(picture.lineHeight, c.height) << c.align;
    EXPECT_EQ(picture.ascent, c.ascent) << c.align << " " << c.height;
  }
  // One call sets the width for all 256 character codes of the slot.
  for (int16_t width : widths) EXPECT_EQ(width, 33);
  // A slot outside the table is no failure and changes nothing.
  EXPECT_EQ(kal::SetPictEntrySize(s, 99, 5, 5), 1);
  EXPECT_EQ(kal::SetPictEntrySize(s, -1, 5, 5), 1);

  // The slot points at the local widths array, so it must get its old pointer back before the
  // array goes out of scope.
  picture = savedPicture;
  normal = savedNormal;
  s->fontTable.count = count;
}

TEST(WndprocLifetime, DestroyingTheWindowClosesTheControl) {
  ControlWindow w;
  w.Send(WM_CHAR, 'a');
  ASSERT_NE(w.state(), nullptr);
  DestroyWindow(w.hwnd());
  EXPECT_FALSE(IsWindow(w.hwnd()));
  EXPECT_EQ(kal::GetWindowState(w.hwnd()), nullptr);
}

TEST(WndprocLifetime, NonClientClickFocusesAChildControl) {
  ControlWindow w;
  // The focus starts on the host, so finding it on the control afterwards shows that the click on
  // the border moved it.
  SetFocus(w.host());
  w.Send(WM_NCLBUTTONDOWN, HTBORDER, 0);
  EXPECT_EQ(GetFocus(), w.hwnd());
}

TEST(WndprocLifetime, SetCursorInTheTextKeepsTheTrackedShape) {
  ControlWindow w;
  SetFocus(w.hwnd());
  // A result of 1 tells Windows that the cursor is already set, which stops default handling from
  // putting the class cursor back.
  EXPECT_EQ(w.Send(WM_SETCURSOR, HandleValue(w.hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
}

}  // namespace
