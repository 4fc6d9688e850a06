// The host's settings, text, line, selection and caret calls, made through the library's
// export table as a host that loads the library by name makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/dispatch/command_ids.h"
#include "core/library/library_state.h"
#include "core/library/message_codes.h"
#include "testsupport/typing_fixture.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"

using namespace kal::command_names;

namespace {

using typing::kPara;
using typing::Window;

using typing::HostLineText;

// A host loads the library by name and appends a line to a word-wrap window.
TEST(HostText, AHostAppendsAndReadsBackThroughTheExports) {
  Window w(KAL_WORD_WRAP);
  w.Set({""});
  HINSTANCE lib = LoadLibrary("VLKAL16.DLL");
  ASSERT_GE(static_cast<uint16_t>(lib), 32);
  auto append = reinterpret_cast<decltype(&KALAPPENDTEXT)>(
      reinterpret_cast<void*>(GetProcAddress(lib, "KALAPPENDTEXT")));
  auto getLine = reinterpret_cast<decltype(&KALGETLINE)>(
      reinterpret_cast<void*>(GetProcAddress(lib, "KALGETLINE")));
  ASSERT_TRUE(append && getLine);
  ASSERT_EQ(append(w.hwnd(), "abc\r\n", -1, -1, 0), 1);
  char text[10] = {};
  int16_t ids[10] = {};
  EXPECT_EQ(getLine(w.hwnd(), 1, text, ids), 4);
  EXPECT_EQ(std::string(text), std::string("abc") + kPara);
  EXPECT_EQ(getLine(w.hwnd(), 2, nullptr, nullptr), -1);
  FreeLibrary(lib);

  // Far past the end, then the caret's offset as SETKALCURSORPOS takes it.
  ASSERT_EQ(SETKALCURSORPOS(w.hwnd(), 1000000, 5, 0), 1);
  int32_t offset = 0;
  int16_t col = -1;
  ASSERT_EQ(GETKALCURSORPOS(w.hwnd(), &offset, &col), 1);
  EXPECT_EQ(offset, KALROWCOLTOABS(w.hwnd(), w.s()->curLine, w.s()->curCol));
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 3) << "before the paragraph end";
}

TEST(HostText, AppendingOneLineOrSeveral) {
  for (bool wrap : {false, true}) {
    Window w(wrap ? KAL_WORD_WRAP : 0);
    w.Set({wrap ? std::string("x") + kPara : "x"});
    EXPECT_EQ(KALAPPENDTEXT(w.hwnd(), "", -1, -1, 0), 0);
    ASSERT_EQ(KALAPPENDTEXT(w.hwnd(), "abc\r\n", -1, -1, 0), 1);
    EXPECT_EQ(HostLineText(w.hwnd(), 1), wrap ? std::string("abc") + kPara : "abc");
    // Two lines go in at the end of the last line through the text-buffer insertion.
    w.Set({""});
    ASSERT_EQ(KALAPPENDTEXT(w.hwnd(), "one\r\ntwo\r\n", -1, -1, 0), 1);
    EXPECT_EQ(HostLineText(w.hwnd(), 0), wrap ? std::string("one") + kPara : "one");
    EXPECT_EQ(HostLineText(w.hwnd(), 1), wrap ? std::string("two") + kPara : "two");
  }
  // A font id at the font count is not valid: the pending font serves instead.
  Window w;
  const int16_t bold = w.Font(kal::CS_BOLD);
  w.s()->pendingFontId = bold;
  KALAPPENDTEXT(w.hwnd(), "p", w.s()->fontTable.count, -1, 0);
  int16_t ids[4] = {};
  char text[4] = {};
  KALGETLINE(w.hwnd(), w.s()->lineCount - 1, text, ids);
  EXPECT_EQ(ids[0], bold);
}

TEST(HostText, InsertSetAndReadLines) {
  Window w;
  w.Set({"zero", "one"});
  w.At(1, 2);
  EXPECT_EQ(KALINSERTLINE(w.hwnd(), std::string(300, 'a').c_str(), -1, -1, -1, -1, 0), 0);
  ASSERT_EQ(KALINSERTLINE(w.hwnd(), std::string(299, 'b').c_str(), -1, -1, -1, -1, 0), 1);
  EXPECT_EQ(HostLineText(w.hwnd(), 1), std::string(299, 'b'));
  EXPECT_EQ(w.s()->curLine, 2);
  EXPECT_EQ(HostLineText(w.hwnd(), w.s()->curLine), "one") << "the caret stays on its text";

  const int32_t count = w.s()->lineCount;
  EXPECT_EQ(KALSETLINE(w.hwnd(), count + 1, "far", nullptr), 1);
  EXPECT_EQ(w.s()->lineCount, count);
  EXPECT_EQ(KALSETLINE(w.hwnd(), count, "new", nullptr), 1);
  EXPECT_EQ(HostLineText(w.hwnd(), count), "new");
  EXPECT_EQ(KALSETLINE(w.hwnd(), 0, std::string(400, 'c').c_str(), nullptr), 1);
  EXPECT_EQ(HostLineText(w.hwnd(), 0).size(), 299u);

  // Byte ids are the low bytes; a line lengthened after a picture takes font 0.
  const int16_t big = w.Font(0, 20);
  const int16_t ids[3] = {big, big, 9999};
  KALSETLINE(w.hwnd(), 0, "xyz", ids);
  uint8_t bytes[4] = {};
  char text[4] = {};
  EXPECT_EQ(GETKALLINE(w.hwnd(), 0, text, bytes), 3);
  EXPECT_EQ(bytes[0], static_cast<uint8_t>(big));
  EXPECT_EQ(bytes[2], 0) << "an invalid id leaves the position as it was";
  const int16_t picture = w.Font(0);
  w.s()->fontTable.items[picture].styleBits |= kal::CS_PICTURE;
  const int16_t pictureIds[1] = {picture};
  KALSETLINE(w.hwnd(), 1, "p", pictureIds);
  KALSETLINE(w.hwnd(), 1, "pqr", nullptr);
  int16_t wide[4] = {};
  KALGETLINE(w.hwnd(), 1, text, wide);
  EXPECT_EQ(wide[0], picture);
  EXPECT_EQ(wide[1], 0);

  int16_t para = -1;
  uint32_t flags = 9;
  EXPECT_EQ(KALGETLINEINFO(w.hwnd(), 0, &para, nullptr, nullptr, nullptr, nullptr, nullptr, &flags,
                           nullptr),
            1);
  EXPECT_EQ(para, 0);
  EXPECT_EQ(KALGETLINEINFO(w.hwnd(), 999, &para, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
}

// A full line table changes nothing, and the calls say so with message 88.
TEST(HostText, AFullLineTableChangesNothingAndSaysSo) {
  Window w;
  w.Set({"a", "b"});
  w.s()->maxLines = w.s()->lineCount;
  w.s()->lineCapacity = w.s()->lineCount;
  KALSETFLAGS(w.hwnd(), 1, 0x4);
  struct Call {
    const char* name;
    int16_t (*call)(HWND);
  } calls[] = {
      {"append", [](HWND h) { return KALAPPENDTEXTEX(h, "c", -1, -1, -1, -1, 0); }},
      {"insert", [](HWND h) { return KALINSERTLINE(h, "c", -1, -1, -1, -1, 0); }},
      {"set", [](HWND h) { return KALSETLINE(h, 2, "c", nullptr); }},
  };
  for (const Call& c : calls) {
    KALRESETLASTMESSAGE();
    EXPECT_EQ(c.call(w.hwnd()), 0) << c.name;
    EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgMaxLineExceeded) << c.name;
    EXPECT_EQ(w.s()->lineCount, 2) << c.name;
  }
}

TEST(HostText, CaretAndSelectionPositions) {
  for (bool wrap : {false, true}) {
    Window w(wrap ? KAL_WORD_WRAP : 0);
    std::vector<std::string> lines(10, wrap ? std::string("line") + kPara : "line");
    w.Set(lines);
    SETKALCURSORPOS(w.hwnd(), 1000000, 5, 0);
    EXPECT_EQ(w.s()->curLine, 9);
    EXPECT_EQ(w.s()->curCol, wrap ? 4 : 4);
    SETKALCURSORPOS(w.hwnd(), -3, 2, 0);
    EXPECT_EQ(w.s()->curCol, 0);
  }
  Window w;
  w.Set({"abcd", "efgh"});
  // Two absolute offsets (each line counts its length and CR LF), kept in the order given.
  ASSERT_EQ(SELECTKALTEXT(w.hwnd(), 7, -1, 2, -1, 0), 1);
  EXPECT_EQ(w.s()->blockMode, 2);
  EXPECT_EQ(w.s()->blockBeginLine, 1);
  EXPECT_EQ(w.s()->blockBeginCol, 1);
  EXPECT_EQ(w.s()->blockEndLine, 0);
  EXPECT_EQ(w.s()->blockEndCol, 2);
  // Positions outside the document are kept inside it.
  SELECTKALTEXT(w.hwnd(), -4, -9, 50, 300, 0);
  EXPECT_EQ(w.s()->blockBeginLine, 0);
  EXPECT_EQ(w.s()->blockBeginCol, 0);
  EXPECT_EQ(w.s()->blockEndLine, 1);
  EXPECT_EQ(w.s()->blockEndCol, 4);
  EXPECT_EQ(DESELECTKALTEXT(w.hwnd(), 0), 1);
  EXPECT_EQ(w.s()->blockMode, 0);
  int32_t line = 0;
  int16_t col = 0;
  SETKALCURSORPOS(w.hwnd(), 1, 3, 0);
  GETKALCURSORPOS(w.hwnd(), &line, &col);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(col, 3);
}

TEST(HostSettings, SettingsAndTheirAnswers) {
  Window w(KAL_WORD_WRAP);
  HWND h = w.hwnd();
  const int16_t modified = KALISMODIFY(h);
  EXPECT_EQ(KALSETMARGIN(h, -1, -1, -1, -1, 0), 1);
  EXPECT_EQ(KALISMODIFY(h), modified + 1);
  KALSETMARGIN(h, 1440, -1, 720, -1, 0);
  const float left = w.s()->sections.items[0].leftMargin;  // a packed record: read by value
  const float top = w.s()->sections.items[0].topMargin;
  EXPECT_EQ(left, 1.0f);
  EXPECT_EQ(top, 0.5f);
  EXPECT_EQ(KALENABLESPEEDKEY(h, 800, 0), 0);
  EXPECT_EQ(KALENABLESPEEDKEY(h, kCmdPageUp, 0), 1);
  EXPECT_EQ(KALENABLESPEEDKEY(h, kCmdPageUp, 1), 0);
  EXPECT_EQ(KALSETBORDERCOLOR(h, 0x12345678), 1);
  EXPECT_EQ(w.s()->borderColor, 0x345678u);
  EXPECT_EQ(KALSETOUTPUTFORMAT(h, 5), 0);
  EXPECT_EQ(KALSETOUTPUTFORMAT(h, 2), 1);
  EXPECT_EQ(KALSETDEFTABWIDTH(h, 360, 0), 720);
  EXPECT_EQ(KALSETDEFTABWIDTH(h, 720, 0), 360);
  EXPECT_EQ(KALSETREADONLY(h, 1), 0);
  EXPECT_EQ(KALGETREADONLY(h), 1);
  KALSETREADONLY(h, 0);
  EXPECT_EQ(KALSETMODIFY(h, 0), 1);
  EXPECT_EQ(KALISMODIFY(h), 0);
  int marker = 0;
  EXPECT_EQ(KALSETPARENTPTR(h, &marker), 1);
  EXPECT_EQ(KALGETPARENTPTR(h), &marker);
  EXPECT_EQ(KALREWRAP(h), 1);
  EXPECT_EQ(KALSHRINKFONTTABLE(), 1);
  Window plain;
  EXPECT_EQ(KALREWRAP(plain.hwnd()), 0);
  // A handle of no control window answers 0 and records message 129.
  KALRESETLASTMESSAGE();
  EXPECT_EQ(KALSETREADONLY(HWND{}, 1), 0);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgInvalidWindowHandle);
  EXPECT_EQ(KALGETAPPMEMORY(HWND{}), nullptr);
}

// Every block the host was given stays until the window closes.
TEST(HostSettings, AppMemoryBlocksLiveUntilTheWindowCloses) {
  const size_t base = platform::GlobalLiveBlocks();
  {
    Window w;
    const size_t open = platform::GlobalLiveBlocks();
    ASSERT_EQ(KALSETAPPMEMORY(w.hwnd(), 100), 1);
    auto* first = static_cast<char*>(KALGETAPPMEMORY(w.hwnd()));
    ASSERT_NE(first, nullptr);
    first[99] = 'x';
    ASSERT_EQ(KALSETAPPMEMORY(w.hwnd(), 50), 1);
    EXPECT_NE(KALGETAPPMEMORY(w.hwnd()), first);
    EXPECT_EQ(first[99], 'x') << "the first block is still there";
    platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
    EXPECT_EQ(KALSETAPPMEMORY(w.hwnd(), 10), 0);
    platform::faults::ClearAll();
    EXPECT_EQ(KALGETAPPMEMORY(w.hwnd()), nullptr);
    EXPECT_EQ(platform::GlobalLiveBlocks(), open + 3);  // two blocks and their list
  }
  EXPECT_EQ(platform::GlobalLiveBlocks(), base);
}

// KALCOMMAND runs what the menu would offer, and a greyed command not at all.
TEST(HostSettings, CommandRunsOnlyWhatIsEnabled) {
  Window w(KAL_WORD_WRAP | KAL_READ_ONLY);
  w.Set({std::string("abc") + kPara});
  EXPECT_EQ(KALCOMMAND(w.hwnd(), kCmdSelectAll), 1);
  EXPECT_EQ(w.s()->blockMode, 0) << "Select All is grey in a read-only window";
  KALSETREADONLY(w.hwnd(), 0);
  EXPECT_EQ(KALCOMMAND(w.hwnd(), kCmdSelectAll), 1);
  EXPECT_EQ(w.s()->blockMode, 2);
  EXPECT_EQ(w.s()->blockBeginCol, 0);
  EXPECT_EQ(KALCOMMAND(HWND{}, kCmdSelectAll), 0);
}

}  // namespace

namespace {

std::vector<UINT>& Heard() {
  static std::vector<UINT> heard;
  return heard;
}
LRESULT Listener(HWND, UINT message, WPARAM, LPARAM) {
  Heard().push_back(message);
  return 0;
}

// The registered callback hears the first modification; KALSETMODIFY(0) makes the next
// change tell it again.
TEST(HostSettings, TheCallbackHearsTheFirstModificationAgainAfterAReset) {
  Window w;
  w.Set({"text"});
  ASSERT_EQ(KALREGISTERMSGCALLBACK(w.hwnd(), Listener), 1);
  EXPECT_EQ(KALGETVBXCALLBACK(w.hwnd()), nullptr);
  Heard().clear();
  KALSETMODIFY(w.hwnd(), 0);
  w.Type("a");
  w.Type("b");
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), KAL_NOTIFY_MODIFIED), 1);
  KALSETMODIFY(w.hwnd(), 0);
  w.Type("c");
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), KAL_NOTIFY_MODIFIED), 2);
  KALREGISTERMSGCALLBACK(w.hwnd(), nullptr);
}

// A caret moved with repaint leaves the housekeeping message for after the call.
TEST(HostText, ACaretMovedWithRepaintPostsTheHousekeeping) {
  Window w;
  w.Set({"abc", "def"});
  ASSERT_EQ(SETKALCURSORPOS(w.hwnd(), 1, 2, 1), 1);
  MSG posted;
  EXPECT_TRUE(
      PeekMessage(&posted, w.hwnd(), KAL_MSG_HOUSEKEEPING, KAL_MSG_HOUSEKEEPING, PM_NOREMOVE));
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 2);
}

// Text inserted at the caret in a font of its own; the pending font comes back.
TEST(HostText, InsertedTextTakesTheFontOnlyForItself) {
  Window w;
  w.Set({"ab"});
  w.At(0, 1);
  const int16_t bold = w.Font(kal::CS_BOLD);
  w.s()->pendingFontId = -1;
  ASSERT_EQ(KALINSERTTEXT(w.hwnd(), "XY", bold, -1, 0), 1);
  EXPECT_EQ(HostLineText(w.hwnd(), 0), "aXYb");
  int16_t ids[5] = {};
  char text[5] = {};
  KALGETLINE(w.hwnd(), 0, text, ids);
  EXPECT_EQ(ids[1], bold);
  EXPECT_EQ(ids[2], bold);
  EXPECT_NE(ids[3], bold);
  EXPECT_EQ(w.s()->pendingFontId, -1);
  ASSERT_EQ(INSERTKALTEXT(w.hwnd(), "Z", 0), 1);
  EXPECT_EQ(HostLineText(w.hwnd(), 0), "aXYZb");
}

}  // namespace
