// The "Edit" class: text, selection, lines, limits, undo, styles and notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls_test_support.h"
#include "vlplatform/clipboard.h"
#include "vlplatform/faults.h"
#include "vlplatform/ui_state.h"
#include "windows.h"

using namespace ctltest;

namespace {

constexpr int kId = 100;

// Sends WM_CHAR alone, with no key-down before it, so it can enter characters but not move the
// caret; Key does that. The cast to unsigned char keeps bytes such as 0xE9 from being
// sign-extended into a huge WPARAM where char is signed.
void Type(HWND edit, const std::string& text) {
  for (char c : text) Send(edit, WM_CHAR, static_cast<unsigned char>(c));
}

// WM_KEYDOWN does not say whether Shift is down, so HoldKey sets that state around the message. It
// is released right after, or the next key in the same test would extend the selection too.
void Key(HWND edit, int vk, bool shift = false) {
  if (shift) HoldKey(VK_SHIFT, true);
  Send(edit, WM_KEYDOWN, static_cast<WPARAM>(vk));
  if (shift) HoldKey(VK_SHIFT, false);
}

// EM_GETSEL packs both ends into one answer: the start in the low word, the end in the high word.
// Equal numbers mean a bare caret. The start is the lower position whichever end the caret is on.
std::pair<int, int> Sel(HWND edit) {
  LRESULT r = Send(edit, EM_GETSEL);
  return {LOWORD(r), HIWORD(r)};
}

// What one successful edit tells the parent, in this order: EN_UPDATE, then EN_CHANGE. Tests clear
// the log first and compare with this to prove that exactly one change took place.
const std::vector<int> kChange{EN_UPDATE, EN_CHANGE};

TEST(Edit, TypingChangesTextAndNotifiesEachChange) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "", ES_AUTOHSCROLL, kId, 200);
  Type(e, "ab");
  EXPECT_EQ(TextOf(e), "ab");
  EXPECT_EQ(Log().Codes(e), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(Sel(e), std::make_pair(2, 2));
  EXPECT_TRUE(Send(e, EM_GETMODIFY));
  EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), 2);
  Send(e, EM_SETMODIFY, FALSE);
  EXPECT_FALSE(Send(e, EM_GETMODIFY));
  // Backspace and control characters a single-line edit has no use for.
  Log().Clear();
  // Of these three messages only Backspace alters the text, so a single pair of notifications is
  // expected below. Return and Tab must be dropped without a trace.
  Send(e, WM_CHAR, VK_BACK);
  Send(e, WM_CHAR, '\r');
  Send(e, WM_CHAR, '\t');
  EXPECT_EQ(TextOf(e), "a");
  EXPECT_EQ(Log().Codes(e), kChange);
  DestroyWindow(parent);
}

TEST(Edit, SetSelTakesWin16Packing) {
  struct Case {
    WORD start, end;
    int wantStart, wantEnd;
  };
  // The text is 11 characters long, so 11 is the furthest position any answer can give. An end of
  // 0xFFFF is -1 as a 16-bit value and stands for the end of the text, while 0x7FFF is an ordinary
  // position that gets clamped.
  const Case cases[] = {
      {0, 0xFFFF, 0, 11},        // all
      {3, 7, 3, 7},              //
      {7, 3, 3, 7},              // either order
      {0x7FFF, 0x7FFF, 11, 11},  // past the end: the end
      {2, 2, 2, 2},
  };
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "hello world", ES_AUTOHSCROLL, kId, 200);
  for (const Case& c : cases) {
    // Both ends travel in lParam, start in the low word and end in the high word; wParam carries
    // no position.
    EXPECT_TRUE(Send(e, EM_SETSEL, 0, MAKELPARAM(c.start, c.end)));
    EXPECT_EQ(Sel(e), std::make_pair(c.wantStart, c.wantEnd)) << c.start << "," << c.end;
  }
  Send(e, EM_SETSEL, 0, MAKELPARAM(2, 6));
  // A start of -1 drops the selection 2 to 6 and leaves the caret at its end, 6. The end given
  // here, 0, is not used as a position.
  Send(e, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
  EXPECT_EQ(Sel(e), std::make_pair(6, 6)) << "-1 removes the selection, the caret stays";
  DestroyWindow(parent);
}

TEST(Edit, ReplaceSelNotifiesAndUndoesOneLevel) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "hello world", ES_AUTOHSCROLL, kId, 200);
  EXPECT_FALSE(Send(e, EM_CANUNDO));
  Log().Clear();
  // Selects "hello", so the seven letters of "goodbye" take its place and the caret lands behind
  // them at 7.
  Send(e, EM_SETSEL, 0, MAKELPARAM(0, 5));
  SendText(e, EM_REPLACESEL, 0, "goodbye");
  EXPECT_EQ(TextOf(e), "goodbye world");
  EXPECT_EQ(Log().Codes(e), kChange);
  EXPECT_EQ(Sel(e), std::make_pair(7, 7));
  EXPECT_TRUE(Send(e, EM_GETMODIFY));
  EXPECT_TRUE(Send(e, EM_CANUNDO));
  // There is one level of undo, and undoing stores the state it replaces. The second undo
  // therefore brings "goodbye" back instead of going further into the past. EM_UNDO and WM_UNDO
  // work on the same record.
  EXPECT_TRUE(Send(e, EM_UNDO));
  EXPECT_EQ(TextOf(e), "hello world");
  EXPECT_TRUE(Send(e, WM_UNDO)) << "undoing the undo redoes";
  EXPECT_EQ(TextOf(e), "goodbye world");
  // Typing runs undo as one.
  Send(e, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0xFFFF));
  // "goodbye world" has 13 characters, so this puts the caret at the end and the typing below
  // appends.
  Send(e, EM_SETSEL, 0, MAKELPARAM(13, 13));
  Type(e, "!!!");
  // One undo must take away all three marks, although each arrived as its own WM_CHAR.
  Send(e, EM_UNDO);
  EXPECT_EQ(TextOf(e), "goodbye world");
  Send(e, EM_EMPTYUNDOBUFFER);
  EXPECT_FALSE(Send(e, EM_CANUNDO));
  EXPECT_FALSE(Send(e, EM_UNDO));
  DestroyWindow(parent);
}

TEST(Edit, LimitRefusesTypingAndCutsReplacements) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "", ES_AUTOHSCROLL, kId, 200);
  // Five of the six characters fit. The sixth changes nothing and sends EN_MAXTEXT, which is why
  // that code is last and EN_CHANGE is counted five times.
  Send(e, EM_LIMITTEXT, 5);
  Type(e, "abcdef");
  EXPECT_EQ(TextOf(e), "abcde");
  std::vector<int> codes = Log().Codes(e);
  EXPECT_EQ(codes.back(), EN_MAXTEXT);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 5);
  Log().Clear();
  // Replacing the "b" of "abcde" leaves four characters, so the limit of five has room for one:
  // "XYZ" is cut to "X". EN_MAXTEXT is sent ahead of the pair for the part that did go in.
  Send(e, EM_SETSEL, 0, MAKELPARAM(1, 2));
  SendText(e, EM_REPLACESEL, 0, "XYZ");
  EXPECT_EQ(TextOf(e), "aXcde") << "cut to what fits";
  EXPECT_EQ(Log().Codes(e), (std::vector<int>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
  // The default limit is 30000; WM_SETTEXT is not held to the limit.
  HWND big = MakeControl(parent, "Edit", "", ES_AUTOHSCROLL, kId + 1, 200);
  std::string lots(30005, 'x');
  SendText(big, WM_SETTEXT, 0, lots.c_str());
  EXPECT_EQ(Send(big, WM_GETTEXTLENGTH), 30005);
  // Selects all 30005 characters, so none of the old text counts against the limit and 30000 of
  // the 30010 new ones fit.
  Send(big, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SendText(big, EM_REPLACESEL, 0, std::string(30010, 'y').c_str());
  EXPECT_EQ(Send(big, WM_GETTEXTLENGTH), 30000);
  DestroyWindow(parent);
}

TEST(Edit, StylesShapeWhatIsTyped) {
  // Each row goes through both ways in: typed is sent as WM_CHAR, replaced through EM_REPLACESEL.
  // The caret stays behind the typed text, so the expected text is what survives of the first
  // followed by what survives of the second.
  struct Case {
    DWORD style;
    const char* typed;
    const char* replaced;
    const char* text;
  };
  // In the last row the typed '\r' is dropped and the typing goes on, giving "ab", while the
  // replacement stops at its line break and adds just "c". The two paths treat a line break
  // differently.
  const Case cases[] = {
      {ES_UPPERCASE, "aBc", "d\xe9", "ABCD\xc9"},  // Windows-1252 letters too
      {ES_LOWERCASE, "aBc", "D", "abcd"},
      {ES_READONLY, "abc", "z", "z"},  // the user cannot type; the program can replace
      {0, "a\rb", "c\r\nd", "abc"},    // one line: line breaks end what is inserted
  };
  HWND parent = MakeParent();
  for (const Case& c : cases) {
    HWND e = MakeControl(parent, "Edit", "", ES_AUTOHSCROLL | c.style, kId, 200);
    Type(e, c.typed);
    SendText(e, EM_REPLACESEL, 0, c.replaced);
    EXPECT_EQ(TextOf(e), c.text) << "style " << c.style;
    DestroyWindow(e);
  }
  HWND e = MakeControl(parent, "Edit", "", 0, kId, 200);
  EXPECT_TRUE(Send(e, EM_SETREADONLY, TRUE));
  // The read-only state is kept in the window style itself, so EM_SETREADONLY must show up in
  // GetWindowLong as well.
  EXPECT_NE(GetWindowLong(e, GWL_STYLE) & ES_READONLY, 0);
  Send(e, EM_SETREADONLY, FALSE);
  EXPECT_EQ(GetWindowLong(e, GWL_STYLE) & ES_READONLY, 0);
  DestroyWindow(parent);
}

TEST(Edit, SetTextResetsAndNotifiesOnlySingleLine) {
  HWND parent = MakeParent();
  HWND single = MakeControl(parent, "Edit", "", 0, 1, 200);
  HWND multi = MakeControl(parent, "Edit", "", ES_MULTILINE, 2, 200, 100);
  for (HWND e : {single, multi}) {
    // Typing first sets the modify flag, an undo record and a caret at 2. Without it the checks
    // for a reset below would pass on an untouched edit.
    Type(e, "xy");
    Log().Clear();
    EXPECT_TRUE(SendText(e, WM_SETTEXT, 0, "new"));
    EXPECT_EQ(TextOf(e), "new");
    EXPECT_FALSE(Send(e, EM_GETMODIFY));
    EXPECT_FALSE(Send(e, EM_CANUNDO));
    EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  }
  // Starts the log afresh, so the codes compared below come from the two WM_SETTEXT messages
  // alone.
  Log().Clear();
  SendText(single, WM_SETTEXT, 0, "again");
  SendText(multi, WM_SETTEXT, 0, "again");
  EXPECT_EQ(Log().Codes(single), kChange);
  EXPECT_TRUE(Log().Codes(multi).empty());
  char buffer[4];
  // The size counts the ending zero: four bytes hold "aga" and the zero, and the answer is the 3
  // characters copied. With a size of 0 there is no room even for the zero, and the answer is 0.
  EXPECT_EQ(Send(single, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_STREQ(buffer, "aga");
  EXPECT_EQ(Send(single, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  DestroyWindow(parent);
}

TEST(Edit, MultiLineLines) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "one\r\ntwo\r\nthree", ES_MULTILINE | ES_AUTOHSCROLL, kId,
                       300, 100);
  EXPECT_EQ(Send(e, EM_GETLINECOUNT), 3);
  struct Case {
    UINT msg;
    int param;
    LRESULT answer;
  };
  // Each line break takes two positions, so the lines start at 0, 5 and 10. EM_LINELENGTH takes a
  // character position and not a line number: 6 lies in "two" and answers 3, 12 lies in "three"
  // and answers 5. A line that does not exist gives -1 for its index, but a position past the text
  // counts as the last line.
  const Case cases[] = {
      {EM_LINEINDEX, 0, 0},     {EM_LINEINDEX, 1, 5},      {EM_LINEINDEX, 2, 10},
      {EM_LINEINDEX, 3, -1},    {EM_LINELENGTH, 6, 3},     {EM_LINELENGTH, 12, 5},
      {EM_LINELENGTH, 0, 3},    {EM_LINEFROMCHAR, 0, 0},   {EM_LINEFROMCHAR, 5, 1},
      {EM_LINEFROMCHAR, 11, 2}, {EM_LINEFROMCHAR, 999, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Send(e, c.msg, static_cast<WPARAM>(c.param)), c.answer)
        << c.msg << "(" << c.param << ")";
  // -1: the caret's line, and the unselected characters of the selected lines.
  Send(e, EM_SETSEL, 0, MAKELPARAM(6, 7));
  EXPECT_EQ(Send(e, EM_LINEINDEX, 0xFFFF), 5);
  EXPECT_EQ(Send(e, EM_LINEFROMCHAR, 0xFFFF), 1);
  EXPECT_EQ(Send(e, EM_LINELENGTH, 0xFFFF), 2);

  char buffer[16];
  // The filler makes a stray ending zero visible: the byte behind "three" must still be '#'.
  memset(buffer, '#', sizeof buffer);
  // EM_GETLINE has no parameter for the buffer size. It reads the size from the first WORD of the
  // buffer, which it then overwrites with text.
  WORD room = sizeof buffer;
  memcpy(buffer, &room, sizeof room);
  EXPECT_EQ(Send(e, EM_GETLINE, 2, reinterpret_cast<LPARAM>(buffer)), 5);
  EXPECT_EQ(std::string(buffer, 6), "three#") << "no ending zero";
  // The size has to be written again before this call, because the last one left "th" in its
  // place. With room for 2, "one" is cut to "on".
  room = 2;
  memcpy(buffer, &room, sizeof room);
  EXPECT_EQ(Send(e, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer)), 2);
  EXPECT_EQ(std::string(buffer, 2), "on");
  // A line number past the end and a null buffer both answer 0 characters.
  EXPECT_EQ(Send(e, EM_GETLINE, 7, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(Send(e, EM_GETLINE, 0, 0), 0);
  DestroyWindow(parent);
}

TEST(Edit, EditingKeys) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "ab\r\ncd", ES_MULTILINE | ES_AUTOHSCROLL, kId, 300, 100);
  // The caret of a new edit is at 0. In "ab\r\ncd" the first line ends at 2, the second starts at
  // 4 and the text ends at 6. Every step below starts from where the one before left the caret and
  // text, so their order matters.
  Key(e, VK_END);
  EXPECT_EQ(Sel(e), std::make_pair(2, 2));
  Key(e, VK_RIGHT);
  EXPECT_EQ(Sel(e), std::make_pair(4, 4)) << "a line break is one step";
  Key(e, VK_END, true);
  EXPECT_EQ(Sel(e), std::make_pair(4, 6));
  Key(e, VK_LEFT);
  EXPECT_EQ(Sel(e), std::make_pair(4, 4)) << "Left collapses a selection to its start";
  Send(e, WM_CHAR, VK_BACK);
  EXPECT_EQ(TextOf(e), "abcd") << "Backspace takes the whole line break";
  Send(e, WM_CHAR, '\r');
  EXPECT_EQ(TextOf(e), "ab\r\ncd");
  Key(e, VK_UP);
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  Key(e, VK_DELETE);
  EXPECT_EQ(TextOf(e), "b\r\ncd");
  Key(e, VK_DOWN);
  EXPECT_EQ(Sel(e), std::make_pair(3, 3));
  // The caret is already at the start of the line, so this selects nothing. The plain End then
  // moves to 5, and the second Shift+Home selects back to 3.
  Key(e, VK_HOME, true);
  Key(e, VK_END);
  Key(e, VK_HOME, true);
  EXPECT_EQ(Sel(e), std::make_pair(3, 5));
  DestroyWindow(parent);
}

TEST(Edit, WrapsWordsAndFormatsSoftBreaks) {
  HWND parent = MakeParent();
  // 80 pixels hold ten average characters.
  HWND e = MakeControl(parent, "Edit", "aaaa bbbb cccc", ES_MULTILINE, kId, 80, 100);
  EXPECT_EQ(Send(e, EM_GETLINECOUNT), 2);
  EXPECT_EQ(Send(e, EM_LINEINDEX, 1), 10);
  // With this on, a wrap point reads as "\r\r\n", which tells it apart from a real "\r\n". It
  // changes only what is read out: turning it off gives the original text again.
  EXPECT_TRUE(Send(e, EM_FMTLINES, TRUE));
  EXPECT_EQ(TextOf(e), "aaaa bbbb \r\r\ncccc");
  EXPECT_FALSE(Send(e, EM_FMTLINES, FALSE));
  EXPECT_EQ(TextOf(e), "aaaa bbbb cccc");
  HWND one = MakeControl(parent, "Edit", "aaaa bbbb cccc", 0, kId + 1, 80);
  EXPECT_EQ(Send(one, EM_GETLINECOUNT), 1);
  EXPECT_FALSE(Send(one, EM_FMTLINES, TRUE));
  DestroyWindow(parent);
}

TEST(Edit, TabStopsPlaceTheText) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "a\tb", ES_MULTILINE | ES_AUTOHSCROLL, kId, 300, 60);
  // The caret exists only while the edit has the focus, and its position is what this test
  // measures.
  SetFocus(e);
  // Position 2 is right behind the tab in "a\tb", so the caret's x is where the tab put the "b".
  // Setting the selection again makes the edit place the caret by the tab stops now in force.
  auto caretAfterTab = [&] {
    Send(e, EM_SETSEL, 0, MAKELPARAM(2, 2));
    return platform::ui::Caret().pos.x;
  };
  EXPECT_EQ(caretAfterTab(), 64) << "every 32 dialog units (8 characters of 8 pixels)";
  // A single value is the distance between evenly spaced stops and not one stop. A dialog unit is
  // a quarter of the 8-pixel character width, so 16 units make 32 pixels.
  int interval = 16;
  EXPECT_TRUE(Send(e, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&interval)));
  EXPECT_EQ(caretAfterTab(), 32);
  // Two or more values are separate stops. 4 units are 8 pixels, just where the "a" ends, so that
  // stop is passed over and the tab goes to 40 units, 80 pixels.
  int stops[] = {4, 40};
  EXPECT_TRUE(Send(e, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
  EXPECT_EQ(caretAfterTab(), 80) << "the first stop right of the 'a'";
  EXPECT_TRUE(Send(e, EM_SETTABSTOPS, 0, 0));
  EXPECT_EQ(caretAfterTab(), 64);
  // A count without an array is refused, unlike the count of 0 above, which restores the default
  // stops.
  EXPECT_FALSE(Send(e, EM_SETTABSTOPS, 2, 0));
  HWND one = MakeControl(parent, "Edit", "", 0, kId + 1, 80);
  EXPECT_FALSE(Send(one, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&interval)));
  DestroyWindow(parent);
}

TEST(Edit, ScrollsLinesIntoView) {
  HWND parent = MakeParent();
  // Three lines of 16 pixels show.
  HWND e = MakeControl(parent, "Edit", "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7",
                       ES_MULTILINE | ES_AUTOHSCROLL, kId, 200, 48);
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
  // The low word is the number of lines to scroll down, the high word the sideways amount.
  EXPECT_TRUE(Send(e, EM_LINESCROLL, 0, MAKELPARAM(4, 0)));
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 4);
  Send(e, EM_LINESCROLL, 0, MAKELPARAM(static_cast<WORD>(-10), 0));
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
  Send(e, EM_SETSEL, 0, MAKELPARAM(0xFFFF - 1, 0xFFFF - 1));  // the end: line 7
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 5);
  HWND one = MakeControl(parent, "Edit", "x", 0, kId + 1, 80);
  EXPECT_FALSE(Send(one, EM_LINESCROLL, 0, MAKELPARAM(1, 0)));
  EXPECT_EQ(Send(one, EM_GETFIRSTVISIBLELINE), 0);
  DestroyWindow(parent);
}

TEST(Edit, TextLivesInALocalBlock) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "first", 0, kId, 200);
  HLOCAL h = static_cast<HLOCAL>(Send(e, EM_GETHANDLE));
  ASSERT_NE(h, HLOCAL{});
  Send(e, EM_SETSEL, 0, MAKELPARAM(0x7FFF, 0x7FFF));  // a new edit's caret is at the start
  Type(e, " and more");
  // Asked for again after typing, so the test does not rely on the text staying in the same block
  // as it grows.
  h = static_cast<HLOCAL>(Send(e, EM_GETHANDLE));
  auto* p = static_cast<const char*>(LocalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "first and more");
  LocalUnlock(h);

  // Six bytes: the five letters of "given" and the ending zero, by which the edit finds the length
  // of its new text.
  HLOCAL given = LocalAlloc(LMEM_MOVEABLE, 6);
  memcpy(LocalLock(given), "given", 6);
  LocalUnlock(given);
  // The edit takes over this very block and not a copy, as the equal handle below shows. That is
  // why the test frees the old block h and leaves this one alone.
  Send(e, EM_SETHANDLE, HandleValue(given));
  EXPECT_EQ(TextOf(e), "given");
  EXPECT_EQ(static_cast<HLOCAL>(Send(e, EM_GETHANDLE)), given);
  LocalFree(h);                   // the old block is the program's to free
  Send(e, EM_SETHANDLE, 0xBEEF);  // not a block: nothing changes
  EXPECT_EQ(TextOf(e), "given");
  DestroyWindow(parent);
}

TEST(Edit, NoMemoryForTheTextRefusesTheChange) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "", 0, kId, 200);
  Log().Clear();
  // Switched on only after the edit exists, since creating it may need local memory too. It has to
  // be cleared again before the last typing, which proves that the edit still works after the
  // refusals.
  platform::faults::FailAlways(platform::faults::Fault::LocalAlloc);
  Type(e, "abc");
  platform::faults::Clear(platform::faults::Fault::LocalAlloc);
  EXPECT_EQ(TextOf(e), "");
  std::vector<int> codes = Log().Codes(e);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes[0], EN_ERRSPACE);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 0);
  Type(e, "ok");
  EXPECT_EQ(TextOf(e), "ok");
  DestroyWindow(parent);
}

TEST(Edit, PasswordCharacter) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "", ES_PASSWORD, kId, 200);
  EXPECT_EQ(Send(e, EM_GETPASSWORDCHAR), '*');
  Type(e, "secret");
  EXPECT_EQ(TextOf(e), "secret") << "the program reads the real text";
  Send(e, EM_SETPASSWORDCHAR, '#');
  EXPECT_EQ(Send(e, EM_GETPASSWORDCHAR), '#');
  // A password character of 0 shows the plain text and also takes ES_PASSWORD out of the style.
  Send(e, EM_SETPASSWORDCHAR, 0);
  EXPECT_EQ(Send(e, EM_GETPASSWORDCHAR), 0);
  EXPECT_EQ(GetWindowLong(e, GWL_STYLE) & ES_PASSWORD, 0);
  DestroyWindow(parent);
}

TEST(Edit, DialogCodeByKindAndKey) {
  HWND parent = MakeParent();
  HWND single = MakeControl(parent, "Edit", "", 0, 1, 200);
  HWND multi = MakeControl(parent, "Edit", "", ES_MULTILINE, 2, 200, 60);
  HWND wantsReturn = MakeControl(parent, "Edit", "", ES_MULTILINE | ES_WANTRETURN, 3, 200, 60);
  const UINT base = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
  EXPECT_EQ(static_cast<UINT>(Send(single, WM_GETDLGCODE)), base);
  // Asked without a message, a multi-line edit claims all keys. The cases below pass one, and the
  // answer then depends on the key.
  EXPECT_EQ(static_cast<UINT>(Send(multi, WM_GETDLGCODE)), base | DLGC_WANTALLKEYS);
  struct Case {
    HWND edit;
    WPARAM key;
    bool wantsAll;
  };
  // Tab and Escape stay with the dialog even in a multi-line edit, and so does Return unless the
  // edit has ES_WANTRETURN.
  const Case cases[] = {
      {multi, 'A', true},        {multi, VK_TAB, false},         {multi, VK_ESCAPE, false},
      {multi, VK_RETURN, false}, {wantsReturn, VK_RETURN, true}, {wantsReturn, VK_TAB, false}};
  for (const Case& c : cases) {
    MSG msg{};
    msg.hwnd = c.edit;
    msg.message = WM_KEYDOWN;
    msg.wParam = c.key;
    UINT code =
        static_cast<UINT>(Send(c.edit, WM_GETDLGCODE, c.key, reinterpret_cast<LPARAM>(&msg)));
    EXPECT_EQ((code & DLGC_WANTALLKEYS) != 0, c.wantsAll) << "key " << c.key;
  }
  DestroyWindow(parent);
}

TEST(Edit, ClipboardCommandsLoseNothingWithoutAClipboard) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "keep this", 0, kId, 200);
  Send(e, EM_SETSEL, 0, MAKELPARAM(0, 4));
  Log().Clear();
  // While another application holds the clipboard, Cut must not delete what it could not copy, and
  // Paste must not replace the selection with nothing.
  platform::clipboard::HoldByOtherApplication();
  Send(e, WM_CUT);
  Send(e, WM_COPY);
  Send(e, WM_PASTE);
  platform::clipboard::ReleaseByOtherApplication();
  EXPECT_EQ(TextOf(e), "keep this");
  EXPECT_TRUE(Log().Codes(e).empty());
  // WM_CLEAR does not use the clipboard. That it removes "keep" also shows the selection outlived
  // the three failed commands.
  Send(e, WM_CLEAR);
  EXPECT_EQ(TextOf(e), " this");
  EXPECT_EQ(Log().Codes(e), kChange);
  DestroyWindow(parent);
}

TEST(Edit, FocusNotifiesAndOwnsTheCaret) {
  HWND parent = MakeParent();
  HWND e = MakeControl(parent, "Edit", "abc", 0, kId, 200);
  Log().Clear();
  SetFocus(e);
  platform::ui::CaretInfo caret = platform::ui::Caret();
  EXPECT_TRUE(caret.exists);
  EXPECT_EQ(caret.owner, e);
  EXPECT_TRUE(caret.visible);
  Send(e, EM_SETSEL, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(platform::ui::Caret().pos.x, 16) << "two characters of 8 pixels";
  SetFocus(parent);
  EXPECT_FALSE(platform::ui::Caret().exists);
  // Moving the caret with EM_SETSEL notifies nobody, so only the gain and the loss of the focus
  // are in the log.
  EXPECT_EQ(Log().Codes(e), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
  DestroyWindow(parent);
}

}  // namespace
