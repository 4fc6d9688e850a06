// A control living in a window of another class: the host passes every message to
// VBXPROCESSMESSAGE and handles itself what the control reports as not handled.
#include <gtest/gtest.h>

#include "testsupport/wndproc_fixture.h"

namespace {

struct Passed {
  UINT message;
  int16_t handled;
};
std::vector<Passed>& Passes() {
  static std::vector<Passed> passes;
  return passes;
}

LRESULT ForeignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  int16_t handled = -1;
  LRESULT answer = VBXPROCESSMESSAGE(hwnd, message, wParam, lParam, &handled);
  Passes().push_back({message, handled});
  if (handled) return answer;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterForeignClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = ForeignProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "HostEditor";
  RegisterClass(&wc);
  done = true;
}

int16_t HandledOf(UINT message) {
  for (auto it = Passes().rbegin(); it != Passes().rend(); ++it)
    if (it->message == message) return it->handled;
  return -1;
}

TEST(WndprocVbx, ForeignWindowIsBoundThroughASlot) {
  RegisterForeignClass();
  Passes().clear();
  HWND hwnd = CreateWindow("HostEditor", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                           HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
  ASSERT_TRUE(!!hwnd);
  EXPECT_EQ(HandledOf(WM_CREATE), 1);
  kal::WindowState* state = kal::GetWindowState(hwnd);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->slotBound, 1);

  // A message the control handles, and one it leaves to the host.
  EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), 0x85);
  EXPECT_EQ(HandledOf(WM_GETDLGCODE), 1);
  SendMessage(hwnd, WM_USER + 100, 0, 0);
  EXPECT_EQ(HandledOf(WM_USER + 100), 0);
  EXPECT_EQ(state->messageHandled, 1) << "set again for the next message";
  SendMessage(hwnd, WM_CHAR, 'k', 0);
  EXPECT_EQ(HandledOf(WM_CHAR), 1);
  const kal::LineRecord* line = kal::Line(state, 0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::string(line->text, line->length), "k");

  KALSETMODIFY(hwnd, 0);
  EXPECT_EQ(CLOSEKAL(hwnd, 0), 1);
  // No slot holds the window any more: nothing is handled.
  int16_t handled = -1;
  EXPECT_EQ(VBXPROCESSMESSAGE(hwnd, WM_GETDLGCODE, 0, 0, &handled), 0);
  EXPECT_EQ(handled, 0);
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

TEST(WndprocVbx, UnboundWindowIsNotHandled) {
  int16_t handled = -1;
  EXPECT_EQ(VBXPROCESSMESSAGE(GetDesktopWindow(), WM_PAINT, 0, 0, &handled), 0);
  EXPECT_EQ(handled, 0);
  // A missing answer cell is no failure.
  EXPECT_EQ(VBXPROCESSMESSAGE(GetDesktopWindow(), WM_PAINT, 0, 0, nullptr), 0);
}

}  // namespace
