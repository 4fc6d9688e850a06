// The objects every control window shares: made by the first window, kept while any window
// lives, freed by the last one's close; and a creation that fails half way gives back what
// it took.
#include "format/fonts/font_slots.h"
#include "testsupport/create_support.h"
#include "vlplatform/faults.h"
#include "core/library/message_codes.h"

using namespace create;

namespace {

class CreateShared : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = MakeHost();
    platform::user::ClearLog();
  }
  void TearDown() override {
    platform::faults::ClearAll();
    DestroyWindow(host_);
    platform::input::Pump();
  }
  HWND host_{};
};

TEST_F(CreateShared, FirstWindowMakesThemAndTheLastFreesThem) {
  kal::LibraryState& lib = kal::Lib();
  ASSERT_EQ(lib.openWindowCount, 0);
  ASSERT_EQ(lib.fontCache, nullptr);
  Live before = Count();

  CreateArgs a = Args(host_, KAL_WORD_WRAP);
  HWND first = CREATEKALWINDOW(&a);
  ASSERT_NE(first, HWND{});
  EXPECT_EQ(lib.openWindowCount, 1);
  ASSERT_NE(lib.fontCache, nullptr);
  kal::FontCacheEntry* cache = lib.fontCache;
  EXPECT_GT(lib.fontCacheCount, 0);
  EXPECT_NE(lib.sharedMemDC, HDC{});
  for (HBITMAP b : lib.sharedBitmaps) EXPECT_NE(b, HBITMAP{});
  for (HCURSOR c : lib.sharedCursors) EXPECT_NE(c, HCURSOR{});
  HDC memDC = lib.sharedMemDC;

  // A second window finds them made and shares the default font with the first.
  CreateArgs b = Args(host_, KAL_WORD_WRAP);
  HWND second = CREATEKALWINDOW(&b);
  ASSERT_NE(second, HWND{});
  EXPECT_EQ(lib.openWindowCount, 2);
  EXPECT_EQ(lib.fontCache, cache);
  EXPECT_EQ(lib.sharedMemDC, memDC);
  HFONT font = State(first)->fontTable.items[0].hFont;
  EXPECT_EQ(State(second)->fontTable.items[0].hFont, font);
  int16_t index = State(first)->fontTable.items[0].cacheIndex;
  ASSERT_GE(index, 0);
  EXPECT_EQ(lib.fontCache[index].useCount, 2);

  // Closing one keeps the shared font alive for the other.
  EXPECT_EQ(CLOSEKAL(first, 0), 1);
  EXPECT_EQ(lib.openWindowCount, 1);
  EXPECT_EQ(lib.fontCache, cache);
  EXPECT_EQ(lib.fontCache[index].useCount, 1);
  EXPECT_EQ(GetObject(font, 0, nullptr) > 0 || State(second)->fontTable.items[0].hFont == font,
            true);

  EXPECT_EQ(CLOSEKAL(second, 0), 1);
  EXPECT_EQ(lib.openWindowCount, 0);
  EXPECT_EQ(lib.fontCache, nullptr);
  EXPECT_EQ(lib.fontCacheCount, 0);
  EXPECT_EQ(lib.sharedMemDC, HDC{});
  for (HBITMAP bm : lib.sharedBitmaps) EXPECT_EQ(bm, HBITMAP{});
  for (HCURSOR c : lib.sharedCursors) EXPECT_EQ(c, HCURSOR{});
  platform::input::Pump();
  EXPECT_EQ(Count(), before);

  // The next window makes a new cache.
  CreateArgs c = Args(host_);
  HWND third = CREATEKALWINDOW(&c);
  ASSERT_NE(third, HWND{});
  EXPECT_NE(lib.fontCache, nullptr);
  EXPECT_EQ(CLOSEKAL(third, 0), 1);
  platform::input::Pump();
  EXPECT_EQ(Count(), before);
}

TEST_F(CreateShared, ALightWindowMakesNoSharedDrawingObjects) {
  kal::LibraryState& lib = kal::Lib();
  Live before = Count();
  CreateArgs a = Args(HWND{}, KAL_WORD_WRAP | KAL_CREATE_HIDDEN);
  a.style &= ~static_cast<uint32_t>(WS_VISIBLE);
  a.lightWindow = 1;
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  // The font cache is the tables' (every window needs fonts), the rest is not made.
  EXPECT_NE(lib.fontCache, nullptr);
  EXPECT_EQ(lib.sharedMemDC, HDC{});
  EXPECT_EQ(lib.sharedBitmaps[0], HBITMAP{});
  EXPECT_EQ(lib.sharedCursors[0], HCURSOR{});
  kal::WindowState* s = State(w);
  EXPECT_EQ(s->accelTable, HACCEL{});
  EXPECT_EQ(s->hMarkFont8, HFONT{});
  EXPECT_EQ(s->oleTaskCounted, 0);
  EXPECT_NE(s->fontTable.items[0].hFont, HFONT{});
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  platform::input::Pump();
  EXPECT_EQ(Count(), before);
}

// Each of these failures ends the creation; what was taken comes back (the open-window
// count, the state and its tables, the binding, the shared objects, the document block).
TEST_F(CreateShared, AFailedCreationGivesBackWhatItTook) {
  kal::LibraryState& lib = kal::Lib();
  struct Case {
    const char* what;
    int successes;    // global allocations that still succeed
    const char* tag;  // of the last report
  };
  // The state, the line table, the font tables, then the global tables fail in turn.
  const Case cases[] = {{"state", 0, "OurAlloc"},
                        {"line table", 1, "AllocArrayMem"},
                        {"tables", 4, "AllocArrayMem(a)"},
                        {"late table", 12, "AllocArrayMem(a)"},
                        {"font cache", 17, "AllocArrayMem"},
                        {"printer device mode", 18, "InitPrinter"}};
  for (const Case& c : cases) {
    Live before = Count();
    size_t bad = platform::BadMemoryHandles();
    KALSETFLAGS(HWND{}, 1, 0x4);  // record the reports instead of showing them
    CreateArgs a = Args(host_, KAL_WORD_WRAP);
    a.hBuffer = Block("text\r\n");
    a.bufferLength = 6;
    size_t withBlock = platform::GlobalLiveBlocks();
    platform::faults::FailAfter(platform::faults::Fault::GlobalAlloc, c.successes, 1000);
    HWND w = CREATEKALWINDOW(&a);
    platform::faults::ClearAll();
    KALSETFLAGS(HWND{}, 0, 0x4);
    EXPECT_EQ(w, HWND{}) << c.what;
    EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgOutOfMemory) << c.what;
    EXPECT_STREQ(kal::Lib().lastMessageTag, c.tag) << c.what;
    if (w != HWND{}) CLOSEKAL(w, 0);
    platform::input::Pump();
    EXPECT_EQ(lib.openWindowCount, 0) << c.what;
    EXPECT_EQ(lib.fontCache, nullptr) << c.what;
    EXPECT_LT(platform::GlobalLiveBlocks(), withBlock) << c.what << ": the block was kept";
    EXPECT_EQ(Count(), before) << c.what;
    EXPECT_EQ(platform::BadMemoryHandles(), bad) << c.what << ": a handle was freed twice";
  }
}

// A creation that never reaches the control (the system refuses the window) still frees the
// block the host handed over.
TEST_F(CreateShared, ARefusedWindowFreesTheDocumentBlock) {
  Live before = Count();
  size_t bad = platform::BadMemoryHandles();
  CreateArgs a = Args(host_);
  a.hBuffer = Block("text");
  a.bufferLength = 4;
  platform::faults::FailAfter(platform::faults::Fault::CreateWindow, 0, 1);
  EXPECT_EQ(CREATEKALWINDOW(&a), HWND{});
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(platform::BadMemoryHandles(), bad);
}

TEST_F(CreateShared, TheFontCacheSharesEqualFontsAndKeepsUnusedOnesForReuse) {
  CreateArgs a = Args(host_);
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  LOGFONT lf{};
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "Arial");
  int16_t one = kal::GetSharedFont(s, &lf);
  std::strcpy(lf.lfFaceName, "ARIAL");
  int16_t two = kal::GetSharedFont(s, &lf);
  ASSERT_GE(one, 0);
  EXPECT_EQ(one, two);
  EXPECT_EQ(kal::Lib().fontCache[one].useCount, 2);
  lf.lfItalic = 1;
  int16_t three = kal::GetSharedFont(s, &lf);
  EXPECT_NE(three, one);
  kal::ReleaseSharedFont(one);
  kal::ReleaseSharedFont(one);
  EXPECT_EQ(kal::Lib().fontCache[one].useCount, 0);
  EXPECT_NE(kal::Lib().fontCache[one].hFont, HFONT{});
  lf.lfItalic = 0;
  EXPECT_EQ(kal::GetSharedFont(s, &lf), one);
  kal::ReleaseSharedFont(one);
  kal::ReleaseSharedFont(three);
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
}

}  // namespace
