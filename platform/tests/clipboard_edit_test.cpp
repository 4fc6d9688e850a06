// The "Edit" control's cut, copy, paste and clear through the clipboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clipboard_test_support.h"
#include "vlplatform/clipboard.h"
#include "windows.h"

using namespace cliptest;

namespace {

std::string TextOfWindow(HWND hwnd) {
  char buffer[256] = "";
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

// The clipboard's text as another program would read it; nullopt when it has none.
std::optional<std::string> ClipboardText() {
  // The format is asked for first, so a clipboard without text is never opened and needs no
  // closing. A failed open also gives nullopt. Nothing is emptied here, so reading leaves the
  // owner as it was.
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(HWND{})) return std::nullopt;
  // Copied into a string while the clipboard is open, as the handle belongs to the clipboard and
  // is not to be used after closing.
  std::string text = TextOf(GetClipboardData(CF_TEXT));
  CloseClipboard();
  return text;
}

TEST(ClipboardEdit, CutCopyPasteAndClear) {
  struct Case {
    const char* what;
    DWORD style;
    const char* text;
    int selStart, selEnd;
    UINT msg;
    bool held;  // another application holds the clipboard open
    const char* textAfter;
    const char* clipboardAfter;  // the clipboard starts with "before"
  };
  // The selection end is exclusive: 1 to 4 in "hello world" is "ell". CR and LF count as a
  // character each, so "one\r\ntwo" is selected whole by 0 to 8.
  const Case cases[] = {
      {"copy", 0, "hello world", 1, 4, WM_COPY, false, "hello world", "ell"},
      {"cut", 0, "hello world", 0, 6, WM_CUT, false, "world", "hello "},
      {"paste replaces the selection", 0, "hello world", 6, 11, WM_PASTE, false, "hello before",
       "before"},
      {"clear leaves the clipboard", 0, "hello world", 0, 6, WM_CLEAR, false, "world", "before"},
      {"copy without a selection", 0, "hello", 2, 2, WM_COPY, false, "hello", "before"},
      {"a password is not copied", ES_PASSWORD, "secret", 0, 6, WM_COPY, false, "secret", "before"},
      {"a password is not cut", ES_PASSWORD, "secret", 0, 6, WM_CUT, false, "secret", "before"},
      {"read-only pastes nothing", ES_READONLY, "fixed", 0, 5, WM_PASTE, false, "fixed", "before"},
      {"read-only still copies", ES_READONLY, "fixed", 0, 3, WM_COPY, false, "fixed", "fix"},
      {"lines keep CR LF", ES_MULTILINE, "one\r\ntwo", 0, 8, WM_COPY, false, "one\r\ntwo",
       "one\r\ntwo"},
      // The clipboard in use: nothing copied, a cut keeps its text, a paste inserts nothing.
      {"copy while in use", 0, "hello", 0, 5, WM_COPY, true, "hello", "before"},
      {"cut while in use", 0, "hello", 0, 5, WM_CUT, true, "hello", "before"},
      {"paste while in use", 0, "hello", 0, 5, WM_PASTE, true, "hello", "before"},
  };
  HWND parent = MakeWindow();
  const Counts start = Live();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put there anew for each case, so that "before" afterwards means that the edit wrote nothing,
    // and no earlier edit is still the owner.
    ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_TEXT, std::string("before\0", 7)));
    HWND edit = CreateWindow("Edit", c.text, WS_CHILD | WS_VISIBLE | c.style, 0, 0, 200, 60, parent,
                             static_cast<HMENU>(100), HINSTANCE{}, nullptr);
    ASSERT_NE(edit, HWND{});
    // Both ends travel in lParam, the start in the low word and the end in the high word.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(c.selStart, c.selEnd));
    if (c.held) platform::clipboard::HoldByOtherApplication();
    SendMessage(edit, c.msg, 0, 0);
    // Called for every case, held or not. It must come before the checks, because ClipboardText
    // cannot open a clipboard that is still held and would give nullopt.
    platform::clipboard::ReleaseByOtherApplication();
    EXPECT_EQ(TextOfWindow(edit), c.textAfter);
    EXPECT_EQ(ClipboardText(), std::optional<std::string>(c.clipboardAfter));
    // A changed text means that the edit emptied and filled the clipboard itself, which makes it
    // the owner. In the other cases there is no such claim to check.
    if (std::string(c.clipboardAfter) != "before") {
      EXPECT_EQ(GetClipboardOwner(), edit);
    }
    DestroyWindow(edit);
  }
  // The last case leaves its text behind, so the clipboard is emptied before the live counts are
  // compared with those taken at the start.
  ASSERT_TRUE(OpenClipboard(parent));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(Live(), start);
  DestroyWindow(parent);
}

// Text copied out of one edit pastes into another; a single-line edit takes the first line
// only.
TEST(ClipboardEdit, TextTravelsBetweenEdits) {
  HWND parent = MakeWindow();
  HWND lines = CreateWindow("Edit", "first\r\nsecond", WS_CHILD | ES_MULTILINE, 0, 0, 200, 60,
                            parent, static_cast<HMENU>(1), HINSTANCE{}, nullptr);
  HWND single = CreateWindow("Edit", "", WS_CHILD, 0, 60, 200, 20, parent, static_cast<HMENU>(2),
                             HINSTANCE{}, nullptr);
  HWND other = CreateWindow("Edit", "x", WS_CHILD | ES_MULTILINE, 0, 80, 200, 60, parent,
                            static_cast<HMENU>(3), HINSTANCE{}, nullptr);
  // Selects everything: 5 characters, CR LF and 6 more make 13.
  SendMessage(lines, EM_SETSEL, 0, MAKELPARAM(0, 13));
  SendMessage(lines, WM_COPY, 0, 0);
  SendMessage(single, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOfWindow(single), "first");
  // An empty selection behind the "x", so the paste inserts there and replaces nothing.
  SendMessage(other, EM_SETSEL, 0, MAKELPARAM(1, 1));
  SendMessage(other, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOfWindow(other), "xfirst\r\nsecond");
  // Nothing to paste: nothing changes.
  ASSERT_TRUE(OpenClipboard(parent));
  EmptyClipboard();
  CloseClipboard();
  SendMessage(single, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOfWindow(single), "first");
  // The three edits are its children and go with it.
  DestroyWindow(parent);
}

}  // namespace
