// Smart buttons as a user works them: auto-repeat on the virtual clock, the balloon over OK,
// focus given back after a click, the menu button's re-click, frames and captions on pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui_fixture.h"
#include "vlplatform/input.h"
#include "vlplatform/user.h"
#include "vlui/smart_buttons.h"

namespace {

// Presses, moves over and draws smart buttons, and checks the commands, focus, balloon text and
// pixels that result. Input goes through the platform's simulated mouse or as messages sent
// straight to the button, and time comes from a virtual clock, so delays can be checked to the
// millisecond. The parent window is the observer: the class here notes when each command arrives
// and lets go of the mouse after the eighth, which ends the auto-repeat from inside. Its button
// handle must therefore be set before the press.
class Repeater : public vltest::LoggingMain {
 public:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_COMMAND && wParam == 40) {
      times.push_back(platform::clock::Now());
      if (times.size() == 8) platform::input::ButtonUp(button, POINT{5, 5});
    }
    // The command is still passed on, so the ordinary logging sees it as well.
    return LoggingMain::WindowProc(msg, wParam, lParam);
  }
  std::vector<DWORD> times;
  HWND button{};
};

class SmartButtons : public vltest::UiFixture {};

}  // namespace

TEST_F(SmartButtons, HoldingRepeatsAtOnceThenAfter300_250_200AndSettlesAt50) {
  auto* parent = new Repeater;
  app->SetMainWindow(parent);
  // The fixture's pointer has to follow the replacement, as the main window is now the Repeater.
  main = parent;
  auto* b = new UIQMSmartButton(parent, 40, vlui::kBmpMonthOn, 10, 10, 40, 30, false, &brushes,
                                nullptr, &balloon, palettes.get(), 0, 1, vlui::Module(), 0);
  ASSERT_TRUE(parent->Create());
  b->autoRepeat = 1;
  // The handle exists only after the parent's Create, which creates the button's window along with
  // its own.
  parent->button = b->HWindow;
  platform::clock::SetTickStep(1);
  platform::input::ButtonDown(b->HWindow, POINT{5, 5});
  platform::input::Pump();
  platform::clock::SetTickStep(0);
  ASSERT_EQ(parent->times.size(), 8u);
  // The wait starts at 300 and shrinks by 50 after each command until it stays at 50. Counted from
  // the first command, the eight arrive at about 0, 300, 550, 750, 900, 1000, 1050 and 1100 ms,
  // which gives seven gaps.
  const int gaps[] = {300, 250, 200, 150, 100, 50, 50};
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(static_cast<int>(parent->times[i + 1] - parent->times[i]), gaps[i], 1) << i;
  EXPECT_EQ(GetCapture(), HWND{}) << "released at the end";
}

TEST_F(SmartButtons, TheMouseOverOkWithoutHelpIdAsksForTheLibrarysOwnText) {
  auto* ok =
      new UIBitmapTextSmartButton(main, IDOK, vlui::kBmpOk, 10, 10, 60, 24, true, 0, &brushes,
                                  nullptr, &balloon, palettes.get(), 0, 1, vlui::Module(), 0);
  auto* other = new UISmartButton(main, 50, 100, 10, 60, 24, false, &brushes, nullptr, &balloon, 0,
                                  vlui::Module(), 0);
  ok->Create();
  other->Create();
  SendMessage(ok->HWindow, WM_MOUSEMOVE, 0, MAKELONG(3, 3));
  ASSERT_NE(balloon, nullptr);
  // The button was made with help id 0; for IDOK the library's own string takes its place.
  EXPECT_EQ(balloon->StringId(), static_cast<unsigned>(vlui::kStrOk));
  // Moving here second shows the balloon going from a real text back to none. Id 50 has no text of
  // its own in the library, so the 0 stays.
  SendMessage(other->HWindow, WM_MOUSEMOVE, 0, MAKELONG(3, 3));
  EXPECT_EQ(balloon->StringId(), 0u) << "no help: the balloon hides";
}

TEST_F(SmartButtons, AClickLeavesTheFocusWhereItWas) {
  // The window is shown and made active first so that the edit control can really hold the
  // keyboard focus.
  ShowWindow(main->HWindow, SW_SHOW);
  SetActiveWindow(main->HWindow);
  auto* edit = new owl::TEdit(main, 60, "", 10, 50, 80, 20, 10);
  auto* b = new UIQMSmartButton(main, 61, vlui::kBmpOk, 100, 50, 40, 30, false, &brushes, nullptr,
                                &balloon, palettes.get(), vlui::kStrOk, 1, vlui::Module(), 0);
  ASSERT_TRUE(edit->Create());
  ASSERT_TRUE(b->Create());
  SetFocus(edit->HWindow);
  main->commands.clear();
  platform::input::Click(b->HWindow, POINT{5, 5});
  // The click is worked off here; the command and the focus can be judged only afterwards.
  platform::input::Pump();
  EXPECT_EQ(std::count(main->commands.begin(), main->commands.end(), 61u), 1) << "a normal click";
  EXPECT_EQ(GetFocus(), edit->HWindow);
}

TEST_F(SmartButtons, FramesOnPixelsForEachStateOfPressDefaultAndFocus) {
  const COLORREF fill = RGB(0, 128, 128), frame = RGB(0, 0, 128);
  const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0);
  const COLORREF F = GetSysColor(COLOR_BTNFACE), S = GetSysColor(COLOR_BTNSHADOW);
  stBrushes own = brushes;
  // A frame colour of its own tells the outer frame from the black edge, which could otherwise be
  // confused with it.
  own.frame = CreateSolidBrush(frame);
  // The button gets no window: Draw3DButtonFrame is called directly with a DC and a rectangle.
  auto* b = new UISmartButton(main, 70, 0, 0, 20, 16, false, &own, nullptr, &balloon, 0,
                              vlui::Module(), 0);
  // Pixels of a 20 x 16 button: the middle of its top, left, right and bottom edges, then
  // one pixel further in on each side, then one more.
  const POINT at[12] = {{10, 0}, {0, 8},   {19, 8}, {10, 15}, {10, 1}, {1, 8},
                        {18, 8}, {10, 14}, {10, 2}, {2, 8},   {17, 8}, {10, 13}};
  // Each group of four is one ring, from the outside in, as top, left, right, bottom. A raised
  // button has white over black outside and face over shadow inside; pressing swaps the sides.
  // Default or focus puts the frame colour in the outer ring and moves the other two in by one
  // pixel.
  struct Case {
    int pressed, isDefault, focus;
    COLORREF expected[12];
  } cases[] = {
      {0, 0, 0, {W, W, K, K, F, F, S, S, fill, fill, fill, fill}},
      {1, 0, 0, {K, K, W, W, S, S, F, F, fill, fill, fill, fill}},
      {0, 1, 0, {frame, frame, frame, frame, W, W, K, K, F, F, S, S}},
      {0, 0, 1, {frame, frame, frame, frame, W, W, K, K, F, F, S, S}},
      {1, 1, 0, {frame, frame, frame, frame, K, K, W, W, S, S, F, F}},
      // Pressed with the focus: only the shadow-coloured frame inside the outer one.
      {1, 0, 1, {frame, frame, frame, frame, S, S, S, S, fill, fill, fill, fill}},
  };
  for (const Case& c : cases) {
    // A new canvas for each state, so that no pixel from the previous drawing can pass for a
    // result.
    vltest::Canvas canvas(20, 16, fill);
    DRAWITEMSTRUCT item{};
    item.hDC = canvas.dc;
    item.rcItem = RECT{0, 0, 20, 16};
    b->Draw3DButtonFrame(item, c.pressed, c.isDefault, c.focus);
    const std::string name = "pressed " + std::to_string(c.pressed) + " default " +
                             std::to_string(c.isDefault) + " focus " + std::to_string(c.focus);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(canvas.At(at[i].x, at[i].y), c.expected[i]) << name << ", pixel " << i;
    // The focus rectangle, 4 pixels in, is dotted; the middle stays as it was.
    EXPECT_EQ(canvas.At(4, 4) != fill, c.focus != 0) << name;
    // Next to the dot at (4, 4) comes a gap, which tells a dotted line from a solid one.
    EXPECT_EQ(canvas.At(5, 4), fill) << name;
    EXPECT_EQ(canvas.At(10, 8), fill) << name;
  }
  // Only the frame brush was made here; the others in the copy are the fixture's.
  DeleteObject(own.frame);
}

TEST_F(SmartButtons, ACaptionsAmpersandUnderlinesItsMnemonicAndIsNotDrawn) {
  auto* b = new UIBitmapTextSmartButton(main, vlui::kIdHelp, vlui::kBmpHelp, 0, 0, 80, 24, false, 0,
                                        &brushes, nullptr, &balloon, palettes.get(), 0, 1,
                                        vlui::Module(), 0);
  ASSERT_TRUE(b->Create());
  const COLORREF face = RGB(192, 192, 192);
  // DrawButton is not given the caption, so it is set as the window's text first. That is why this
  // button needs a real window.
  auto draw = [&](const char* caption, vltest::Canvas& canvas) {
    SetWindowText(b->HWindow, caption);
    b->DrawButton(b->HWindow, canvas.dc, RECT{0, 0, 80, 24}, 0, 0);
  };
  vltest::Canvas plain(80, 24, face), marked(80, 24, face);
  draw("Help", plain);
  draw("&Help", marked);
  // The same picture and letters in the same places; only a line under the "H" is added.
  std::vector<POINT> added;
  // Rows are scanned from the top and each from left to right. Once all points are known to share
  // one row, the first and last of them are the two ends of the line.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x)
      if (plain.At(x, y) != marked.At(x, y))
        added.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
  ASSERT_FALSE(added.empty());
  for (const POINT& p : added) {
    EXPECT_EQ(p.y, added[0].y) << p.x;
    // The pixel was plain background without the ampersand, so the line does not run through a
    // letter or the picture.
    EXPECT_EQ(plain.At(p.x, p.y), face) << p.x;
  }
  // An ampersand that was drawn would have shifted the letters and changed pixels in many rows and
  // over a greater width.
  EXPECT_LT(added.back().x - added.front().x, 12) << "one letter wide";
}

namespace {

// A menu button whose menu is made in code: one item.
class MenuOfOne : public UIQMMenuButton {
 public:
  using UIQMMenuButton::UIQMMenuButton;
  // Builds the popup on each call, so the test needs no menu resource.
  HMENU loadMenu() override {
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 4711, "Item");
    return popup;
  }
};

}  // namespace

TEST_F(SmartButtons, AMenuButtonPressedWithin10msOfTheMenuClosingOpensNothing) {
  auto* b = new MenuOfOne(main, 80, vlui::kBmpEmail, 10, 10, 60, 24, false, &brushes, nullptr,
                          &balloon, palettes.get(), 0, 1, vlui::Module());
  ASSERT_TRUE(b->Create());
  platform::user::ClearLog();
  // Returns the number of menus opened since the log was cleared, not just by this press; an
  // unchanged number means that nothing opened.
  auto press = [&] {
    SendMessage(b->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
    SendMessage(b->HWindow, WM_LBUTTONUP, 0, MAKELONG(5, 5));
    return platform::user::LogOf(platform::user::Request::PopupMenu).size();
  };
  EXPECT_EQ(press(), 1u);
  platform::clock::Advance(9);
  EXPECT_EQ(press(), 1u) << "the click that closed the menu";
  // 9 + 1 = 10 ms since the menu closed, the first moment at which a press counts again. The press
  // at 9 ms opened nothing and did not start the wait anew.
  platform::clock::Advance(1);
  EXPECT_EQ(press(), 2u) << "10 ms on it opens again";
  const auto shown = platform::user::LogOf(platform::user::Request::PopupMenu).back();
  RECT r{};
  GetWindowRect(b->HWindow, &r);
  // The menu hangs from the button's lower left corner, in screen coordinates.
  EXPECT_EQ(shown.x, r.left);
  EXPECT_EQ(shown.y, r.bottom);
}
