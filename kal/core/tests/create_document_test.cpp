// The first document of a window: none, a plain-text file or a memory block, with the
// missing-file question; the document block belongs to the control from the creation on.
#include "interchange/document_io.h"
#include "testsupport/create_support.h"
#include "vlplatform/faults.h"
#include "core/library/message_codes.h"

using namespace create;

namespace {

const std::string kData = VL_TEST_DATA;

// Fixture for windows made from a file or a memory block. Around each test it compares the live
// resources, the refused memory handles and the open windows, so a leak or a second free fails a
// test whose own checks all pass.
class CreateDocument : public HostedWindows {
 protected:
  void SetUp() override {
    // Both counts are taken before the host window exists and compared after it is gone, so the
    // host's own resources are part of the balance.
    before_ = Count();
    bad_ = platform::BadMemoryHandles();
    HostedWindows::SetUp();
    // Cleared after the base set-up, so that Boxes() reports only what the test itself brings up.
    platform::user::ClearLog();
  }
  void TearDown() override {
    HostedWindows::TearDown();
    EXPECT_EQ(Count(), before_);
    EXPECT_EQ(platform::BadMemoryHandles(), bad_);
    EXPECT_EQ(kal::Lib().openWindowCount, 0);
  }
  HWND FromFile(const std::string& path, uint32_t bits = 0) {
    CreateArgs a = Args(host_, bits);
    a.inputType = 'F';
    // lstrcpyn cuts a path that is too long and still ends it with a zero, so the fixed array
    // can't overflow.
    lstrcpyn(a.fileName, path.c_str(), sizeof a.fileName);
    return Make(a);
  }
  HWND FromBlock(const std::string& bytes, uint32_t bits = 0, char delimiter = 13) {
    CreateArgs a = Args(host_, bits);
    // The block passes to the control with the creation, so no test frees it after a successful
    // one.
    a.hBuffer = Block(bytes);
    // The length leaves out the terminating zero that Block adds; otherwise that zero would be
    // read as text.
    a.bufferLength = static_cast<int32_t>(bytes.size());
    a.lineDelimiter = delimiter;
    return Make(a);
  }
  std::vector<std::string> Lines(HWND w) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < State(w)->lineCount; ++i) out.push_back(LineText(w, i));
    return out;
  }
  Live before_;
  // The number of refused handles expected at the end. A test that uses a dead handle on purpose
  // has to raise it.
  size_t bad_ = 0;
};

using Text = std::vector<std::string>;

TEST_F(CreateDocument, NoBlockAndNoNameGiveAnEmptyDocument) {
  HWND w = FromBlock("");
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(Lines(w), Text{""});
  CreateArgs a = Args(host_);
  HWND v = Make(a);
  ASSERT_NE(v, HWND{});
  EXPECT_EQ(Lines(v), Text{""});
  // 0 means that no document was read; the tests that read text expect 1 here.
  EXPECT_EQ(State(v)->inputFormat, 0);
  HWND f = FromFile("");
  ASSERT_NE(f, HWND{});
  EXPECT_EQ(Lines(f), Text{""});
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CreateDocument, APlainTextFileIsReadLineByLine) {
  HWND w = FromFile(kData + "/create_plain.txt");
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  EXPECT_EQ(Lines(w),
            (Text{"First line of the note", "Second line", "", "Fourth line after an empty one"}));
  EXPECT_EQ(s->inputFormat, 1);
  EXPECT_EQ(s->modifyCount, 0);
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->curCol, 0);
  EXPECT_EQ(s->passToDefault, 0);
  // Line numbers count from 0, so the section of four lines ends at 3.
  EXPECT_EQ(s->sections.items[0].lastLine, 3);
  // The name is kept in upper case.
  std::string upper = kData + "/create_plain.txt";
  AnsiUpper(upper.data());
  EXPECT_EQ(std::string(s->fileName), upper);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CreateDocument, WithWordWrapEveryLineEndsItsParagraph) {
  HWND w = FromFile(kData + "/create_plain.txt", KAL_WORD_WRAP);
  ASSERT_NE(w, HWND{});
  // The line ends of the file are gone and the paragraph mark, character 0x15, stands in their
  // place. An empty line consists of the mark alone.
  EXPECT_EQ(Lines(w), (Text{"First line of the note\x15", "Second line\x15", "\x15",
                            "Fourth line after an empty one\x15"}));
  // The last line gets its mark too, although no line end follows it in the block.
  HWND b = FromBlock("one\r\ntwo", KAL_WORD_WRAP);
  ASSERT_NE(b, HWND{});
  EXPECT_EQ(Lines(b), (Text{"one\x15", "two\x15"}));
  // Each line is marked as the end of its paragraph, so the mark draws as a blank while
  // paragraph marks are hidden.
  for (HWND window : {w, b}) {
    for (int32_t i = 0; i < State(window)->lineCount; ++i)
      EXPECT_TRUE(kal::Line(State(window), i)->lineFlags & kal::LF_ENDS_PARAGRAPH) << i;
  }
}

TEST_F(CreateDocument, LongFileLinesArriveInCutChunksWithOneMessageEach) {
  KALSETFLAGS(HWND{}, 1, 0x4);
  HWND w = FromFile(kData + "/create_long_line.txt");
  // The flag was set without a window and so outlives this one. It is cleared before the first
  // fatal check, or it would carry over to later tests.
  KALSETFLAGS(HWND{}, 0, 0x4);
  ASSERT_NE(w, HWND{});
  Text lines = Lines(w);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(299, 'x'));
  EXPECT_EQ(lines[1], std::string(299, 'x'));
  // A full chunk takes 301 characters of the line and keeps 299. Two chunks use up 602 of the 650,
  // which leaves 48 for the third line.
  EXPECT_EQ(lines[2], std::string(650 - 602, 'x'));
  EXPECT_EQ(lines[3], "end");
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgLinesTruncated);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalRead");
}

TEST_F(CreateDocument, BlockLinesAreCutAt298CharactersWithoutLoss) {
  HWND w = FromBlock(std::string(700, 'y') + "\rz");
  ASSERT_NE(w, HWND{});
  // 298 + 298 + 104 = 700: unlike a file line, a long block line is only divided, so there is
  // nothing to warn about.
  EXPECT_EQ(Lines(w),
            (Text{std::string(298, 'y'), std::string(298, 'y'), std::string(104, 'y'), "z"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CreateDocument, TheBlocksFirstLineDecidesItsLineEnds) {
  HWND crlf = FromBlock("a\r\nb\r\nc");
  ASSERT_NE(crlf, HWND{});
  EXPECT_EQ(Lines(crlf), (Text{"a", "b", "c"}));
  EXPECT_EQ(State(crlf)->crlfLineEnds, 1);
  HWND cr = FromBlock("a\rb\rc\r");
  ASSERT_NE(cr, HWND{});
  // The delimiter after "c" ends that line and doesn't open an empty fourth one.
  EXPECT_EQ(Lines(cr), (Text{"a", "b", "c"}));
  EXPECT_EQ(State(cr)->crlfLineEnds, 0);
  // Another delimiter: no CR LF mode at all.
  HWND bar = FromBlock("a|b|", 0, '|');
  ASSERT_NE(bar, HWND{});
  EXPECT_EQ(Lines(bar), (Text{"a", "b"}));
  EXPECT_EQ(State(bar)->crlfLineEnds, 0);
}

TEST_F(CreateDocument, ALengthPastTheBlockReadsOnlyTheBlock) {
  CreateArgs a = Args(host_);
  a.hBuffer = Block("abc");
  // A megabyte is claimed for a block of four bytes, so the length has to be limited to the size
  // of the block.
  a.bufferLength = 1 << 20;
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  // The block holds the text and its terminating zero.
  EXPECT_EQ(Lines(w), (Text{std::string("abc\0", 4)}));
  CreateArgs b = Args(host_);
  b.hBuffer = Block("abc");
  // A negative length counts as nothing to read and gives one empty line, not a failed creation.
  b.bufferLength = -5;
  HWND v = Make(b);
  ASSERT_NE(v, HWND{});
  EXPECT_EQ(Lines(v), Text{""});
}

TEST_F(CreateDocument, RowAndCellMarkerLinesGetTheirLayoutFlags) {
  HWND w = FromBlock("cell\x13\r\n\x13\r\n\x12\r\n");
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  ASSERT_EQ(s->lineCount, 3);
  // A marker counts only when it stands alone on its line. Here text comes before it, so the line
  // gets no layout record.
  EXPECT_EQ(kal::Line(s, 0)->lineInfo, nullptr);
  ASSERT_NE(kal::Line(s, 1)->lineInfo, nullptr);
  EXPECT_EQ(kal::Line(s, 1)->lineInfo->lineInfoFlags, kal::LI_CELL_END);
  ASSERT_NE(kal::Line(s, 2)->lineInfo, nullptr);
  EXPECT_EQ(kal::Line(s, 2)->lineInfo->lineInfoFlags, kal::LI_ROW_END);
}

// The native-format separator line is text until native documents are read.
TEST_F(CreateDocument, ASeparatorLineIsReadAsText) {
  HWND w = FromBlock("text\r\n~`!@#$%^&*()-+|=-KaCfMt\r\nmore");
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(Lines(w), (Text{"text", "~`!@#$%^&*()-+|=-KaCfMt", "more"}));
  EXPECT_EQ(State(w)->inputFormat, 1);
}

TEST_F(CreateDocument, AMissingFileAsksAndYesGivesAnEmptyDocument) {
  std::string dir = Scratch("create_missing_yes");
  platform::user::Script script;
  script.Box(IDYES);
  // The question comes up inside the creation call, so the answer must be in place before FromFile
  // runs.
  platform::user::ScopedResponder answer(script);
  HWND w = FromFile(dir + "/new.txt");
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(Lines(w), Text{""});
  auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File Does Not Exist, Create a New File?");
  std::string upper = dir + "/new.txt";
  AnsiUpper(upper.data());
  EXPECT_EQ(boxes[0].caption, upper);
  EXPECT_EQ(boxes[0].flags & MB_TYPEMASK, static_cast<uint32_t>(MB_YESNO));
}

TEST_F(CreateDocument, AMissingFileAnsweredNoClosesTheWindowOnce) {
  std::string dir = Scratch("create_missing_no");
  Heards().clear();
  platform::user::Script script;
  script.Box(IDNO);
  platform::user::ScopedResponder answer(script);
  // Taken while the host already exists, so an equal count afterwards means that the failed
  // creation left nothing of its own behind.
  Live before = Count();
  EXPECT_EQ(FromFile(dir + "/gone.txt"), HWND{});
  // The close told the parent; the failed creation released nothing a second time.
  ASSERT_EQ(Heards().size(), 1u);
  EXPECT_EQ(Heards()[0].message, KAL_NOTIFY_CLOSING);
  EXPECT_EQ(Heards()[0].to, host_);
  EXPECT_EQ(kal::Lib().openWindowCount, 0);
  EXPECT_EQ(Count(), before);
}

TEST_F(CreateDocument, AFileThatCannotBeOpenedFailsTheCreation) {
  KALSETFLAGS(HWND{}, 1, 0x4);
  KALRESETLASTMESSAGE();
  // The file is there, the RTF reader and the trailer looked at it, but opening it for
  // reading fails.
  platform::faults::FailAfter(platform::faults::Fault::FileOpen, 3, 1);
  EXPECT_EQ(FromFile(kData + "/create_plain.txt"), HWND{});
  // Cleared at once, so the fault can't hit a later file access in this or another test.
  platform::faults::ClearAll();
  KALSETFLAGS(HWND{}, 0, 0x4);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgFileOpenError);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalRead");
}

TEST_F(CreateDocument, AFileReadErrorKeepsWhatWasRead) {
  KALSETFLAGS(HWND{}, 1, 0x4);
  KALRESETLASTMESSAGE();
  // The RTF reader's look at the file and the trailer's read come first.
  platform::faults::FailAfter(platform::faults::Fault::FileRead, 2, 1);
  HWND w = FromFile(kData + "/create_plain.txt");
  platform::faults::ClearAll();
  KALSETFLAGS(HWND{}, 0, 0x4);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgFileReadError);
  // A read error after the first line isn't fatal: the window is made with that line and the error
  // is only reported.
  EXPECT_EQ(Lines(w), Text{"First line of the note"});
}

TEST_F(CreateDocument, TheBlockIsTheControlsAndIsFreedOnceAtClose) {
  CreateArgs a = Args(host_);
  HGLOBAL block = Block("owned\r\n");
  a.hBuffer = block;
  a.bufferLength = 7;
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(LineText(w, 0), "owned");
  EXPECT_EQ(State(w)->hBuffer, block);
  // Reading leaves the block unlocked and alive.
  EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
  size_t live = platform::GlobalLiveBlocks();
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  EXPECT_LT(platform::GlobalLiveBlocks(), live);
  EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));
  // That probe is the one refused handle.
  ++bad_;
}

TEST_F(CreateDocument, AHandleOfNoBlockFailsTheCreationAndIsNotFreed) {
  KALSETFLAGS(HWND{}, 1, 0x4);
  CreateArgs a = Args(host_);
  HGLOBAL block = Block("freed by its owner");
  // The handle is dead before the creation sees it, so locking it is refused and the control never
  // takes it over.
  GlobalFree(block);
  a.hBuffer = block;
  a.bufferLength = 4;
  EXPECT_EQ(Make(a), HWND{});
  KALSETFLAGS(HWND{}, 0, 0x4);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgBufferLockError);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalRead");
  // The refused lock is the one bad handle; nothing tried to free it again.
  ++bad_;
}

TEST_F(CreateDocument, AFailedReadAfterTheBlockWasTakenFreesItOnce) {
  // A printer whose device mode fails ends the creation after the block was copied in.
  WriteProfileString("windows", "device", "Broken Printer,BADDRV,LPT3:");
  KALSETFLAGS(HWND{}, 1, 0x4);
  CreateArgs a = Args(host_);
  a.hBuffer = Block("lost\r\n");
  a.bufferLength = 6;
  // Counted with the block already made, so one less afterwards means that exactly this block is
  // gone. A second free would show in the count of refused handles, which this test doesn't raise.
  size_t live = platform::GlobalLiveBlocks();
  EXPECT_EQ(Make(a), HWND{});
  KALSETFLAGS(HWND{}, 0, 0x4);
  // A null value removes the entry, so later windows don't meet the broken printer.
  WriteProfileString("windows", "device", nullptr);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgPrinterInitError);
  EXPECT_EQ(platform::GlobalLiveBlocks(), live - 1);
}

}  // namespace
