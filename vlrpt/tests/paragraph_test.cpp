// PARAGRAPH blocks as the formatters and the organizer use them: wrapping with the printer's
// widths, the stored image, and drawing into a rectangle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "output/output_layer.h"
#include "printer_fixture.h"
#include "vlplatform/faults.h"
#include "vlplatform/gdi.h"
#include "vlplatform/printers.h"
#include "vlrpt/format.h"
#include "vlrpt/output.h"
#include "vlrpt/paragraph.h"
#include "vltest.h"
#include "windows.h"

using namespace vlrpt::output;

namespace {

// Builds PARAGRAPH blocks and checks the commands and text they record, how lines wrap at printer
// widths, the height, the stored image and the drawing calls. A block keeps one list of commands
// and one text buffer, and the commands hold lengths but no offsets, so a reader has to walk both
// together from the start. Commands() and Runs() do that walk for the checks, while Image() writes
// stored bytes by hand so that reading is tested apart from writing. Tests that compare widths
// select the body font first, because WIDTHOFTEXT measures with the font in use.
class Paragraphs : public rpttest::OnPrinter {
 protected:
  void SetUp() override {
    // The test framework calls just this override, so the base set-up has to be called here,
    // before anything measures text or asks for Printer().
    rpttest::OnPrinter::SetUp();
    title.face = "Arial";
    title.height = 60;
    title.weight = 2;
    body.face = "Times New Roman";
    body.height = 50;
  }

  // The braces zero both records, so the fields SetUp leaves alone have a known value.
  FONT title{}, body{};
};

// A plain copy of one command. The defaulted comparison lets whole command lists be compared with
// one EXPECT_EQ.
struct Cmd {
  uint16_t type;
  uint32_t value;
  bool operator==(const Cmd&) const = default;
};

std::vector<Cmd> Commands(const PARAGRAPH& p) {
  std::vector<Cmd> out;
  for (uint16_t i = 0; i < p.commandCount; ++i) {
    const ParagraphCommand c = p.commands[i];
    // In a stored image a command takes six bytes, so the 32-bit value of the second one sits at
    // an unaligned offset. Copying the fields into locals avoids binding references into the
    // block.
    uint16_t type = c.type;
    uint32_t value = c.value;
    out.push_back({type, value});
  }
  return out;
}

// The text runs, in order.
std::vector<std::string> Runs(const PARAGRAPH& p) {
  std::vector<std::string> out;
  // Offset of the next unread byte in the text buffer. It is the sum of the lengths passed so far,
  // so the lengths in the block must fit its text; nothing is checked here.
  uint32_t at = 0;
  for (uint16_t i = 0; i < p.commandCount; ++i) {
    const ParagraphCommand c = p.commands[i];
    if (c.type == kParaText) {
      uint32_t n = c.value;
      out.emplace_back(reinterpret_cast<const char*>(p.text) + at, n);
      at += n;
    } else if (c.type == kParaControl && c.value >= kParaSolidRule && c.value <= kParaBarCode) {
      // Rules and bar codes keep two 16-bit parameters in the text buffer, between the runs. After
      // the 9 bytes of "Due today", a rule takes bytes 9 to 12 and bars 13 to 16, so the digits
      // "110" start at 17. Without this step they would be read from the parameters.
      at += 4;
    }
  }
  return out;
}

// A stored image written out by hand: count, commands (type, value), text length, text.
std::vector<uint8_t> Image(const std::vector<Cmd>& commands, const std::string& text) {
  std::vector<uint8_t> b;
  // Writes the low byte first and drops whatever lies above 16 bits, so counts and text lengths
  // must stay below 65536.
  auto put16 = [&](uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  put16(static_cast<uint32_t>(commands.size()));
  for (const Cmd& c : commands) {
    put16(c.type);
    // The 32-bit value goes out as two words, low word first, which makes six bytes for a command
    // with its type.
    put16(c.value & 0xFFFF);
    put16(c.value >> 16);
  }
  put16(static_cast<uint32_t>(text.size()));
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

std::string Param(int16_t a, int16_t b) {
  // The string is made four bytes long first, so zero bytes in the numbers count as content: on a
  // little-endian machine Param(100, 900) is 64 00 84 03.
  std::string s(4, '\0');
  std::memcpy(s.data(), &a, 2);
  std::memcpy(s.data() + 2, &b, 2);
  return s;
}

using rpttest::Calls;

const Cmd kBreak{kParaControl, kParaLineBreak};

}  // namespace

TEST_F(Paragraphs, AddingSkipsRepeatedFontsAndIndents) {
  PARAGRAPH p(&title, &body, 60);
  // -1 means no font chosen yet, which is why the first font command below is recorded and only
  // its repeat is dropped.
  EXPECT_EQ(p.currentFont, -1);
  p.AddToParagraph(kParaIndent, 0, nullptr);
  p.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  p.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  p.AddToParagraph(kParaIndent, 200, nullptr);
  p.AddToParagraph(kParaIndent, 200, nullptr);
  p.AddToParagraph(kParaText, 5, nullptr);  // recorded, nothing copied
  p.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
  // Seven calls leave four commands: a block starts at indent 0, so the first call changes
  // nothing, and the second body font and the second indent of 200 repeat the current state.
  EXPECT_EQ(Commands(p), (std::vector<Cmd>{{kParaControl, kParaBodyFont},
                                            {kParaIndent, 200},
                                            {kParaText, 5},
                                            {kParaControl, kParaTitleFont}}));
  // The text command claims 5 bytes but the null pointer supplied none, so the buffer stays empty.
  // Runs() must not be used on such a block.
  EXPECT_EQ(p.textLength, 0);
  EXPECT_EQ(p.currentFont, 2);
}

TEST_F(Paragraphs, WrapRules) {
  PRSETFONT(&body);
  const int16_t word = WIDTHOFTEXT("word", 4);
  // Taken as the difference between the whole phrase and its two words, so that the wrap widths
  // below match what the phrase itself measures.
  const int16_t space = WIDTHOFTEXT("word word", 9) - 2 * word;
  const int kWide = 30000;
  struct Case {
    const char* name;
    // maxLines is a limit when positive. -2 sets none, -1 stops at the first hard break and 0 adds
    // no text.
    int maxLines, trim, wrap;
    const char* text;
    std::vector<std::string> runs;
    int lineBreaks;
  };
  // Text must stay narrower than the wrap width, hence the extra 1: at 2 * word + space + 1 two
  // words fit and the third moves down. With a limit of 2, both lines end in a break and the other
  // two words are dropped.
  const Case cases[] = {
      {"fits on one line", -2, 0, kWide, "word word", {"word word"}, 0},
      {"breaks at the last space that fits", -2, 0, 2 * word + space + 1, "word word word",
       {"word word", "word"}, 1},
      {"leading and break spaces are skipped", -2, 0, word + 1, "  word   word", {"word", "word"}, 1},
      {"each CR and LF ends a line", -2, 0, kWide, "word\r\nword", {"word", "", "word"}, 2},
      {"tabs become spaces, DEL is dropped", -2, 0, kWide, "wo\x7Frd\tword", {"word word"}, 0},
      {"trimmed line ends", -2, 1, kWide, "word\r\n\n", {"word"}, 0},
      {"untrimmed line ends", -2, 0, kWide, "word\n", {"word"}, 1},
      {"-1 stops at the first hard break", -1, 0, kWide, "word\nword\nword", {"word"}, 1},
      {"a line limit", 2, 0, word + 1, "word word word word", {"word", "word"}, 2},
      {"maxLines 0 adds nothing", 0, 0, kWide, "word", {}, 0},
  };
  for (const Case& c : cases) {
    PARAGRAPH p(&title, &body, 60);
    p.SetFormattingOptions(c.maxLines, c.trim, c.wrap);
    // FormatText takes writable text, so each literal is copied before the call.
    std::string text = c.text;
    p.FormatText(text.data(), static_cast<char*>(nullptr));
    EXPECT_EQ(Runs(p), c.runs) << c.name;
    // lineCount counts line breaks, not lines of text: three words split over two lines give 1.
    EXPECT_EQ(p.lineCount, c.lineBreaks) << c.name;
  }
}

TEST_F(Paragraphs, LongWordsSplitOnlyOnAnEmptyLine) {
  PRSETFONT(&body);
  // One unit above the width of "abcd", so four letters still fit on a line.
  const int16_t wrap = WIDTHOFTEXT("abcd", 4) + 1;
  {
    PARAGRAPH p(&title, &body, 60);
    p.SetFormattingOptions(-2, 0, wrap);
    std::string text = "abcdefghij";
    p.FormatText(text.data(), static_cast<char*>(nullptr));
    std::vector<std::string> runs = Runs(p);
    ASSERT_GE(runs.size(), 3u);
    std::string joined;
    for (const std::string& r : runs) {
      EXPECT_LT(WIDTHOFTEXT(r.c_str(), static_cast<int16_t>(r.size())), wrap) << r;
      EXPECT_FALSE(r.empty());
      joined += r;
    }
    // Joining the pieces shows that no letter was lost or doubled at a split.
    EXPECT_EQ(joined, "abcdefghij");
  }
  {
    // On a partly filled line the long word moves to a new line first.
    PARAGRAPH p(&title, &body, 60);
    p.SetFormattingOptions(-2, 0, wrap);
    std::string first = "ab", second = "abcdefghij";
    p.FormatText(first.data(), static_cast<char*>(nullptr));
    p.FormatText(second.data(), static_cast<char*>(nullptr));
    std::vector<Cmd> c = Commands(p);
    ASSERT_GE(c.size(), 4u);
    // The list is the run "ab", the position where it ended, a break, then the first piece of the
    // long word. The position is recorded before the word proves too long for the rest of the
    // line.
    EXPECT_EQ(c[1], (Cmd{kParaPosition, static_cast<uint32_t>(WIDTHOFTEXT("ab", 2))}));
    EXPECT_EQ(c[2], kBreak);
    EXPECT_EQ(Runs(p)[1], "abcd");
  }
}

TEST_F(Paragraphs, SecondCallContinuesTheLine) {
  PRSETFONT(&body);
  PARAGRAPH p(&title, &body, 60);
  p.SetFormattingOptions(-2, 0, 5000);
  std::string a = "one", b = " two";
  p.FormatText(a.data(), static_cast<char*>(nullptr));
  // lineX is the width already used on the open line. The second call starts from it and records
  // it as a position command ahead of its own text.
  int16_t used = p.lineX;
  EXPECT_EQ(used, WIDTHOFTEXT("one", 3));
  p.FormatText(b.data(), static_cast<char*>(nullptr));
  EXPECT_EQ(Commands(p), (std::vector<Cmd>{{kParaText, 3}, {kParaPosition, static_cast<uint32_t>(used)},
                                            {kParaText, 4}}));
  p.LineBreak();
  p.LineBreak();  // the line is already ended
  EXPECT_EQ(p.lineCount, 1);
  // One ended line at the 60 given to the constructor; a second break on the empty line would have
  // made it 120.
  EXPECT_EQ(p.Height(), 60);
}

TEST_F(Paragraphs, AddedLinesAndHeight) {
  PRSETFONT(&body);
  PARAGRAPH p(&title, &body, 60);
  // The strings are joined into a single run and the width of the whole is returned. The typed
  // null pointer ends the argument list.
  EXPECT_EQ(p.AddLineToParagraph("Due ", "today", static_cast<const char*>(nullptr)),
            WIDTHOFTEXT("Due today", 9));
  int16_t rule[2] = {0, 900};
  p.AddToParagraph(kParaControl, kParaSolidRule, rule);
  int16_t bars[2] = {0, 30};
  p.AddToParagraph(kParaControl, kParaBarCode, bars);
  p.AddToParagraph(kParaText, 3, "110");
  p.AddToParagraph(kParaText, 4, "tail");  // after the last break: no height
  EXPECT_EQ(Runs(p), (std::vector<std::string>{"Due today", "110", "tail"}));
  // The text line and the rule take 60 each. The bars add the 30 from their second parameter and
  // the two fixed amounts, and the unfinished last line adds nothing.
  EXPECT_EQ(p.Height(), 60 + 60 + 30 + 125 + 40);
  EXPECT_EQ(p.height, p.Height());
}

TEST_F(Paragraphs, ExtractsImagesStoredBackToBack) {
  std::vector<uint8_t> first = Image({{kParaText, 5}, kBreak}, "hello");
  std::vector<uint8_t> second = Image({{kParaText, 2}}, "hi");
  std::vector<uint8_t> empty = Image({}, "");
  // Even an empty image has its two 16-bit counts, so the reader can step over it.
  EXPECT_EQ(empty.size(), 4u);
  std::vector<uint8_t> all = first;
  all.insert(all.end(), second.begin(), second.end());
  all.insert(all.end(), empty.begin(), empty.end());
  PARAGRAPH p(&title, &body, 60);
  const void* next = p.ExtractParagraph(all.data());
  // The return value points just past the image read, here 2 + 12 + 2 + 5 = 21 bytes on, and can
  // be passed straight to the next call.
  EXPECT_EQ(next, all.data() + first.size());
  // A borrowed block reads from the caller's buffer, so that buffer has to outlive it or stay
  // until the block has made its own copies.
  EXPECT_EQ(p.borrowed, 1);
  EXPECT_EQ(Runs(p), (std::vector<std::string>{"hello"}));
  next = p.ExtractParagraph(next);
  EXPECT_EQ(Runs(p), (std::vector<std::string>{"hi"}));
  EXPECT_EQ(p.ExtractParagraph(next), all.data() + all.size());
  EXPECT_EQ(p.commandCount, 0);
  // A borrowed block that grows takes copies of its own first.
  p.ExtractParagraph(all.data());
  p.AddToParagraph(kParaText, 1, "!");
  EXPECT_EQ(p.borrowed, 0);
  EXPECT_EQ(Runs(p), (std::vector<std::string>{"hello", "!"}));
  // Byte 2, right after the command count, is the low byte of the first command's type.
  EXPECT_EQ(all[2], kParaText);  // the stored image is untouched
}

TEST_F(Paragraphs, SkippedTextDoesNotShiftLaterParameters) {
  // Line 0 is skipped; the rule and the bars on line 1 read their own parameters.
  std::vector<uint8_t> image =
      Image({{kParaText, 7}, kBreak, {kParaControl, kParaSolidRule}, {kParaControl, kParaBarCode},
             {kParaText, 3}, kBreak, {kParaText, 5}, kBreak, {kParaText, 4}},
            "Skipped" + Param(100, 900) + Param(300, 0) + std::string("10\0", 3) + "Shown" + "Gone");
  PARAGRAPH p(&title, &body, 60);
  p.ExtractParagraph(image.data());
  // Started after the block is loaded, so the log holds just the calls made by drawing.
  platform::gdi::StartDCLog(Printer());
  CRECT rect{0, 0, 2000, 300};
  // The 1 is the first line to draw. The 7 bytes of "Skipped" must still be counted, as the rule's
  // parameters begin at byte 7 and those of the bars at byte 11.
  p.PrintParagraph(0, &rect, 1, kAlignLeft);
  auto lines = Calls(Printer(), "LineTo");
  ASSERT_EQ(lines.size(), 1u);
  // The rule runs from x 100 to 900, as its parameters say, at y 30, the middle of its 60-high
  // line.
  EXPECT_EQ(lines[0].args, (std::vector<int>{100, 30, 900, 30}));
  EXPECT_EQ(Calls(Printer(), "PatBlt").size(), 2u);  // bars '1' and '0'
  std::vector<std::string> texts;
  // Text may be drawn through either call, so both logs are searched.
  for (const auto& e : Calls(Printer(), "ExtTextOut")) texts.push_back(e.text);
  for (const auto& e : Calls(Printer(), "TextOut")) texts.push_back(e.text);
  // "Gone" lies below the rectangle once the bars have moved y down.
  EXPECT_EQ(texts, (std::vector<std::string>{"Shown"}));
}

TEST_F(Paragraphs, PrintedPageWithANoteReadsBack) {
  PaperForm form{};
  form.sheetHeight = 11000;
  form.sheetWidth = 8500;
  form.pagesAcross = form.pagesDown = 1;
  form.pageWidth = 8500;
  form.pageHeight = 11000;
  form.marginLeft = form.marginRight = form.marginTop = form.marginBottom = 500;
  SetCurrentForm(&form, 1);
  // Leaves the list empty, so that the last job found below is the one printed here.
  platform::printers::ClearSpoolJobs();
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Blocks";
  ASSERT_GT(StartDoc(Printer(), &doc), 0);
  ASSERT_EQ(StartSheet(1), 1);
  SetPageOrigin(0, 0, form.marginLeft, 0);
  PARAGRAPH a(&title, &body, 200);
  a.SetFormattingOptions(-2, 0, 6000);
  a.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
  a.AddLineToParagraph("Quarterly planning", static_cast<const char*>(nullptr));
  // The font is switched before FormatText so that the note is wrapped with body widths and not
  // with those of the heading.
  a.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  std::string note = "Bring the budget figures and the room plan for the spring meeting.";
  a.FormatText(note.data(), static_cast<char*>(nullptr));
  a.LineBreak();
  CRECT rect{1000, 1000, 7500, 5000};
  a.PrintParagraph(0, &rect, 0, kAlignLeft);
  // A note of the rich-text control below the blocks, two lines of its own text.
  const char note2[] = "Remember the concert tickets\nand the parking pass";
  RECT noteRect{1000, 6000, 7500, 9000};
  // The length leaves out the closing zero byte that sizeof counts.
  PrintRichTextBlock(0, &noteRect, note2, static_cast<uint16_t>(sizeof note2 - 1));
  ASSERT_EQ(EndSheet(), 1);
  ASSERT_GT(EndDoc(Printer()), 0);
  auto jobs = platform::printers::SpoolJobs();
  ASSERT_FALSE(jobs.empty());
  // With -layout the text comes out in the order it stands on the page, which the last check
  // relies on. If the tool can't be started, the text stays empty and the searches fail.
  std::string command = "pdftotext -layout '" + jobs.back().path + "' -";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
    pclose(pipe);
  }
  EXPECT_NE(text.find("Quarterly planning"), std::string::npos) << text;
  EXPECT_NE(text.find("budget"), std::string::npos) << text;
  EXPECT_NE(text.find("spring meeting."), std::string::npos) << text;
  EXPECT_NE(text.find("Remember the concert tickets"), std::string::npos) << text;
  EXPECT_NE(text.find("and the parking pass"), std::string::npos) << text;
  // The note sits below the blocks.
  EXPECT_LT(text.find("budget"), text.find("concert"));
}

TEST_F(Paragraphs, StoredImageRoundTripsThroughThePageFile) {
  std::string path = vltest::MakeScratchDir("paragraph") + "/pages.tmp";
  view_pass pass{};
  pass.pageFile = _lcreat(path.c_str(), 0);
  ASSERT_NE(pass.pageFile, HFILE_ERROR);
  PRSETFONT(&body);
  PARAGRAPH first(&title, &body, 60);
  first.SetFormattingOptions(-2, 0, 3000);
  std::string text = "Call the printer about the paper trays";
  first.FormatText(text.data(), static_cast<char*>(nullptr));
  first.LineBreak();
  PARAGRAPH second(&title, &body, 60);
  second.AddLineToParagraph("Second", static_cast<const char*>(nullptr));
  data_entry entry{};
  first.WriteParagraph(&pass, &entry);
  uint16_t firstLength = entry.bodyLength;
  // bodyLength grows with each block written to the entry. One image is a 16-bit command count,
  // six bytes a command, a 16-bit text length and the text.
  EXPECT_EQ(firstLength, 2 + 6 * first.commandCount + 2 + first.textLength);
  second.WriteParagraph(&pass, &entry);
  // A write that fails adds nothing, and the next one lands where it belongs.
  data_entry failed{};
  // Zero successes are allowed, so the very next file write fails.
  platform::faults::FailAfter(platform::faults::Fault::FileWrite, 0);
  second.WriteParagraph(&pass, &failed);
  platform::faults::ClearAll();
  // The difference is the full size of the second image, so the failed write has to account for
  // less than that.
  EXPECT_LT(failed.bodyLength, entry.bodyLength - firstLength);
  _lclose(pass.pageFile);

  HFILE in = _lopen(path.c_str(), OF_READ);
  ASSERT_NE(in, HFILE_ERROR);
  // The 64 spare bytes let the read return more than expected; the last check compares what was
  // read with the bytes the entries account for.
  std::vector<uint8_t> body(entry.bodyLength + 64);
  UINT got = _lread(in, body.data(), static_cast<UINT>(body.size()));
  _lclose(in);
  // The local byte buffer hides the fixture's font of the same name, hence this->body.
  PARAGRAPH back(&title, &this->body, 60);
  const void* next = back.ExtractParagraph(body.data());
  EXPECT_EQ(next, body.data() + firstLength);
  EXPECT_EQ(Commands(back), Commands(first));
  EXPECT_EQ(Runs(back), Runs(first));
  back.ExtractParagraph(next);
  EXPECT_EQ(Runs(back), (std::vector<std::string>{"Second"}));
  EXPECT_EQ(got, static_cast<UINT>(entry.bodyLength + failed.bodyLength));
}

TEST_F(Paragraphs, RunsReachingPastTheTextEndTheWalk) {
  // Counts that claim more text than the image holds, including one that wraps 32 bits.
  const std::vector<Cmd> bad[] = {
      {{kParaText, 2}, kBreak, {kParaText, 0xFFFFFFFFu}, kBreak},
      {{kParaText, 2}, kBreak, {kParaText, 9}, kBreak},
      {{kParaText, 2}, kBreak, {kParaControl, kParaSolidRule}, kBreak},
      {{kParaText, 2}, kBreak, {kParaControl, kParaBarCode}, {kParaText, 0x80000000u}, kBreak},
  };
  for (const auto& commands : bad) {
    // The first run uses up both bytes of "ok", so any later run or parameter lies past the end.
    // Added in 32 bits, 2 + 0xFFFFFFFF gives 1, which would pass a plain check of the sum against
    // the length.
    std::vector<uint8_t> image = Image(commands, "ok");
    PARAGRAPH p(&title, &body, 60);
    p.ExtractParagraph(image.data());
    // Only the line before the bad command counts: measuring stops there, and the break after it
    // adds no height.
    EXPECT_EQ(p.Height(), 60);
    platform::gdi::StartDCLog(Printer());
    CRECT rect{0, 0, 2000, 2000};
    p.PrintParagraph(0, &rect, 0, kAlignLeft);
    std::vector<std::string> texts;
    for (const auto& e : platform::gdi::DCLog(Printer()))
      if (!e.text.empty()) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ok"}));
  }
}
