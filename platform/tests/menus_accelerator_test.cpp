// Accelerator tables: loading, sharing, and turning keystrokes into commands as a menu
// choice would.
#include <gtest/gtest.h>

#include <vector>

#include "core/handle_table.h"
#include "menus_recorder.h"
#include "vlplatform/modules.h"
#include "vlplatform/resources.h"

using menus_test::Seen;
using platform::HandleKind;

namespace {

// AppendMenu takes a popup through its id argument, and menu messages carry the handle in wParam,
// so both need it as a number.
UINT AsId(HMENU menu) { return HandleValue(menu); }

// Sets the whole keyboard state, where the high bit 0x80 means that a key is down. Keys not named
// are up, and the state lasts until the next call, so each check must set what it needs.
void SetModifiers(bool shift, bool control, bool alt) {
  BYTE state[256] = {};
  if (shift) state[VK_SHIFT] = 0x80;
  if (control) state[VK_CONTROL] = 0x80;
  if (alt) state[VK_MENU] = 0x80;
  SetKeyboardState(state);
}

// The static makes the module and its table only once, however many tests ask for it. Keys without
// FVIRTKEY are characters, so their case matters; the others are key codes.
HINSTANCE Module() {
  static HINSTANCE module = [] {
    HINSTANCE m = platform::RegisterModule("MENUSACC.DLL");
    platform::res::AddResource(m, RT_ACCELERATOR, "Keys",
                               platform::res::AcceleratorBuilder()
                                   .Key('O', 101, FVIRTKEY | FCONTROL)
                                   .Key(VK_F5, 102, FVIRTKEY)
                                   .Key(VK_DELETE, 103, FVIRTKEY | FSHIFT)
                                   .Key('x', 104, 0)
                                   .Key('B', 105, FVIRTKEY | FALT)
                                   .Key(VK_F6, 106, FVIRTKEY | FNOINVERT)
                                   .Key('q', 107, FALT)
                                   .Key(VK_F4, SC_CLOSE, FVIRTKEY | FCONTROL)
                                   .Key(VK_F7, 108, FVIRTKEY)
                                   .Build());
    return m;
  }();
  return module;
}

}  // namespace

TEST(MenusAccelerators, LoadedOnceAndFreedWithTheLastDestroy) {
  // Tables left by other tests would disturb a fixed number, so the counts are compared with this
  // one.
  size_t before = platform::LiveHandleCount(HandleKind::Accel);
  HACCEL a = LoadAccelerators(Module(), "Keys");
  ASSERT_NE(a, HACCEL{});
  // A second load under the same name, in other case, shares the table and adds a use instead of
  // making a new handle.
  EXPECT_EQ(LoadAccelerators(Module(), "KEYS"), a);
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Accel), before + 1);
  EXPECT_TRUE(DestroyAcceleratorTable(a));
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Accel), before + 1);  // one load left
  EXPECT_TRUE(DestroyAcceleratorTable(a));
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Accel), before);
  // Two loads allow two destroys. By the third one the handle is no longer valid.
  EXPECT_FALSE(DestroyAcceleratorTable(a));
  EXPECT_EQ(LoadAccelerators(Module(), "Missing"), HACCEL{});
  EXPECT_EQ(LoadAccelerators(Module(), nullptr), HACCEL{});
  // A table loaded again after it went is a fresh one that works.
  HACCEL again = LoadAccelerators(Module(), "Keys");
  EXPECT_NE(again, HACCEL{});
  DestroyAcceleratorTable(again);
}

// The window's menu: File (Open 101, Refresh 102 greyed, Quick 106 , Later 108 greyed),
// Edit (Delete 103), Bold 105 in the bar itself. 104 and 107 are in no menu.
TEST(MenusAccelerators, KeystrokesBecomeCommandsAfterTheMenuIsPrepared) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), edit = CreatePopupMenu();
  // The text after the tab is only shown in the menu. Which keystroke gives which command comes
  // from the accelerator table alone, so the two are linked by the id.
  AppendMenu(file, MF_STRING, 101, "&Open\tCtrl+O");
  AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Refresh\tF5");
  AppendMenu(file, MF_STRING, 106, "&Quick\tF6");
  AppendMenu(file, MF_STRING | MF_GRAYED, 108, "&Later\tF7");
  AppendMenu(edit, MF_STRING, 103, "&Delete\tShift+Del");
  // The order matters: File gets position 0 in the bar and Edit position 1, and the expected popup
  // messages below carry these positions.
  AppendMenu(bar, MF_POPUP, AsId(file), "&File");
  AppendMenu(bar, MF_POPUP, AsId(edit), "&Edit");
  AppendMenu(bar, MF_STRING, 105, "&Bold");
  ASSERT_TRUE(SetMenu(w, bar));
  HACCEL accel = LoadAccelerators(Module(), "Keys");
  ASSERT_NE(accel, HACCEL{});
  // FALSE asks for the window's system menu handle; TRUE would put the standard menu back instead.
  HMENU sys = GetSystemMenu(w, FALSE);

  // Bit 29 of a key message's lParam, which Windows sets while Alt is held down.
  const LPARAM kAltContext = 0x20000000;
  // The 1 in the high word marks a command that came from an accelerator and not from a menu
  // choice.
  const LPARAM fromAccel = MAKELPARAM(0, 1);
  const Seen initBar{w, WM_INITMENU, static_cast<WPARAM>(AsId(bar)), 0};
  // The low word is the popup's position in the bar. The high word is 0 here and 1 for the system
  // menu.
  const Seen initFile{w, WM_INITMENUPOPUP, static_cast<WPARAM>(AsId(file)), MAKELPARAM(0, 0)};
  const Seen initEdit{w, WM_INITMENUPOPUP, static_cast<WPARAM>(AsId(edit)), MAKELPARAM(1, 0)};
  auto command = [&](WPARAM id) { return Seen{w, WM_COMMAND, id, fromAccel}; };

  // translated and sent are checked apart, because a keystroke can be used up without giving a
  // command: F5 on its greyed item answers TRUE but sends only the messages that prepare the menu.
  struct Case {
    const char* what;
    UINT message;
    WPARAM key;
    LPARAM lParam;
    bool shift, control, alt;
    bool translated;
    std::vector<Seen> sent;
  };
  // An accelerator matches only with exactly its own modifiers, so Ctrl+Shift+O is not Ctrl+O. A
  // command found in a menu first has that menu prepared, one found in no menu is sent alone, and
  // one from the system menu arrives as WM_SYSCOMMAND.
  const std::vector<Case> cases = {
      {"Ctrl+O", WM_KEYDOWN, 'O', 0, false, true, false, true, {initBar, initFile, command(101)}},
      {"O alone", WM_KEYDOWN, 'O', 0, false, false, false, false, {}},
      {"Ctrl+Shift+O", WM_KEYDOWN, 'O', 0, true, true, false, false, {}},
      {"F5 on a greyed item", WM_KEYDOWN, VK_F5, 0, false, false, false, true, {initBar, initFile}},
      {"Shift+Del in the second popup",
       WM_KEYDOWN,
       VK_DELETE,
       0,
       true,
       false,
       false,
       true,
       {initBar, initEdit, command(103)}},
      {"character in no menu", WM_CHAR, 'x', 0, false, false, false, true, {command(104)}},
      {"character case counts", WM_CHAR, 'X', 0, false, false, false, false, {}},
      {"a key-down is no character", WM_KEYDOWN, 'x', 0, false, false, false, false, {}},
      {"Alt+B in the bar itself",
       WM_SYSKEYDOWN,
       'B',
       kAltContext,
       false,
       false,
       true,
       true,
       {initBar, command(105)}},
      {"Alt+B needs Alt", WM_KEYDOWN, 'B', 0, false, false, false, false, {}},
      {"FNOINVERT prepares no popup",
       WM_KEYDOWN,
       VK_F6,
       0,
       false,
       false,
       false,
       true,
       {initBar, command(106)}},
      {"Alt character", WM_SYSCHAR, 'q', kAltContext, false, false, true, true, {command(107)}},
      {"Alt character without Alt", WM_CHAR, 'q', 0, false, false, false, false, {}},
      {"key up", WM_KEYUP, VK_F5, 0, false, false, false, false, {}},
      {"mouse", WM_MOUSEMOVE, 0, 0, false, false, false, false, {}},
      {"system menu command",
       WM_KEYDOWN,
       VK_F4,
       0,
       false,
       true,
       false,
       true,
       {Seen{w, WM_INITMENU, static_cast<WPARAM>(AsId(sys)), 0},
        Seen{w, WM_INITMENUPOPUP, static_cast<WPARAM>(AsId(sys)), MAKELPARAM(0, 1)},
        Seen{w, WM_SYSCOMMAND, SC_CLOSE, fromAccel}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the keystroke in every pass, since the log is compared as a whole and may
    // hold only the messages of the current case.
    menus_test::Watch({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND, WM_SYSCOMMAND});
    SetModifiers(c.shift, c.control, c.alt);
    MSG msg{w, c.message, c.key, c.lParam, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(w, accel, &msg), c.translated ? TRUE : FALSE);
    // Comparing the lists checks the order too: the bar is prepared first, then the popup, and the
    // command comes last.
    EXPECT_EQ(menus_test::Log(), c.sent);
  }

  // The state is read after the menu was prepared: enabling the greyed item then lets the
  // command through, greying an enabled one stops it.
  menus_test::OnMessage() = [&](HWND, UINT m, WPARAM, LPARAM) {
    // This runs while TranslateAccelerator is still at work, between preparing the popup and
    // looking at the item's state, so the changes already count for the same keystroke.
    if (m == WM_INITMENUPOPUP) {
      EnableMenuItem(bar, 108, MF_BYCOMMAND | MF_ENABLED);
      EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_GRAYED);
    }
    return false;
  };
  // Only commands are recorded here; the preparing messages still reach the handler but stay out
  // of the log.
  menus_test::Watch({WM_COMMAND});
  SetModifiers(false, false, false);
  MSG f7{w, WM_KEYDOWN, VK_F7, 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateAccelerator(w, accel, &f7));
  SetModifiers(false, true, false);
  MSG ctrlO{w, WM_KEYDOWN, 'O', 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateAccelerator(w, accel, &ctrlO));
  // F7 gives its command because its item was enabled in time. Ctrl+O is also used up, but its
  // item was greyed by then, so it leaves no entry.
  EXPECT_EQ(menus_test::Log(), (std::vector<Seen>{command(108)}));
  // The handler refers to local variables of this test, so it must be removed before they go out
  // of scope.
  menus_test::OnMessage() = nullptr;

  // A child window has no menu: the command goes straight to it. Bad arguments do nothing.
  HWND child = menus_test::MakeWindow(WS_CHILD, w, 3);
  menus_test::Watch({WM_INITMENU, WM_COMMAND});
  // Control is still down from the step before, which is why O matches the table here.
  MSG toChild{child, WM_KEYDOWN, 'O', 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateAccelerator(child, accel, &toChild));
  // No WM_INITMENU is logged although it is watched, and the command goes to the child, not to its
  // parent with the menu.
  EXPECT_EQ(menus_test::Log(), (std::vector<Seen>{Seen{child, WM_COMMAND, 101, fromAccel}}));
  EXPECT_FALSE(TranslateAccelerator(w, accel, nullptr));
  // The message would match with the real table, so only the handle, which no load gave out, can
  // make this fail.
  EXPECT_FALSE(TranslateAccelerator(w, static_cast<HACCEL>(0x1234), &ctrlO));
  EXPECT_FALSE(TranslateAccelerator(HWND{}, accel, &ctrlO));
  // Releases Control, so the keyboard state does not carry over into tests that run later.
  SetModifiers(false, false, false);
  DestroyAcceleratorTable(accel);
  DestroyWindow(w);
}
