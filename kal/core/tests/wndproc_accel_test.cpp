// The accelerator table "KalAccTable": keys become commands, disabled speed keys go on as
// ordinary keys, a translated key leaves only its own messages behind, and F1 held in the
// control's menu shows help instead of running the command.
#include <gtest/gtest.h>

#include "core/dispatch/command_ids.h"
#include "vlplatform/user.h"
#include "testsupport/wndproc_fixture.h"

using namespace kal::command_names;

namespace {

using platform::input::KeyPress;
using platform::input::Pump;
using wndproc::ControlWindow;
using wndproc::Options;

Options Closable() {
  Options o;
  o.userCanClose = 1;
  return o;
}

TEST(WndprocAccelerators, KeyRunsItsCommand) {
  ControlWindow w(Closable());
  ASSERT_NE(w.state()->accelTable, HACCEL{}) << "KalAccTable was not loaded";
  KeyPress(VK_F3, platform::input::kCtrl);
  Pump();
  EXPECT_FALSE(IsWindow(w.hwnd())) << "Ctrl+F3 is Exit";
}

// A disabled speed key does nothing as a command; the same id sent by the host still runs.
TEST(WndprocAccelerators, DisabledSpeedKeyRefusesOnlyTheKey) {
  ControlWindow w(Closable());
  w.state()->speedKeys[kCmdExit - kal::kFirstCommand] = 0;
  KeyPress(VK_F3, platform::input::kCtrl);
  Pump();
  ASSERT_TRUE(IsWindow(w.hwnd()));
  EXPECT_EQ(w.state()->inAccelTranslate, 0);
  w.Send(WM_COMMAND, kCmdExit);
  EXPECT_FALSE(IsWindow(w.hwnd()));
}

// Tab is command 608, which inserts the tab; its character must not reach the text as well.
// With its speed key disabled the key is an ordinary key again and its character is typed.
TEST(WndprocAccelerators, TranslatedKeyLeavesNoCharacter) {
  ControlWindow w;
  KeyPress(VK_TAB);
  Pump();
  EXPECT_EQ(w.Text(0), "\t");
  w.state()->speedKeys[kCmdTab - kal::kFirstCommand] = 0;
  KeyPress(VK_TAB);
  Pump();
  EXPECT_EQ(w.Text(0), "\t\t");
}

// Only the translated keystroke's own character and release are taken from the queue: the
// next key and what the host posted stay.
TEST(WndprocAccelerators, TranslatedKeyTakesOnlyItsOwnMessages) {
  ControlWindow w;
  KeyPress(VK_TAB);
  platform::input::TypeText("a");
  PostMessage(w.hwnd(), WM_CHAR, 'q', 0);
  Pump();
  EXPECT_EQ(w.Text(0), "\taq");
}

TEST(WndprocAccelerators, FlagOff0x20TranslatesNothing) {
  ControlWindow w(Closable());
  w.state()->flags |= 0x20;
  KeyPress(VK_F3, platform::input::kCtrl);
  Pump();
  EXPECT_TRUE(IsWindow(w.hwnd()));
}

class HelpLog : public ::testing::Test {
 protected:
  void SetUp() override { platform::user::ClearLog(); }
};

// F1 held while the menu is open: the next command shows its help context in "kal.hlp"
// and does not run.
TEST_F(HelpLog, F1InTheMenuShowsHelpForTheCommand) {
  ControlWindow w;
  const int16_t ruler = w.state()->showRuler;
  platform::input::KeyDown(VK_F1);
  Pump();
  ASSERT_LT(GetKeyState(VK_F1), 0);
  platform::user::ClearLog();  // F1 in the text ran the Help command (the help index)
  w.Send(WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(w.state()->helpMode, 1);
  MSG posted;
  ASSERT_TRUE(PeekMessage(&posted, w.hwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
  EXPECT_EQ(posted.wParam, VK_RETURN);

  w.Send(WM_COMMAND, kCmdRuler);  // what the menu chooses on Enter
  EXPECT_EQ(w.state()->showRuler, ruler) << "the command does not run";
  EXPECT_EQ(w.state()->helpMode, 0);
  auto help = platform::user::LogOf(platform::user::Request::WinHelp);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].caption, "kal.hlp");
  EXPECT_EQ(help[0].flags, static_cast<uint32_t>(HELP_CONTEXT));
  EXPECT_EQ(help[0].data, kCmdRuler);
  platform::input::KeyUp(VK_F1);
  Pump();

  // The next command runs again.
  w.Send(WM_COMMAND, kCmdRuler);
  EXPECT_NE(w.state()->showRuler, ruler);
}

TEST_F(HelpLog, IdleWithoutF1OrOutsideMenusChangesNothing) {
  ControlWindow w;
  w.Send(WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(w.state()->helpMode, 0);
  platform::input::KeyDown(VK_F1);
  Pump();
  w.Send(WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
  EXPECT_EQ(w.state()->helpMode, 0);
  platform::input::KeyUp(VK_F1);
  Pump();
  // Only the Help command's index: no context help.
  for (const auto& help : platform::user::LogOf(platform::user::Request::WinHelp))
    EXPECT_EQ(help.flags, static_cast<uint32_t>(HELP_INDEX));
}

}  // namespace
