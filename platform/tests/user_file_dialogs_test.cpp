// GetOpenFileName, GetSaveFileName and GetFileTitle: what the dialogs store in the record,
// the checks they make of a chosen name (with the message boxes they show), cancels, the
// buffer-too-small answer and the records they refuse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "commdlg.h"
#include "vlplatform/user.h"
#include "vltest.h"
#include "windows.h"

namespace user = platform::user;

namespace {

// Each record points into the fixture's two buffers, and making another one wipes them, so a test
// works with one record at a time and reads file_ and title_ before the next.
class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = vltest::MakeScratchDir("files");
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before a dialog looks for it.
    std::ofstream(dir_ + "/EXIST.TXT") << "x";
    // Names on drive D: lead to the scratch directory from here on, which makes D:\EXIST.TXT the
    // file just written.
    setenv("VL_DRIVE_D", dir_.c_str(), 1);
    user::ClearLog();
  }
  void TearDown() override { unsetenv("VL_DRIVE_D"); }

  // A record with a buffer of `size` bytes holding `initial`.
  OPENFILENAME Record(const std::string& initial, DWORD size = sizeof file_, DWORD flags = 0) {
    // Clearing the whole array also supplies the ending zero, since at most 127 of its 128 bytes
    // are copied in below. The small-buffer test relies on the cleared bytes too.
    std::memset(file_, 0, sizeof file_);
    std::memcpy(file_, initial.c_str(), std::min<size_t>(initial.size(), sizeof file_ - 1));
    std::memset(title_, 0, sizeof title_);
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = static_cast<HWND>(0x0333);
    // Pairs of label and pattern, closed by an empty string: the literal's own ending zero follows
    // the last \0 and forms it. The index below counts the pairs from 1.
    ofn.lpstrFilter = "Text\0*.TXT\0All\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file_;
    ofn.nMaxFile = size;
    ofn.lpstrFileTitle = title_;
    ofn.nMaxFileTitle = sizeof title_;
    ofn.Flags = flags;
    return ofn;
  }

  std::string dir_;
  char file_[128];
  char title_[16];
};

}  // namespace

TEST_F(FileDialogTest, DefaultAnswerIsOkOnTheNameShown) {
  OPENFILENAME ofn = Record("D:\\EXIST.TXT", sizeof file_, OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file_, "D:\\EXIST.TXT");
  // In D:\EXIST.TXT the name starts after the backslash at index 2, so at 3, and the extension
  // starts after the dot at index 8, so at 9.
  EXPECT_EQ(ofn.nFileOffset, 3);
  EXPECT_EQ(ofn.nFileExtension, 9);
  EXPECT_STREQ(title_, "EXIST.TXT");
  ASSERT_EQ(user::Log().size(), 1u);
  const user::LogEntry& e = user::Log()[0];
  EXPECT_EQ(e.request, user::Request::OpenFileName);
  EXPECT_EQ(e.caption, "Open");
  EXPECT_EQ(e.text, "D:\\EXIST.TXT");
  EXPECT_EQ(e.flags, static_cast<uint32_t>(OFN_FILEMUSTEXIST));
  EXPECT_EQ(e.owner, static_cast<HWND>(0x0333));
  EXPECT_EQ(e.answer, TRUE);

  // Nothing in the name box: OK does nothing and the user gives up.
  OPENFILENAME empty = Record("");
  // A title given by the caller takes the place of the dialog's standard caption, as the log entry
  // shows.
  empty.lpstrTitle = "Insert File";
  EXPECT_FALSE(GetSaveFileName(&empty));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ASSERT_EQ(user::Log().size(), 2u);
  EXPECT_EQ(user::Log()[1].request, user::Request::SaveFileName);
  EXPECT_EQ(user::Log()[1].caption, "Insert File");
  EXPECT_EQ(user::Log()[1].answer, FALSE);

  // A pattern in the box is taken as a filter, not a name.
  OPENFILENAME pattern = Record("*.TXT");
  // This ends like a cancel, FALSE with no extended error, and the pattern stays in the buffer.
  EXPECT_FALSE(GetOpenFileName(&pattern));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file_, "*.TXT");
}

TEST_F(FileDialogTest, ChosenNamesAreCompletedAndTheirPartsStored) {
  struct Case {
    const char* chosen;
    const char* initialDir;
    const char* defExt;
    const char* stored;
    // The extension index points behind the last dot. Without a dot it is the index of the ending
    // zero, 11 for D:\A\README; for a name that ends in a dot it is 0.
    WORD offset, extension;
    const char* title;  // as the 16-byte title buffer holds it
    // Expected only when a default extension was given and the name has another one, or ends in a
    // bare dot. A name completed with the default does not count as different.
    bool extensionDifferent;
  };
  // A bare name is joined to the initial directory, with no second backslash after "D:\". A
  // missing extension is filled from the default, cut to three characters: "TEXTS" gives
  // NOTES.TEX. The 16-byte title buffer holds 15 characters of a long name and the ending zero.
  const Case cases[] = {
      {"D:\\NOTES.DOC", nullptr, nullptr, "D:\\NOTES.DOC", 3, 9, "NOTES.DOC", false},
      {"NOTES", "D:\\WORK", "txt", "D:\\WORK\\NOTES.txt", 8, 14, "NOTES.txt", false},
      {"NOTES.DOC", "D:\\", "TXT", "D:\\NOTES.DOC", 3, 9, "NOTES.DOC", true},
      {"NOTES", nullptr, "TEXTS", "NOTES.TEX", 0, 6, "NOTES.TEX", false},
      {"D:\\A\\README", nullptr, nullptr, "D:\\A\\README", 5, 11, "README", false},
      {"D:\\README.", nullptr, "TXT", "D:\\README.", 3, 0, "README.", true},
      {"D:\\AVERYLONGFILENAME.TEXT", nullptr, nullptr, "D:\\AVERYLONGFILENAME.TEXT", 3, 21,
       "AVERYLONGFILENA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    user::Script script;
    script.SaveFile(c.chosen);
    user::ScopedResponder scoped(script);
    // The flag is already set on entry, so the rows that expect it clear prove that the dialog
    // resets it instead of only setting it.
    OPENFILENAME ofn = Record("START.TXT", sizeof file_, OFN_EXTENSIONDIFFERENT);
    ofn.lpstrInitialDir = c.initialDir;
    ofn.lpstrDefExt = c.defExt;
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file_, c.stored);
    EXPECT_EQ(ofn.nFileOffset, c.offset);
    EXPECT_EQ(ofn.nFileExtension, c.extension);
    EXPECT_STREQ(title_, c.title);
    EXPECT_EQ((ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.extensionDifferent);
    // The log grows from row to row here, so the newest entry is the one to look at.
    EXPECT_EQ(user::Log().back().text, c.stored);
  }
}

TEST_F(FileDialogTest, ResponderSeesTheNameAndSetsTheReadOnlyBoxAndFilter) {
  struct Chooser : user::Responder {
    std::string shown;
    std::optional<BOOL> OnOpenFileName(OPENFILENAME& ofn) override {
      // The name is copied before the next line overwrites the buffer it came from.
      shown = ofn.lpstrFile;
      std::strcpy(ofn.lpstrFile, "D:\\EXIST.TXT");
      ofn.Flags |= OFN_READONLY;
      ofn.nFilterIndex = 2;
      return TRUE;
    }
  } chooser;
  user::ScopedResponder scoped(chooser);
  OPENFILENAME ofn = Record("FIRST.TXT");
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(chooser.shown, "FIRST.TXT");
  EXPECT_STREQ(file_, "D:\\EXIST.TXT");
  EXPECT_TRUE(ofn.Flags & OFN_READONLY);
  EXPECT_EQ(ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, CancelAndBufferTooSmall) {
  user::Script script;
  // The first action plays a Cancel and the second picks a name; the two calls below use them up
  // in that order.
  script.OpenFile(std::nullopt).OpenFile("D:\\LONGNAME.TXT");
  user::ScopedResponder scoped(script);

  OPENFILENAME ofn = Record("KEEP.TXT");
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // A cancel leaves the name as the caller set it and stores no title.
  EXPECT_STREQ(file_, "KEEP.TXT");
  EXPECT_STREQ(title_, "");

  // "D:\LONGNAME.TXT" needs 16 bytes: the first word of the buffer says so.
  OPENFILENAME small = Record("", 8);
  EXPECT_FALSE(GetOpenFileName(&small));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // The name has 15 characters and needs one more byte for its zero. The size is stored low byte
  // first, and the casts keep a byte above 127 from turning negative.
  EXPECT_EQ(static_cast<unsigned char>(file_[0]) | (static_cast<unsigned char>(file_[1]) << 8), 16);
  EXPECT_EQ(file_[8], '\0');  // nothing written past the buffer
  // A name was chosen, but the call failed, so the log has FALSE and a note that is not empty.
  EXPECT_EQ(user::Log().back().answer, FALSE);
  EXPECT_FALSE(user::Log().back().note.empty());
}

TEST_F(FileDialogTest, RefusedNamesKeepTheDialogOpen) {
  struct Case {
    const char* what;
    bool save;
    DWORD flags;
    // A refused name leaves the dialog open and the next one is tried. When they run out the user
    // gives up, so a row with only a refused name ends in FALSE.
    std::vector<std::string> names;  // given in turn
    // May be empty although a box is shown: a box without a scripted answer is still answered and
    // still counts in messageBoxes.
    std::vector<int> boxes;          // answers to the message boxes shown
    bool ok;
    const char* stored;
    size_t messageBoxes;
  };
  const Case cases[] = {
      {"file must exist",
       false,
       OFN_FILEMUSTEXIST,
       {"D:\\MISSING.TXT", "D:\\EXIST.TXT"},
       {},
       true,
       "D:\\EXIST.TXT",
       1},
      {"file must exist, user gives up",
       false,
       OFN_FILEMUSTEXIST,
       {"D:\\MISSING.TXT"},
       {},
       false,
       "",
       1},
      {"path must exist",
       true,
       OFN_PATHMUSTEXIST,
       {"D:\\NODIR\\NEW.TXT", "D:\\NEW.TXT"},
       {},
       true,
       "D:\\NEW.TXT",
       1},
      {"no check", false, 0, {"D:\\NODIR\\NEW.TXT"}, {}, true, "D:\\NODIR\\NEW.TXT", 0},
      {"overwrite declined",
       true,
       OFN_OVERWRITEPROMPT,
       {"D:\\EXIST.TXT", "D:\\NEW.TXT"},
       {IDNO},
       true,
       "D:\\NEW.TXT",
       1},
      {"overwrite accepted",
       true,
       OFN_OVERWRITEPROMPT,
       {"D:\\EXIST.TXT"},
       {IDYES},
       true,
       "D:\\EXIST.TXT",
       1},
      {"new file, no prompt",
       true,
       OFN_OVERWRITEPROMPT,
       {"D:\\NEW.TXT"},
       {},
       true,
       "D:\\NEW.TXT",
       0},
      {"create declined", false, OFN_CREATEPROMPT, {"D:\\NEW.TXT"}, {IDNO}, false, "", 1},
      {"create accepted",
       false,
       OFN_CREATEPROMPT,
       {"D:\\NEW.TXT"},
       {IDYES},
       true,
       "D:\\NEW.TXT",
       1},
      {"invalid name", true, 0, {"D:\\A|B.TXT", "D:\\AB.TXT"}, {}, true, "D:\\AB.TXT", 1},
      {"a folder is opened", false, 0, {"D:\\", "D:\\EXIST.TXT"}, {}, true, "D:\\EXIST.TXT", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user::ClearLog();
    user::Script script;
    // The whole script is queued before the dialog opens, because the call below does not return
    // until the dialog has ended.
    for (const std::string& name : c.names) c.save ? script.SaveFile(name) : script.OpenFile(name);
    for (int answer : c.boxes) script.Box(answer);
    user::ScopedResponder scoped(script);
    // The name box starts empty, so once the scripted names are used up there is no name left that
    // OK could accept.
    OPENFILENAME ofn = Record("", sizeof file_, c.flags);
    BOOL ok = c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    EXPECT_EQ(ok, c.ok ? TRUE : FALSE);
    // Neither a refused name nor giving up is an error of the dialog, so the extended error is 0
    // in every row.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    if (c.ok) {
      EXPECT_STREQ(file_, c.stored);
    }
    // Every name and box answer must have been used; one left over means that a name was accepted
    // too early or a prompt did not appear.
    EXPECT_EQ(script.Pending(), 0u);
    std::vector<user::LogEntry> boxes = user::LogOf(user::Request::MessageBox);
    ASSERT_EQ(boxes.size(), c.messageBoxes);
    for (const user::LogEntry& box : boxes) {
      // A message box carries the standard caption of its dialog and the owner given in the
      // record.
      EXPECT_EQ(box.caption, c.save ? "Save As" : "Open");
      EXPECT_EQ(box.owner, static_cast<HWND>(0x0333));
    }
    // The dialog is logged before the boxes it shows.
    ASSERT_FALSE(user::Log().empty());
    EXPECT_EQ(user::Log()[0].request,
              c.save ? user::Request::SaveFileName : user::Request::OpenFileName);
  }
}

TEST_F(FileDialogTest, RefusedRecordsAreNotShown) {
  struct Case {
    const char* what;
    // Each function spoils one part of a record that would otherwise pass. The bad name goes
    // through lpstrFile into the fixture's buffer, which is refilled for the next row.
    void (*spoil)(OPENFILENAME&);
    DWORD error;
  };
  const Case cases[] = {
      {"size", [](OPENFILENAME& o) { o.lStructSize = 12; }, CDERR_STRUCTSIZE},
      {"no buffer", [](OPENFILENAME& o) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
      {"empty buffer", [](OPENFILENAME& o) { o.nMaxFile = 0; }, CDERR_INITIALIZATION},
      {"hook", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK},
      {"template", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLETEMPLATE; }, CDERR_NOHINSTANCE},
      {"invalid name", [](OPENFILENAME& o) { std::strcpy(o.lpstrFile, "A<B>.TXT"); },
       FNERR_INVALIDFILENAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user::ClearLog();
    OPENFILENAME ofn = Record("D:\\EXIST.TXT");
    c.spoil(ofn);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
    // A bad name already in the record fails the call before anything is shown, unlike a bad name
    // chosen in the dialog, which brings a message box and another try.
    EXPECT_TRUE(user::Log().empty());
  }
  EXPECT_FALSE(GetSaveFileName(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));

  // The same name passes with OFN_NOVALIDATE.
  OPENFILENAME ofn = Record("A<B>.TXT", sizeof file_, OFN_NOVALIDATE);
  // With no responder the dialog takes OK on the name shown, so the call succeeds as soon as the
  // name is no longer checked.
  EXPECT_TRUE(GetSaveFileName(&ofn));
  EXPECT_STREQ(file_, "A<B>.TXT");
}

TEST(GetFileTitleTest, AnswersTitlesSizesAndInvalidNames) {
  struct Case {
    const char* file;
    WORD size;
    // 0 when the title was copied, a positive number for the buffer size needed, and -1 for a name
    // without a usable title.
    short answer;
    // Null where the call copies no title; the buffer is then not compared.
    const char* title;
  };
  // The title starts after the last backslash, slash or drive colon. LETTER fits 7 bytes exactly,
  // six letters and the zero, while a size of 6 answers 7. An empty name, a folder, a wildcard or
  // a forbidden character gives -1.
  const Case cases[] = {
      {"C:\\DOCS\\LETTER.TXT", 32, 0, "LETTER.TXT"},
      {"C:LETTER.TXT", 32, 0, "LETTER.TXT"},
      {"docs/letter.txt", 32, 0, "letter.txt"},
      {"LETTER", 7, 0, "LETTER"},
      {"LETTER", 6, 7, nullptr},  // the size needed, with the ending zero
      {"C:\\DOCS\\", 32, -1, nullptr},
      {"C:\\DOCS\\*.TXT", 32, -1, nullptr},
      {"A|B", 32, -1, nullptr},
      {"", 32, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    char title[32];
    // The filler makes sure that a matching title and its ending zero were written by this call
    // and were not already in the array.
    std::memset(title, '#', sizeof title);
    EXPECT_EQ(GetFileTitle(c.file, title, c.size), c.answer);
    if (c.title) {
      EXPECT_STREQ(title, c.title);
    }
  }
  // Without a buffer the call only measures: ABC.DOC has 7 characters, and the ending zero makes
  // 8.
  EXPECT_EQ(GetFileTitle("C:\\X\\ABC.DOC", nullptr, 0), 8);
  EXPECT_EQ(GetFileTitle(nullptr, nullptr, 0), -1);
}
