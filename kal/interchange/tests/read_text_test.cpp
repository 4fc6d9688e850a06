// The text part as files and blocks give it: line ends, long lines, native documents read
// from files, and whole files in memory for the readers that take blocks.
#include <gtest/gtest.h>

#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "testsupport/create_support.h"
#include "testsupport/native_fixtures.h"
#include "vlplatform/faults.h"
#include "vltest.h"

namespace {

using Text = std::vector<std::string>;
using create::State;

class ReadText : public create::HostedWindows {
 protected:
  void SetUp() override {
    HostedWindows::SetUp();
    platform::user::ClearLog();
    dir_ = vltest::MakeScratchDir("read_text");
  }
  void TearDown() override {
    platform::faults::ClearAll();
    HostedWindows::TearDown();
  }
  HWND FromFile(const std::string& bytes, uint32_t bits = 0) {
    const std::string path = dir_ + "/DOC.TXT";
    create::WriteFileText(path, bytes);
    CreateArgs a = create::Args(host_, bits);
    a.inputType = 'F';
    lstrcpyn(a.fileName, path.c_str(), sizeof a.fileName);
    return Make(a);
  }
  HWND FromBlock(const std::string& bytes, uint32_t bits = 0) {
    CreateArgs a = create::Args(host_, bits);
    a.hBuffer = create::Block(bytes);
    a.bufferLength = static_cast<int32_t>(bytes.size());
    return Make(a);
  }
  Text Lines(HWND w) {
    Text out;
    for (int32_t i = 0; i < State(w)->lineCount; ++i) out.push_back(create::LineText(w, i));
    return out;
  }
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
      out.push_back(box.text);
    return out;
  }
  // The block a text save gives back.
  std::string Saved(HWND w) {
    KALSETOUTPUTFORMAT(w, 1);
    KALSETMODIFY(w, 1);
    int32_t length = 0;
    HGLOBAL block = GETKALBUFFER(w, &length);
    std::string out;
    if (const char* p = static_cast<const char*>(GlobalLock(block))) {
      out.assign(p, static_cast<size_t>(length));
      GlobalUnlock(block);
    }
    GlobalFree(block);
    return out;
  }
  std::string dir_;
};

TEST_F(ReadText, ABlocksLineEndsComeBackAsTheyWere) {
  struct Case {
    std::string bytes;
    Text lines;
    int16_t crlf;
    std::string saved;
  };
  const Case cases[] = {
      {"a\rb\rc", {"a", "b", "c"}, 0, "a\rb\rc\r"},
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}, 1, "a\r\nb\r\nc\r\n"},
      // The first line decides: a later CR LF keeps its LF as text.
      {"a\rb\r\nc", {"a", "b", "\nc"}, 0, "a\rb\r\nc\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    HWND w = FromBlock(c.bytes);
    ASSERT_NE(w, HWND{});
    EXPECT_EQ(Lines(w), c.lines);
    EXPECT_EQ(State(w)->crlfLineEnds, c.crlf);
    EXPECT_EQ(State(w)->inputFormat, 1);
    EXPECT_EQ(Saved(w), c.saved);
  }
}

// A file line is taken in pieces of 301 bytes: each piece without its CR LF is cut to 299
// characters with one message 86, and reading goes on after it.
TEST_F(ReadText, EachPieceOf301BytesIsCutTo299WithOneMessage) {
  const std::string line = std::string(300, 'a') + "b" + std::string(301, 'c') + "dd";
  HWND w = FromFile(line + "\r\nend\r\n");
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(Lines(w), (Text{std::string(299, 'a'), std::string(299, 'c'), "dd", "end"}));
  const std::string truncated = kal::MessageText(kal::kMsgLinesTruncated);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{truncated, truncated}));
  // 299 characters and the line end fit one piece.
  platform::user::ClearLog();
  HWND fits = FromFile(std::string(299, 'x') + "\r\ny\r\n");
  ASSERT_NE(fits, HWND{});
  EXPECT_EQ(Lines(fits), (Text{std::string(299, 'x'), "y"}));
  EXPECT_TRUE(BoxTexts().empty());
}

// A native file: the text part up to the separator, then its formatting; every line after
// the separator is formatting, not text.
TEST_F(ReadText, ANativeFileReadsItsFormatting) {
  kaltest::FixtureDoc d;
  d.lines = {"bold\x15", "plain\x15"};
  d.lineFont = {1, 0};
  d.lineIds = {{0, 0, 0}, {0, 0, 0}};
  d.slots.push_back(kaltest::FixtureSlot{});
  d.slots[1].styleBits = 0x0002;
  d.sections[0].lastLine = 1;
  HWND w = FromFile(kaltest::BuildNative(d, 15), KAL_WORD_WRAP);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(Lines(w), (Text{"bold\x15", "plain\x15"}));
  EXPECT_EQ(State(w)->inputFormat, 0);
  EXPECT_EQ(KALGETCURFONT(w, 0, 0), 1);
  uint16_t bits = 0;
  ASSERT_EQ(GETFONTINFO(w, 1, nullptr, nullptr, &bits), 1);
  EXPECT_EQ(bits, 0x0002);
  EXPECT_TRUE(BoxTexts().empty());
}

// A formatting part larger than what a file read takes at once reads whole.
TEST_F(ReadText, ALargeNativeFileReadsWhole) {
  kaltest::FixtureDoc d;
  d.lines.clear();
  for (int i = 0; i < 3000; ++i) {
    d.lines.push_back("line " + std::to_string(i) + "\x15");
    d.lineFont.push_back(static_cast<int16_t>(i % 2));
    d.lineIds.push_back({static_cast<int16_t>(i % 2), 0, 0});
  }
  d.slots.push_back(kaltest::FixtureSlot{});
  d.slots[1].styleBits = 0x0004;
  d.paras.push_back(kaltest::FixturePara{});
  d.paras[1].left = 360;
  d.tabs.resize(300, kaltest::FixtureTab{{{720, 0, 0}}});
  d.sections[0].lastLine = 2999;
  d.styles.push_back(kaltest::FixtureStyle{"Last", 2});
  HWND w = FromFile(kaltest::BuildNative(d, 15), KAL_WORD_WRAP);
  ASSERT_NE(w, HWND{});
  EXPECT_TRUE(BoxTexts().empty());
  ASSERT_EQ(State(w)->lineCount, 3000);
  EXPECT_EQ(KALGETCURFONT(w, 2999, 0), 1);
  EXPECT_EQ(KALGETCURFONT(w, 2998, 0), 0);
  int16_t left = 0;
  ASSERT_EQ(KALGETPARAINFO(w, 2999, &left, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(left, 360);
  EXPECT_EQ(State(w)->tabTables.count, 300);
  EXPECT_STREQ(State(w)->styleItems.items[2].name, "Last");
}

// A trailer that cannot be read counts as none: the document is its text.
TEST_F(ReadText, AFailedTrailerReadMeansNoTrailer) {
  kaltest::FixtureDoc d;
  d.lines = {"text"};
  const std::string bytes = kaltest::BuildNative(d, 15);
  // The RTF reader's look at the file comes first.
  platform::faults::FailAfter(platform::faults::Fault::FileRead, 1, 1);
  HWND w = FromFile(bytes);
  platform::faults::ClearAll();
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(State(w)->inputFormat, 1);
  ASSERT_GE(State(w)->lineCount, 2);
  EXPECT_EQ(create::LineText(w, 1), kaltest::kSeparatorLine);
  // The window's trailer was not touched by the failed read.
  EXPECT_EQ(State(w)->fileInfo[2], 0);
}

TEST_F(ReadText, AShortDocumentHasNoTrailer) {
  // 601 bytes that end like a trailer are still plain text.
  std::string bytes = "x\r\n" + std::string(kaltest::kSeparatorLine) + "\r\n";
  bytes.resize(601 - 0, '\0');
  bytes[0] = static_cast<char>(0xBC);
  HWND w = FromBlock(bytes);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(State(w)->inputFormat, 1);
  EXPECT_EQ(create::LineText(w, 1), kaltest::kSeparatorLine);
}

TEST_F(ReadText, AWholeFileInMemory) {
  const std::string path = dir_ + "/WHOLE.TXT";
  create::WriteFileText(path, std::string("abc\0def", 7));
  const size_t live = platform::GlobalLiveBlocks();
  int32_t size = -1;
  HGLOBAL block = KALFILETOMEM(path.c_str(), &size);
  ASSERT_NE(block, HGLOBAL{});
  EXPECT_EQ(size, 7);
  EXPECT_EQ(GlobalSize(block), 8u);
  const char* p = static_cast<const char*>(GlobalLock(block));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, 7), std::string("abc\0def", 7));
  GlobalUnlock(block);
  GlobalFree(block);
  HGLOBAL unsized = KALFILETOMEM(path.c_str(), nullptr);  // no size wanted
  EXPECT_NE(unsized, HGLOBAL{});
  GlobalFree(unsized);
  EXPECT_EQ(platform::GlobalLiveBlocks(), live);

  struct Case {
    const char* name;
    std::string file;
    platform::faults::Fault fault;
    int32_t size;
  };
  const Case cases[] = {
      {"missing", dir_ + "/NONE.TXT", platform::faults::Fault::Count, 0},
      {"short read", path, platform::faults::Fault::FileRead, 7},
      {"no memory", path, platform::faults::Fault::GlobalAlloc, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = platform::GlobalLiveBlocks();
    if (c.fault != platform::faults::Fault::Count) platform::faults::FailAlways(c.fault);
    size = -1;
    EXPECT_EQ(KALFILETOMEM(c.file.c_str(), &size), HGLOBAL{});
    platform::faults::ClearAll();
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(platform::GlobalLiveBlocks(), before);
  }
}

}  // namespace
