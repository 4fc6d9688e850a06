// Delayed rendering: a null handle promises the format; the owner renders it when it is
// asked for (WM_RENDERFORMAT), and everything still promised when it is destroyed
// (WM_RENDERALLFORMATS).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard_test_support.h"
#include "vlplatform/clipboard.h"
#include "windows.h"

using namespace cliptest;

namespace {

// The owner promises text and a registered format.
UINT Promise(HWND owner) {
  UINT rtf = RegisterClipboardFormat("Rich Text Format");
  EXPECT_TRUE(OpenClipboard(owner));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, HANDLE{}), HANDLE{});
  EXPECT_EQ(SetClipboardData(rtf, HANDLE{}), HANDLE{});
  EXPECT_TRUE(CloseClipboard());
  return rtf;
}

TEST(ClipboardDelayed, TheOwnerRendersAFormatWhenItIsAskedFor) {
  const Counts start = Live();
  HWND owner = MakeWindow(), reader = MakeWindow();
  UINT rtf = Promise(owner);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(rtf));
  // Rendering sets the data without opening the clipboard, which the reader has open.
  HANDLE rendered{};
  On(owner, WM_RENDERFORMAT, [&](HWND, WPARAM format, LPARAM) {
    if (format == CF_TEXT) rendered = SetClipboardData(CF_TEXT, TextBlock("late"));
  });
  Log().clear();
  ASSERT_TRUE(OpenClipboard(reader));
  HANDLE got = GetClipboardData(CF_TEXT);
  EXPECT_NE(got, HANDLE{});
  EXPECT_EQ(got, rendered);
  EXPECT_EQ(TextOf(got), "late");
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].hwnd, owner);
  EXPECT_EQ(Log()[0].msg, static_cast<UINT>(WM_RENDERFORMAT));
  EXPECT_EQ(Log()[0].wParam, CF_TEXT);
  // Rendered once: asking again takes the data; the made CF_OEMTEXT comes from it.
  EXPECT_EQ(GetClipboardData(CF_TEXT), got);
  EXPECT_EQ(TextOf(GetClipboardData(CF_OEMTEXT)), "late");
  // The owner renders nothing for the other format: it stays unavailable data.
  EXPECT_EQ(GetClipboardData(rtf), HANDLE{});
  EXPECT_EQ(MessagesOf(owner), (std::vector<UINT>{WM_RENDERFORMAT, WM_RENDERFORMAT}));
  EXPECT_EQ(Log().back().wParam, rtf);
  EXPECT_TRUE(IsClipboardFormatAvailable(rtf));
  CloseClipboard();
  // Outside a render (and with the clipboard closed) the owner cannot set data.
  HGLOBAL stray = TextBlock("stray");
  EXPECT_EQ(SetClipboardData(rtf, stray), HANDLE{});
  GlobalFree(stray);

  ASSERT_TRUE(OpenClipboard(reader));
  EXPECT_TRUE(EmptyClipboard());
  CloseClipboard();
  DestroyWindow(owner);
  DestroyWindow(reader);
  EXPECT_EQ(Live(), start);
}

// A promise without an owner to keep it gives no data.
TEST(ClipboardDelayed, NoOwnerNoRendering) {
  ASSERT_TRUE(OpenClipboard(HWND{}));
  ASSERT_TRUE(EmptyClipboard());
  SetClipboardData(CF_TEXT, HANDLE{});
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), HANDLE{});
  EXPECT_EQ(GetClipboardData(CF_OEMTEXT), HANDLE{});
  EXPECT_TRUE(CloseClipboard());
}

TEST(ClipboardDelayed, AnOwnerThatGoesRendersWhatItPromised) {
  struct Case {
    const char* how;
    bool openAndEmpty;  // renders as many programs do: open, empty, set everything, close
  };
  for (const Case& c : {Case{"setting only", false}, Case{"open, empty, set, close", true}}) {
    SCOPED_TRACE(c.how);
    const Counts start = Live();
    HWND owner = MakeWindow(), reader = MakeWindow();
    UINT rtf = Promise(owner);
    On(owner, WM_RENDERALLFORMATS, [&](HWND hwnd, WPARAM, LPARAM) {
      if (c.openAndEmpty) {
        EXPECT_TRUE(OpenClipboard(hwnd));
        EXPECT_TRUE(EmptyClipboard());
      }
      EXPECT_NE(SetClipboardData(CF_TEXT, TextBlock("all of it")), HANDLE{});
      if (c.openAndEmpty) {
        EXPECT_TRUE(CloseClipboard());
      }
    });
    Log().clear();
    DestroyWindow(owner);
    std::vector<UINT> expected{WM_RENDERALLFORMATS};
    if (c.openAndEmpty) expected.push_back(WM_DESTROYCLIPBOARD);
    EXPECT_EQ(MessagesOf(owner), expected);
    // What it rendered stays; what it still owed is gone with it.
    EXPECT_EQ(GetClipboardOwner(), HWND{});
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(rtf));
    ASSERT_TRUE(OpenClipboard(reader));
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "all of it");
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    DestroyWindow(reader);
    EXPECT_EQ(Live(), start);
    Handlers().clear();
  }
}

// An owner with nothing promised is not asked; the next owner's emptying tells the previous
// one, also when another application takes the clipboard.
TEST(ClipboardDelayed, OwnersHearWhenTheirDataGoes) {
  HWND first = MakeWindow(), second = MakeWindow();
  ASSERT_TRUE(OpenClipboard(first));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("one"));
  CloseClipboard();
  ASSERT_TRUE(OpenClipboard(second));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("two"));
  CloseClipboard();
  EXPECT_EQ(MessagesOf(first), (std::vector<UINT>{WM_DESTROYCLIPBOARD}));
  EXPECT_EQ(GetClipboardOwner(), second);

  ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_TEXT, std::string("three\0", 6)));
  EXPECT_EQ(MessagesOf(second), (std::vector<UINT>{WM_DESTROYCLIPBOARD}));
  EXPECT_EQ(GetClipboardOwner(), HWND{});
  Log().clear();
  DestroyWindow(second);
  EXPECT_TRUE(MessagesOf(second).empty());
  ASSERT_TRUE(OpenClipboard(first));
  EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "three");
  CloseClipboard();
  DestroyWindow(first);
}

}  // namespace
