// Dropped files: the HDROP block read back through DragQueryFile and DragQueryPoint, damaged
// blocks refused, DragFinish freeing the block, and WM_DROPFILES posted only to windows
// that accept files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shellapi.h"
#include "vlplatform/kernel.h"
#include "vlplatform/shell.h"
#include "windows.h"

namespace shell = platform::shell;

// Follows a drop from its block to the window that receives it. MakeDrop and MakeDropBlock build a
// global block, DragQueryFile and DragQueryPoint read it, and DragFinish frees it, after which the
// handle answers nothing. DropFiles adds the posting step and makes a block only for a window that
// has asked for files. Whoever holds the handle last must call DragFinish, even for an empty or
// damaged block, and the live block counts check this.
TEST(DropFilesTest, BlockRoundTrip) {
  const std::vector<std::string> files = {"C:\\DOCS\\LETTER.TXT", "D:\\A.BMP", "README"};
  size_t before = platform::GlobalLiveBlocks();
  HDROP drop = shell::MakeDrop(files, POINT{12, -3});
  ASSERT_NE(drop, HDROP{});
  EXPECT_EQ(platform::GlobalLiveBlocks(), before + 1);

  // Both 0xFFFF and 0xFFFFFFFF, -1 in 16 and in 32 bits, ask for the number of files.
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 3u);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 3u);
  for (UINT i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    // A null buffer asks for the length, without the ending zero.
    EXPECT_EQ(DragQueryFile(drop, i, nullptr, 0), files[i].size());
    char buffer[64];
    EXPECT_EQ(DragQueryFile(drop, i, buffer, sizeof buffer), files[i].size());
    EXPECT_EQ(buffer, files[i]);
  }
  // At most size - 1 characters, always ended.
  struct Case {
    UINT size;
    UINT answer;
    const char* text;
  };
  for (const Case& c :
       {Case{5, 4, "C:\\D"}, Case{1, 0, ""}, Case{19, 18, "C:\\DOCS\\LETTER.TXT"}}) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, c.size), c.answer);
    EXPECT_STREQ(buffer, c.text);
    // The character just past the given size must keep its filling.
    EXPECT_EQ(buffer[c.size], '#');
  }
  char untouched = '#';
  // Size 0 with a real buffer answers 0, not the length that a null buffer gets.
  EXPECT_EQ(DragQueryFile(drop, 0, &untouched, 0), 0u);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(DragQueryFile(drop, 3, nullptr, 0), 0u);

  POINT pt{};
  EXPECT_TRUE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, 12);
  EXPECT_EQ(pt.y, -3);
  DragFinish(drop);
  EXPECT_EQ(platform::GlobalLiveBlocks(), before);
  // The handle is gone: nothing more is read from it.
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0u);

  // The last argument marks the point as outside the client area. DragQueryPoint then answers
  // FALSE but still fills in the point.
  HDROP outside = shell::MakeDrop({"X"}, POINT{-1, 400}, true);
  EXPECT_FALSE(DragQueryPoint(outside, &pt));
  EXPECT_EQ(pt.y, 400);
  DragFinish(outside);

  // A list without files is still a valid block, and it has to be freed like the others.
  HDROP none = shell::MakeDrop({}, POINT{0, 0});
  EXPECT_EQ(DragQueryFile(none, 0xFFFF, nullptr, 0), 0u);
  EXPECT_EQ(DragQueryFile(none, 0, nullptr, 0), 0u);
  DragFinish(none);
  EXPECT_EQ(platform::GlobalLiveBlocks(), before);
}

TEST(DropFilesTest, DamagedBlocksAreRefused) {
  const std::vector<uint8_t> good = shell::DropBlockBytes({"AB", "CD"}, POINT{1, 2});
  // An 8-byte header, "AB" and "CD" with a zero each, and one more zero that ends the list: 15
  // bytes.
  ASSERT_EQ(good.size(), 8u + 3 + 3 + 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 6)});
  cases.push_back({"no names", std::vector<uint8_t>(good.begin(), good.begin() + 8)});
  // 10 bytes end right after "AB", before its zero.
  cases.push_back({"name without its zero", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  cases.push_back({"list without its end", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  std::vector<uint8_t> farOffset = good;
  // The block starts with the offset of the names, low byte first; 200 lies beyond the 15 bytes.
  farOffset[0] = 200;
  cases.push_back({"offset past the end", farOffset});
  std::vector<uint8_t> intoHeader = good;
  // The names cannot start before byte 8, where the header ends.
  intoHeader[0] = 4;
  cases.push_back({"offset inside the header", intoHeader});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // MakeDropBlock takes the bytes as they are; the refusal comes when the block is queried.
    HDROP drop = shell::MakeDropBlock(c.bytes);
    ASSERT_NE(drop, HDROP{});
    char buffer[16] = "untouched";
    POINT pt{7, 7};
    EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "untouched");
    // Unlike the outside point, a refused block leaves pt as it was.
    EXPECT_FALSE(DragQueryPoint(drop, &pt));
    EXPECT_EQ(pt.x, 7);
    DragFinish(drop);
  }
  // The offset may leave room after the header.
  std::vector<uint8_t> spaced = {10, 0, 5, 0, 6, 0, 0, 0, 0xEE, 0xEE, 'Z', 0, 0};
  HDROP drop = shell::MakeDropBlock(spaced);
  char buffer[4];
  EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, "Z");
  DragFinish(drop);

  EXPECT_EQ(DragQueryFile(HDROP{}, 0xFFFF, nullptr, 0), 0u);
  EXPECT_FALSE(DragQueryPoint(HDROP{}, nullptr));
  DragFinish(HDROP{});
}

namespace {

// A class needs a window procedure; this one leaves every message to the default handling.
LRESULT Plain(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(DropFilesTest, OnlyWindowsThatAcceptFilesGetThem) {
  WNDCLASS wc{};
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "ShellDropTarget";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND hwnd = CreateWindow("ShellDropTarget", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND{},
                           HMENU{}, HINSTANCE{}, nullptr);
  ASSERT_NE(hwnd, HWND{});
  size_t before = platform::GlobalLiveBlocks();
  // The window has not asked for files yet, so the caller gets a null handle and no block is left
  // over.
  EXPECT_EQ(shell::DropFiles(hwnd, {"A.TXT"}, POINT{5, 5}), HDROP{});
  EXPECT_EQ(platform::GlobalLiveBlocks(), before);

  DragAcceptFiles(hwnd, TRUE);
  // Acceptance is kept as a bit of the extended window style, so changing that style also changes
  // who receives drops.
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  HDROP drop = shell::DropFiles(hwnd, {"A.TXT", "B.TXT"}, POINT{5, 6});
  ASSERT_NE(drop, HDROP{});
  MSG msg{};
  // The filter picks out the drop from whatever else is queued for the window. The message is
  // taken here and never dispatched.
  ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  EXPECT_EQ(msg.wParam, HandleValue(drop));
  EXPECT_EQ(msg.lParam, 0);
  // The message carries the handle itself, so the receiver now owns the block and must finish it.
  HDROP got = static_cast<HDROP>(msg.wParam);
  EXPECT_EQ(DragQueryFile(got, 0xFFFF, nullptr, 0), 2u);
  POINT pt{};
  EXPECT_TRUE(DragQueryPoint(got, &pt));
  EXPECT_EQ(pt.y, 6);
  DragFinish(got);
  EXPECT_EQ(platform::GlobalLiveBlocks(), before);

  DragAcceptFiles(hwnd, FALSE);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(shell::DropFiles(hwnd, {"A.TXT"}, POINT{5, 5}), HDROP{});
  DestroyWindow(hwnd);
  DragAcceptFiles(hwnd, TRUE);  // a window that is gone: nothing happens
}
