// Menus: building and addressing items, their state, templates, window menus, the system
// menu and popup menus picked by the scripted user.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "menus_recorder.h"
#include "vlplatform/modules.h"
#include "vlplatform/resources.h"
#include "vlplatform/ui_state.h"
#include "vlplatform/user.h"

using menus_test::Seen;
using platform::HandleKind;

namespace {

// The failure answer for states and ids. GetMenuItemID gives it for a popup item as well as for a
// position that does not exist, so that call alone cannot tell the two apart.
constexpr UINT kMissing = static_cast<UINT>(-1);

// Menu calls take a popup's handle in the argument that otherwise holds the command id, so the
// handle has to be passed as a number.
UINT AsId(HMENU menu) { return HandleValue(menu); }

// The flags say whether item is a position or a command. A missing item and a separator both read
// as an empty string, so the tests use GetMenuState to tell them apart.
std::string Text(HMENU menu, UINT item, UINT flags) {
  char buffer[64];
  GetMenuString(menu, item, buffer, sizeof buffer, flags);
  return buffer;
}

// File (Open, Recent > (One, Two), separator, Exit greyed), Help.
struct Sample {
  // There is no destructor: each test has to destroy bar itself or leave it to a window that is
  // destroyed. Once the constructor has linked the popups, freeing bar frees all three menus.
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  HMENU recent = CreatePopupMenu();
  Sample() {
    AppendMenu(recent, MF_STRING, 201, "&1 One");
    AppendMenu(recent, MF_STRING | MF_CHECKED, 202, "&2 Two");
    AppendMenu(file, MF_STRING, 101, "&Open...\tCtrl+O");
    // From here on recent belongs to file, at position 1. The tests rely on these positions as
    // well as on the ids.
    AppendMenu(file, MF_POPUP, AsId(recent), "&Recent");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    // The one item that starts greyed. The enable steps and the tracking cases depend on that.
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "E&xit");
    AppendMenu(bar, MF_POPUP, AsId(file), "&File");
    AppendMenu(bar, MF_STRING, 300, "&Help");
  }
};

}  // namespace

TEST(MenusBuild, ItemsAreFoundByCommandThroughPopupsAndByPositionInOneMenu) {
  Sample s;
  struct Case {
    const char* what;
    HMENU menu;
    UINT item;
    UINT flags;
    const char* text;  // null: the item is missing
    // The whole GetMenuState answer. For a popup the low byte holds the flags and the high byte
    // the number of items in it, so File with its four items gives MAKEWORD(MF_POPUP, 4), which is
    // 0x0410.
    UINT state;
  };
  // Most rows start from the bar, to show that a command is looked for in the popups below while a
  // position counts only in the menu given. The search goes downwards only: asking Recent for 101,
  // which is in File, finds nothing.
  const Case cases[] = {
      {"popup by position", s.bar, 0, MF_BYPOSITION, "&File", MAKEWORD(MF_POPUP, 4)},
      {"command in the bar", s.bar, 300, MF_BYCOMMAND, "&Help", 0},
      {"command one level down", s.bar, 101, MF_BYCOMMAND, "&Open...\tCtrl+O", 0},
      {"command two levels down", s.bar, 202, MF_BYCOMMAND, "&2 Two", MF_CHECKED},
      {"greyed command", s.bar, 102, MF_BYCOMMAND, "E&xit", MF_GRAYED},
      {"nested popup by position", s.file, 1, MF_BYPOSITION, "&Recent", MAKEWORD(MF_POPUP, 2)},
      {"separator", s.file, 2, MF_BYPOSITION, "", MF_SEPARATOR},
      {"position is not searched below", s.bar, 2, MF_BYPOSITION, nullptr, 0},
      {"unknown command", s.bar, 999, MF_BYCOMMAND, nullptr, 0},
      {"a popup's handle is no command", s.bar, AsId(s.file), MF_BYCOMMAND, nullptr, 0},
      {"command not in this popup", s.recent, 101, MF_BYCOMMAND, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.text) {
      EXPECT_EQ(GetMenuState(c.menu, c.item, c.flags), kMissing);
      EXPECT_EQ(Text(c.menu, c.item, c.flags), "");
      continue;
    }
    EXPECT_EQ(GetMenuState(c.menu, c.item, c.flags), c.state);
    EXPECT_EQ(Text(c.menu, c.item, c.flags), c.text);
  }

  EXPECT_EQ(GetMenuItemCount(s.bar), 2);
  EXPECT_EQ(GetMenuItemCount(s.file), 4);
  EXPECT_EQ(GetMenuItemID(s.bar, 0), kMissing);  // a popup
  EXPECT_EQ(GetMenuItemID(s.bar, 1), 300u);
  EXPECT_EQ(GetMenuItemID(s.file, 2), 0u);  // a separator
  EXPECT_EQ(GetMenuItemID(s.file, 4), kMissing);
  // Positions run from 0 to 3 here, so both 4 and -1 are outside the menu.
  EXPECT_EQ(GetMenuItemID(s.file, -1), kMissing);
  EXPECT_EQ(GetSubMenu(s.bar, 0), s.file);
  EXPECT_EQ(GetSubMenu(s.file, 1), s.recent);
  EXPECT_EQ(GetSubMenu(s.file, 0), HMENU{});
  EXPECT_EQ(GetSubMenu(s.file, 9), HMENU{});

  // GetMenuString copies what fits and always ends the text.
  char small[5] = "zzzz";
  // Five bytes hold four characters and the ending null. The answer, 4, counts the characters
  // copied and leaves out the null.
  EXPECT_EQ(GetMenuString(s.bar, 101, small, sizeof small, MF_BYCOMMAND), 4);
  EXPECT_STREQ(small, "&Ope");
  // With no buffer, or with a size of 0, nothing can be copied and the answer is 0, not the length
  // of the text.
  EXPECT_EQ(GetMenuString(s.bar, 101, nullptr, 10, MF_BYCOMMAND), 0);
  EXPECT_EQ(GetMenuString(s.bar, 101, small, 0, MF_BYCOMMAND), 0);

  // A menu that is no menu answers the failure values.
  HMENU bogus = static_cast<HMENU>(0x1234);
  // The failure value depends on the call: -1 for a count, kMissing for a state and FALSE for the
  // calls that change or free a menu.
  EXPECT_EQ(GetMenuItemCount(bogus), -1);
  EXPECT_EQ(GetMenuState(bogus, 0, MF_BYPOSITION), kMissing);
  EXPECT_FALSE(AppendMenu(bogus, MF_STRING, 1, "x"));
  EXPECT_FALSE(DestroyMenu(bogus));
  DestroyMenu(s.bar);
}

TEST(MenusBuild, EnableAndCheckAnswerThePreviousState) {
  Sample s;
  struct Step {
    bool check;  // CheckMenuItem, else EnableMenuItem
    UINT item;
    UINT flags;
    UINT answer;
    UINT stateAfter;  // GetMenuState by command afterwards
  };
  // The steps build on each other, so their order matters. Item 102 starts greyed: the first step
  // answers MF_GRAYED and clears it, the second therefore answers MF_ENABLED, and the third
  // answers MF_DISABLED. Each call answers only its own kind of state, so checking 102 while it is
  // greyed and disabled answers just MF_UNCHECKED, and its other flags stay.
  const Step steps[] = {
      {false, 102, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, 0},
      {false, 102, MF_BYCOMMAND | MF_DISABLED, MF_ENABLED, MF_DISABLED},
      {false, 102, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED, MF_DISABLED, MF_GRAYED | MF_DISABLED},
      {true, 102, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED, MF_GRAYED | MF_DISABLED | MF_CHECKED},
      {true, 202, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED, 0},
      {true, 202, MF_BYCOMMAND | MF_UNCHECKED, MF_UNCHECKED, 0},
      {false, 999, MF_BYCOMMAND | MF_GRAYED, kMissing, kMissing},
      {true, 999, MF_BYCOMMAND | MF_CHECKED, kMissing, kMissing},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(testing::Message() << (st.check ? "check " : "enable ") << st.item);
    // The cast lets the -1 for a missing item compare equal to kMissing, as it does for
    // EnableMenuItem.
    UINT answer = st.check ? static_cast<UINT>(CheckMenuItem(s.bar, st.item, st.flags))
                           : EnableMenuItem(s.bar, st.item, st.flags);
    EXPECT_EQ(answer, st.answer);
    EXPECT_EQ(GetMenuState(s.bar, st.item, MF_BYCOMMAND), st.stateAfter);
  }
  // By position, a popup item itself can be greyed; its count stays in the high byte.
  EXPECT_EQ(EnableMenuItem(s.bar, 0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  // Only the low byte changes: 0x0410 becomes 0x0411.
  EXPECT_EQ(GetMenuState(s.bar, 0, MF_BYPOSITION), MAKEWORD(MF_POPUP | MF_GRAYED, 4));

  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
  // Position 1 of the bar is Help, whose command is 300, so the same item is lit by position and
  // put out by command.
  EXPECT_TRUE(HiliteMenuItem(w, s.bar, 1, MF_BYPOSITION | MF_HILITE));
  EXPECT_EQ(GetMenuState(s.bar, 300, MF_BYCOMMAND), MF_HILITE);
  EXPECT_TRUE(HiliteMenuItem(w, s.bar, 300, MF_BYCOMMAND | MF_UNHILITE));
  EXPECT_EQ(GetMenuState(s.bar, 300, MF_BYCOMMAND), 0u);
  EXPECT_FALSE(HiliteMenuItem(w, s.bar, 7, MF_BYPOSITION | MF_HILITE));
  DestroyWindow(w);
  DestroyMenu(s.bar);
}

TEST(MenusBuild, InsertModifyDeleteAndRemove) {
  Sample s;
  // Taken after the sample is built, so its three menus are already in this count and the later
  // checks subtract from it.
  size_t menus = platform::LiveHandleCount(HandleKind::Menu);

  // Inserting by position, past the end (appends), and before a command found in a popup.
  EXPECT_TRUE(InsertMenu(s.bar, 0, MF_BYPOSITION | MF_STRING, 10, "&First"));
  EXPECT_TRUE(InsertMenu(s.bar, 0xFFFF, MF_BYPOSITION | MF_STRING, 11, "&Last"));
  // Command 202 is in Recent, so the new item goes there and not into the bar that was passed.
  // Recent then holds 201, 203, 202.
  EXPECT_TRUE(InsertMenu(s.bar, 202, MF_BYCOMMAND | MF_STRING, 203, "&3 Three"));
  EXPECT_FALSE(InsertMenu(s.bar, 999, MF_BYCOMMAND | MF_STRING, 204, "nowhere"));
  EXPECT_EQ(GetMenuItemID(s.bar, 0), 10u);
  // The bar is now First, File, Help, Last, which puts id 11 at position 3.
  EXPECT_EQ(GetMenuItemID(s.bar, 3), 11u);
  EXPECT_EQ(GetMenuItemCount(s.recent), 3);
  EXPECT_EQ(GetMenuItemID(s.recent, 1), 203u);

  // A popup may not open a menu above it, nor itself, nor something that is no menu.
  EXPECT_FALSE(AppendMenu(s.recent, MF_POPUP, AsId(s.bar), "loop"));
  EXPECT_FALSE(AppendMenu(s.recent, MF_POPUP, AsId(s.recent), "self"));
  EXPECT_FALSE(AppendMenu(s.recent, MF_POPUP, 0x1234, "bogus"));
  // The refused change must leave the item as it was: a later step replaces this same item and
  // expects that to destroy Recent.
  EXPECT_FALSE(ModifyMenu(s.file, 1, MF_BYPOSITION | MF_POPUP, AsId(s.file), "loop"));

  // ModifyMenu replaces text, id and flags in place.
  EXPECT_TRUE(ModifyMenu(s.bar, 101, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 105, "&Open Again"));
  // The old id is gone once the item has taken the new one, so only 105 finds it now.
  EXPECT_EQ(GetMenuState(s.bar, 101, MF_BYCOMMAND), kMissing);
  EXPECT_EQ(GetMenuState(s.bar, 105, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(Text(s.bar, 105, MF_BYCOMMAND), "&Open Again");

  // Replacing a popup item destroys the popup it opened.
  EXPECT_TRUE(ModifyMenu(s.file, 1, MF_BYPOSITION | MF_STRING, 106, "&Recent off"));
  EXPECT_EQ(GetMenuItemCount(s.recent), -1);
  // One menu fewer, since only Recent was freed.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), menus - 1);

  // RemoveMenu leaves a popup alive; DeleteMenu destroys it.
  HMENU extra = CreatePopupMenu();
  AppendMenu(extra, MF_STRING, 400, "x");
  AppendMenu(s.bar, MF_POPUP, AsId(extra), "&Extra");
  // The bar has five items here, so at is 4. Removing the last one leaves four, and appending it
  // again puts it back at position 4, so at still names it for DeleteMenu.
  int at = GetMenuItemCount(s.bar) - 1;
  EXPECT_TRUE(RemoveMenu(s.bar, at, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(extra), 1);
  AppendMenu(s.bar, MF_POPUP, AsId(extra), "&Extra");
  EXPECT_TRUE(DeleteMenu(s.bar, at, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(extra), -1);
  // By command, from whichever popup holds it.
  EXPECT_TRUE(DeleteMenu(s.bar, 105, MF_BYCOMMAND));
  // File started with four items. The two ModifyMenu calls replaced items without changing the
  // number, so this delete leaves three.
  EXPECT_EQ(GetMenuItemCount(s.file), 3);
  EXPECT_FALSE(DeleteMenu(s.bar, 105, MF_BYCOMMAND));
  EXPECT_FALSE(RemoveMenu(s.bar, 99, MF_BYPOSITION));

  DestroyMenu(s.bar);
  // Recent, File and the bar are gone. The extra popup was both made and destroyed after the count
  // was taken, so it does not show.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), menus - 3);
}

TEST(MenusBuild, DestroyMenuFreesEveryPopupBelowIt) {
  size_t before = platform::LiveHandleCount(HandleKind::Menu);
  {
    // A sample of its own, so that the second one below starts from the same number of menus.
    Sample s;
    EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before + 3);
    EXPECT_TRUE(DestroyMenu(s.bar));
    EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before);
    EXPECT_EQ(GetMenuItemCount(s.recent), -1);
    // The handle went stale with the first destroy, so a second one fails and frees nothing.
    EXPECT_FALSE(DestroyMenu(s.bar));
  }
  // Destroying a popup alone leaves its parent, whose item then opens nothing.
  Sample s;
  EXPECT_TRUE(DestroyMenu(s.recent));
  EXPECT_EQ(GetMenuItemCount(s.file), 4);
  // Freeing the bar has to get past the item whose popup is already gone. The count below then
  // shows that the other two menus were freed.
  EXPECT_TRUE(DestroyMenu(s.bar));
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before);
}

TEST(MenusLoad, LoadMenuBuildsTheTemplateOfTheModule) {
  HINSTANCE module = platform::RegisterModule("MENUSLD.DLL");
  // Each EndPopup closes the innermost open popup, the first one Recent Files and the second one
  // File. File therefore gets four items and the top level two, File and Help.
  platform::res::Bytes bytes = platform::res::MenuBuilder()
                                   .Popup("&File")
                                   .Item("&New\tCtrl+N", 100)
                                   .Item("&Save", 101, MF_STRING | MF_GRAYED)
                                   .Separator()
                                   .Popup("Recent &Files")
                                   .Item("&1 Letter", 110, MF_STRING | MF_CHECKED)
                                   .EndPopup()
                                   .EndPopup()
                                   .Item("&Help", 200)
                                   .Build();
  ASSERT_FALSE(bytes.empty());
  platform::res::AddResource(module, RT_MENU, "MainMenu", bytes);
  // The same bytes are stored under a name and under a number, so all the ways of loading below
  // must build the same tree.
  platform::res::AddResource(module, RT_MENU, 7, bytes);
  size_t before = platform::LiveHandleCount(HandleKind::Menu);

  HMENU byName = LoadMenu(module, "MAINMENU");  // names match in any case
  HMENU byNumber = LoadMenu(module, MAKEINTRESOURCE(7));
  HMENU byNumberText = LoadMenu(module, "#7");
  HMENU indirect = LoadMenuIndirect(bytes.data());
  // Items are reached by command through the popups and by position in one menu, which checks the
  // nesting as well as the texts and flags.
  for (HMENU m : {byName, byNumber, byNumberText, indirect}) {
    ASSERT_NE(m, HMENU{});
    ASSERT_EQ(GetMenuItemCount(m), 2);
    HMENU file = GetSubMenu(m, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(Text(m, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(Text(m, 100, MF_BYCOMMAND), "&New\tCtrl+N");
    EXPECT_EQ(GetMenuState(m, 101, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(m, 110, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuItemID(m, 1), 200u);
  }
  // Each load is a menu of its own: four trees of three menus.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before + 12);
  for (HMENU m : {byName, byNumber, byNumberText, indirect}) DestroyMenu(m);
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before);

  // Missing and damaged templates make no menu and leave nothing behind.
  EXPECT_EQ(LoadMenu(module, "Nothing"), HMENU{});
  platform::res::AddResource(module, RT_MENU, "Cut",
                             platform::res::Bytes(bytes.begin(), bytes.begin() + 9));
  EXPECT_EQ(LoadMenu(module, "Cut"), HMENU{});
  // A template in a global block is read no further than the block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 9);
  // LoadMenuIndirect gets a pointer and no length, so the end of the template can only come from
  // the block that the pointer lies in. The block stays locked until the load has answered.
  void* p = GlobalLock(block);
  memcpy(p, bytes.data(), 9);
  EXPECT_EQ(LoadMenuIndirect(p), HMENU{});
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_EQ(LoadMenuIndirect(nullptr), HMENU{});
  // Compared with the count from before the first load, so a half-built tree left by a failed load
  // would show up here.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before);
}

TEST(MenusWindow, SetMenuChangesTheClientAreaAndChildrenHaveNone) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = menus_test::MakeWindow(WS_CHILD | WS_VISIBLE, w, 5, 50, 50);
  // The client height without a menu. It must shrink by at least one menu row while a bar is set
  // and return to exactly this value when the bar is taken off.
  int height = menus_test::ClientHeight(w);
  Sample s;

  EXPECT_EQ(GetMenu(w), HMENU{});
  EXPECT_TRUE(SetMenu(w, s.bar));
  EXPECT_EQ(GetMenu(w), s.bar);
  // The menu bar takes its height from the client area.
  EXPECT_LE(menus_test::ClientHeight(w), height - GetSystemMetrics(SM_CYMENU));
  // Setting a null menu takes the bar off without destroying it, which is why the same bar can be
  // set again further down.
  EXPECT_TRUE(SetMenu(w, HMENU{}));
  EXPECT_EQ(menus_test::ClientHeight(w), height);
  EXPECT_EQ(GetMenu(w), HMENU{});

  EXPECT_FALSE(SetMenu(child, s.bar));
  EXPECT_EQ(GetMenu(child), HMENU{});
  // The refused SetMenu must not disturb the child's id, which is still the 5 it was made with.
  EXPECT_EQ(GetDlgCtrlID(child), 5);
  EXPECT_FALSE(SetMenu(w, static_cast<HMENU>(0x1234)));
  EXPECT_FALSE(SetMenu(HWND{}, s.bar));

  // A destroyed menu is no longer answered; DrawMenuBar is counted.
  SetMenu(w, s.bar);
  EXPECT_TRUE(DrawMenuBar(w));
  EXPECT_TRUE(DrawMenuBar(w));
  // The count is exactly 2 although SetMenu has also changed the bar several times, so only the
  // DrawMenuBar calls are counted.
  EXPECT_EQ(platform::ui::MenuBarDrawCount(w), 2);
  EXPECT_FALSE(DrawMenuBar(HWND{}));

  // Destroying the window destroys its menu bar.
  size_t before = platform::LiveHandleCount(HandleKind::Menu);
  DestroyWindow(w);
  EXPECT_EQ(GetMenuItemCount(s.bar), -1);
  // The three are the bar, File and Recent. The window freed them, so this test has no DestroyMenu
  // of its own.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before - 3);
}

TEST(MenusWindow, SystemMenuIsACopyPerWindow) {
  HWND a = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
  HWND b = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
  // WS_OVERLAPPEDWINDOW includes WS_SYSMENU, while these styles do not, so this window has no
  // system menu to give.
  HWND plain = menus_test::MakeWindow(WS_POPUP | WS_BORDER);
  // Taken after the windows exist but before any GetSystemMenu, because a window's copy is made
  // only when it is asked for.
  size_t before = platform::LiveHandleCount(HandleKind::Menu);

  HMENU sa = GetSystemMenu(a, FALSE);
  ASSERT_NE(sa, HMENU{});
  // Asking again answers the same copy, so changes made through the handle are kept until the menu
  // is reverted.
  EXPECT_EQ(GetSystemMenu(a, FALSE), sa);
  HMENU sb = GetSystemMenu(b, FALSE);
  EXPECT_NE(sb, sa);
  const UINT commands[] = {SC_RESTORE,  SC_MOVE,  SC_SIZE,    SC_MINIMIZE,
                           SC_MAXIMIZE, SC_CLOSE, SC_TASKLIST};
  for (UINT c : commands) EXPECT_NE(GetMenuState(sa, c, MF_BYCOMMAND), kMissing) << c;
  EXPECT_EQ(Text(sa, SC_CLOSE, MF_BYCOMMAND), "&Close\tAlt+F4");
  // A window that is neither minimized nor maximized has nothing to restore.
  EXPECT_EQ(GetMenuState(sa, SC_RESTORE, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(sa, SC_MAXIMIZE, MF_BYCOMMAND), 0u);

  // Changing one copy leaves the other; reverting drops the copy.
  DeleteMenu(sa, SC_CLOSE, MF_BYCOMMAND);
  EXPECT_EQ(GetMenuState(sa, SC_CLOSE, MF_BYCOMMAND), kMissing);
  EXPECT_NE(GetMenuState(sb, SC_CLOSE, MF_BYCOMMAND), kMissing);
  // Reverting answers null and frees the old copy, so sa must not be used any more. The next call
  // makes a new one that has the Close command again.
  EXPECT_EQ(GetSystemMenu(a, TRUE), HMENU{});
  EXPECT_EQ(GetMenuItemCount(sa), -1);
  HMENU fresh = GetSystemMenu(a, FALSE);
  EXPECT_NE(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND), kMissing);

  EXPECT_EQ(GetSystemMenu(plain, FALSE), HMENU{});
  EXPECT_EQ(GetSystemMenu(HWND{}, FALSE), HMENU{});
  // Two copies are alive: the one of b and the fresh one of a. The reverted copy is gone and plain
  // never had one.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before + 2);
  DestroyWindow(a);
  DestroyWindow(b);
  DestroyWindow(plain);
  // The copies go with their windows, without a DestroyMenu.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Menu), before);
}

TEST(MenusTrack, TrackPopupMenuPostsTheCommandTheUserPicks) {
  HWND owner = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
  struct Case {
    const char* what;
    UINT pick;
    bool greyOnInit;     // the owner greys the pick while preparing the popup
    UINT expectCommand;  // 0: none
    int popupsPrepared;  // WM_INITMENUPOPUP messages
  };
  // Every case prepares File once. Picking 201 also opens Recent, which adds a second message. A
  // greyed, dismissed or unknown pick still prepares the popup but ends without a command.
  const Case cases[] = {
      {"enabled command", 101, false, 101, 1}, {"command in a nested popup", 201, false, 201, 2},
      {"greyed command", 102, false, 0, 1},    {"greyed while prepared", 101, true, 0, 1},
      {"dismissed", 0, false, 0, 1},           {"not in the menu", 777, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample s;
    menus_test::Watch({WM_INITMENUPOPUP, WM_COMMAND});
    // The owner greys the pick only when the popup is about to open, so the case passes only if
    // the item's state is read after this message. The handler refers to this round's s and c, so
    // it is cleared at the end of the round.
    menus_test::OnMessage() = [&](HWND, UINT msg, WPARAM, LPARAM) {
      if (msg == WM_INITMENUPOPUP && c.greyOnInit)
        EnableMenuItem(s.file, c.pick, MF_BYCOMMAND | MF_GRAYED);
      return false;
    };
    platform::user::Script script;
    // With a pick of 0 the script stays empty, which stands for a user who closes the popup
    // without choosing.
    if (c.pick) script.Menu(c.pick);
    platform::user::ScopedResponder scoped(script);
    // Clears what earlier rounds logged, so that exactly one request is expected for each case.
    platform::user::ClearLog();

    // The answer is TRUE even when nothing was picked, so it says that the popup was shown and not
    // that a command followed.
    EXPECT_TRUE(TrackPopupMenu(s.file, TPM_RIGHTBUTTON, 40, 50, 0, owner, nullptr));
    // The command is posted, not sent, so it reaches the window and the log only after the queue
    // is pumped.
    menus_test::Pump();
    std::vector<Seen> log = menus_test::Log();
    ASSERT_FALSE(log.empty());
    // The low word of the last value is the popup's position in its parent and the high word is 0
    // because it is not the system menu.
    EXPECT_EQ(log[0], (Seen{owner, WM_INITMENUPOPUP, HandleValue(s.file), MAKELPARAM(0, 0)}));
    int prepared = 0;
    std::vector<Seen> commands;
    for (const Seen& m : log) {
      if (m.msg == WM_INITMENUPOPUP) ++prepared;
      if (m.msg == WM_COMMAND) commands.push_back(m);
    }
    EXPECT_EQ(prepared, c.popupsPrepared);
    if (c.popupsPrepared == 2) {
      // Recent is at position 1 of File, hence the 1 in the low word.
      EXPECT_EQ(log[1], (Seen{owner, WM_INITMENUPOPUP, HandleValue(s.recent), MAKELPARAM(1, 0)}));
    }
    if (c.expectCommand) {
      ASSERT_EQ(commands.size(), 1u);
      // A command from a menu carries its id in wParam, and lParam is 0 because no control sent
      // it.
      EXPECT_EQ(commands[0], (Seen{owner, WM_COMMAND, static_cast<WPARAM>(c.expectCommand), 0}));
    } else {
      EXPECT_TRUE(commands.empty());
    }
    auto asked = platform::user::LogOf(platform::user::Request::PopupMenu);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, owner);
    EXPECT_EQ(asked[0].flags, static_cast<uint32_t>(TPM_RIGHTBUTTON));
    menus_test::OnMessage() = nullptr;
    DestroyMenu(s.bar);
  }
  // Nothing to show: no menu or no owner.
  platform::user::ClearLog();
  EXPECT_FALSE(TrackPopupMenu(static_cast<HMENU>(0x1234), 0, 0, 0, 0, owner, nullptr));
  HMENU popup = CreatePopupMenu();
  EXPECT_FALSE(TrackPopupMenu(popup, 0, 0, 0, 0, HWND{}, nullptr));
  // Both calls were refused before the user was asked, so no request was logged.
  EXPECT_TRUE(platform::user::LogOf(platform::user::Request::PopupMenu).empty());
  DestroyMenu(popup);
  DestroyWindow(owner);
}
