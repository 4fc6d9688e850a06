// The page y conversion on a control window, whose sections give the top margin.
#include <gtest/gtest.h>

#include "core/library/utilities.h"
#include "core/window/window_state.h"
#include "core/tests/library_windows_fixture.h"

namespace {

using kaltest::KalWindow;

TEST(UtilitiesOnAWindow, ThePageYAddsTheSectionsTopMargin) {
  KalWindow w;
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->sections.items, nullptr);
  s->hdrFtrMode = 0;
  s->pageBorderShown = 0;
  s->firstPageBottom = 0;
  s->curPage = 0;
  int top = static_cast<int>(s->sections.items[0].topMargin * 1440.0f);
  EXPECT_EQ(kal::ToPageTwipsY(s, 100), 100 + top);
}

}  // namespace
