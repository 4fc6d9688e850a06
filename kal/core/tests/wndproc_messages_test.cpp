// The window procedure's dispatch: the state test, the dialog code, closing, typed
// characters, the Shift release and the background.
#include <gtest/gtest.h>

#include "core/dispatch/command_ids.h"
#include "vlplatform/gdi.h"
#include "vlplatform/windows_state.h"
#include "testsupport/wndproc_fixture.h"
#include "core/library/message_codes.h"

using namespace kal::command_names;

namespace {

using wndproc::ControlWindow;
using wndproc::Options;

constexpr LRESULT kDialogCode = 0x85;

TEST(WndprocDispatch, AnswersTheDialogCodeOnceReady) {
  ControlWindow w;
  EXPECT_EQ(w.Send(WM_GETDLGCODE), kDialogCode);
}

// While the window is not ready, being created or reading a document, every message gets
// the default handling (DefWindowProc answers 0 for the dialog code).
TEST(WndprocDispatch, NotReadyWindowsGetTheDefaultHandling) {
  ControlWindow w;
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  struct Case {
    const char* what;
    int16_t kal::WindowState::*member;
    int16_t value;
  };
  const Case cases[] = {
      {"ready clear", &kal::WindowState::ready, 0},
      {"initialising", &kal::WindowState::initialising, 1},
      {"passToDefault", &kal::WindowState::passToDefault, 1},
  };
  for (const Case& c : cases) {
    const int16_t saved = s->*c.member;
    s->*c.member = c.value;
    EXPECT_EQ(w.Send(WM_GETDLGCODE), 0) << c.what;
    // Typed text does not reach the document either.
    w.Send(WM_CHAR, 'x');
    EXPECT_EQ(w.Text(0), "") << c.what;
    s->*c.member = saved;
  }
  EXPECT_EQ(w.Send(WM_GETDLGCODE), kDialogCode);
}

// Messages that reach a window before its state exists are no failed host calls: making a
// window leaves the last message as it was.
TEST(WndprocDispatch, CreatingAWindowRecordsNoInvalidHandle) {
  KALRESETLASTMESSAGE();
  ControlWindow w;
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgNoUserError);
}

TEST(WndprocDispatch, CloseRequestClosesOnlyWhenTheUserMayClose) {
  {
    ControlWindow w;  // userCanClose 0
    w.Send(WM_CLOSE);
    EXPECT_TRUE(IsWindow(w.hwnd()));
    EXPECT_NE(w.state(), nullptr);
  }
  {
    Options o;
    o.userCanClose = 1;
    ControlWindow w(o);
    w.Send(WM_CLOSE);
    EXPECT_FALSE(IsWindow(w.hwnd()));
  }
}

// The document is changed through the line store: printable characters are inserted,
// control characters other than Backspace, Tab and Enter are not.
TEST(WndprocTyping, ControlCharactersInsertNothing) {
  ControlWindow w;
  for (WPARAM c = 1; c <= 26; ++c) {
    if (c == 8 || c == 9 || c == 13) continue;
    w.Send(WM_CHAR, c);
    EXPECT_EQ(w.Text(0), "") << "Ctrl+" << static_cast<char>('@' + c);
  }
  w.Send(WM_CHAR, 'a');
  w.Send(WM_CHAR, 0xE9);  // Windows-1252 e acute
  w.Send(WM_CHAR, '1');
  EXPECT_EQ(w.Text(0),
            "a\xE9"
            "1");
  EXPECT_EQ(w.state()->curCol, 3);
}

TEST(WndprocTyping, EditingKeysWorkOnTheLine) {
  ControlWindow w;
  for (char c : std::string("abc")) w.Send(WM_CHAR, static_cast<WPARAM>(c));
  w.Send(WM_CHAR, 8);  // Backspace
  EXPECT_EQ(w.Text(0), "ab");
  w.Send(WM_CHAR, 9);  // Tab
  EXPECT_EQ(w.Text(0), "ab\t");
  w.Send(WM_CHAR, 13);  // Enter splits the line (word wrap off)
  ASSERT_EQ(w.state()->lineCount, 2);
  EXPECT_EQ(w.Text(0), "ab\t");
  EXPECT_EQ(w.Text(1), "");
  EXPECT_EQ(w.state()->curLine, 1);
}

TEST(WndprocTyping, ReadOnlyWindowsTakeNoCharacters) {
  Options o;
  o.kalStyle = KAL_READ_ONLY;
  ControlWindow w(o);
  w.Send(WM_CHAR, 'a');
  EXPECT_EQ(w.Text(0), "");
}

TEST(WndprocTyping, EscapeBeepsAndChangesNothing) {
  ControlWindow w;
  platform::windows::ClearBeeps();
  w.Send(WM_CHAR, 27);
  EXPECT_EQ(w.Text(0), "");
  EXPECT_EQ(platform::windows::BeepCount(), 1u);
}

// Releasing Shift after a Shift+click that selected nothing leaves no block; a block that
// holds text stays and stops following the cursor.
TEST(WndprocSelection, ShiftReleaseDropsAnEmptyBlock) {
  ControlWindow w;
  w.SetText(0, "hello");
  kal::WindowState* s = w.state();
  s->blockMode = 2;
  s->blockBeginLine = s->blockEndLine = 0;
  s->blockBeginCol = s->blockEndCol = 2;
  s->selecting = 1;
  w.Send(WM_KEYUP, VK_SHIFT);
  EXPECT_EQ(s->blockMode, 0);
  EXPECT_EQ(s->selecting, 0);

  s->blockMode = 2;
  s->blockBeginCol = 1;
  s->blockEndCol = 4;
  s->selecting = 1;
  w.Send(WM_KEYUP, VK_SHIFT);
  EXPECT_EQ(s->blockMode, 2);
  EXPECT_EQ(s->selecting, 0);

  // Another key's release leaves the selection alone.
  s->selecting = 1;
  w.Send(WM_KEYUP, 'A');
  EXPECT_EQ(s->selecting, 1);
}

TEST(WndprocSelection, ShiftClickOnTheCaretLeavesNoBlock) {
  ControlWindow w;
  w.SetText(0, "hello");
  kal::WindowState* s = w.state();
  const POINT caret{static_cast<int16_t>(s->textRect.left + 1),
                    static_cast<int16_t>(s->textRect.top + 2)};
  platform::input::KeyDown(VK_SHIFT);
  platform::input::Click(w.hwnd(), caret);
  platform::input::KeyUp(VK_SHIFT);
  platform::input::Pump();
  EXPECT_EQ(s->blockMode, 0);
}

COLORREF PixelAt(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const int saved = SaveDC(dc);
  SetViewportOrg(dc, 0, 0);
  SetWindowOrg(dc, 0, 0);
  COLORREF c = GetPixel(dc, x, y);
  RestoreDC(dc, saved);
  ReleaseDC(hwnd, dc);
  return c;
}

size_t OpaqueTextCalls(HWND hwnd) {
  size_t n = 0;
  for (const auto& e : platform::gdi::WindowLog(hwnd)) n += e.call == "ExtTextOut";
  return n;
}

// With a border colour other than white the whole client area is filled with it; white is
// left to the default handling; while an embedded control is drawn nothing is erased.
TEST(WndprocBackground, EraseFillsTheClientAreaWithTheBorderColour) {
  ControlWindow w;
  kal::WindowState* s = w.state();
  HDC dc = GetDC(w.hwnd());
  RECT client{};
  GetClientRect(w.hwnd(), &client);

  s->borderColor = RGB(255, 0, 0);
  EXPECT_EQ(w.Send(WM_ERASEBKGND, HandleValue(dc)), 1);
  EXPECT_EQ(PixelAt(w.hwnd(), 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(w.hwnd(), client.right - 1, client.bottom - 1), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(w.hwnd(), client.right / 2, client.bottom / 2), RGB(255, 0, 0));

  s->borderColor = 0x00FFFFFF;
  platform::gdi::StartWindowLog(w.hwnd());
  EXPECT_NE(w.Send(WM_ERASEBKGND, HandleValue(dc)), 0);
  EXPECT_EQ(OpaqueTextCalls(w.hwnd()), 0u) << "white is the default handling's";
  EXPECT_EQ(PixelAt(w.hwnd(), client.right / 2, client.bottom / 2), RGB(255, 255, 255));
  platform::gdi::StopWindowLog(w.hwnd());

  s->borderColor = RGB(0, 0, 255);
  s->skipErase = 1;
  EXPECT_EQ(w.Send(WM_ERASEBKGND, HandleValue(dc)), 0);
  EXPECT_EQ(PixelAt(w.hwnd(), 0, 0), RGB(255, 255, 255));
  s->skipErase = 0;
  ReleaseDC(w.hwnd(), dc);
}

// The view toggles flip their switch; the ruler and ribbon ones repaint the whole window.
TEST(WndprocCommands, ViewTogglesFlipTheirSwitch) {
  Options o;
  o.kalStyle = KAL_WORD_WRAP;
  ControlWindow w(o);
  kal::WindowState* s = w.state();
  struct Case {
    WPARAM id;
    int16_t kal::WindowState::*member;
  };
  const Case cases[] = {
      {kCmdRuler, &kal::WindowState::showRuler},
      {kCmdStatusRibbon, &kal::WindowState::showStatusRibbon},
      {kCmdHiddenText, &kal::WindowState::showHidden},
      {kCmdParaMarker, &kal::WindowState::showParaMarks},
      {kCmdFootnoteText, &kal::WindowState::showFootnoteText},
  };
  for (const Case& c : cases) {
    const int16_t before = s->*c.member;
    w.Send(WM_COMMAND, c.id);
    EXPECT_EQ(s->*c.member, before ? 0 : 1) << c.id;
    w.Send(WM_COMMAND, c.id);
    EXPECT_EQ(s->*c.member, before) << c.id;
  }
  // Hidden text shown or not forces a full pagination.
  s->paginationModifyCount = 5;
  s->linesPaginated = 1;
  w.Send(WM_COMMAND, kCmdHiddenText);
  EXPECT_EQ(s->paginationModifyCount, -1);
  EXPECT_EQ(s->linesPaginated, 0);
}

// An id without a built command, or outside the command range, is the default handling's.
TEST(WndprocCommands, UnknownIdsGoToTheDefaultHandling) {
  ControlWindow w;
  EXPECT_EQ(w.Send(WM_COMMAND, 607), 0);
  EXPECT_EQ(w.Send(WM_COMMAND, 9000), 0);
  EXPECT_TRUE(IsWindow(w.hwnd()));
}

TEST(WndprocCommands, ExitClosesOnlyWhenTheUserMayClose) {
  {
    ControlWindow w;
    w.Send(WM_COMMAND, kCmdExit);
    EXPECT_TRUE(IsWindow(w.hwnd()));
  }
  {
    Options o;
    o.userCanClose = 1;
    ControlWindow w(o);
    w.Send(WM_COMMAND, kCmdExit);
    EXPECT_FALSE(IsWindow(w.hwnd()));
  }
}

}  // namespace
