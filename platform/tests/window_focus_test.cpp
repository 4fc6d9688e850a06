// Focus, capture and activation: the messages in order with their parameters.
#include <gtest/gtest.h>

#include "vlplatform/input.h"
#include "window_test_support.h"

namespace {

using wintest::Log;

// Fixture with two visible top-level windows, the first holding two children. They share one
// recording class, so edit and button are plain windows despite their names. The second top-level
// window is created last and therefore begins each test active and with the focus, which the
// expected sequences rely on.
class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::RegisterRecorder("FocusRec");
    wintest::Reset();
    one = CreateWindow("FocusRec", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, HWND{},
                       HMENU{}, HINSTANCE{}, nullptr);
    edit = CreateWindow("FocusRec", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, one,
                        static_cast<HMENU>(1), HINSTANCE{}, nullptr);
    button = CreateWindow("FocusRec", "", WS_CHILD | WS_VISIBLE, 10, 40, 50, 20, one,
                          static_cast<HMENU>(2), HINSTANCE{}, nullptr);
    two = CreateWindow("FocusRec", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 200, HWND{},
                       HMENU{}, HINSTANCE{}, nullptr);
    // The queue is emptied before the log is, so messages still waiting from creation do not turn
    // up in a test's sequence.
    platform::input::Pump();
    Log().clear();
  }
  void TearDown() override {
    // The children go with their parent. A test may have destroyed this window already; the call
    // then just answers FALSE.
    DestroyWindow(one);
    DestroyWindow(two);
    platform::input::Pump();
    wintest::Reset();
  }
  // (window, message, wParam) of the focus and activation messages logged.
  std::vector<std::tuple<HWND, UINT, WPARAM>> Trail() {
    std::vector<std::tuple<HWND, UINT, WPARAM>> t;
    for (const auto& s : Log()) {
      switch (s.msg) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ACTIVATE:
        case WM_NCACTIVATE:
        case WM_ACTIVATEAPP:
          t.emplace_back(s.hwnd, s.msg, s.wParam);
          break;
        default:
          break;
      }
    }
    return t;
  }
  HWND one{}, edit{}, button{}, two{};
};

TEST_F(Focus, SetFocusKillsTheOldThenSetsTheNew) {
  // The starting point for the sequence below; from any other one its messages would differ.
  ASSERT_EQ(GetActiveWindow(), two);
  ASSERT_EQ(GetFocus(), two);
  // A child of an inactive window: its top-level window is activated first.
  EXPECT_EQ(SetFocus(edit), two);
  // In the focus messages wParam names the other window of the change, the one gaining or the one
  // losing the focus.
  auto W = [](HWND h) { return static_cast<WPARAM>(HandleValue(h)); };
  // The focus moves twice: activating one takes it from two to one, and then SetFocus carries it
  // on from one to edit. WM_ACTIVATEAPP is absent although Trail would report it, as both windows
  // belong to the same program.
  std::vector<std::tuple<HWND, UINT, WPARAM>> want = {
      {two, WM_NCACTIVATE, FALSE},   {two, WM_ACTIVATE, WA_INACTIVE}, {one, WM_NCACTIVATE, TRUE},
      {one, WM_ACTIVATE, WA_ACTIVE}, {two, WM_KILLFOCUS, W(one)},     {one, WM_SETFOCUS, W(two)},
      {one, WM_KILLFOCUS, W(edit)},  {edit, WM_SETFOCUS, W(one)}};
  EXPECT_EQ(Trail(), want);
  auto acts = wintest::Of(WM_ACTIVATE);
  ASSERT_EQ(acts.size(), 2u);
  // The low word is the window on the other side of the activation; the high word is 0 because the
  // window is not minimized.
  EXPECT_EQ(acts[0].lParam, MAKELPARAM(HandleValue(one), 0));
  EXPECT_EQ(acts[1].lParam, MAKELPARAM(HandleValue(two), 0));
  EXPECT_EQ(GetFocus(), edit);

  Log().clear();
  EXPECT_EQ(SetFocus(button), edit);
  want = {{edit, WM_KILLFOCUS, W(button)}, {button, WM_SETFOCUS, W(edit)}};
  EXPECT_EQ(Trail(), want) << "same top-level window: no activation";
  Log().clear();
  EXPECT_EQ(SetFocus(button), button);
  EXPECT_TRUE(Trail().empty()) << "already there";
  EXPECT_EQ(SetFocus(static_cast<HWND>(0x7777)), HWND{});
  EXPECT_EQ(GetFocus(), button) << "a bad handle changes nothing";
  // Unlike a bad handle, a null one is a valid request: it takes the focus away from every window
  // and answers who had it.
  EXPECT_EQ(SetFocus(HWND{}), button);
  EXPECT_EQ(GetFocus(), HWND{});
}

TEST_F(Focus, DisabledHiddenAndDestroyedWindows) {
  SetFocus(edit);
  EnableWindow(edit, FALSE);
  EXPECT_EQ(GetFocus(), HWND{}) << "disabling the focus window takes the focus away";
  auto enables = wintest::Of(WM_ENABLE);
  ASSERT_EQ(enables.size(), 1u);
  EXPECT_EQ(enables[0].wParam, FALSE);
  // The null answer means that no window had the focus before, not that the call failed, as the
  // next check shows.
  EXPECT_EQ(SetFocus(edit), HWND{});
  EXPECT_EQ(GetFocus(), edit) << "a disabled window may still take the focus";
  // The answer is whether the window was disabled before the call, so the repeated call gives
  // FALSE.
  EXPECT_TRUE(EnableWindow(edit, TRUE)) << "it was disabled";
  EXPECT_FALSE(EnableWindow(edit, TRUE));

  ShowWindow(edit, SW_HIDE);
  EXPECT_EQ(GetFocus(), one) << "hiding a child gives the focus to its parent";
  SetFocus(edit);
  EXPECT_EQ(GetFocus(), edit) << "a hidden window may take it too";
  DestroyWindow(edit);
  // The focus passes to the parent here as it does on hiding; plain disabling, further up, left it
  // with no window.
  EXPECT_EQ(GetFocus(), one);
  EXPECT_EQ(SetFocus(edit), HWND{});
  EXPECT_EQ(GetFocus(), one) << "a destroyed window does not take it";
}

TEST_F(Focus, CaptureTakesTheMouse) {
  EXPECT_EQ(SetCapture(edit), HWND{});
  EXPECT_EQ(SetCapture(button), edit) << "answers the previous capture";
  EXPECT_EQ(GetCapture(), button);
  Log().clear();
  // The pointer far outside the button: the capture window still gets the move, in its own
  // client coordinates, without hit-testing.
  platform::input::MouseMove(two, POINT{50, 50});
  platform::input::Pump();
  auto moves = wintest::Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, button);
  // The same point seen from the button. With frames of 4 and 23 the client area of two starts at
  // 304,23 on the screen and that of the button at 14,63, so 50,50 becomes 340,10.
  POINT p{50, 50};
  MapWindowPoints(two, button, &p, 1);
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(wintest::Of(WM_NCHITTEST).empty());
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), HWND{});
  SetCapture(button);
  // The capture is held by a child, and it is the parent that gets disabled.
  EnableWindow(one, FALSE);
  EXPECT_EQ(GetCapture(), HWND{}) << "disabling a window takes the capture from its children";
  EnableWindow(one, TRUE);
}

TEST_F(Focus, ActivationOnClickAndWhenTheActiveWindowGoes) {
  Log().clear();
  platform::input::Click(one, POINT{100, 100});
  platform::input::Pump();
  EXPECT_EQ(GetActiveWindow(), one);
  auto mouseActivate = wintest::Of(WM_MOUSEACTIVATE);
  ASSERT_EQ(mouseActivate.size(), 1u);
  EXPECT_EQ(mouseActivate[0].wParam, HandleValue(one));
  // The low word is the part of the window that was hit, the high word the mouse message that
  // caused the question.
  EXPECT_EQ(mouseActivate[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  auto acts = wintest::Of(WM_ACTIVATE);
  // The first of the two is the deactivation of two, the second the activation of one. A click is
  // told apart from SetFocus by WA_CLICKACTIVE in place of WA_ACTIVE.
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_EQ(acts[1].hwnd, one);
  EXPECT_EQ(acts[1].wParam, WA_CLICKACTIVE);
  EXPECT_EQ(wintest::Of(WM_LBUTTONDOWN).size(), 1u);

  // A window answering MA_ACTIVATEANDEAT is activated and the click goes nowhere.
  wintest::Handlers()[WM_MOUSEACTIVATE] = [](HWND, WPARAM, LPARAM, LRESULT& r) {
    r = MA_ACTIVATEANDEAT;
    return true;
  };
  Log().clear();
  platform::input::Click(two, POINT{100, 100});
  platform::input::Pump();
  EXPECT_EQ(GetActiveWindow(), two);
  EXPECT_TRUE(wintest::Of(WM_LBUTTONDOWN).empty());
  EXPECT_EQ(wintest::Of(WM_LBUTTONUP).size(), 1u) << "only the press was eaten";
  wintest::Handlers().clear();

  Log().clear();
  ShowWindow(two, SW_MINIMIZE);
  EXPECT_EQ(GetActiveWindow(), one) << "minimizing activates the next window";
  Log().clear();
  // The window left over is still minimized from the step before, and becomes the active one all
  // the same.
  DestroyWindow(one);
  EXPECT_EQ(GetActiveWindow(), two) << "then the only one left";
  auto nc = wintest::Of(WM_NCACTIVATE);
  ASSERT_FALSE(nc.empty());
  // The window going away is told that it loses the activation before the other one gains it.
  EXPECT_EQ(nc.front().hwnd, one);
  EXPECT_EQ(nc.front().wParam, FALSE);
}

}  // namespace
