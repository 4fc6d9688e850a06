// The help balloon: widths for long texts, placement near the screen's edges, the slot's
// life, and the timer that shows it while the cursor stays on the anchor.
#include <gtest/gtest.h>

#include <string>

#include "ui_fixture.h"
#include "vlplatform/input.h"
#include "vlplatform/resources.h"
#include "vlui/help_balloon.h"

namespace {

// Sends requests to QMHelpBalloon::BalloonHelp and checks the window that results: its width, its
// place, its identity in the slot and its visibility. The requests share the fixture's slot, so a
// later one acts on what an earlier one left there. Mouse and clock are simulated, and a timer
// tick is seen after the test advances the clock and pumps messages.
std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "a\n";
  return s;
}

class Balloon : public vltest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Strings 2 and 3 differ just in their number of lines, 30 and 50, so it is length that leads
    // to the two wider balloons.
    platform::res::AddStrings(app->GetInstance(),
                              {{1, "Short help"}, {2, Lines(30)}, {3, Lines(50)}, {4, "Other"}});
  }
  RECT Rect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }
};

}  // namespace

TEST_F(Balloon, LongTextsWidenTheBalloonTo300Then420) {
  const RECT anchor{10, 200, 50, 220};
  struct Case {
    unsigned id;
    int width;
  };
  // A single line measures to its own width; wrapped texts keep the measuring width.
  for (Case c : {Case{1, 62}, Case{2, 300}, Case{3, 420}}) {
    SCOPED_TRACE(c.id);
    QMHelpBalloon::BalloonHelp(anchor, c.id, &balloon, main->HWindow, app.get());
    // Stops the test here on null, since the next line reads the window through the pointer.
    ASSERT_NE(balloon, nullptr);
    RECT r = Rect(balloon->HWindow);
    EXPECT_EQ(r.right - r.left, c.width);
  }
  QMHelpBalloon::BalloonHelp(anchor, static_cast<unsigned>(-1), &balloon, main->HWindow,
                             app.get());
  EXPECT_EQ(balloon, nullptr);
}

TEST_F(Balloon, NearTheTopItHangsBelowAndNearTheRightItExtendsLeft) {
  // This anchor touches the top of the screen. Its centre is (0 + 10) / 2 = 5, the top edge
  // expected below.
  QMHelpBalloon::BalloonHelp(RECT{100, 0, 120, 10}, 1, &balloon, main->HWindow, app.get());
  ASSERT_NE(balloon, nullptr);
  EXPECT_FALSE(balloon->Above());
  EXPECT_EQ(Rect(balloon->HWindow).top, 5) << "at the anchor's centre";
  QMHelpBalloon* first = balloon;
  // The centre of this anchor is 630,310, so the balloon must end there at its right and bottom
  // edges.
  QMHelpBalloon::BalloonHelp(RECT{620, 300, 640, 320}, 4, &balloon, main->HWindow, app.get());
  EXPECT_EQ(balloon, first) << "same module: re-targeted";
  EXPECT_TRUE(balloon->Above());
  RECT r = Rect(balloon->HWindow);
  EXPECT_EQ(r.right, 630);
  EXPECT_EQ(r.bottom, 310) << "the pointer ends at the anchor's centre";
  // Another module's request replaces the object; switching balloons off empties the slot.
  QMHelpBalloon::BalloonHelp(RECT{0, 300, 10, 310}, 105, &balloon, main->HWindow, vlui::Module());
  EXPECT_NE(balloon, nullptr);
  int previous = QMHelpBalloon::SetBalloonState(0);
  EXPECT_EQ(previous, 1);
  QMHelpBalloon::BalloonHelp(RECT{0, 300, 10, 310}, 105, &balloon, main->HWindow, vlui::Module());
  EXPECT_EQ(balloon, nullptr);
  // The state is set on the class and not on one balloon, so it is put back for the tests that
  // follow.
  QMHelpBalloon::SetBalloonState(1);
}

TEST_F(Balloon, TheTimerShowsItWhileTheCursorIsOnTheAnchorOnly) {
  ShowWindow(main->HWindow, SW_SHOW);
  RECT anchor = Rect(main->HWindow);
  // The cursor is placed on the anchor, here the whole main window, before the request, because
  // the tick checks where it is.
  platform::input::MouseMove(main->HWindow, POINT{50, 50});
  platform::input::Pump();
  QMHelpBalloon::BalloonHelp(anchor, 1, &balloon, main->HWindow, app.get());
  ASSERT_NE(balloon, nullptr);
  // The request creates the window but leaves it hidden until the timer runs.
  EXPECT_FALSE(IsWindowVisible(balloon->HWindow));
  platform::clock::Advance(250);
  platform::input::Pump();
  EXPECT_TRUE(IsWindowVisible(balloon->HWindow)) << "one tick after it was placed";
  EXPECT_NE(GetActiveWindow(), balloon->HWindow) << "shown without activation";
  // Moves the cursor off the anchor, so the next tick has to hide the balloon.
  platform::input::MouseMove(main->HWindow, POINT{630, 5});
  platform::clock::Advance(250);
  platform::input::Pump();
  EXPECT_FALSE(IsWindowVisible(balloon->HWindow));
  EXPECT_EQ(balloon->StringId(), 0u) << "gone until the next request";
}
