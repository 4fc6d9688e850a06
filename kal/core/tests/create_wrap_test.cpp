// The word-wrap buffer is sized from the screen and the default font: a text of the screen's
// characters with two to spare in each direction, worked out without 16-bit overflow.
#include "testsupport/create_support.h"
#include "vlplatform/gdi.h"

using namespace create;

namespace {

int32_t Expected(const kal::WindowState& s, int width, int height) {
  int rows = height / (s.defaultMetrics.tmHeight + s.defaultMetrics.tmExternalLeading);
  int cols = width / s.defaultMetrics.tmAveCharWidth;
  return (cols + 2) * (rows + 2);
}

TEST(CreateWrap, TheBufferHoldsTheScreensCharacters) {
  platform::windows::SetScreenSize(640, 480);
  HWND host = MakeHost();
  CreateArgs a = Args(host, KAL_WORD_WRAP);
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  const kal::WindowState& s = *State(w);
  EXPECT_EQ(s.wrapCapacity, Expected(s, 640, 480));
  ASSERT_NE(s.wrapBuffer, nullptr);
  ASSERT_NE(s.wrapFontIds, nullptr);
  // Room for the line that passes the fill limit and the paragraph end gathering may add.
  EXPECT_EQ(GlobalSize(s.wrapBufferBlock), static_cast<DWORD>(s.wrapCapacity + 3));
  EXPECT_EQ(GlobalSize(s.wrapFontIdsBlock), static_cast<DWORD>(2 * (s.wrapCapacity + 3)));
  EXPECT_EQ(CLOSEKAL(w, 0), 1);

  // Without word wrap there is no buffer.
  CreateArgs b = Args(host);
  HWND v = CREATEKALWINDOW(&b);
  ASSERT_NE(v, HWND{});
  EXPECT_EQ(State(v)->wrapBuffer, nullptr);
  EXPECT_EQ(CLOSEKAL(v, 0), 1);
  DestroyWindow(host);
}

// A huge screen and a tiny font: in 16 bits the size would wrap around to a small or negative
// number; the buffer takes 20000 characters instead.
TEST(CreateWrap, AScreenTooLargeForSixteenBitsTakes20000) {
  platform::windows::SetScreenSize(32000, 32000);
  HWND host = MakeHost();
  CreateArgs a = Args(host, KAL_WORD_WRAP);
  a.pointSize = 2;
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  const kal::WindowState& s = *State(w);
  int32_t exact = Expected(s, 32000, 32000);
  ASSERT_GT(exact, 65535);
  EXPECT_EQ(s.wrapCapacity, 20000);
  EXPECT_EQ(GlobalSize(s.wrapBufferBlock), 20003u);
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  DestroyWindow(host);
  platform::windows::SetScreenSize(640, 480);
}

}  // namespace
