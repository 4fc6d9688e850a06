// The "ListBox" class: items, sorting, finding, selection, owner-draw and notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls_test_support.h"
#include "vltest.h"
#include "windows.h"

using namespace ctltest;

namespace {

constexpr int kId = 300;

// The default height shows ten rows of kRow pixels. Tests about scrolling pass 3 * kRow, so that a
// few items are enough to overflow the list.
HWND MakeList(HWND parent, DWORD style, int height = 160) {
  return MakeControl(parent, "ListBox", "", style, kId, 150, height);
}

void Add(HWND list, std::initializer_list<const char*> items) {
  for (const char* s : items) SendText(list, LB_ADDSTRING, 0, s);
}

// The answer of LB_GETTEXT must match the length of the text copied, so each read checks that too.
// A bad index gives "<err>", which makes a failed comparison easy to read. Texts must fit in 127
// characters and the ending zero.
std::string ItemText(HWND list, int index) {
  char buffer[128] = {};
  LRESULT n = Send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  if (n == LB_ERR) return "<err>";
  EXPECT_EQ(n, static_cast<LRESULT>(strlen(buffer)));
  return buffer;
}

// Reads the list from top to bottom in its present order, so comparing the result checks order and
// count at once.
std::vector<std::string> Items(HWND list) {
  std::vector<std::string> out;
  for (int i = 0; i < Send(list, LB_GETCOUNT); ++i) out.push_back(ItemText(list, i));
  return out;
}

// Item height of a list with the System font.
constexpr int kRow = 16;

TEST(ListBox, SortedListOrdersWithoutRegardToCase) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, LBS_SORT);
  // Each answer is the index at which the item landed, not the order of adding: "apple" comes
  // third but goes in at 0 and pushes the others down.
  EXPECT_EQ(SendText(list, LB_ADDSTRING, 0, "banana"), 0);
  EXPECT_EQ(SendText(list, LB_ADDSTRING, 0, "Cherry"), 1);
  EXPECT_EQ(SendText(list, LB_ADDSTRING, 0, "apple"), 0);
  EXPECT_EQ(SendText(list, LB_ADDSTRING, 0, "Banana"), 2) << "after its equal";
  EXPECT_EQ(Items(list), (std::vector<std::string>{"apple", "banana", "Banana", "Cherry"}));
  EXPECT_EQ(SendText(list, LB_INSERTSTRING, 1, "zebra"), 1) << "inserting does not sort";
  // An index of -1, here as a 16-bit value, appends. Five items are there already, so the new one
  // gets index 5.
  EXPECT_EQ(SendText(list, LB_INSERTSTRING, 0xFFFF, "end"), 5);
  EXPECT_EQ(Send(list, LB_GETTEXTLEN, 1), 5);
  // The answer is the number of items left, 5 of 6, and not the index deleted.
  EXPECT_EQ(Send(list, LB_DELETESTRING, 1), 5);
  EXPECT_EQ(Send(list, LB_GETCOUNT), 5);
  Send(list, LB_RESETCONTENT);
  EXPECT_EQ(Send(list, LB_GETCOUNT), 0);
  DestroyWindow(parent);
}

TEST(ListBox, FindingStartsAfterTheIndexAndWraps) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, 0);
  Add(list, {"Alpha", "beta", "alphabet", "Gamma", "alp"});
  struct Case {
    UINT msg;
    int start;
    const char* text;
    LRESULT found;
  };
  // The search begins at the item behind start and comes round to start itself last: "alpha" from
  // 0 goes through the whole list and finds item 0. LB_FINDSTRING matches beginnings, so "ALP"
  // from 0 finds "alphabet" at 2, while LB_FINDSTRINGEXACT needs the whole text and finds "alp" at
  // 4. Case does not matter to either, and a start past the end searches from the top.
  const Case cases[] = {
      {LB_FINDSTRING, -1, "alp", 0},
      {LB_FINDSTRING, 0, "ALP", 2},
      {LB_FINDSTRING, 2, "alp", 4},
      {LB_FINDSTRING, 4, "alp", 0},  // wraps
      {LB_FINDSTRING, 1, "g", 3},
      {LB_FINDSTRING, -1, "delta", LB_ERR},
      {LB_FINDSTRING, 99, "beta", 1},
      {LB_FINDSTRINGEXACT, -1, "ALP", 4},
      {LB_FINDSTRINGEXACT, -1, "alph", LB_ERR},
      {LB_FINDSTRINGEXACT, 0, "alpha", 0},
      {LB_SELECTSTRING, 0, "gam", 3},
      {LB_SELECTSTRING, -1, "zzz", LB_ERR},
  };
  // The cast to WORD turns -1 into 0xFFFF, the form in which a 16-bit program passes it, without
  // sign-extending it to the full WPARAM.
  for (const Case& c : cases)
    EXPECT_EQ(SendText(list, c.msg, static_cast<WPARAM>(static_cast<WORD>(c.start)), c.text),
              c.found)
        << c.msg << " " << c.start << " " << c.text;
  // The failed search for "zzz" came after the one for "gam", so this also shows that a search
  // without a result leaves the selection alone.
  EXPECT_EQ(Send(list, LB_GETCURSEL), 3) << "LB_SELECTSTRING selected what it found";
  DestroyWindow(parent);
}

TEST(ListBox, BadIndexesAnswerLbErr) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, 0);
  Add(list, {"a", "b"});
  char buffer[8];
  RECT r;
  struct Case {
    UINT msg;
    WPARAM w;
    LPARAM l;
  };
  // Not every row has an index out of range. LB_GETTEXT with 0 fails for its null buffer, and
  // LB_SETSEL, LB_GETSELCOUNT and LB_SELITEMRANGE fail because the list takes only a single
  // selection.
  const Case cases[] = {
      {LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buffer)},
      {LB_GETTEXT, 0, 0},
      {LB_GETTEXTLEN, 9, 0},
      {LB_DELETESTRING, 2, 0},
      {LB_SETCURSEL, 5, 0},
      {LB_GETITEMDATA, 0xFFFE, 0},
      {LB_SETITEMDATA, 2, 7},
      {LB_GETSEL, 3, 0},
      {LB_SETTOPINDEX, 4, 0},
      {LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)},
      {LB_SETSEL, TRUE, 0},
      {LB_GETSELCOUNT, 0, 0},
      {LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 1)},
      {LB_SETCARETINDEX, 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(list, c.msg, c.w, c.l), LB_ERR) << c.msg;
  EXPECT_EQ(SendText(list, LB_INSERTSTRING, 3, "x"), LB_ERR);
  // Selects an item first, so that its removal can be seen. The answer of the next call is LB_ERR
  // even though it works, and only LB_GETCURSEL shows what it did.
  Send(list, LB_SETCURSEL, 1);
  EXPECT_EQ(Send(list, LB_SETCURSEL, 0xFFFF), LB_ERR) << "-1 answers LB_ERR";
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR) << "and removes the selection";
  DestroyWindow(parent);
}

TEST(ListBox, ItemDataIsPointerWide) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, 0);
  Add(list, {"one"});
  // A real address is used as data because it can need the full width of a pointer; an answer cut
  // to 32 bits could then no longer match it.
  static int target = 5;
  auto data = reinterpret_cast<LPARAM>(&target);
  EXPECT_EQ(Send(list, LB_SETITEMDATA, 0, data), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETITEMDATA, 0), data);
  DestroyWindow(parent);
}

TEST(ListBox, MultipleSelection) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, LBS_MULTIPLESEL);
  Add(list, {"a", "b", "c", "d", "e"});
  // LB_SETCURSEL belongs to single selection and is refused here. In a list like this LB_SETSEL
  // marks items, with the new state in wParam and the index in lParam.
  EXPECT_EQ(Send(list, LB_SETCURSEL, 1), LB_ERR);
  EXPECT_EQ(Send(list, LB_SETSEL, TRUE, 1), LB_OKAY);
  EXPECT_EQ(Send(list, LB_SETSEL, TRUE, 3), LB_OKAY);
  // The range may be given backwards: 4 to 2 marks items 2, 3 and 4. Item 3 was marked already, so
  // with item 1 the count is 4 and not 5.
  EXPECT_EQ(Send(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(4, 2)), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 4);
  int got[8] = {};
  // The buffer size is given as 3 items, so the first three of the four marked indexes come back,
  // in ascending order.
  EXPECT_EQ(Send(list, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(got)), 3);
  EXPECT_EQ(std::vector<int>(got, got + 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Send(list, LB_SETSEL, FALSE, 0xFFFF), LB_OKAY) << "-1: every item";
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 0);
  Send(list, LB_SETSEL, TRUE, 2);
  // Item 2 is marked and then moves up to index 1 as item 0 goes. Marks kept by index instead of
  // by item would now point to "d".
  Send(list, LB_DELETESTRING, 0);
  EXPECT_GT(Send(list, LB_GETSEL, 1), 0) << "marks move with their items";
  // A click toggles an item; the caret follows.
  Send(list, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 3 * kRow + 2));
  // A y of 50 lies in row 3, which is "e" since the deletion. It was not marked, so the toggle
  // turns it on.
  Send(list, WM_LBUTTONUP, 0, At(5, 3 * kRow + 2));
  EXPECT_GT(Send(list, LB_GETSEL, 3), 0);
  EXPECT_EQ(Send(list, LB_GETCARETINDEX), 3);
  DestroyWindow(parent);
}

TEST(ListBox, ExtendedSelectionWithShiftAndControl) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, LBS_EXTENDEDSEL | LBS_NOTIFY);
  Add(list, {"a", "b", "c", "d", "e"});
  // Shift and Control reach the list as flags in wParam, so no key has to be held. The 2 added to
  // y puts the click inside the row and not on its edge.
  auto click = [&](int row, WPARAM keys) {
    Send(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(5, row * kRow + 2));
    Send(list, WM_LBUTTONUP, keys, At(5, row * kRow + 2));
  };
  // The plain click on row 1 sets the anchor, and the Shift click on row 3 marks from there: 1, 2
  // and 3. The Control click adds row 0 and keeps the rest, making 4. The last plain click drops
  // them all for row 4.
  click(1, 0);
  click(3, MK_SHIFT);
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 3);
  click(0, MK_CONTROL);
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 4);
  click(4, 0);
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 1);
  EXPECT_GT(Send(list, LB_GETSEL, 4), 0);
  DestroyWindow(parent);
}

TEST(ListBox, UserSelectionNotifiesOnlyWithLbsNotify) {
  for (DWORD style : {static_cast<DWORD>(LBS_NOTIFY), static_cast<DWORD>(0)}) {
    HWND parent = MakeParent();
    HWND list = MakeList(parent, style);
    Add(list, {"a", "b", "c"});
    Log().Clear();
    Send(list, WM_LBUTTONDOWN, MK_LBUTTON, At(5, kRow + 2));
    Send(list, WM_LBUTTONUP, 0, At(5, kRow + 2));
    // The second press of a double click comes as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN. It
    // is on the item already selected, so it adds LBN_DBLCLK but no second LBN_SELCHANGE.
    Send(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(5, kRow + 2));
    Send(list, WM_LBUTTONUP, 0, At(5, kRow + 2));
    Send(list, WM_KEYDOWN, VK_DOWN);
    Send(list, LB_SETCURSEL, 0);  // the program's own change is not told
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);
    // The click gives the list the focus before it selects, so LBN_SETFOCUS is first. It is sent
    // with or without LBS_NOTIFY; the style governs the other three codes.
    std::vector<int> want = {LBN_SETFOCUS};
    if (style) want.insert(want.end(), {LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE});
    EXPECT_EQ(Log().Codes(list), want) << "style " << style;
    DestroyWindow(parent);
  }
}

TEST(ListBox, KeyboardMovesTheSelection) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, 0, 3 * kRow);
  Add(list, {"apple", "berry", "cherry", "date", "elder", "fig"});
  struct Case {
    WPARAM key;
    LRESULT sel;
  };
  // The keys run one after another on the same list. With nothing selected the first Down goes to
  // item 0. A page is one less than the three rows that show, so Page Down goes from 0 to 2, and
  // Up at the top stays there.
  const Case keys[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, 5},   {VK_UP, 4},
                       {VK_HOME, 0}, {VK_NEXT, 2}, {VK_PRIOR, 0}, {VK_UP, 0}};
  for (const Case& k : keys) {
    Send(list, WM_KEYDOWN, k.key);
    EXPECT_EQ(Send(list, LB_GETCURSEL), k.sel) << "key " << k.key;
  }
  Send(list, WM_KEYDOWN, VK_END);
  // With item 5 in the last of three rows, item 3 is at the top.
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 3) << "the selection is scrolled into view";
  // The search for a letter starts behind the selection, item 5, and wraps round to "cherry" at 2.
  Send(list, WM_CHAR, 'c');
  EXPECT_EQ(Send(list, LB_GETCURSEL), 2) << "a letter goes to the next item it starts";
  DestroyWindow(parent);
}

TEST(ListBox, WantKeyboardInputAsksTheOwner) {
  struct Case {
    UINT msg;
    WPARAM key;
    LRESULT answer;
    LRESULT sel;
  };
  // An answer of -2 means the owner has handled the key and the list does nothing, -1 asks for the
  // list's own action, and 0 or more is the item to select.
  const Case cases[] = {{WM_KEYDOWN, VK_DOWN, -2, LB_ERR},  // the owner did it all
                        {WM_KEYDOWN, VK_DOWN, 2, 2},        // go to item 2
                        {WM_KEYDOWN, VK_DOWN, -1, 0},       // the default action
                        {WM_CHAR, 'c', -1, 2},
                        {WM_CHAR, 'c', -2, LB_ERR}};
  for (const Case& c : cases) {
    // A new list for each case has no selection, so LB_ERR at the end proves that nothing moved.
    HWND parent = MakeParent();
    HWND list = MakeList(parent, LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    Add(list, {"a", "b", "c"});
    // Has to be set before the key is sent, since the list asks its owner while it handles the
    // message.
    Log().keyAnswer = c.answer;
    Send(list, c.msg, c.key);
    std::vector<Event> asked = Log().Of(c.msg == WM_KEYDOWN ? WM_VKEYTOITEM : WM_CHARTOITEM);
    // Stops the test if the owner was not asked exactly once, because the lines below read
    // asked[0].
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].code, static_cast<int>(c.key));
    EXPECT_EQ(asked[0].control, list);
    EXPECT_EQ(Send(list, LB_GETCURSEL), c.sel) << c.msg << " answer " << c.answer;
    // The log outlives this test, so the answer goes back to -1, the default action, for whoever
    // uses it next.
    Log().keyAnswer = -1;
    DestroyWindow(parent);
  }
}

TEST(ListBox, OwnerDrawnItems) {
  HWND parent = MakeParent();
  // Must come before the list is made: a list with fixed height asks for it during creation and
  // not again when items are added.
  Log().measureHeight = 20;
  HWND fixed = MakeList(parent, LBS_OWNERDRAWFIXED | LBS_SORT);
  std::vector<Event> measured = Log().Of(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 1u) << "a fixed list measures once, at creation";
  EXPECT_EQ(measured[0].measure.CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(measured[0].measure.CtlID, static_cast<UINT>(kId));
  EXPECT_EQ(measured[0].measure.itemID, 0u);
  EXPECT_EQ(Send(fixed, LB_GETITEMHEIGHT, 0), 20);

  // Without LBS_HASSTRINGS a sorted list asks its owner to compare item data.
  Log().Clear();
  // Without strings, lParam is the item's data itself and not a pointer to text. 30 goes into an
  // empty list with nothing to compare it with, so the first comparison logged is 10 against 30.
  for (LPARAM data : {30, 10, 20}) EXPECT_GE(Send(fixed, LB_ADDSTRING, 0, data), 0);
  EXPECT_EQ(Send(fixed, LB_GETITEMDATA, 0), 10);
  EXPECT_EQ(Send(fixed, LB_GETITEMDATA, 1), 20);
  EXPECT_EQ(Send(fixed, LB_GETITEMDATA, 2), 30);
  std::vector<Event> compared = Log().Of(WM_COMPAREITEM);
  ASSERT_FALSE(compared.empty());
  EXPECT_EQ(compared[0].compare.itemID1, static_cast<UINT>(-1)) << "the new item comes first";
  EXPECT_EQ(compared[0].compare.itemData1, 10u);
  EXPECT_EQ(compared[0].compare.itemData2, 30u);
  EXPECT_EQ(Send(fixed, LB_FINDSTRING, 0xFFFF, 20), 1) << "finding matches the data";
  // For such a list LB_GETTEXT copies the item's data in place of text, so the buffer must hold a
  // pointer-wide value, and the answer is its size in bytes.
  ULONG_PTR raw = 0;
  EXPECT_EQ(Send(fixed, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&raw)),
            static_cast<LRESULT>(sizeof raw));
  EXPECT_EQ(raw, 30u);

  // Paint draws every item shown.
  Send(fixed, LB_SETCURSEL, 1);
  // Drops what selecting item 1 may have drawn, so only the full repaint is counted.
  Log().Clear();
  InvalidateRect(fixed, nullptr, TRUE);
  // Paints before it returns; InvalidateRect alone would leave the painting for later and the log
  // empty.
  UpdateWindow(fixed);
  std::vector<Event> drawn = Log().Of(WM_DRAWITEM);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].draw.itemID, 1u);
  EXPECT_EQ(drawn[1].draw.itemData, 20u);
  EXPECT_EQ(drawn[1].draw.itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(drawn[1].draw.rcItem.top, 20);
  EXPECT_EQ(drawn[1].draw.rcItem.bottom, 40);
  EXPECT_EQ(drawn[0].draw.itemState & ODS_SELECTED, 0u);

  // Items that go are told to the owner, with their data.
  Log().Clear();
  // Deleting item 0 reports data 10. The reset then reports the two that are left, 20 and 30, so
  // the three events come in list order.
  Send(fixed, LB_DELETESTRING, 0);
  Send(fixed, LB_RESETCONTENT);
  std::vector<Event> deleted = Log().Of(WM_DELETEITEM);
  ASSERT_EQ(deleted.size(), 3u);
  EXPECT_EQ(deleted[0].del.itemData, 10u);
  EXPECT_EQ(deleted[0].del.itemID, 0u);
  EXPECT_EQ(deleted[1].del.itemData, 20u);
  EXPECT_EQ(deleted[2].del.itemData, 30u);

  // A variable list measures every item as it comes.
  Log().Clear();
  // The log was cleared before this list was made, so the single WM_MEASUREITEM found below
  // belongs to the added item and none was sent at creation.
  HWND variable = MakeList(parent, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
  Log().measureHeight = 25;
  SendText(variable, LB_ADDSTRING, 0, "tall");
  measured = Log().Of(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_EQ(Send(variable, LB_GETITEMHEIGHT, 0), 25);
  EXPECT_EQ(ItemText(variable, 0), "tall");
  // Puts the shared height back to 0 so that later tests do not inherit it.
  Log().measureHeight = 0;
  Log().Clear();
  DestroyWindow(variable);
  EXPECT_EQ(Log().Of(WM_DELETEITEM).size(), 1u) << "and when the list is destroyed";
  DestroyWindow(parent);
}

TEST(ListBox, DirectoryListing) {
  std::string dir = vltest::MakeScratchDir("controls_lbdir");
  // The names mix upper and lower case to show that the pattern "*.TXT" ignores case. "c.doc" is
  // there to be left out. Each stream is closed at the end of its statement, so the files are
  // complete before they are listed.
  for (const char* name : {"a.txt", "B.TXT", "c.doc", ".hidden.txt"})
    std::ofstream(dir + "/" + name) << "x";
  std::filesystem::create_directory(dir + "/sub");
  HWND parent = MakeParent();

  struct Case {
    UINT attributes;
    std::vector<std::string> items;
  };
  // Directories are listed in brackets whether or not they match the pattern, so "[sub]" appears
  // for "*.TXT". DDL_EXCLUSIVE leaves out the ordinary files, and a name that starts with a dot
  // counts as hidden.
  const Case cases[] = {
      {DDL_READWRITE, {"a.txt", "B.TXT"}},
      {DDL_DIRECTORY, {"[..]", "[sub]", "a.txt", "B.TXT"}},
      {DDL_DIRECTORY | DDL_EXCLUSIVE, {"[..]", "[sub]"}},
      {DDL_HIDDEN, {".hidden.txt", "a.txt", "B.TXT"}},
  };
  for (const Case& c : cases) {
    HWND list = MakeList(parent, 0);
    std::string pattern = dir + "/*.TXT";
    LRESULT last = SendText(list, LB_DIR, c.attributes, pattern.c_str());
    std::vector<std::string> got = Items(list), want = c.items;
    // Both sides are sorted because these lists lack LBS_SORT and the order in which files are
    // found is not what is tested.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "attributes " << c.attributes;
    // LB_DIR answers an index and not a count: with two files added to an empty list it is 1.
    EXPECT_EQ(last, Send(list, LB_GETCOUNT) - 1) << "the last one added";
    DestroyWindow(list);
  }
  HWND list = MakeList(parent, LBS_SORT);
  std::string missing = dir + "/nowhere/*.*";
  EXPECT_EQ(SendText(list, LB_DIR, 0, missing.c_str()), LB_ERR);
  DestroyWindow(parent);
}

TEST(ListBox, ScrollBarFollowsTheItems) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, WS_VSCROLL, 3 * kRow);
  Add(list, {"1", "2"});
  // The list was made with WS_VSCROLL, yet two items fit in three rows, so the style bit must be
  // gone until it is needed.
  EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0) << "all items show: no bar";
  Add(list, {"3", "4", "5"});
  EXPECT_NE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0);
  Send(list, WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
  RECT item{};
  // Item 1 is at the top after the scroll, so item 3 is in the third row, from 32 to 48.
  EXPECT_EQ(Send(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item)), LB_OKAY);
  EXPECT_EQ(item.top, 2 * kRow) << "rows count from the top item";
  EXPECT_EQ(item.bottom, 3 * kRow);
  // The furthest top item is 2, as five items less three rows leave two to scroll past. The bar's
  // position is the index of the top item.
  Send(list, WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 2);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 2);
  DestroyWindow(parent);
}

}  // namespace
