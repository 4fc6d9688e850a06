// Smart buttons as a user works them: auto-repeat on the virtual clock, the balloon over OK,
// focus given back after a click, the menu button's re-click, and captions on pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui_fixture.h"
#include "vlplatform/input.h"
#include "vlplatform/user.h"
#include "vlui/smart_buttons.h"

namespace {

class Repeater : public vltest::LoggingMain {
 public:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_COMMAND && wParam == 40) {
      times.push_back(platform::clock::Now());
      if (times.size() == 8) platform::input::ButtonUp(button, POINT{5, 5});
    }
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
  main = parent;
  auto* b = new UIQMSmartButton(parent, 40, vlui::kBmpMonthOn, 10, 10, 40, 30, false, &brushes,
                                nullptr, &balloon, palettes.get(), 0, 1, vlui::Module(), 0);
  ASSERT_TRUE(parent->Create());
  b->autoRepeat = 1;
  parent->button = b->HWindow;
  platform::clock::SetTickStep(1);
  platform::input::ButtonDown(b->HWindow, POINT{5, 5});
  platform::input::Pump();
  platform::clock::SetTickStep(0);
  ASSERT_EQ(parent->times.size(), 8u);
  const int gaps[] = {300, 250, 200, 150, 100, 50, 50};
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(static_cast<int>(parent->times[i + 1] - parent->times[i]), gaps[i], 1) << i;
  EXPECT_EQ(GetCapture(), HWND{}) << "released at the end";
}

TEST_F(SmartButtons, TheMouseOverOkWithoutHelpIdAsksForTheLibrarysOwnText) {
  auto* ok = new UIBitmapTextSmartButton(main, IDOK, vlui::kBmpOk, 10, 10, 60, 24, true, 0,
                                         &brushes, nullptr, &balloon, palettes.get(), 0, 1,
                                         vlui::Module(), 0);
  auto* other = new UISmartButton(main, 50, 100, 10, 60, 24, false, &brushes, nullptr, &balloon, 0,
                                  vlui::Module(), 0);
  ok->Create();
  other->Create();
  SendMessage(ok->HWindow, WM_MOUSEMOVE, 0, MAKELONG(3, 3));
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->StringId(), static_cast<unsigned>(vlui::kStrOk));
  SendMessage(other->HWindow, WM_MOUSEMOVE, 0, MAKELONG(3, 3));
  EXPECT_EQ(balloon->StringId(), 0u) << "no help: the balloon hides";
}

TEST_F(SmartButtons, AClickLeavesTheFocusWhereItWas) {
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
  platform::input::Pump();
  EXPECT_EQ(std::count(main->commands.begin(), main->commands.end(), 61u), 1) << "a normal click";
  EXPECT_EQ(GetFocus(), edit->HWindow);
}

TEST_F(SmartButtons, ACaptionsAmpersandUnderlinesItsMnemonicAndIsNotDrawn) {
  auto* b = new UIBitmapTextSmartButton(main, 998, vlui::kBmpHelp, 0, 0, 80, 24, false, 0,
                                        &brushes, nullptr, &balloon, palettes.get(), 0, 1,
                                        vlui::Module(), 0);
  ASSERT_TRUE(b->Create());
  const COLORREF face = RGB(192, 192, 192);
  auto draw = [&](const char* caption, vltest::Canvas& canvas) {
    SetWindowText(b->HWindow, caption);
    b->DrawButton(b->HWindow, canvas.dc, RECT{0, 0, 80, 24}, 0, 0);
  };
  vltest::Canvas plain(80, 24, face), marked(80, 24, face);
  draw("Help", plain);
  draw("&Help", marked);
  // The same picture and letters in the same places; only a line under the "H" is added.
  std::vector<POINT> added;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x)
      if (plain.At(x, y) != marked.At(x, y)) added.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
  ASSERT_FALSE(added.empty());
  for (const POINT& p : added) {
    EXPECT_EQ(p.y, added[0].y) << p.x;
    EXPECT_EQ(plain.At(p.x, p.y), face) << p.x;
  }
  EXPECT_LT(added.back().x - added.front().x, 12) << "one letter wide";
}
