// The caret: one per thread, hidden until shown, hides nesting, owned by its window.
#include <gtest/gtest.h>

#include <thread>

#include "menus_recorder.h"
#include "vlplatform/ui_state.h"

TEST(MenusCaret, HidesNestAndOnlyTheOwnerShowsIt) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND other = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  EXPECT_FALSE(platform::ui::Caret().exists);
  EXPECT_FALSE(ShowCaret(w));
  EXPECT_FALSE(SetCaretPos(1, 1));

  ASSERT_TRUE(CreateCaret(w, HBITMAP{}, 0, 0));
  platform::ui::CaretInfo c = platform::ui::Caret();
  EXPECT_TRUE(c.exists);
  EXPECT_EQ(c.owner, w);
  EXPECT_EQ(c.width, GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(c.height, GetSystemMetrics(SM_CYBORDER));
  EXPECT_FALSE(c.visible);  // a new caret is hidden

  // Each step: the call, its answer, and whether the caret shows afterwards.
  struct Step {
    bool show;
    HWND hwnd;
    BOOL answer;
    bool visible;
  };
  const Step steps[] = {
      {true, w, TRUE, true},       {true, w, TRUE, true},  // a shown caret stays shown
      {false, w, TRUE, false},     {false, HWND{}, TRUE, false}, {false, w, TRUE, false},
      {true, w, TRUE, false},      {true, other, FALSE, false},  // not its caret
      {true, HWND{}, TRUE, false}, {true, w, TRUE, true},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.show ? ShowCaret(s.hwnd) : HideCaret(s.hwnd), s.answer);
    EXPECT_EQ(platform::ui::Caret().visible, s.visible);
  }

  EXPECT_TRUE(SetCaretPos(12, 34));
  POINT p{};
  EXPECT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 34);
  EXPECT_FALSE(GetCaretPos(nullptr));

  // Focus moving away leaves the caret with its window.
  SetFocus(other);
  EXPECT_EQ(platform::ui::Caret().owner, w);
  EXPECT_TRUE(platform::ui::Caret().visible);

  // A new caret replaces the old one, whichever window made it.
  ASSERT_TRUE(CreateCaret(other, HBITMAP{}, 3, 15));
  c = platform::ui::Caret();
  EXPECT_EQ(c.owner, other);
  EXPECT_EQ(c.width, 3);
  EXPECT_EQ(c.height, 15);
  EXPECT_FALSE(c.visible);
  EXPECT_FALSE(ShowCaret(w));
  EXPECT_FALSE(CreateCaret(HWND{}, HBITMAP{}, 1, 1));
  EXPECT_EQ(platform::ui::Caret().owner, other);

  // Destroying another window leaves it; destroying the owner takes it.
  DestroyWindow(w);
  EXPECT_TRUE(platform::ui::Caret().exists);
  DestroyWindow(other);
  EXPECT_FALSE(platform::ui::Caret().exists);
  EXPECT_FALSE(DestroyCaret());
}

TEST(MenusCaret, EachThreadHasItsOwnCaret) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(CreateCaret(w, HBITMAP{}, 2, 10));
  bool otherHadNone = false, otherMadeOne = false;
  std::thread t([&] {
    otherHadNone = !platform::ui::Caret().exists;
    HWND mine = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW);
    otherMadeOne = CreateCaret(mine, HBITMAP{}, 1, 1) && platform::ui::Caret().owner == mine;
    DestroyCaret();
    DestroyWindow(mine);
  });
  t.join();
  EXPECT_TRUE(otherHadNone);
  EXPECT_TRUE(otherMadeOne);
  EXPECT_EQ(platform::ui::Caret().owner, w);
  EXPECT_TRUE(DestroyCaret());
  EXPECT_FALSE(platform::ui::Caret().exists);

  UINT blink = GetCaretBlinkTime();
  EXPECT_GT(blink, 0u);
  SetCaretBlinkTime(250);
  EXPECT_EQ(GetCaretBlinkTime(), 250u);
  SetCaretBlinkTime(blink);
  DestroyWindow(w);
}
