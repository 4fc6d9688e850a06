// Whole documents through the host's calls as a host makes them: blocks handed in and taken
// back with who owns them counted in global blocks, files read and saved, and the four
// memory-handle copies.
#include <filesystem>
#include <string>

#include "core/library/message_codes.h"
#include "testsupport/create_support.h"
#include "testsupport/live_counts.h"
#include "vlplatform/faults.h"

using namespace create;

namespace {

class HostBuffers : public HostedWindows {
 protected:
  void SetUp() override {
    before_ = Count();
    HostedWindows::SetUp();
    platform::user::ClearLog();
    dir_ = Scratch("host_buffers");
  }
  void TearDown() override {
    platform::faults::ClearAll();
    HostedWindows::TearDown();
    EXPECT_EQ(Count(), before_);
  }
  HWND Window(char inputType, uint32_t bits = 0, const std::string& text = "") {
    CreateArgs a = Args(host_, bits);
    if (inputType == 'B' && !text.empty()) {
      a.hBuffer = Block(text);
      a.bufferLength = static_cast<int32_t>(text.size());
    }
    a.inputType = inputType;
    HWND w = Make(a);
    EXPECT_NE(w, HWND{});
    return w;
  }
  static std::string Text(HWND w, int32_t line) {
    char text[400] = {};
    return KALGETLINE(w, line, text, nullptr) < 0 ? "<none>" : text;
  }
  Live before_;
  std::string dir_;
};

// A 70,000-byte text handed in, edited, taken back and closed: every block is accounted for.
TEST_F(HostBuffers, ABigTextInEditedAndBackLeavesNoBlock) {
  const size_t blocksBefore = platform::GlobalLiveBlocks();
  std::string text;
  for (int i = 0; text.size() < 70000; ++i) text += "line " + std::to_string(i) + "\r\n";
  text.resize(70000);
  HWND w = Window('B');
  HGLOBAL in = STRTOHANDLE(text.data(), static_cast<int32_t>(text.size()));
  ASSERT_TRUE(!!in);
  ASSERT_EQ(SETKALBUFFER(w, in, static_cast<int32_t>(text.size()), "Big", 1, 13), 1);
  EXPECT_EQ(Text(w, 0), "line 0");
  char title[20] = {};
  GetWindowText(w, title, sizeof title);
  EXPECT_STREQ(title, "Big");
  KALAPPENDTEXT(w, "appended", -1, -1, 0);
  KALSETMODIFY(w, 1);
  int32_t size = 0;
  HGLOBAL out = GETKALBUFFER(w, &size);
  ASSERT_TRUE(!!out);
  EXPECT_GT(size, 70000);
  std::string back(static_cast<size_t>(size), 0);
  ASSERT_EQ(HANDLETOSTR(back.data(), size, out), 1);  // frees the block
  EXPECT_EQ(back.substr(0, 8), "line 0\r\n");
  EXPECT_EQ(back.substr(back.size() - 10), "appended\r\n");
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocksBefore);
}

// Who owns the block: with keep 0 always the host, with keep 1 the control (a file window
// frees it at once, a block window when it closes); also when the read fails.
TEST_F(HostBuffers, TheBlockOwnershipMatrix) {
  for (char type : {'B', 'F'}) {
    for (int16_t keep : {0, 1}) {
      for (bool fails : {false, true}) {
        SCOPED_TRACE(std::string(1, type) + " keep " + std::to_string(keep) +
                     (fails ? " failing" : ""));
        const size_t start = platform::GlobalLiveBlocks();
        HWND w = Window(type);
        // The window's own blocks, without the text copies of the segments it painted.
        const auto held = [&] {
          return platform::GlobalLiveBlocks() - kaltest::PaintCacheBlocks(State(w));
        };
        const size_t base = held();
        HGLOBAL block = Block("one\r\ntwo\r\n");
        // A read fails when the block cannot be locked: a discarded block.
        if (fails) GlobalDiscard(block);
        const int16_t read = SETKALBUFFER(w, block, 10, nullptr, keep, 13);
        EXPECT_EQ(read, fails ? 0 : 1);
        if (!fails) {
          EXPECT_EQ(Text(w, 1), "two");
        }
        const bool hostOwns = keep == 0;
        const bool heldNow = keep == 1 && type == 'B' && !fails;
        EXPECT_EQ(held(), base + (hostOwns || heldNow ? 1 : 0));
        EXPECT_EQ(State(w)->inputType, type);
        EXPECT_EQ(CLOSEKAL(w, 0), 1);
        EXPECT_EQ(platform::GlobalLiveBlocks(), start + (hostOwns ? 1 : 0));
        if (hostOwns) GlobalFree(block);
        made_.clear();
      }
    }
  }
}

TEST_F(HostBuffers, GetBufferHandsOverTheBlockItWasMadeFromOrANewOne) {
  HWND b = Window('B', 0, "from a block\r\n");
  const HGLOBAL original = State(b)->hBuffer;
  int32_t size = 0;
  EXPECT_EQ(GETKALBUFFER(b, &size), original);
  EXPECT_EQ(size, 14);
  EXPECT_FALSE(!!State(b)->hBuffer);
  GlobalFree(original);

  HWND f = Window('F');
  KALAPPENDTEXT(f, "changed", -1, -1, 0);
  for (int i = 0; i < 2; ++i) {
    KALSETMODIFY(f, 1);
    HGLOBAL h = GETKALBUFFER(f, &size);
    ASSERT_TRUE(!!h);
    // A new document is saved in the native form: its text, then the separator line.
    const std::string text = "\r\nchanged\r\n~`!@#$%^&*()-+|=-KaCfMt\r\n";
    EXPECT_EQ(BlockText(h, size).substr(0, text.size()), text);
    EXPECT_EQ(State(f)->inputType, 'F');
    GlobalFree(h);
  }
  // A new window's document is saved as text until the native format is written.
  HWND n = Window('B');
  KALSETMODIFY(n, 1);
  HGLOBAL h = GETKALBUFFER(n, &size);
  ASSERT_TRUE(!!h);
  GlobalFree(h);
  EXPECT_EQ(KALISMODIFY(n), 0);
}

// A block that cannot be had for the save is reported; the window goes on.
TEST_F(HostBuffers, ASaveWithoutMemoryReports108) {
  HWND w = Window('B', 0, "text\r\n");
  KALSETFLAGS(w, 1, 0x4);
  KALAPPENDTEXT(w, "more", -1, -1, 0);
  KALSETMODIFY(w, 1);
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  int32_t size = 5;
  EXPECT_FALSE(!!GETKALBUFFER(w, &size));
  platform::faults::ClearAll();
  EXPECT_EQ(size, 0);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgOutOfMemory);
  EXPECT_TRUE(IsWindow(w));
  EXPECT_NE(KALISMODIFY(w), 0);
}

TEST_F(HostBuffers, FilesReadAndSavedByName) {
  const std::string path = dir_ + "/NOTE.TXT";
  WriteFileText(path, "first\r\nsecond\r\n");
  HWND w = Window('B', 0, "kept\r\n");
  EXPECT_EQ(READKALFILE(w, (dir_ + "/MISSING.TXT").c_str()), 0);
  EXPECT_EQ(Text(w, 0), "kept");
  EXPECT_EQ(READKALFILE(w, std::string(131, 'x').c_str()), 0);
  ASSERT_EQ(READKALFILE(w, path.c_str()), 1);
  EXPECT_EQ(Text(w, 1), "second");
  EXPECT_EQ(State(w)->inputType, 'B');
  EXPECT_EQ(KALISMODIFY(w), 0);
  char title[200] = {};
  GetWindowText(w, title, sizeof title);
  EXPECT_EQ(std::string(title), path);
  KALSETLINE(w, 0, "changed", nullptr);
  const std::string copy = dir_ + "/COPY.TXT";
  ASSERT_EQ(SAVEKALFILE(w, copy.c_str()), 1);
  EXPECT_EQ(FileText(copy), "changed\r\nsecond\r\n");
  EXPECT_EQ(KALISMODIFY(w), 0);
  EXPECT_EQ(SAVEKALFILE(w, std::string(200, 'y').c_str()), 0);
  EXPECT_EQ(KALISMODIFY(HWND{}), 0);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgInvalidWindowHandle);
}

// The reset leaves a new document: one line, caret at the start, no undo, one font.
TEST_F(HostBuffers, AReadResetsTheDocument) {
  HWND w = Window('B', KAL_WORD_WRAP, "old text\r\n");
  kal::WindowState* s = State(w);
  KALCREATEFONT(w, -1, 0, "Arial", 20, 0x2, 0, 0xFFFFFF, 0, 0);
  ASSERT_GT(s->fontTable.count, 1);
  SETKALCURSORPOS(w, 0, 3, 0);
  ASSERT_EQ(SETKALBUFFER(w, HGLOBAL{}, 0, nullptr, 0, 13), 1);
  EXPECT_EQ(s->lineCount, 1);
  EXPECT_EQ(Text(w, 0), std::string(1, 21)) << "an empty paragraph";
  EXPECT_EQ(s->fontTable.count, 1);
  EXPECT_EQ(s->curCol, 0);
  EXPECT_EQ(s->pendingFontId, -1);
  EXPECT_EQ(s->undoCount, 0);
  EXPECT_EQ(s->sections.count, 1);
  EXPECT_EQ(KALISMODIFY(w), 0);
}

TEST(HandleCopies, ChunksStayInsideTheBlock) {
  const size_t base = platform::GlobalLiveBlocks();
  const char data[] = "0123456789";
  HGLOBAL ignored = GlobalAlloc(GMEM_MOVEABLE, 4);
  HGLOBAL h = STRTOHANDLEINCHUNKS(data, 10, ignored, 0, 4);  // offset 0 makes a block
  ASSERT_TRUE(!!h);
  EXPECT_NE(h, ignored);
  GlobalFree(ignored);
  EXPECT_EQ(STRTOHANDLEINCHUNKS(data + 4, 10, h, 4, 100), h);  // cut to the total
  EXPECT_FALSE(!!STRTOHANDLEINCHUNKS(data, 10, h, 11, 1));     // past the total
  EXPECT_FALSE(!!STRTOHANDLEINCHUNKS(data, 10, h, -2, 4));     // negative offset
  EXPECT_FALSE(!!STRTOHANDLEINCHUNKS(data, 50, h, 20, 4));     // past the real block
  EXPECT_EQ(BlockText(h, 10), "0123456789");

  char out[11] = {};
  EXPECT_EQ(HANDLETOSTRINCHUNKS(out, 10, h, -1, 3), 0);
  EXPECT_EQ(HANDLETOSTRINCHUNKS(out, 10, h, 0, 6), 1);
  EXPECT_EQ(platform::GlobalLiveBlocks(), base + 1) << "not freed before the last chunk";
  EXPECT_EQ(HANDLETOSTRINCHUNKS(out + 6, 10, h, 6, 6), 1);
  EXPECT_STREQ(out, "0123456789");
  EXPECT_EQ(platform::GlobalLiveBlocks(), base);

  // A whole copy across a 64 KB boundary, and one asking for more than the block holds.
  std::string big(70000, 0);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  HGLOBAL whole = STRTOHANDLE(big.data(), static_cast<int32_t>(big.size()));
  std::string back(big.size() + 100, 0);
  EXPECT_EQ(HANDLETOSTR(back.data(), static_cast<int32_t>(back.size()), whole), 1);
  EXPECT_EQ(back.substr(0, big.size()), big);
  EXPECT_EQ(platform::GlobalLiveBlocks(), base);
}

TEST(HandleCopies, NoMemoryShowsTheBoxOwnedByNoWindow) {
  platform::user::ClearLog();
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  EXPECT_FALSE(!!STRTOHANDLE("abc", 3));
  platform::faults::ClearAll();
  const auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Ran Out of Memory");
}

}  // namespace
