// Saving plain text, as CLOSEKAL and the host calls do: to a file with its ".BU" backup and
// the window's title, or into the window's block with its line ends; formats whose writers
// are not there report that the save is not complete.
#include <algorithm>
#include <filesystem>

#include "interchange/document_io.h"
#include "testsupport/create_support.h"
#include "vlplatform/faults.h"
#include "core/library/message_codes.h"

using namespace create;

namespace {

class CloseSave : public HostedWindows {
 protected:
  void SetUp() override {
    before_ = Count();
    HostedWindows::SetUp();
    platform::user::ClearLog();
    dir_ = Scratch("close_save");
  }
  void TearDown() override {
    platform::faults::ClearAll();
    HostedWindows::TearDown();
    EXPECT_EQ(Count(), before_);
  }
  HWND Make(CreateArgs& a) {
    HWND w = HostedWindows::Make(a);
    EXPECT_NE(w, HWND{});
    return w;
  }
  // A file window on an empty document, with the lines given and output format 1.
  HWND FileWindow(const std::vector<std::string>& lines, uint32_t bits = 0) {
    CreateArgs a = Args(host_, bits);
    a.inputType = 'F';
    a.outputFormat = 1;
    HWND w = Make(a);
    SetDocument(w, lines);
    return w;
  }
  HWND BlockWindow(const std::string& bytes, uint32_t bits = 0) {
    CreateArgs a = Args(host_, bits);
    a.hBuffer = Block(bytes);
    a.bufferLength = static_cast<int32_t>(bytes.size());
    return Make(a);
  }
  std::string Saved(HWND w) {
    kal::WindowState* s = State(w);
    return BlockText(s->hBuffer, s->bufferLength);
  }
  Live before_;
  std::string dir_;
};

TEST_F(CloseSave, AFileSaveKeepsTheOldFileAsItsBackup) {
  struct Case {
    const char* name;
    const char* backup;
  };
  const Case cases[] = {
      {"NOTE.TXT", "NOTE.BU"}, {"NOTES", "NOTES.BU"}, {"A.LONG", "A.LONG.BU"}, {"X.Y", "X.BU"}};
  for (const Case& c : cases) {
    std::string path = dir_ + "/" + c.name;
    WriteFileText(path, "before\r\n");
    HWND w = FileWindow({"after", "two"});
    kal::WindowState* s = State(w);
    ASSERT_EQ(kal::KalSave(s, path.c_str()), 1) << c.name;
    EXPECT_EQ(FileText(path), "after\r\ntwo\r\n") << c.name;
    EXPECT_EQ(FileText(dir_ + "/" + c.backup), "before\r\n") << c.name;
    EXPECT_EQ(s->modifyCount, 0);
    EXPECT_EQ(s->modifyNoticeSent, 0);
    char title[200] = {};
    GetWindowText(w, title, sizeof title);
    EXPECT_EQ(std::string(title), path);
  }
}

// The control reads a file by its name in upper case; the save must write the file that was
// read, under the spelling it has, not a second file beside it.
TEST_F(CloseSave, AnExistingFileKeepsTheSpellingOfItsName) {
  const std::string path = dir_ + "/Mixed-Note.txt";
  WriteFileText(path, "before\r\n");
  WriteFileText(dir_ + "/MIXED-NOTE.BU", "ancient\r\n");
  HWND w = FileWindow({"after"});
  std::string upper = path;
  AnsiUpper(upper.data());
  ASSERT_EQ(kal::KalSave(State(w), upper.c_str()), 1);
  EXPECT_EQ(FileText(path), "after\r\n");
  EXPECT_EQ(FileText(dir_ + "/Mixed-Note.BU"), "before\r\n");
  // The folder holds just the two names as the file was spelt (the old backup replaced).
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Mixed-Note.BU", "Mixed-Note.txt"}));
}

TEST_F(CloseSave, ANewerBackupReplacesAnOlderOne) {
  std::string path = dir_ + "/TWICE.TXT";
  WriteFileText(path, "first\r\n");
  WriteFileText(dir_ + "/TWICE.BU", "ancient\r\n");
  HWND w = FileWindow({"second"});
  ASSERT_EQ(kal::KalSave(State(w), path.c_str()), 1);
  EXPECT_EQ(FileText(dir_ + "/TWICE.BU"), "first\r\n");
  // No file yet: no backup either.
  std::string fresh = dir_ + "/FRESH.TXT";
  ASSERT_EQ(kal::KalSave(State(w), fresh.c_str()), 1);
  EXPECT_EQ(FileText(fresh), "second\r\n");
  EXPECT_FALSE(FileExists(dir_ + "/FRESH.BU"));
}

TEST_F(CloseSave, WrappedParagraphsJoinInTextAndKeepTheirLinesWithBreaks) {
  HWND w = FileWindow({"one ", "para\x15", "\x15", "next\x0F", "end"}, KAL_WORD_WRAP);
  kal::WindowState* s = State(w);
  std::string path = dir_ + "/WRAP.TXT";
  ASSERT_EQ(kal::KalSave(s, path.c_str()), 1);
  EXPECT_EQ(FileText(path), "one para\r\n\r\nnext\r\nend");
  // Text with line breaks rewraps first: the window is wide enough for "one para".
  s->outputFormat = 2;
  ASSERT_EQ(kal::KalSave(s, path.c_str()), 1);
  EXPECT_EQ(FileText(path), "one para\r\n\r\nnext\r\nend\r\n");
}

TEST_F(CloseSave, FormatFourSavesTheFormRead) {
  HWND w = BlockWindow("read\r\nas text\r\n");
  kal::WindowState* s = State(w);
  ASSERT_EQ(s->inputFormat, 1);
  ASSERT_EQ(s->outputFormat, 4);
  ASSERT_EQ(kal::KalSave(s, ""), 1);
  EXPECT_EQ(Saved(w), "read\r\nas text\r\n");
}

// The RTF writer is not built: an RTF save reports that it is not complete and keeps the old
// file. The native format saves the text, the separator line and the formatting part.
TEST_F(CloseSave, RtfReportsThatTheSaveIsNotCompleteAndNativeSavesItsFormattingPart) {
  std::string path = dir_ + "/KEEP.TXT";
  WriteFileText(path, "kept\r\n");
  HWND w = FileWindow({"changed"});
  kal::WindowState* s = State(w);
  s->outputFormat = 3;
  KALSETFLAGS(w, 1, 0x4);
  KALRESETLASTMESSAGE();
  EXPECT_EQ(kal::KalSave(s, path.c_str()), 0);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgSaveIncomplete);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalSave");
  EXPECT_NE(s->modifyCount, 0);
  EXPECT_EQ(FileText(path), "kept\r\n");
  EXPECT_FALSE(FileExists(dir_ + "/KEEP.BU"));
  s->outputFormat = 0;
  EXPECT_EQ(kal::KalSave(s, path.c_str()), 1);
  const std::string native = FileText(path);
  const std::string text = "changed\r\n~`!@#$%^&*()-+|=-KaCfMt\r\n";
  EXPECT_EQ(native.substr(0, text.size()), text);
  ASSERT_GT(native.size(), text.size() + 602);
  EXPECT_EQ(native.substr(native.size() - 603, 4), "\xBC\xBC\x28\x0F");
  EXPECT_EQ(s->modifyCount, 0);
}

TEST_F(CloseSave, AFileWithoutANameIsNotSaved) {
  HWND w = FileWindow({"nameless"});
  EXPECT_EQ(kal::KalSave(State(w), ""), 0);
  EXPECT_EQ(kal::KalSave(State(w), nullptr), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CloseSave, AFailedWriteBringsTheOldFileBack) {
  std::string path = dir_ + "/SAFE.TXT";
  WriteFileText(path, "precious\r\n");
  HWND w = FileWindow({"half", "written"});
  KALSETFLAGS(w, 1, 0x4);
  platform::faults::FailAfter(platform::faults::Fault::FileWrite, 0, 1);
  EXPECT_EQ(kal::KalSave(State(w), path.c_str()), 0);
  platform::faults::ClearAll();
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgFileWriteError);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalSave");
  EXPECT_EQ(FileText(path), "precious\r\n");
  EXPECT_FALSE(FileExists(dir_ + "/SAFE.BU"));
  EXPECT_NE(State(w)->modifyCount, 0);
}

TEST_F(CloseSave, AFileThatCannotBeCreatedReports28) {
  HWND w = FileWindow({"x"});
  KALSETFLAGS(w, 1, 0x4);
  platform::faults::FailAfter(platform::faults::Fault::FileOpen, 1, 1);
  EXPECT_EQ(kal::KalSave(State(w), (dir_ + "/NEVER.TXT").c_str()), 0);
  platform::faults::ClearAll();
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgFileOpenError);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalSave");
}

// The old file was already moved to its backup when the new one cannot be made: it comes back.
TEST_F(CloseSave, AFileThatCannotBeRecreatedComesBack) {
  std::string path = dir_ + "/KEEP.TXT";
  WriteFileText(path, "precious\r\n");
  HWND w = FileWindow({"new"});
  KALSETFLAGS(w, 1, 0x4);
  // The look for the old file passes; _lcreat fails.
  platform::faults::FailAfter(platform::faults::Fault::FileOpen, 1, 1);
  EXPECT_EQ(kal::KalSave(State(w), path.c_str()), 0);
  platform::faults::ClearAll();
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgFileOpenError);
  EXPECT_EQ(FileText(path), "precious\r\n");
  EXPECT_FALSE(FileExists(dir_ + "/KEEP.BU"));
}

TEST_F(CloseSave, ABlockSaveWritesTheLineEndsItWasReadWith) {
  HWND cr = BlockWindow("a\rb\r");
  ASSERT_EQ(kal::KalSave(State(cr), nullptr), 1);
  EXPECT_EQ(Saved(cr), "a\rb\r");
  EXPECT_EQ(int32_t(State(cr)->bufferLength), 4);
  HWND crlf = BlockWindow("a\r\nb\r\n");
  ASSERT_EQ(kal::KalSave(State(crlf), nullptr), 1);
  EXPECT_EQ(Saved(crlf), "a\r\nb\r\n");
}

TEST_F(CloseSave, AnEmptyBlockSaveIsOneLineEnd) {
  HWND crlf = BlockWindow("\r\n");
  State(crlf)->outputFormat = 1;
  ASSERT_EQ(kal::KalSave(State(crlf), nullptr), 1);
  EXPECT_EQ(Saved(crlf), "\r\n");
  HWND cr = BlockWindow("x\ry");
  SetDocument(cr, {""});
  State(cr)->outputFormat = 1;
  ASSERT_EQ(kal::KalSave(State(cr), nullptr), 1);
  EXPECT_EQ(Saved(cr), "\r");
  EXPECT_EQ(int32_t(State(cr)->bufferLength), 1);
}

TEST_F(CloseSave, TheSavedBlockIsTheWindowsAndGoesWithIt) {
  HWND w = BlockWindow("short\r\n");
  kal::WindowState* s = State(w);
  SetDocument(w, {"a longer text than before", "and a second line"});
  size_t bad = platform::BadMemoryHandles();
  ASSERT_EQ(kal::KalSave(s, nullptr), 1);
  EXPECT_EQ(Saved(w), "a longer text than before\r\nand a second line\r\n");
  EXPECT_EQ(GlobalFlags(s->hBuffer) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  EXPECT_EQ(platform::BadMemoryHandles(), bad);
}

}  // namespace
