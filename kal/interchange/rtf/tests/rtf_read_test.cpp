// RTF read into a window as hosts hand it over: a document block, a file, an insertion at a
// place in the document (INSERTRTFBUF, KALINSERTRTFFILE), and the paste of rich text; what
// the tokenizer makes of escapes and odd words, how runs become lines, and what a read that
// fails leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/dispatch/command_ids.h"
#include "core/window/window_state.h"
#include "format/fonts/font_records.h"
#include "kal.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/clipboard.h"
#include "vlplatform/faults.h"
#include "vlplatform/input.h"
#include "vlplatform/user.h"
#include "vltest.h"

namespace {

using kaltest::HostedControl;
using kaltest::HostedOptions;
using Lines = std::vector<std::string>;

constexpr char kPar = 21;

class RtfRead : public ::testing::Test {
 protected:
  void SetUp() override { platform::user::ClearLog(); }
  void TearDown() override { platform::faults::ClearAll(); }

  static HostedOptions Doc(const std::string& rtf, uint32_t bits = 0) {
    HostedOptions o;
    o.kalStyle = bits;
    o.text = rtf;
    return o;
  }
  static std::string All(const HostedControl& w) {
    std::string out;
    for (const std::string& line : w.Lines()) out += line;
    return out;
  }
  // Every message box shown so far, as "caption|text".
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
      out.push_back(box.caption + "|" + box.text);
    return out;
  }
  static bool Shown(const std::string& captionAndText) {
    const auto boxes = Boxes();
    return std::find(boxes.begin(), boxes.end(), captionAndText) != boxes.end();
  }
  static std::string Words(int count, int length) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(static_cast<size_t>(length - 1), 'w') + ' ';
    return out;
  }
};

// What a whole-document read makes of small inputs, outside word wrap: escapes, control
// symbols, the parameter rules of the tokenizer, and data that are no RTF at all.
TEST_F(RtfRead, TokensBecomeText) {
  struct Case {
    const char* what;
    std::string rtf;
    Lines lines;
    bool rtfRead = true;
  };
  const Case cases[] = {
      {"one word", "{\\rtf1 abc}", {"abc"}},
      {"upper-case word", "{\\RTF1 abc}", {"abc"}},
      {"hex escape", "{\\rtf1 caf\\'e9 \\'C9t\\'e9}", {"caf\xe9 \xc9t\xe9"}},
      {"control symbols",
       "{\\rtf1 a\\~b\\_c\\-d\\|e}",
       {"a\x0e"
        "b\x17"
        "c-de"}},
      {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\y}", {"{x}\\y"}},
      {"a word then letters is a new word", "{\\rtf1 \\fs20text}", {""}},
      {"a word, a blank, then text", "{\\rtf1 \\fs20 text}", {"text"}},
      {"backslash line end is a paragraph", "{\\rtf1 a\\\r\nb}", {"a", "b"}},
      {"line ends in text are dropped", "{\\rtf1 a\r\nb}", {"ab"}},
      {"unknown ignorable group skipped", "{\\rtf1 a{\\*\\zzz hidden}b}", {"ab"}},
      {"nothing after the document", "{\\rtf1 a}tail{\\b x}", {"a"}},
      {"empty document", "{\\rtf1}", {""}},
      {"not RTF", "plain {text}", {"plain {text}"}, false},
      {"space before the word is not RTF", "{ \\rtf1 x}", {"{ \\rtf1 x}"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostedControl w(Doc(c.rtf));
    EXPECT_EQ(w.Lines(), c.lines);
    EXPECT_EQ(w.state()->inputFormat, c.rtfRead ? 3 : 1);
  }
}

// A token of 300 characters is ended there and the next one goes on with what follows, and
// a word that does not fit the run starts the next one: no text is lost.
TEST_F(RtfRead, LongTokensKeepEveryCharacter) {
  const std::string word(350, 'x');
  HostedControl w(Doc("{\\rtf1 " + word + " y}"));
  EXPECT_EQ(All(w), word + " y");
  for (const std::string& line : w.Lines()) EXPECT_LE(line.size(), 299u);
}

// Outside word wrap the runs of a paragraph are merged into lines of at most 299 characters:
// 80 + 80 + 51 (the last ending the paragraph) give one line; 80 x 4 + 81 give 240 and 160.
// Line ends inside the words are dropped and take no room in a run.
TEST_F(RtfRead, RunsMergeIntoLines) {
  struct Case {
    int words;
    std::vector<size_t> lengths;
    const char* lineEnd = nullptr;  // put after the fourth character of every word
  };
  const Case cases[] = {
      {21, {210}}, {40, {240, 160}}, {40, {240, 160}, "\r\n"}, {40, {240, 160}, "\n\n\r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.words << (c.lineEnd ? " with line ends" : ""));
    std::string text = Words(c.words, 10);
    if (c.lineEnd)
      for (size_t at = 4; at < text.size(); at += 10 + std::strlen(c.lineEnd))
        text.insert(at, c.lineEnd);
    HostedControl w(Doc("{\\rtf1 " + text + "\\par}"));
    std::vector<size_t> lengths;
    for (const std::string& line : w.Lines()) lengths.push_back(line.size());
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_EQ(All(w), Words(c.words, 10));
  }
}

// In word wrap the paragraph ends with its paragraph end, the runs joined by the wrapper.
TEST_F(RtfRead, WordWrapKeepsParagraphEnds) {
  HostedControl w(Doc("{\\rtf1 one\\par two\\par}", KAL_WORD_WRAP));
  EXPECT_EQ(All(w), std::string("one") + kPar + "two" + kPar);
  EXPECT_EQ(w.state()->rtfReading, 0);
  EXPECT_EQ(w.state()->modifyCount, 0);
}

// Fifty groups nest; the fifty-first ends the read with message 107, keeping what came before.
TEST_F(RtfRead, GroupStackHoldsFiftyGroups) {
  auto nested = [](int groups) {
    std::string rtf = "{\\rtf1 a";
    for (int i = 1; i < groups; ++i) rtf += "{b";
    rtf += "c";
    for (int i = 0; i < groups; ++i) rtf += "}";
    return rtf;
  };
  {
    HostedControl w(Doc(nested(50)));
    EXPECT_EQ(All(w), "a" + std::string(49, 'b') + "c");
    EXPECT_TRUE(Boxes().empty());
  }
  {
    HostedControl w(Doc(nested(51)));
    EXPECT_EQ(All(w), "a" + std::string(49, 'b'));
    EXPECT_TRUE(Shown("GetRtfWord|Ran out of Group Table for RTF data"));
  }
  // Inside a group that is being skipped the read ends the same way.
  platform::user::ClearLog();
  std::string skipped = "{\\rtf1 a{\\*\\zzz";
  for (int i = 0; i < 60; ++i) skipped += "{x";
  HostedControl w(Doc(skipped + std::string(61, '}') + "b}"));
  EXPECT_EQ(All(w), "a");
  EXPECT_TRUE(Shown("GetRtfWord|Ran out of Group Table for RTF data"));
}

// A read that fails keeps what it inserted before the failure and says why, with the trace
// line of where it stopped; the end action still runs.
TEST_F(RtfRead, FailedReadsKeepWhatCameBefore) {
  struct Case {
    const char* what;
    std::string rtf;
    std::string kept;
    std::string box;  // caption|text
  };
  const Case cases[] = {
      {"input ends inside the font table", "{\\rtf1 kept\\par{\\fonttbl{\\f0 Arial;}", "kept",
       "Error|Unexpected End of File"},
      {"a cell without a row", "{\\rtf1 kept\\par\\pard\\cellx1000 lost}", "kept",
       "Error|Read aborted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::user::ClearLog();
    HostedControl w(Doc(c.rtf));
    EXPECT_EQ(All(w), c.kept);
    EXPECT_TRUE(Shown(c.box));
    const auto boxes = Boxes();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const std::string& b) {
      return b.find("pos: ") != std::string::npos && b.find(", word len: ") != std::string::npos;
    }));
    EXPECT_EQ(w.state()->rtfReading, 0);
  }
}

// A tokenizer error ends the read as if the input had ended; the text before it stays.
TEST_F(RtfRead, BadControlWordEndsTheRead) {
  HostedControl w(Doc("{\\rtf1 kept \\9word lost}"));
  EXPECT_EQ(All(w), "kept ");
  EXPECT_EQ(w.state()->rtfReading, 0);
}

class RtfFile : public RtfRead {
 protected:
  void SetUp() override {
    RtfRead::SetUp();
    dir_ = vltest::MakeScratchDir("rtf_file");
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The lines of a window opened on the file, and the input format it read; the window is
  // closed again.
  static Lines ReadFile(const std::string& path, int16_t* inputFormat) {
    HostedOptions o;
    HostedControl probe(o);
    CreateArgs a = kaltest::ArgsFor(probe.host(), o);
    a.inputType = 'F';
    lstrcpyn(a.fileName, path.c_str(), sizeof a.fileName);
    HWND hwnd = CREATEKALWINDOW(&a);
    if (!hwnd) return {};
    kal::WindowState* s = kal::GetWindowState(hwnd);
    Lines lines;
    for (int32_t i = 0; i < s->lineCount; ++i) lines.push_back(kaltest::LineText(s, i));
    *inputFormat = s->inputFormat;
    s->modifyCount = 0;
    CLOSEKAL(hwnd, 0);
    return lines;
  }
  // Expects `rtf` read from a file (under `name`) as RTF, into more than `moreThan` lines, and
  // into the lines the same bytes give from memory.
  void ExpectFileReadsAsMemory(const std::string& name, const std::string& rtf, size_t moreThan) {
    HostedControl fromMemory(Doc(rtf));
    int16_t format = 0;
    const Lines fromFile = ReadFile(Write(name, rtf), &format);
    EXPECT_EQ(format, 3);
    EXPECT_EQ(fromFile, fromMemory.Lines());
    EXPECT_GT(fromFile.size(), moreThan);
  }
  std::string dir_;
};

// A file is read in blocks: a document longer than a block reads whole, and a read error in
// the second block keeps the first block's text, with message 29.
TEST_F(RtfFile, FileReadsInBlocks) {
  const std::string text = Words(60, 10);
  const std::string path = Write("DOC.RTF", "{\\rtf1 " + text + "}");
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    platform::user::ClearLog();
    if (failing) platform::faults::FailAfter(platform::faults::Fault::FileRead, 1);
    int16_t format = 0;
    std::string all;
    for (const std::string& line : ReadFile(path, &format)) all += line;
    if (failing) {
      // The first block less "{\rtf1 " and the word it cuts off.
      EXPECT_EQ(all, text.substr(0, 290));
      EXPECT_TRUE(Shown("RTF input file.|File Read Error"));
    } else {
      EXPECT_EQ(all, text);
    }
    EXPECT_EQ(format, 3);
    platform::faults::ClearAll();
  }
}

// Tokens that reach over the end of a file block read as they do from a memory block: group
// marks, control words with parameters, hex escapes and escaped backslashes at every place
// around the block end.
TEST_F(RtfFile, TokensAcrossBlockEndsReadAsFromMemory) {
  const std::string body = "a\\\\b {\\b bold}\\'e9x \\par {\\i it\\'4a} \\fs24 w\\{ \\} ";
  for (size_t pad = 270; pad < 300; ++pad) {
    SCOPED_TRACE(pad);
    std::string rtf = "{\\rtf1 " + std::string(pad - 7, 'p');
    while (rtf.size() < 700) rtf += body;
    rtf += "}";
    ExpectFileReadsAsMemory("BLOCKS.RTF", rtf, 3);
  }
}

// Input that ends inside a word, a control word or a group, at the end of a file's first,
// second or third block, reads as the same bytes do from a memory block.
TEST_F(RtfFile, InputEndingInsideATokenReadsAsFromMemory) {
  std::string rtf = "{\\rtf1 ";
  while (rtf.size() < 900) rtf += "plain words \\b0 {\\i it} \\fs20 x\\'e9y ";
  for (const size_t end : {299u, 300u, 301u, 596u, 600u, 601u, 897u, 899u}) {
    SCOPED_TRACE(end);
    ExpectFileReadsAsMemory("CUT.RTF", rtf.substr(0, end), 0);
  }
}

// INSERTRTFBUF at column 5 of a ten-character line puts the text between the halves, as one
// undo step that takes exactly the inserted characters back out.
TEST_F(RtfRead, InsertSplitsTheLineAndUndoesInOneStep) {
  for (uint32_t bits : {uint32_t{0}, uint32_t{KAL_WORD_WRAP}}) {
    SCOPED_TRACE(bits);
    HostedControl w(HostedOptions{.kalStyle = bits, .text = "0123456789"});
    const std::string before = All(w);
    const std::string rtf = "{\\rtf1 abc}";
    EXPECT_EQ(INSERTRTFBUF(w.hwnd(), rtf.data(), static_cast<int32_t>(rtf.size()), 0, 5, 1), 1);
    std::string expected = before;
    expected.insert(5, "abc");
    EXPECT_EQ(All(w), expected);
    w.Command(kal::kCmdUndo);
    EXPECT_EQ(All(w), before);
  }
}

// Where an insertion goes: the caret for a negative line, an absolute offset for a negative
// column, the end of the last line for a line past the end.
TEST_F(RtfRead, InsertionPoint) {
  struct Case {
    const char* what;
    int32_t line;
    int16_t col;
    std::string expected;
  };
  const Case cases[] = {
      {"caret", -1, 0, "ab+cd|ef"},
      {"absolute offset", 6, -1, "abcd|+ef"},  // a line counts 2 more for its CR LF
      {"past the last line", 9, 0, "abcd|ef+"},
      {"column past the line", 0, 40, "abcd+|ef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostedControl w(HostedOptions{.text = "abcd\r\nef"});
    w.Place(0, 2);
    const std::string rtf = "{\\rtf1 +}";
    EXPECT_EQ(
        INSERTRTFBUF(w.hwnd(), rtf.data(), static_cast<int32_t>(rtf.size()), c.line, c.col, 0), 1);
    std::string joined;
    for (const std::string& line : w.Lines()) joined += (joined.empty() ? "" : "|") + line;
    EXPECT_EQ(joined, c.expected);
  }
  EXPECT_EQ(INSERTRTFBUF(HWND{}, "{\\rtf1 x}", 9, 0, 0, 0), 0);
}

// Data that are not RTF insert nothing and leave the line whole (it is not split first).
TEST_F(RtfRead, NoRtfLeavesTheLineWhole) {
  HostedControl w(HostedOptions{.text = "0123456789"});
  const std::string data = "plain text";
  EXPECT_EQ(INSERTRTFBUF(w.hwnd(), data.data(), static_cast<int32_t>(data.size()), 0, 5, 1), 1);
  EXPECT_EQ(w.Lines(), (Lines{"0123456789"}));
  w.Command(kal::kCmdUndo);
  EXPECT_EQ(w.Lines(), (Lines{"0123456789"}));
}

// KALINSERTRTFFILE reads the file through KALFILETOMEM; a missing file inserts nothing.
TEST_F(RtfFile, InsertFile) {
  const std::string path = Write("SNIPPET.RTF", "{\\rtf1 snippet}");
  HostedControl w(HostedOptions{.text = "ab"});
  EXPECT_EQ(KALINSERTRTFFILE(w.hwnd(), path.c_str(), 0, 1, 0), 1);
  EXPECT_EQ(All(w), "asnippetb");
  EXPECT_EQ(KALINSERTRTFFILE(w.hwnd(), (dir_ + "/NONE.RTF").c_str(), 0, 0, 0), 0);
  EXPECT_EQ(KALINSERTRTFFILE(HWND{}, path.c_str(), 0, 0, 0), 0);
  EXPECT_EQ(All(w), "asnippetb");
}

// A host puts rich text on the clipboard and the user pastes it with Ctrl+V: the text and its
// bold run arrive.
TEST_F(RtfRead, PasteRichTextWithCtrlV) {
  HostedControl w(HostedOptions{.kalStyle = KAL_WORD_WRAP, .text = "xy", .focus = true});
  const std::string rtf = "{\\rtf1 plain {\\b bold} end}";
  ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(w.state()->cfRtf, rtf + '\0'));
  w.MoveTo(0, 1);
  w.Key('V', platform::input::kCtrl);
  ASSERT_EQ(SELECTKALTEXT(w.hwnd(), 0, 1, 0, 15, 0), 1);
  int32_t size = 0;
  HGLOBAL sel = KALGETTEXTSEL(w.hwnd(), &size);
  ASSERT_TRUE(!!sel);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(sel))), "plain bold end");
  GlobalUnlock(sel);
  GlobalFree(sel);
  for (auto [col, bold] : {std::pair{3, false}, std::pair{8, true}, std::pair{13, false}}) {
    SCOPED_TRACE(col);
    ASSERT_EQ(
        SELECTKALTEXT(w.hwnd(), 0, static_cast<int16_t>(col), 0, static_cast<int16_t>(col + 1), 0),
        1);
    uint16_t styles = 0;
    ASSERT_EQ(GETFONTINFO(w.hwnd(), KALGETEFFECTIVEFONT(w.hwnd()), nullptr, nullptr, &styles), 1);
    EXPECT_EQ((styles & kal::CS_BOLD) != 0, bold);
  }
}

}  // namespace
