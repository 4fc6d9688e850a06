// A caret made from a bitmap takes the bitmap's size.
#include <gtest/gtest.h>

#include "menus_recorder.h"
#include "vlplatform/ui_state.h"
#include "wingdi.h"

TEST(MenusCaretBitmap, BitmapCaretHasTheBitmapsSize) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
  HBITMAP bits = CreateBitmap(6, 20, 1, 1, nullptr);
  ASSERT_NE(bits, HBITMAP{});
  // Whatever size it is asked for.
  ASSERT_TRUE(CreateCaret(w, bits, 2, 2));
  platform::ui::CaretInfo c = platform::ui::Caret();
  EXPECT_EQ(c.width, 6);
  EXPECT_EQ(c.height, 20);
  EXPECT_EQ(c.bitmap, bits);
  // A grey caret (1) is sized as a solid one; a handle that is no bitmap makes no caret.
  ASSERT_TRUE(CreateCaret(w, static_cast<HBITMAP>(1), 2, 12));
  EXPECT_EQ(platform::ui::Caret().width, 2);
  EXPECT_EQ(platform::ui::Caret().height, 12);
  EXPECT_FALSE(CreateCaret(w, static_cast<HBITMAP>(0x1234), 2, 12));
  DestroyCaret();
  DeleteObject(bits);
  DestroyWindow(w);
}
