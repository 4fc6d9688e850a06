// Keyboard and mouse input: the Win16 packings, characters from keys, the key state, double
// clicks and the non-client area.
#include <gtest/gtest.h>

#include <string>

#include "vlplatform/clock.h"
#include "vlplatform/input.h"
#include "vlplatform/windows_state.h"
#include "window_test_support.h"

namespace {

using wintest::Log;

// Fixture with one top-level window and two children, of which dbl alone belongs to a class that
// asks for double clicks. Plain starts with the focus, so keys arrive there. Tests put input in
// the queue with the platform's input calls and have Pump deliver it; time is virtual and moves on
// by Advance, so double click timing does not depend on how fast the test runs.
class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseVirtual(10000);
    wintest::RegisterRecorder("InputRec");
    wintest::RegisterRecorder("InputDbl", CS_DBLCLKS);
    wintest::Reset();
    top = CreateWindow("InputRec", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND{},
                       HMENU{}, HINSTANCE{}, nullptr);
    dbl = CreateWindow("InputDbl", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, top,
                       static_cast<HMENU>(5), HINSTANCE{}, nullptr);
    plain = CreateWindow("InputRec", "", WS_CHILD | WS_VISIBLE, 150, 10, 100, 50, top,
                         static_cast<HMENU>(6), HINSTANCE{}, nullptr);
    SetFocus(plain);
    platform::input::Pump();
    Log().clear();
  }
  void TearDown() override {
    DestroyWindow(top);
    platform::input::Pump();
    // Besides the log this drops the handlers, one of which holds a pointer to the fixture and
    // must not outlast it.
    wintest::Reset();
  }
  // Joins the WM_CHAR codes in the order they were logged, whichever window got them. Characters
  // typed with Alt come as WM_SYSCHAR and are not included.
  std::string Chars() {
    std::string s;
    for (const auto& m : Log())
      if (m.msg == WM_CHAR) s.push_back(static_cast<char>(m.wParam));
    return s;
  }
  HWND top{}, dbl{}, plain{};
};

TEST_F(Input, KeyMessagesCarryTheWin16Bits) {
  platform::input::KeyDown(VK_LEFT);
  platform::input::KeyDown(VK_LEFT);  // held: a repeat
  platform::input::KeyUp(VK_LEFT);
  platform::input::KeyDown(VK_MENU);
  platform::input::KeyDown('X');
  platform::input::KeyUp('X');
  platform::input::KeyUp(VK_MENU);
  platform::input::Pump();
  // A worked value: 0x414B0001 is the repeated press, with 1 as the count, 4B as the scan code,
  // 01000000 for the extended key and 40000000 because the key was already down. Its release adds
  // 80000000 and gives 0xC14B0001. The release of Alt is 0xC0380001, without the Alt bit, as Alt
  // itself is up by then.
  struct Want {
    UINT msg;
    WPARAM vk;
    DWORD lParam;
  };
  // Scan code in bits 16-23, extended 24, Alt 29, previous state 30, transition 31.
  const Want want[] = {
      {WM_KEYDOWN, VK_LEFT, 0x014B0001}, {WM_KEYDOWN, VK_LEFT, 0x414B0001},
      {WM_KEYUP, VK_LEFT, 0xC14B0001},   {WM_SYSKEYDOWN, VK_MENU, 0x20380001},
      {WM_SYSKEYDOWN, 'X', 0x202D0001},  {WM_SYSCHAR, 'x', 0x202D0001},
      {WM_SYSKEYUP, 'X', 0xE02D0001},    {WM_SYSKEYUP, VK_MENU, 0xC0380001},
  };
  std::vector<wintest::Seen> keys;
  for (const auto& s : Log())
    if (s.msg >= WM_KEYFIRST && s.msg <= WM_KEYLAST) keys.push_back(s);
  // The loop below indexes both lists with the same counter, so a difference in length has to stop
  // the test here.
  ASSERT_EQ(keys.size(), std::size(want));
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].hwnd, plain);
    EXPECT_EQ(keys[i].msg, want[i].msg);
    EXPECT_EQ(keys[i].wParam, want[i].vk);
    // A release sets bit 31, which would make a signed lParam negative; compared as DWORD the bits
    // are taken as they stand.
    EXPECT_EQ(static_cast<DWORD>(keys[i].lParam), want[i].lParam);
  }
}

TEST_F(Input, CharactersFromKeysOfTheUsKeyboard) {
  struct Case {
    BYTE vk;
    unsigned shift;
    int ch;  // -1: none
  };
  const Case cases[] = {
      {'A', 0, 'a'},
      {'A', platform::input::kShift, 'A'},
      {'1', platform::input::kShift, '!'},
      {VK_OEM_2, platform::input::kShift, '?'},
      {VK_OEM_7, 0, '\''},
      {VK_RETURN, 0, 13},
      {VK_TAB, 0, 9},
      {VK_BACK, 0, 8},
      {VK_ESCAPE, 0, 27},
      {'C', platform::input::kCtrl, 3},
      {VK_OEM_4, platform::input::kCtrl, 27},
      {VK_NUMPAD7, 0, '7'},
      {VK_F1, 0, -1},
      {VK_LEFT, 0, -1},
      {'A', platform::input::kCtrl | platform::input::kAlt, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << int(c.vk) << " shift " << c.shift);
    // Leaves just this case's characters for Chars to collect.
    Log().clear();
    platform::input::KeyPress(c.vk, c.shift);
    platform::input::Pump();
    std::string chars = Chars();
    if (c.ch < 0) {
      EXPECT_TRUE(chars.empty());
    } else {
      ASSERT_EQ(chars.size(), 1u);
      // Without the cast a character above 127 could come out negative and never match the table.
      EXPECT_EQ(static_cast<unsigned char>(chars[0]), c.ch);
    }
  }
  // Caps Lock turns letters only.
  platform::input::KeyPress(VK_CAPITAL);
  Log().clear();
  // Caps Lock and Shift cancel out for a letter, so the last B comes out small, and the digit
  // stays a 2 instead of turning into its shifted sign.
  platform::input::KeyPress('B');
  platform::input::KeyPress('2');
  platform::input::KeyPress('B', platform::input::kShift);
  platform::input::Pump();
  EXPECT_EQ(Chars(), "B2b");
  // Caps Lock is a toggle; pressing it again turns it off so that it does not carry over.
  platform::input::KeyPress(VK_CAPITAL);
  platform::input::Pump();
}

TEST_F(Input, TypedTextArrivesAsTyped) {
  // The line feed arrives as 13, the code the Enter key gives. The character 0xE9 has no key on
  // this layout, as the -1 from VkKeyScan below shows, and still arrives.
  platform::input::TypeText("Hi, \"You\"!\n\xE9t\xE9");
  platform::input::Pump();
  EXPECT_EQ(Chars(), "Hi, \"You\"!\r\xE9t\xE9");
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0) << "no key is left down";
  // The low byte is the key and the high byte the keys to hold with it, 1 for Shift and 2 for
  // Ctrl. So 0x141 is Shift with 0x41, and 0x243 below is Ctrl with 0x43.
  EXPECT_EQ(VkKeyScan('A'), 0x141);
  EXPECT_EQ(VkKeyScan('a'), 'A');
  EXPECT_EQ(VkKeyScan('\t'), VK_TAB);
  EXPECT_EQ(VkKeyScan(3), 0x243) << "Ctrl+C";
  EXPECT_EQ(VkKeyScan(0xE9), -1);
  // The second argument picks the direction: 0 from key to scan code, 1 back again, 2 from key to
  // character. An unknown one, such as 9, gives 0.
  EXPECT_EQ(MapVirtualKey('Q', 0), 0x10u);
  EXPECT_EQ(MapVirtualKey(0x10, 1), static_cast<UINT>('Q'));
  EXPECT_EQ(MapVirtualKey(VK_OEM_COMMA, 2), static_cast<UINT>(','));
  EXPECT_EQ(MapVirtualKey('Q', 9), 0u);
}

TEST_F(Input, KeyStateFollowsRetrievalAsyncStateIsNow) {
  platform::input::KeyDown(VK_SHIFT);
  // The top bit of the 16-bit answer means that the key is down, so down reads as a negative
  // number. This call also uses up the pressed-since-last-asked bit, which is checked after the
  // release.
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "the message is not retrieved yet";
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "only looked at";
  // Removing the message is what moves the state GetKeyState reports; the look without removal
  // just before did not.
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  platform::input::KeyUp(VK_SHIFT);
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 1, 0) << "the press was reported by the last call";
  // The release is already in the asynchronous state but still waits in the queue, so the
  // retrieved state keeps the key down until Pump.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  platform::input::Pump();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);

  BYTE state[256];
  GetKeyboardState(state);
  // In the table a key is one byte, and its top bit, 0x80, means down.
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
  GetKeyboardState(nullptr);
  // Codes outside the 256 entries answer 0, which reads as not down.
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(300), 0);
}

TEST_F(Input, MouseMessagesAndDoubleClicks) {
  platform::input::KeyDown(VK_CONTROL);
  platform::input::ButtonDown(dbl, POINT{5, 6});
  platform::input::ButtonUp(dbl, POINT{5, 6});
  platform::input::KeyUp(VK_CONTROL);
  platform::input::Pump();
  auto downs = wintest::Of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, dbl);
  // The press counts its own button as held; the release, a few lines on, no longer does and has
  // just Ctrl left.
  EXPECT_EQ(downs[0].wParam, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(5, 6));
  EXPECT_EQ(wintest::Of(WM_LBUTTONUP)[0].wParam, MK_CONTROL);
  auto notes = wintest::Of(WM_PARENTNOTIFY);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].hwnd, top);
  EXPECT_EQ(notes[0].wParam, WM_LBUTTONDOWN);
  // The child sits at 10,10 in its parent, so 5,6 becomes 15,16.
  EXPECT_EQ(notes[0].lParam, MAKELPARAM(15, 16)) << "the point in the parent";
  auto cursor = wintest::Of(WM_SETCURSOR);
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(cursor[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));

  // A second click after a gap in time and distance, and the message its press should give. The
  // limits lie between the rows: 2 pixels still pair and 3 do not, 100 ms is inside the double
  // click time of 500 and 600 is past it.
  struct Case {
    HWND hwnd;
    DWORD gap;
    int dx;
    UINT second;
  };
  const Case cases[] = {
      {dbl, 100, 0, WM_LBUTTONDBLCLK}, {dbl, 100, 2, WM_LBUTTONDBLCLK},
      {dbl, 100, 3, WM_LBUTTONDOWN},    // too far
      {dbl, 600, 0, WM_LBUTTONDOWN},    // too late
      {plain, 100, 0, WM_LBUTTONDOWN},  // no CS_DBLCLKS
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << "ms " << c.dx << "px");
    // Twice the double click time, so the first click of this case cannot pair with the last one
    // of the case before.
    platform::clock::Advance(1000);
    platform::input::Click(c.hwnd, POINT{20, 20});
    platform::clock::Advance(c.gap);
    Log().clear();
    platform::input::Click(c.hwnd, POINT{static_cast<int16_t>(20 + c.dx), 20});
    platform::input::Pump();
    EXPECT_FALSE(wintest::Of(c.second).empty());
  }
  platform::clock::Advance(1000);
  Log().clear();
  platform::input::DoubleClick(dbl, POINT{1, 1});
  platform::input::Click(dbl, POINT{1, 1});
  platform::input::Pump();
  // Three presses in one spot give down, double click, down: the double click uses up the first
  // press, and the third has none to pair with.
  EXPECT_EQ(wintest::Of(WM_LBUTTONDBLCLK).size(), 1u);
  EXPECT_EQ(wintest::Of(WM_LBUTTONDOWN).size(), 2u) << "a third press starts over";
}

TEST_F(Input, NonClientClicksAndDisabledWindows) {
  RECT r;
  GetWindowRect(top, &r);
  // The caption: client coordinates above the client area.
  POINT onCaption{100, -10};
  platform::input::DoubleClick(top, onCaption);
  platform::input::Pump();
  auto nc = wintest::Of(WM_NCLBUTTONDOWN);
  ASSERT_EQ(nc.size(), 1u);
  EXPECT_EQ(nc[0].wParam, HTCAPTION);
  // The client area starts at 4,23 within the window, so with the window at 0,0 the point is
  // 104,13 on the screen, inside the caption.
  EXPECT_EQ(nc[0].lParam, MAKELPARAM(r.left + 4 + 100, r.top + 23 - 10)) << "screen point";
  EXPECT_EQ(wintest::Of(WM_NCLBUTTONDBLCLK).size(), 1u);
  EXPECT_TRUE(IsZoomed(top)) << "a double click on the caption maximizes";
  // Undoes the maximizing, so that the next part works on the window at its normal size.
  ShowWindow(top, SW_RESTORE);

  platform::windows::ClearBeeps();
  EnableWindow(top, FALSE);
  Log().clear();
  platform::input::Click(top, POINT{100, 100});
  platform::input::Pump();
  EXPECT_TRUE(wintest::Of(WM_LBUTTONDOWN).empty());
  auto cursor = wintest::Of(WM_SETCURSOR);
  ASSERT_FALSE(cursor.empty());
  // HTERROR is negative, while LOWORD gives an unsigned value; the cast brings the sign back.
  EXPECT_EQ(static_cast<int16_t>(LOWORD(cursor[0].lParam)), HTERROR);
  EXPECT_EQ(platform::windows::BeepCount(0), 1u);
  EnableWindow(top, TRUE);
  MessageBeep(MB_ICONHAND);
  // Without an argument all kinds are counted: the one from the click on the disabled window and
  // the one just made.
  EXPECT_EQ(platform::windows::BeepCount(), 2u);
  EXPECT_EQ(platform::windows::BeepCount(MB_ICONHAND), 1u);

  POINT p;
  GetCursorPos(&p);
  RECT clip{10, 10, 20, 20};
  ClipCursor(&clip);
  SetCursorPos(100, 5);
  GetCursorPos(&p);
  // The right and bottom edges of the rectangle are not part of it, so 100 is pulled back to 19,
  // while 5 is raised to the top edge, 10.
  EXPECT_EQ(p.x, 19);
  EXPECT_EQ(p.y, 10);
  ClipCursor(nullptr);
  SetDoubleClickTime(250);
  EXPECT_EQ(GetDoubleClickTime(), 250u);
  // Zero asks for the standard time, which also keeps the 250 from reaching other tests.
  SetDoubleClickTime(0);
  EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(Input, InputGoesWhereTheFocusAndCaptureAreWhenItsTurnComes) {
  // A Tab that moves the focus sends the keys after it to the new focus window, and a press
  // that captures the mouse gets the moves queued behind it, as the user would see it.
  wintest::Handlers()[WM_CHAR] = [this](HWND h, WPARAM w, LPARAM, LRESULT&) {
    // Runs while the keys for b are still queued. Which window gets them is settled when they are
    // taken out, so they follow the focus to dbl.
    if (h == plain && w == '\t') SetFocus(dbl);
    return false;
  };
  wintest::Handlers()[WM_LBUTTONDOWN] = [](HWND h, WPARAM, LPARAM, LRESULT&) {
    // The capture is set while the press is handled, before the move and the release behind it are
    // taken out, and that is what keeps them with plain.
    SetCapture(h);
    return false;
  };
  // Everything is queued before anything is delivered. If windows were chosen at queuing time, b
  // would go to plain and the move to whatever lies under the pointer.
  platform::input::TypeText("a\tb");
  platform::input::ButtonDown(plain, POINT{5, 5});
  platform::input::MouseMove(plain, POINT{-100, 300});  // far outside, over nothing of ours
  platform::input::ButtonUp(plain, POINT{-100, 300});
  platform::input::Pump();
  std::vector<std::pair<HWND, WPARAM>> chars;
  for (const auto& m : Log())
    if (m.msg == WM_CHAR) chars.emplace_back(m.hwnd, m.wParam);
  std::vector<std::pair<HWND, WPARAM>> want = {{plain, 'a'}, {plain, '\t'}, {dbl, 'b'}};
  EXPECT_EQ(chars, want);
  auto moves = wintest::Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, plain);
  // With the mouse captured the point stays relative to plain, so x is negative and has to be read
  // from its word as a signed 16-bit number.
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(-100, 300));
  EXPECT_EQ(wintest::Of(WM_LBUTTONUP).size(), 1u);
  EXPECT_EQ(wintest::Of(WM_LBUTTONUP)[0].hwnd, plain);
  // The handler captured the mouse and nothing in the test released it; left that way, the capture
  // would draw later mouse input to plain.
  ReleaseCapture();
  EXPECT_EQ(platform::windows::QueuedMessages(), 0u);
}

}  // namespace
