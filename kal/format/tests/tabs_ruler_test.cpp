// Tab stops set and cleared by clicks on the ruler's tab strip.
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/typing_fixture.h"
#include "format/format.h"
#include "format/tabs/tab_stops.h"
#include "kal.h"
#include "vlplatform/windows_state.h"

namespace {

class RulerClicks : public ::testing::Test {
 protected:
  typing::Window w{KAL_WORD_WRAP};
  kal::WindowState* s = w.s();
  HWND h = w.hwnd();

  void SetUp() override {
    w.Set({"one\x15", "two\x15"});
    ASSERT_EQ(s->pxPerInchX, 96) << "a pixel is 15 twips";
    s->scrollX = 30;
    s->rulerRect.left = 5;
  }
  // The client x of a point `pixels` right of the ruler's zero point.
  int16_t X(int pixels) const {
    const kal::PageFrame& f = s->pageFrames.items[0];
    return static_cast<int16_t>(s->rulerRect.left - s->scrollX + f.screenX + f.textXOffset +
                                pixels);
  }
  std::vector<std::pair<int16_t, int16_t>> Stops() const {
    std::vector<std::pair<int16_t, int16_t>> out;
    const int16_t count = KALGETTABSTOP(h, 0, -1, nullptr, nullptr, nullptr);
    for (int16_t i = 0; i < count; ++i) {
      int16_t position = 0, type = 0;
      KALGETTABSTOP(h, 0, i, &position, &type, nullptr);
      out.emplace_back(position, type);
    }
    return out;
  }
  using List = std::vector<std::pair<int16_t, int16_t>>;
};

TEST_F(RulerClicks, NearAStopClearsElsewhereSets) {
  // A click at 96 pixels is 1440 twips: a stop 44 twips away is cleared.
  ASSERT_EQ(SETTAB(h, 1, 1484, 0), 1);
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(96)), 1);
  EXPECT_TRUE(Stops().empty());
  // 45 twips away a new stop is set beside it.
  ASSERT_EQ(SETTAB(h, 1, 1485, 0), 1);
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(96)), 1);
  EXPECT_EQ(Stops(), (List{{1440, 0}, {1485, 1}}));
}

TEST_F(RulerClicks, ButtonsAndShiftGiveTheType) {
  EXPECT_EQ(kal::RulerTabClick(s, WM_RBUTTONDOWN, X(48)), 1);
  platform::input::KeyDown(VK_SHIFT);
  platform::input::Pump();
  ASSERT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(96)), 1);
  EXPECT_EQ(kal::RulerTabClick(s, WM_RBUTTONDOWN, X(144)), 1);
  platform::input::KeyUp(VK_SHIFT);
  platform::input::Pump();
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(192)), 1);
  EXPECT_EQ(Stops(), (List{{720, 1}, {1440, 2}, {2160, 3}, {2880, 0}}));
}

TEST_F(RulerClicks, LeftOfTheTextOriginChangesNothing) {
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(-20)), 1);
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(0)), 1);
  EXPECT_TRUE(Stops().empty());
  // With a stop near 0 the same click clears it.
  ASSERT_EQ(SETTAB(h, 0, 30, 0), 1);
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(-20)), 1);
  EXPECT_TRUE(Stops().empty());
}

TEST_F(RulerClicks, SnappedToTheGrid) {
  ASSERT_EQ(s->snapToGrid, 1);  // a new window snaps to the grid
  // 100 pixels is 1500 twips: the nearest multiple of 90 is 1530, of 71 (metric) 1491.
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(100)), 1);
  s->flags |= 0x2;
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(200)), 1);  // 3000 -> 2982
  EXPECT_EQ(Stops(), (List{{1530, 0}, {2982, 0}}));
}

TEST_F(RulerClicks, OnlyWithWordWrapAndNotForACharacterStyle) {
  // Word wrap is fixed when the window is made; no call, command or message switches it
  s->wordWrap = 0;
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(96)), 1);
  s->wordWrap = 1;
  EXPECT_TRUE(Stops().empty());

  s->editStyleItem = 1;  // a character style is recorded
  s->styleEditMode = 0;
  const size_t beeps = platform::windows::BeepCount();
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(96)), 1);
  EXPECT_EQ(platform::windows::BeepCount(), beeps + 1);
  EXPECT_TRUE(Stops().empty());
  // A recorded paragraph style takes the stop, and a second click near it clears it again.
  s->editStyleItem = 0;
  s->styleEditMode = 1;
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(96)), 1);
  EXPECT_EQ(kal::CopyTabTable(s, s->styleItems.items[0].tabId).count, 1);
  EXPECT_EQ(kal::RulerTabClick(s, WM_LBUTTONDOWN, X(97)), 1);
  EXPECT_EQ(s->styleItems.items[0].tabId, 0);
  EXPECT_TRUE(Stops().empty());
  s->editStyleItem = -1;
  s->styleEditMode = 0;
}

}  // namespace
