// What a new window starts besides itself: the optional speller (tried once per library),
// the OLE task count (at most 50 tasks), and the dropped-file handle it is given.
#include "interchange/document_io.h"
#include "testsupport/create_support.h"
#include "vlplatform/shell.h"
#include "core/library/message_codes.h"

using namespace create;

namespace {

// Gives the export lists below a non-null address; one function can stand behind all the names.
intptr_t SpellStub() { return 0; }

TEST(CreateServices, TheSpellerIsTriedOnceAndNotByLightWindows) {
  kal::LibraryState& lib = kal::Lib();
  HWND host = MakeHost();
  // The mark belongs to the library, not to a window, so this test needs a process in which no
  // earlier window has tried the speller.
  ASSERT_EQ(lib.spellerTried, 0);
  CreateArgs light = Args(HWND{}, KAL_CREATE_HIDDEN);
  light.style &= ~static_cast<uint32_t>(WS_VISIBLE);
  // The light window has to come first: once the ordinary window has set the mark to 1, it could
  // no longer show that a light one leaves it alone.
  light.lightWindow = 1;
  HWND l = CREATEKALWINDOW(&light);
  ASSERT_NE(l, HWND{});
  EXPECT_EQ(lib.spellerTried, 0);
  CreateArgs a = Args(host);
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(lib.spellerTried, 1);
  // There is no speller here: the control goes on without one.
  EXPECT_EQ(lib.spellerLibrary, HINSTANCE{});
  EXPECT_EQ(CLOSEKAL(l, 0), 1);
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  DestroyWindow(host);
}

TEST(CreateServices, ASpellerNeedsAllFourEntries) {
  kal::LibraryState& lib = kal::Lib();
  using platform::Export;
  std::vector<platform::ModuleExport> entries = {Export("SQPARSELINE", &SpellStub),
                                                 Export("SQRESETUSERDICT", &SpellStub),
                                                 Export("SQCLEARHIST", &SpellStub)};
  HINSTANCE partial = platform::RegisterModule("SPELL.DLL", entries);
  ASSERT_NE(partial, HINSTANCE{});
  // The result is 1 with an incomplete speller as well as with a full one, so look at
  // spellerLibrary to learn whether one is loaded.
  EXPECT_EQ(kal::LoadSpellDll(), 1);
  EXPECT_EQ(lib.spellerLibrary, HINSTANCE{});
  // SQPARSELINE was exported, yet its entry is null: the entries are kept all together or not at
  // all.
  EXPECT_EQ(lib.spellerEntries[kal::kSpellParseLine], nullptr);

  entries.push_back(Export("SPELLWORD", &SpellStub));
  platform::RegisterModule("SPELL.DLL", entries);
  EXPECT_EQ(kal::LoadSpellDll(), 1);
  EXPECT_EQ(lib.spellerLibrary, partial);
  EXPECT_NE(lib.spellerEntries[kal::kSpellWord], nullptr);
  // This entry is not one of the required four and stays null without stopping the load.
  EXPECT_EQ(lib.spellerEntries[kal::kSpellSetDictName], nullptr);
  // The library state outlives the test, so the handle and the entries are cleared together and no
  // pointer into the freed module remains.
  FreeLibrary(lib.spellerLibrary);
  lib.spellerLibrary = HINSTANCE{};
  for (FARPROC& e : lib.spellerEntries) e = nullptr;
}

TEST(CreateServices, TheTaskCountStopsAtFiftyTasks) {
  kal::LibraryState& lib = kal::Lib();
  HWND host = MakeHost();
  CreateArgs a = Args(host);
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(lib.oleTaskCount, 1);
  // oleTasks and oleTaskWindows run in parallel: slot i holds a task and its number of windows.
  // The slot is given up when that number falls to 0.
  EXPECT_EQ(lib.oleTaskWindows[0], 1);
  CreateArgs b = Args(host);
  HWND v = CREATEKALWINDOW(&b);
  ASSERT_NE(v, HWND{});
  // The same task: counted once, with two windows.
  EXPECT_EQ(lib.oleTaskCount, 1);
  EXPECT_EQ(lib.oleTaskWindows[0], 2);
  EXPECT_EQ(CLOSEKAL(v, 0), 1);
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  EXPECT_EQ(lib.oleTaskCount, 0);

  // Fifty other tasks hold entries: a window of a new task cannot be made.
  for (int i = 0; i < 50; ++i) {
    // Made-up handles, so that the current task finds no slot of its own and would need a
    // fifty-first.
    lib.oleTasks[i] = static_cast<HTASK>(0x7000 + i);
    lib.oleTaskWindows[i] = 1;
  }
  lib.oleTaskCount = 50;
  Live before = Count();
  // Flag 0x4 records the report instead of showing it, so the code and tag can be read afterwards.
  KALSETFLAGS(HWND{}, 1, 0x4);
  CreateArgs c = Args(host);
  EXPECT_EQ(CREATEKALWINDOW(&c), HWND{});
  KALSETFLAGS(HWND{}, 0, 0x4);
  EXPECT_EQ(lib.lastMessageCode, kal::kMsgTaskTableFull);
  EXPECT_STREQ(lib.lastMessageTag, "InitOle");
  EXPECT_EQ(lib.oleTaskCount, 50);
  EXPECT_EQ(lib.openWindowCount, 0);
  EXPECT_EQ(Count(), before);
  lib.oleTaskCount = 0;
  DestroyWindow(host);
}

TEST(CreateServices, ADroppedFileHandleIsReleased) {
  HWND host = MakeHost();
  // The handle must be released whether or not the window is read-only.
  for (uint32_t bits : {0u, static_cast<uint32_t>(KAL_READ_ONLY)}) {
    CreateArgs a = Args(host, bits);
    HWND w = CREATEKALWINDOW(&a);
    ASSERT_NE(w, HWND{});
    // Counted after the window exists, so that only the drop's single block makes the difference.
    size_t live = platform::GlobalLiveBlocks();
    HDROP drop = platform::shell::MakeDrop({"C:\\NOTES\\PLAN.TXT"}, POINT{5, 5});
    ASSERT_EQ(platform::GlobalLiveBlocks(), live + 1);
    // Nothing is inserted yet.
    EXPECT_EQ(kal::KalInsertDragObject(State(w), drop), 0);
    EXPECT_EQ(platform::GlobalLiveBlocks(), live);
    EXPECT_EQ(kal::OleMessageHook(State(w)), 1);
    EXPECT_EQ(CLOSEKAL(w, 0), 1);
  }
  DestroyWindow(host);
}

}  // namespace
