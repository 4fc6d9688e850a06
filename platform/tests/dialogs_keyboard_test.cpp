// The dialog keyboard through IsDialogMessage, on a modeless dialog as a program's own
// message loop hands it the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_test_support.h"
#include "windows.h"

using namespace dlgtest;
using platform::res::DialogBuilder;

namespace {

// Drives one modeless form with key messages and checks where the focus lands, which buttons are
// checked and which clicks the dialog procedure recorded. The fixture builds the form anew for
// each test and empties the record last, so a test sees only what its own keys caused. The ids
// serve both the template and the checks. Within a test the steps build on each other: focus,
// check marks and the default button carry over from one key to the next.
enum : int {
  kLabel = 200,
  kEdit = 101,
  kGroup = 300,
  kSmall = 301,
  kMedium = 302,
  kLarge = 303,
  kBold = 304,
  kHidden = 305,
  kList = 306,
};

// The order of the items is part of the tests. A label or group box hands its mnemonic to the
// control after it, so kLabel stands right before kEdit and kGroup right before kSmall. WS_GROUP
// on kSmall opens the radio group and WS_GROUP on kBold closes it. Of the three radio buttons only
// kSmall is a tab stop, so Tab enters the group once and the arrows do the rest.
platform::res::Bytes FormTemplate() {
  const DWORD autoRadio = BS_AUTORADIOBUTTON;
  return DialogBuilder(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 120, "Form")
      .Label("&First:", kLabel, 5, 5, 30, 10)
      .Edit(kEdit, 40, 5, 100, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)
      .GroupBox("&Size", kGroup, 5, 20, 90, 50)
      .Item("Button", "S&mall", kSmall, autoRadio | WS_TABSTOP | WS_GROUP, 10, 30, 60, 10)
      .Item("Button", "Me&dium", kMedium, autoRadio, 10, 40, 60, 10)
      .Item("Button", "&Large", kLarge, autoRadio, 10, 50, 60, 10)
      .CheckBox("&Bold", kBold, 100, 30, 60, 10, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX)
      .Item("Button", "&Hidden", kHidden, BS_PUSHBUTTON | WS_TABSTOP, 100, 45, 60, 10)
      .ListBox(kList, 100, 60, 60, 30)
      .DefPushButton("OK", IDOK, 40, 100, 40, 14, WS_TABSTOP | WS_GROUP)
      .PushButton("Cancel", IDCANCEL, 100, 100, 40, 14)
      .Build();
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProc();
    P().ending.clear();
    dialog = Modeless(FormTemplate());
    ASSERT_NE(dialog, HWND{});
    // The template creates this button visible; it is hidden afterwards so that Tab and mnemonics
    // meet a hidden control that is otherwise a normal tab stop.
    ShowWindow(GetDlgItem(dialog, kHidden), SW_HIDE);
    P().seen.clear();
  }
  // The key state outlives the dialog, so Shift is let go here too; left down, it would turn the
  // next test's Tab backwards.
  void TearDown() override {
    HoldKey(VK_SHIFT, false);
    DestroyWindow(dialog);
  }
  int FocusId() const { return GetDlgCtrlID(GetFocus()); }
  // Returns the ids of clicked controls in order. The high word of lParam is the notification
  // code; testing it leaves out what the edit and the list box report about themselves.
  std::vector<WPARAM> Commands() const {
    std::vector<WPARAM> out;
    for (const Seen& s : P().Of(WM_COMMAND))
      if (HIWORD(s.lParam) == BN_CLICKED) out.push_back(s.wParam);
    return out;
  }
  bool Checked(int id) const { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  HWND dialog{};
};

TEST_F(Keyboard, TabGoesThroughTheTabStopsInOrder) {
  EXPECT_EQ(FocusId(), kEdit) << "WM_INITDIALOG answered TRUE: the first tab stop";
  struct Step {
    bool shift;
    int focus;
  };
  // Labels and group boxes have no tab stop; the hidden button is passed over.
  const Step steps[] = {{false, kSmall},   {false, kBold}, {false, kList},   {false, IDOK},
                        {false, IDCANCEL}, {false, kEdit}, {true, IDCANCEL}, {true, IDOK}};
  // Six forward tabs make a full round: from the edit through kSmall, kBold, kList, OK and Cancel
  // back to the edit. Shift+Tab then wraps the other way, from the edit to Cancel, and goes on to
  // OK.
  for (const Step& s : steps) {
    HoldKey(VK_SHIFT, s.shift);
    EXPECT_TRUE(Press(dialog, VK_TAB));
    EXPECT_EQ(FocusId(), s.focus) << (s.shift ? "shift+tab" : "tab");
  }
  HoldKey(VK_SHIFT, false);
  EnableWindow(GetDlgItem(dialog, kBold), FALSE);
  // From kSmall the next stop would be kBold, which is now disabled, so the list is expected.
  SetFocus(GetDlgItem(dialog, kSmall));
  Press(dialog, VK_TAB);
  EXPECT_EQ(FocusId(), kList) << "a disabled control is passed over";
  EXPECT_TRUE(Commands().empty());
}

TEST_F(Keyboard, TabbingIntoAnEditSelectsItsText) {
  SetDlgItemText(dialog, kEdit, "hello");
  // The caret is put at 2 with nothing selected, so a selection of 0 to 5 afterwards can only come
  // from tabbing in. Cancel is the last stop, and Tab from there wraps to the edit.
  SendDlgItemMessage(dialog, kEdit, EM_SETSEL, 0, MAKELPARAM(2, 2));
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  Press(dialog, VK_TAB);
  ASSERT_EQ(FocusId(), kEdit);
  EXPECT_EQ(SendDlgItemMessage(dialog, kEdit, EM_GETSEL, 0, 0), MAKELRESULT(0, 5));
}

TEST_F(Keyboard, ArrowsMoveWithinTheGroupAndCheckAutoRadios) {
  SetFocus(GetDlgItem(dialog, kSmall));
  CheckRadioButton(dialog, kSmall, kLarge, kSmall);
  struct Step {
    WPARAM key;
    int focus;
  };
  // Down and Right go forward, Up and Left back, and both directions wrap: Down from kLarge gives
  // kSmall, Up from kSmall gives kLarge.
  const Step steps[] = {{VK_DOWN, kMedium},
                        {VK_RIGHT, kLarge},
                        {VK_DOWN, kSmall},
                        {VK_UP, kLarge},
                        {VK_LEFT, kMedium}};
  for (const Step& s : steps) {
    EXPECT_TRUE(Press(dialog, s.key));
    EXPECT_EQ(FocusId(), s.focus) << "key " << s.key;
    // Exactly one button may be checked after each key: the one with the focus. Each move also
    // clicks its button once, hence five commands for five keys.
    for (int id : {kSmall, kMedium, kLarge}) EXPECT_EQ(Checked(id), id == s.focus) << id;
  }
  // The group ends where the next WS_GROUP control begins; the parent heard the clicks.
  EXPECT_EQ(Commands().size(), 5u);
  // A list box keeps its arrows.
  SetFocus(GetDlgItem(dialog, kList));
  SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
  Press(dialog, VK_DOWN);
  Press(dialog, VK_DOWN);
  EXPECT_EQ(FocusId(), kList);
  EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(Keyboard, EnterPressesTheDefaultAndEscapeCancels) {
  EXPECT_TRUE(Press(dialog, VK_RETURN));  // focus in the edit
  EXPECT_TRUE(Press(dialog, VK_ESCAPE));
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  Press(dialog, VK_RETURN);  // a push button with the focus is the default
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDOK, IDCANCEL, IDCANCEL}));

  // DM_SETDEFID moves the default and its look.
  P().seen.clear();
  // The focus must be off the push buttons here, since Enter on a focused push button presses that
  // one whatever the default id is.
  SetFocus(GetDlgItem(dialog, kEdit));
  SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
  // The low four bits of a button's style hold its type, so the mask drops flags such as
  // WS_TABSTOP before the comparison.
  EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  Press(dialog, VK_RETURN);
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDCANCEL}));

  // A disabled default button does nothing but beep.
  P().seen.clear();
  // The default was moved to Cancel above, so Enter and Escape both lead to this one disabled
  // button.
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  SetFocus(GetDlgItem(dialog, kEdit));
  Press(dialog, VK_RETURN);
  Press(dialog, VK_ESCAPE);
  EXPECT_TRUE(Commands().empty());
}

// A focused push button borrows the default look. Tab from OK to Cancel moves the look along; Tab
// on to the edit, which is no push button, returns it to OK. The default id is OK throughout.
TEST_F(Keyboard, DefaultLookFollowsTheFocusAmongPushButtons) {
  auto type = [&](int id) { return GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & 0x0F; };
  EXPECT_EQ(type(IDOK), BS_DEFPUSHBUTTON);
  SetFocus(GetDlgItem(dialog, IDOK));
  Press(dialog, VK_TAB);  // to Cancel
  EXPECT_EQ(type(IDCANCEL), BS_DEFPUSHBUTTON);
  EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
  Press(dialog, VK_TAB);  // to the edit
  EXPECT_EQ(type(IDOK), BS_DEFPUSHBUTTON);
  EXPECT_EQ(type(IDCANCEL), BS_PUSHBUTTON);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID))
      << "the id stays";
}

TEST_F(Keyboard, MnemonicsWorkTheirControls) {
  SetFocus(GetDlgItem(dialog, kBold));
  struct Step {
    UINT msg;
    char ch;
    int focus;
    std::vector<int> checked;
  };
  // Each step starts from the focus and checks the last one left, so the checked lists add up:
  // kMedium first, then kBold beside it, until 's' moves the radio mark to kSmall. The 'f' that
  // finds "&First:" shows that case does not matter.
  const Step steps[] = {
      {WM_SYSCHAR, 'd', kMedium, {kMedium}},       // Alt+D: the radio button
      {WM_CHAR, 'B', kBold, {kMedium, kBold}},     // the letter alone: focus takes no characters
      {WM_SYSCHAR, 'f', kEdit, {kMedium, kBold}},  // a label: the control after it
      {WM_CHAR, 'l', kEdit, {kMedium, kBold}},  // the edit wants characters: typed, not a mnemonic
      {WM_SYSCHAR, 's', kSmall, {kSmall, kBold}},  // a group box: its first control
      {WM_SYSCHAR, 'h', kSmall, {kSmall, kBold}},  // hidden controls have no mnemonic
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(Press(dialog, static_cast<WPARAM>(s.ch), s.msg));
    EXPECT_EQ(FocusId(), s.focus) << s.ch;
    std::vector<int> checked;
    // Collected in the same order as the lists in the steps, because the vectors are compared
    // element by element.
    for (int id : {kSmall, kMedium, kLarge, kBold})
      if (Checked(id)) checked.push_back(id);
    EXPECT_EQ(checked, s.checked) << s.ch;
  }
  char text[16];
  GetDlgItemText(dialog, kEdit, text, sizeof text);
  EXPECT_STREQ(text, "l");
  // A push button's mnemonic clicks it.
  P().seen.clear();
  HWND ok = GetDlgItem(dialog, IDOK);
  // The template's "OK" has no mnemonic; the key must be found in the button's present text.
  SetWindowText(ok, "&Go");
  Press(dialog, 'g', WM_SYSCHAR);
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDOK}));
}

TEST_F(Keyboard, MessagesOfOtherWindowsAreNotTheDialogs) {
  HWND other =
      CreateWindow("Button", "x", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  // The window is neither the dialog nor its child, so FALSE leaves the message for the caller to
  // dispatch.
  MSG m = Key(other, WM_KEYDOWN, VK_TAB);
  EXPECT_FALSE(IsDialogMessage(dialog, &m));
  EXPECT_FALSE(IsDialogMessage(dialog, nullptr));
  EXPECT_FALSE(IsDialogMessage(HWND{}, &m));
  DestroyWindow(other);
  // Other messages for the dialog are dispatched as they are.
  MSG paint = Key(GetDlgItem(dialog, kEdit), WM_CHAR, 'z');
  // TRUE means the message has been dealt with and the loop must not dispatch it again; the single
  // "z" below shows it arrived once.
  EXPECT_TRUE(IsDialogMessage(dialog, &paint));
  char text[8];
  GetDlgItemText(dialog, kEdit, text, sizeof text);
  EXPECT_STREQ(text, "z");
}

TEST_F(Keyboard, MultiLineEditKeepsEnterOnlyWithWantReturn) {
  // The fixture's form is not used here; each round makes its own small dialog in the same member,
  // so that FocusId and Commands still fit.
  DestroyWindow(dialog);
  for (DWORD style : {static_cast<DWORD>(0), static_cast<DWORD>(ES_WANTRETURN)}) {
    ResetProc();
    P().ending.clear();
    dialog = Modeless(DialogBuilder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 60)
                          .Edit(kEdit, 0, 0, 90, 40, ES_MULTILINE | WS_TABSTOP | style)
                          .DefPushButton("OK", IDOK, 0, 45, 40, 14)
                          .Build());
    ASSERT_EQ(FocusId(), kEdit);
    // With style 0 Enter clicks OK but leaves the focus in the edit, and with ES_WANTRETURN the
    // edit takes it and no click is recorded. In both rounds Tab then moves to OK.
    Press(dialog, VK_RETURN);
    Press(dialog, VK_TAB);
    bool pressed = !Commands().empty();
    EXPECT_EQ(pressed, style == 0) << "style " << style;
    EXPECT_EQ(FocusId(), IDOK) << "Tab still leaves the edit";
    DestroyWindow(dialog);
  }
  // The last dialog is already destroyed; a null handle keeps TearDown from destroying it a second
  // time.
  dialog = HWND{};
}

}  // namespace
