// The "ComboBox" class: its field, its list, dropping down and the CBN_ notifications.
#include <gtest/gtest.h>

#include <strings.h>

#include <string>
#include <vector>

#include "controls_test_support.h"
#include "windows.h"

using namespace ctltest;

namespace {

// Drives a combo box with the messages a program, a mouse or a keyboard would send, then checks
// its answers and the notifications its parent logs. MakeCombo gives the tests that use it the
// same three items and an empty log, so the expected codes are only those the test causes. A
// selection changes in two ways: by program messages, which are silent, and by user input, which
// is told through CBN_ codes in a set order. Where the style has an edit field, its text, keys and
// focus are tied to the box.
constexpr int kId = 400;
// The child id of the edit field. GetDlgItem finds it in simple and drop-down boxes and finds
// nothing in a drop-down list.
constexpr int kEditId = 1001;

HWND MakeCombo(HWND parent, DWORD style) {
  HWND combo = MakeControl(parent, "ComboBox", "", style, kId, 150, 120);
  // Already in alphabetical order, so apple, banana and cherry are items 0, 1 and 2 with or
  // without CBS_SORT.
  for (const char* s : {"apple", "banana", "cherry"}) SendText(combo, CB_ADDSTRING, 0, s);
  Log().Clear();
  return combo;
}

bool IsEdit(HWND hwnd) {
  char name[32] = {};
  GetClassName(hwnd, name, sizeof name);
  // Window class names do not depend on case, so neither does the comparison.
  return strcasecmp(name, "Edit") == 0;
}

std::string WindowTextOf(HWND hwnd) {
  char buffer[128] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

TEST(ComboBox, FieldByKind) {
  struct Case {
    DWORD style;
    bool edit;
    bool droppedState;  // CB_GETDROPPEDSTATE before anything happens
  };
  // A simple box shows its list permanently, so it answers as dropped from the start.
  const Case cases[] = {
      {CBS_SIMPLE, true, true}, {CBS_DROPDOWN, true, false}, {CBS_DROPDOWNLIST, false, false}};
  HWND parent = MakeParent();
  for (const Case& c : cases) {
    HWND combo = MakeCombo(parent, c.style);
    HWND edit = GetDlgItem(combo, kEditId);
    EXPECT_EQ(edit != HWND{}, c.edit) << c.style;
    if (c.edit) {
      EXPECT_TRUE(IsEdit(edit));
      EXPECT_EQ(GetWindow(combo, GW_CHILD), edit) << "the first child is the field";
      EXPECT_EQ(Send(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 2)), TRUE);
      EXPECT_EQ(Send(combo, CB_LIMITTEXT, 10), TRUE);
    } else {
      EXPECT_EQ(GetWindow(combo, GW_CHILD), HWND{});
      // With no edit child, messages about the field have nothing to act on and answer CB_ERR.
      EXPECT_EQ(Send(combo, CB_GETEDITSEL), CB_ERR);
      EXPECT_EQ(Send(combo, CB_LIMITTEXT, 10), CB_ERR);
    }
    EXPECT_EQ(Send(combo, CB_GETDROPPEDSTATE), c.droppedState);
    // 0xFFFF is -1 as a 16-bit index and asks for the height of the field instead of an item.
    EXPECT_GT(Send(combo, CB_GETITEMHEIGHT, 0xFFFF), Send(combo, CB_GETITEMHEIGHT, 0))
        << "the field is taller than an item";
    DestroyWindow(combo);
  }
  DestroyWindow(parent);
}

TEST(ComboBox, ListMessagesAnswerAsTheListDoes) {
  HWND parent = MakeParent();
  HWND combo = MakeCombo(parent, CBS_DROPDOWNLIST | CBS_SORT);
  // The order ignores case: Avocado lands between apple and banana, at 1. By character code its
  // capital would put it first, at 0.
  EXPECT_EQ(SendText(combo, CB_ADDSTRING, 0, "Avocado"), 1) << "sorted";
  char buffer[32] = {};
  struct Case {
    UINT msg;
    WPARAM w;
    LPARAM l;
    LRESULT answer;
  };
  // The rows run in order on one box, so item data 77 is stored before it is read. With four
  // items, indexes 5 and 9 are out of range. 0xFFFF starts a search before the first item: "ch"
  // finds cherry by its beginning, and "BANANA" matches a whole item without regard to case.
  const Case cases[] = {
      {CB_GETCOUNT, 0, 0, 4},
      {CB_GETCURSEL, 0, 0, CB_ERR},
      {CB_GETLBTEXTLEN, 1, 0, 7},
      {CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(buffer), CB_ERR},
      {CB_FINDSTRING, 0xFFFF, reinterpret_cast<LPARAM>("ch"), 3},
      {CB_FINDSTRINGEXACT, 0xFFFF, reinterpret_cast<LPARAM>("BANANA"), 2},
      {CB_DELETESTRING, 9, 0, CB_ERR},
      {CB_SETITEMDATA, 2, 77, CB_OKAY},
      {CB_GETITEMDATA, 2, 0, 77},
      {CB_GETITEMDATA, 5, 0, CB_ERR},
      {CB_SETCURSEL, 9, 0, CB_ERR},
      {CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x"), CB_ERR},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(combo, c.msg, c.w, c.l), c.answer) << c.msg;
  // The answer 7 counts the characters without the ending zero.
  EXPECT_EQ(Send(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 7);
  EXPECT_STREQ(buffer, "Avocado");
  DestroyWindow(parent);
}

TEST(ComboBox, FieldShowsTheSelectedItem) {
  HWND parent = MakeParent();
  for (DWORD style : {static_cast<DWORD>(CBS_DROPDOWN), static_cast<DWORD>(CBS_DROPDOWNLIST)}) {
    HWND combo = MakeCombo(parent, style);
    EXPECT_EQ(Send(combo, CB_SETCURSEL, 1), 1);
    EXPECT_EQ(TextOf(combo), "banana");
    if (HWND edit = GetDlgItem(combo, kEditId); edit != HWND{}) {
      EXPECT_EQ(WindowTextOf(edit), "banana");
    }
    EXPECT_EQ(SendText(combo, CB_SELECTSTRING, 0xFFFF, "ch"), 2);
    EXPECT_EQ(TextOf(combo), "cherry");
    // Removing the selection answers CB_ERR even though it works, so the emptied field is what
    // proves it.
    EXPECT_EQ(Send(combo, CB_SETCURSEL, 0xFFFF), CB_ERR);
    EXPECT_EQ(TextOf(combo), "");
    EXPECT_TRUE(Log().Codes(combo).empty()) << "the program's changes are not told";
    DestroyWindow(combo);
  }
  // A drop-down list takes only a text it has.
  HWND list = MakeCombo(parent, CBS_DROPDOWNLIST);
  EXPECT_EQ(SendText(list, WM_SETTEXT, 0, "grape"), CB_ERR);
  // The text must match a whole item but not its case, and setting it selects that item.
  EXPECT_EQ(SendText(list, WM_SETTEXT, 0, "Cherry"), TRUE);
  EXPECT_EQ(Send(list, CB_GETCURSEL), 2);
  DestroyWindow(parent);
}

TEST(ComboBox, TypingInTheFieldNotifiesAsTheComboBox) {
  HWND parent = MakeParent();
  HWND combo = MakeCombo(parent, CBS_DROPDOWN);
  HWND edit = GetDlgItem(combo, kEditId);
  Send(combo, CB_SETCURSEL, 0);
  // Selects all of "apple", so the first character typed replaces it instead of joining it.
  Send(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  for (char c : std::string("cherry")) Send(edit, WM_CHAR, static_cast<unsigned char>(c));
  std::vector<int> codes = Log().Codes(combo);
  // Six characters bring two notifications each, the update before the change.
  ASSERT_EQ(codes.size(), 12u);
  EXPECT_EQ(codes[0], CBN_EDITUPDATE);
  EXPECT_EQ(codes[1], CBN_EDITCHANGE);
  EXPECT_TRUE(Log().Codes(edit).empty()) << "the field's own notices stay in the combo box";
  EXPECT_EQ(TextOf(combo), "cherry");
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 2) << "the text names an item";
  // "cherrys" names no item, so the selection goes although the text was typed onto a match.
  Send(edit, WM_CHAR, 's');
  EXPECT_EQ(Send(combo, CB_GETCURSEL), CB_ERR);
  // The program's text goes to the field without notices.
  Log().Clear();
  SendText(combo, WM_SETTEXT, 0, "apple");
  EXPECT_EQ(WindowTextOf(edit), "apple");
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
  EXPECT_TRUE(Log().Codes(combo).empty());
  DestroyWindow(parent);
}

TEST(ComboBox, DropsDownAndClosesUp) {
  HWND parent = MakeParent();
  HWND combo = MakeCombo(parent, CBS_DROPDOWNLIST);
  EXPECT_TRUE(Send(combo, CB_SHOWDROPDOWN, TRUE));
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_TRUE(Send(combo, CB_SHOWDROPDOWN, FALSE));
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  // Closing the list without a choice counts as a cancel, told before the close itself.
  EXPECT_EQ(Log().Codes(combo), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));

  // A click on the field drops the list; a click on an item picks it.
  Log().Clear();
  const int field = static_cast<int>(Send(combo, CB_GETITEMHEIGHT, 0xFFFF));
  const int row = static_cast<int>(Send(combo, CB_GETITEMHEIGHT, 0));
  Send(combo, WM_LBUTTONDOWN, MK_LBUTTON, At(10, field / 2));
  Send(combo, WM_LBUTTONUP, 0, At(10, field / 2));
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetCapture(), combo);
  // The rows start right below the field, so this is the middle of the second row, item 1.
  Send(combo, WM_LBUTTONDOWN, MK_LBUTTON, At(10, field + row + row / 2));
  Send(combo, WM_LBUTTONUP, 0, At(10, field + row + row / 2));
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
  // The focus comes first because this is the first click on the box. The choice is told before
  // the list closes, so a parent can act on it by then.
  EXPECT_EQ(Log().Codes(combo), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE,
                                                  CBN_SELENDOK, CBN_CLOSEUP}));

  // A click outside while dropped cancels.
  Log().Clear();
  Send(combo, CB_SHOWDROPDOWN, TRUE);
  // The box holds the capture while dropped, which is how it learns of a click outside. Cancelling
  // keeps item 1 from the earlier pick.
  Send(combo, WM_LBUTTONDOWN, MK_LBUTTON, At(-50, -50));
  EXPECT_EQ(Log().Codes(combo), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
  RECT dropped{};
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
  RECT window{};
  GetWindowRect(combo, &window);
  // The list fills the window from below the field to its bottom edge, so the height given at
  // creation includes the list.
  EXPECT_EQ(dropped.top, window.top + field);
  EXPECT_EQ(dropped.bottom, window.bottom);
  DestroyWindow(parent);
}

TEST(ComboBox, KeyboardInADropDownList) {
  HWND parent = MakeParent();
  HWND combo = MakeCombo(parent, CBS_DROPDOWNLIST);
  SetFocus(combo);
  Log().Clear();
  // With nothing selected, Down goes to the first item.
  Send(combo, WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
  Send(combo, WM_KEYDOWN, VK_END);
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
  Send(combo, WM_CHAR, 'b');
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
  Send(combo, WM_KEYDOWN, VK_F4);
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_NE(Send(combo, WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0)
      << "Enter and Escape are the list's while dropped";
  // Moves within the open list, from item 1 to 0, and is told at once; Return then adds only the
  // acceptance and the close.
  Send(combo, WM_KEYDOWN, VK_UP);
  Send(combo, WM_KEYDOWN, VK_RETURN);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
  EXPECT_EQ(Log().Codes(combo),
            (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_DROPDOWN,
                              CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  // With the extended interface Down drops the list and F4 does nothing.
  Send(combo, CB_SETEXTENDEDUI, TRUE);
  EXPECT_TRUE(Send(combo, CB_GETEXTENDEDUI));
  Send(combo, WM_KEYDOWN, VK_F4);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  Send(combo, WM_KEYDOWN, VK_DOWN);
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  Send(combo, WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  DestroyWindow(parent);
}

TEST(ComboBox, FieldKeysReachTheList) {
  HWND parent = MakeParent();
  HWND combo = MakeCombo(parent, CBS_DROPDOWN);
  HWND edit = GetDlgItem(combo, kEditId);
  // The keys go to the edit child, which has to pass them on: two Downs from no selection reach
  // item 0 and then item 1.
  Send(edit, WM_KEYDOWN, VK_DOWN);
  Send(edit, WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
  EXPECT_EQ(WindowTextOf(edit), "banana");
  Send(edit, WM_KEYDOWN, VK_F4);
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  // The field claims all keys only while the list is dropped, so at other times a dialog can use
  // Enter and Escape.
  EXPECT_NE(Send(edit, WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);
  Send(edit, WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Send(edit, WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);
  DestroyWindow(parent);
}

TEST(ComboBox, FocusIsToldOnceForTheWholeBox) {
  HWND parent = MakeParent();
  HWND other = MakeControl(parent, "Button", "x", BS_PUSHBUTTON, 5);
  HWND combo = MakeCombo(parent, CBS_DROPDOWN);
  HWND edit = GetDlgItem(combo, kEditId);
  Send(combo, CB_SETCURSEL, 2);
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit) << "the field takes the focus";
  // The selected item is cherry, so a full selection runs from 0 to 6.
  EXPECT_EQ(Send(edit, EM_GETSEL), MAKELRESULT(0, 6)) << "its text selected";
  Send(combo, CB_SHOWDROPDOWN, TRUE);
  SetFocus(other);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE)) << "losing the focus closes the list";
  // The focus passing from the box to its own field is not told as a loss. CBN_KILLFOCUS comes
  // once, after the list has closed.
  EXPECT_EQ(Log().Codes(combo), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL,
                                                  CBN_CLOSEUP, CBN_KILLFOCUS}));
  DestroyWindow(parent);
}

TEST(ComboBox, OwnerDrawnComboMeasuresFieldAndItems) {
  HWND parent = MakeParent();
  // Has to be set before the box exists, because the parent is asked to measure during creation.
  // It is put back to 0 afterwards so that it does not reach other controls.
  Log().measureHeight = 18;
  HWND combo =
      MakeControl(parent, "ComboBox", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, kId, 150, 120);
  Log().measureHeight = 0;
  std::vector<Event> measured = Log().Of(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 2u);
  // Item -1 stands for the field and 0 for the list, whose rows share one height and so are
  // measured once.
  EXPECT_EQ(measured[0].measure.itemID, static_cast<UINT>(-1));
  EXPECT_EQ(measured[0].measure.CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(measured[1].measure.itemID, 0u);
  EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, 0), 18);
  // Without CBS_HASSTRINGS the last argument is the item's data and not a text, so 5 comes back as
  // itemData.
  Send(combo, CB_ADDSTRING, 0, 5);
  Send(combo, CB_SETCURSEL, 0);
  Log().Clear();
  InvalidateRect(combo, nullptr, TRUE);
  UpdateWindow(combo);
  std::vector<Event> drawn = Log().Of(WM_DRAWITEM);
  ASSERT_EQ(drawn.size(), 1u) << "the field, the list being up";
  EXPECT_EQ(drawn[0].draw.itemID, 0u);
  EXPECT_EQ(drawn[0].draw.itemData, 5u);
  Log().Clear();
  DestroyWindow(combo);
  // The log was emptied just before, so the single message belongs to the one item the box still
  // held.
  EXPECT_EQ(Log().Of(WM_DELETEITEM).size(), 1u);
  DestroyWindow(parent);
}

}  // namespace
