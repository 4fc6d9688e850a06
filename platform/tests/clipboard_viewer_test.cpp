// The viewer chain: joining, hearing of changes, and leaving.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "clipboard_test_support.h"
#include "windows.h"

using namespace cliptest;

namespace {

// Viewers as programs write them: each keeps the next one, passes WM_DRAWCLIPBOARD on, and
// mends its link on WM_CHANGECBCHAIN.
std::map<HWND, HWND>& NextOf() {
  static std::map<HWND, HWND> next;
  return next;
}

HWND MakeViewer() {
  HWND v = MakeWindow();
  On(v, WM_DRAWCLIPBOARD, [](HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (HWND next = NextOf()[hwnd]; next != HWND{})
      SendMessage(next, WM_DRAWCLIPBOARD, wParam, lParam);
  });
  On(v, WM_CHANGECBCHAIN, [](HWND hwnd, WPARAM wParam, LPARAM lParam) {
    HWND& next = NextOf()[hwnd];
    if (static_cast<HWND>(wParam) == next) {
      next = static_cast<HWND>(LOWORD(lParam));
    } else if (next != HWND{}) {
      SendMessage(next, WM_CHANGECBCHAIN, wParam, lParam);
    }
  });
  NextOf()[v] = SetClipboardViewer(v);
  return v;
}

size_t Draws(HWND hwnd) {
  size_t n = 0;
  for (UINT m : MessagesOf(hwnd)) n += m == WM_DRAWCLIPBOARD;
  return n;
}

TEST(ClipboardViewer, TheChainHearsOfEveryChange) {
  EXPECT_EQ(GetClipboardViewer(), HWND{});
  HWND first = MakeViewer();
  EXPECT_EQ(MessagesOf(first), (std::vector<UINT>{WM_DRAWCLIPBOARD}));  // told on joining
  HWND second = MakeViewer();
  EXPECT_EQ(NextOf()[second], first);
  EXPECT_EQ(GetClipboardViewer(), second);
  HWND third = MakeViewer();

  struct Case {
    const char* what;
    std::function<void()> act;
    size_t draws;  // WM_DRAWCLIPBOARD each viewer gets
  };
  const Case cases[] = {
      {"open and close",
       [] {
         OpenClipboard(HWND{});
         CloseClipboard();
       },
       0},
      {"empty",
       [] {
         OpenClipboard(HWND{});
         EmptyClipboard();
         CloseClipboard();
       },
       1},
      {"set twice, one close",
       [] {
         OpenClipboard(HWND{});
         SetClipboardData(CF_TEXT, TextBlock("a"));
         SetClipboardData(CF_TEXT, TextBlock("b"));
         CloseClipboard();
       },
       1},
      {"read",
       [] {
         OpenClipboard(HWND{});
         GetClipboardData(CF_OEMTEXT);
         CloseClipboard();
       },
       0},
  };
  for (const Case& c : cases) {
    Log().clear();
    c.act();
    for (HWND v : {first, second, third}) EXPECT_EQ(Draws(v), c.draws) << c.what;
  }

  // The middle one leaves: the first passes the news on to the one before it.
  Log().clear();
  EXPECT_FALSE(ChangeClipboardChain(second, NextOf()[second]));
  EXPECT_EQ(MessagesOf(third), (std::vector<UINT>{WM_CHANGECBCHAIN}));
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0].wParam, HandleValue(second));
  EXPECT_EQ(LOWORD(Log()[0].lParam), HandleValue(first));
  EXPECT_EQ(NextOf()[third], first);
  EXPECT_TRUE(MessagesOf(second).empty());
  // The first one leaves: the next becomes first.
  ChangeClipboardChain(third, NextOf()[third]);
  EXPECT_EQ(GetClipboardViewer(), first);
  Log().clear();
  OpenClipboard(HWND{});
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(Draws(first), 1u);
  EXPECT_EQ(Draws(second) + Draws(third), 0u);
  ChangeClipboardChain(first, HWND{});
  EXPECT_EQ(GetClipboardViewer(), HWND{});
  // A viewer destroyed without leaving is forgotten.
  HWND careless = MakeViewer();
  DestroyWindow(careless);
  EXPECT_EQ(GetClipboardViewer(), HWND{});
  EXPECT_EQ(SetClipboardViewer(static_cast<HWND>(0x7777)), HWND{});
  EXPECT_FALSE(ChangeClipboardChain(static_cast<HWND>(0x7777), HWND{}));
  for (HWND v : {first, second, third}) DestroyWindow(v);
}

}  // namespace
