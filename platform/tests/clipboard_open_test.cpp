// Opening and closing: one opener at a time, the calls that need the clipboard open, another
// application holding it, the injected fault, and an opener that goes away.
#include <gtest/gtest.h>

#include <thread>

#include "clipboard_test_support.h"
#include "vlplatform/clipboard.h"
#include "vlplatform/faults.h"
#include "windows.h"

using namespace cliptest;

namespace {

// The tests take the clipboard through opened, refused and closed states and check what calls
// answer in each. The open state belongs to the process and outlasts a single test, so each test
// leaves the clipboard closed; otherwise the next OpenClipboard would be refused. Windows come
// from MakeWindow, whose procedure writes clipboard messages to the shared Log, and the last test
// reads that log back.
TEST(ClipboardOpen, OneOpenerAtATime) {
  HWND a = MakeWindow(), b = MakeWindow();
  struct Step {
    const char* what;
    std::function<BOOL()> call;
    BOOL expected;
  };
  // The steps share one clipboard and depend on their order. Opening again with the same window
  // succeeds but does not nest: after two opens by a, one close is enough and a second close
  // answers FALSE.
  const Step steps[] = {
      {"close while closed", [] { return CloseClipboard(); }, FALSE},
      {"a opens", [&] { return OpenClipboard(a); }, TRUE},
      {"a opens again", [&] { return OpenClipboard(a); }, TRUE},
      {"b is refused", [&] { return OpenClipboard(b); }, FALSE},
      {"a null owner is refused", [] { return OpenClipboard(HWND{}); }, FALSE},
      {"the opener is a", [&] { return GetOpenClipboardWindow() == a; }, TRUE},
      {"one close closes it", [] { return CloseClipboard(); }, TRUE},
      {"closed now", [] { return GetOpenClipboardWindow() == HWND{} && !CloseClipboard(); }, TRUE},
      {"a null owner opens", [] { return OpenClipboard(HWND{}); }, TRUE},
      {"no opener window", [] { return GetOpenClipboardWindow() == HWND{}; }, TRUE},
      {"a is refused", [&] { return OpenClipboard(a); }, FALSE},
      {"the null owner closes", [] { return CloseClipboard(); }, TRUE},
      {"a dead window cannot open", [] { return OpenClipboard(static_cast<HWND>(0x7777)); }, FALSE},
  };
  for (const Step& s : steps) EXPECT_EQ(s.call(), s.expected) << s.what;
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(ClipboardOpen, CallsThatNeedItOpenFailWhileClosed) {
  HWND w = MakeWindow();
  // Data is put first so that the failures below come from the clipboard being closed, not from it
  // being empty. The string has an explicit length of 2 to carry its ending 0.
  ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_TEXT, std::string("x\0", 2)));
  HGLOBAL block = TextBlock("never taken");
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), HANDLE{});
  EXPECT_EQ(GetClipboardData(CF_TEXT), HANDLE{});
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  // These answer whether or not it is open.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // CF_TEXT was put, and CF_OEMTEXT is offered because it can be made from it.
  EXPECT_EQ(CountClipboardFormats(), 2);
  // The refused SetClipboardData did not take the block, so it is still the test's to free.
  GlobalFree(block);

  // Open on one thread, the others are refused everything.
  ASSERT_TRUE(OpenClipboard(w));
  // The opening belongs to the thread that made it: another thread can neither use it nor close
  // it.
  std::thread other([] {
    EXPECT_FALSE(OpenClipboard(HWND{}));
    EXPECT_EQ(GetClipboardData(CF_TEXT), HANDLE{});
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
  });
  other.join();
  // The text is still there, so the other thread's refused EmptyClipboard removed nothing.
  EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "x");
  EXPECT_TRUE(CloseClipboard());
  DestroyWindow(w);
}

TEST(ClipboardOpen, AnotherApplicationOrAFaultKeepsItFromOpening) {
  namespace clip = platform::clipboard;
  namespace faults = platform::faults;
  HWND w = MakeWindow();
  ASSERT_TRUE(clip::HoldByOtherApplication());
  EXPECT_TRUE(clip::HeldByOtherApplication());
  EXPECT_FALSE(OpenClipboard(w));
  EXPECT_FALSE(OpenClipboard(HWND{}));
  EXPECT_EQ(GetOpenClipboardWindow(), HWND{});
  clip::ReleaseByOtherApplication();
  EXPECT_TRUE(OpenClipboard(w));
  // It cannot take what is open here.
  EXPECT_FALSE(clip::HoldByOtherApplication());
  EXPECT_TRUE(CloseClipboard());

  // With these arguments one open passes, the next fails and the one after passes again, which the
  // three opens below show.
  faults::FailAfter(faults::Fault::ClipboardOpen, 1, 1);
  EXPECT_TRUE(OpenClipboard(w));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(OpenClipboard(w));
  EXPECT_EQ(faults::Injected(faults::Fault::ClipboardOpen), 1);
  EXPECT_TRUE(OpenClipboard(w));
  EXPECT_TRUE(CloseClipboard());
  DestroyWindow(w);
}

// An opener destroyed with the clipboard open lets it go; the viewer hears of what it
// changed.
TEST(ClipboardOpen, AnOpenerThatGoesClosesIt) {
  HWND opener = MakeWindow(), viewer = MakeWindow(), next = MakeWindow();
  SetClipboardViewer(viewer);
  // Joining the chain already sent the viewer a WM_DRAWCLIPBOARD, which must not count towards the
  // one expected below.
  Log().clear();
  ASSERT_TRUE(OpenClipboard(opener));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("left open"));
  // No CloseClipboard comes first. Destroying the window has to close the clipboard and send the
  // viewer a single message for both the emptying and the new text.
  DestroyWindow(opener);
  EXPECT_EQ(GetOpenClipboardWindow(), HWND{});
  EXPECT_EQ(MessagesOf(viewer), (std::vector<UINT>{WM_DRAWCLIPBOARD}));
  EXPECT_TRUE(OpenClipboard(next));
  EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "left open");
  EXPECT_TRUE(EmptyClipboard());
  CloseClipboard();
  DestroyWindow(viewer);
  DestroyWindow(next);
}

}  // namespace
