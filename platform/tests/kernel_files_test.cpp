// DOS names, the DOS file calls, OpenFile, temporary files, the Windows directory and the
// OEM character set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vltest.h"
#include "windows.h"

namespace fs = std::filesystem;
namespace faults = platform::faults;

namespace {

void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Works in a scratch folder of its own, which is also the current folder and drive D:.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    faults::ClearAll();
    dir_ = vltest::MakeScratchDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    old_ = fs::current_path();
    fs::current_path(dir_);
    setenv("VL_DRIVE_D", dir_.c_str(), 1);
    openBefore_ = platform::OpenDosFiles();
  }
  void TearDown() override {
    faults::ClearAll();
    fs::current_path(old_);
    unsetenv("VL_DRIVE_D");
    EXPECT_EQ(platform::OpenDosFiles(), openBefore_) << "a file was left open";
  }
  std::string P(const std::string& rest) const { return dir_ + "/" + rest; }
  std::string dir_;
  fs::path old_;
  size_t openBefore_ = 0;
};

}  // namespace

TEST_F(Files, DosNamesMapOntoLinux) {
  Write(P("Data/Notes.TXT"), "x");
  fs::create_directories(P("Data/sub"));
  struct Case {
    const char* name;
    const char* expected;  // relative to the scratch folder; null: refused
  } cases[] = {
      {"D:\\DATA\\NOTES.TXT", "Data/Notes.TXT"},  // each part found without case
      {"d:\\data\\notes.txt", "Data/Notes.TXT"},
      {"D:DATA\\notes.txt", "Data/Notes.TXT"},  // no current folder per drive
      {"data\\NOTES.txt", "Data/Notes.TXT"},    // relative to the current folder
      {".\\DATA\\.\\SUB\\..\\notes.txt", "Data/Notes.TXT"},
      {"D:\\..\\..\\DATA\\NOTES.TXT", "Data/Notes.TXT"},  // ".." stops at the drive's root
      {"D:\\DATA\\New File.Txt", "Data/New File.Txt"},    // a new last part as written
      {"D:\\NOWHERE\\Sub\\A.TXT", "NOWHERE/Sub/A.TXT"},   // below a missing folder as written
      {"Q:\\DATA\\NOTES.TXT", nullptr},                   // unmapped drive
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> mapped = platform::MapDosName(c.name);
    if (!c.expected) {
      EXPECT_FALSE(mapped) << c.name;
    } else {
      ASSERT_TRUE(mapped) << c.name;
      EXPECT_EQ(*mapped, P(c.expected)) << c.name;
    }
  }
  EXPECT_FALSE(platform::MapDosName(nullptr));
  // An absolute Linux path stays; drive C: is the Linux root unless VL_DRIVE_C says else.
  EXPECT_EQ(platform::MapDosName(P("Data/Notes.TXT").c_str()), P("Data/Notes.TXT"));
  EXPECT_EQ(platform::MapDosName("C:\\"), "/");
  std::string viaC = "C:" + P("DATA\\NOTES.TXT");
  EXPECT_EQ(platform::MapDosName(viaC.c_str()), P("Data/Notes.TXT"));
  setenv("VL_DRIVE_C", (dir_ + "/").c_str(), 1);
  EXPECT_EQ(platform::MapDosName("c:\\data\\notes.txt"), P("Data/Notes.TXT"));
  unsetenv("VL_DRIVE_C");
}

// A folder that has not changed for a while is listed once for its case-insensitive matches;
// an entry added, removed or renamed there changes the answer at once.
TEST_F(Files, DosNamesFollowFolderChanges) {
  Write(P("Old/Alpha.TXT"), "x");
  // The folder last changed an hour ago.
  auto age = [&] {
    fs::last_write_time(P("Old"), fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  age();
  auto mapped = [&] { return platform::MapDosName("D:\\OLD\\ALPHA.TXT").value_or(""); };
  EXPECT_EQ(mapped(), P("Old/Alpha.TXT"));
  EXPECT_EQ(mapped(), P("Old/Alpha.TXT")) << "again, from the listing kept";
  Write(P("Old/ALPHA.txt"), "y");  // sorts before "Alpha.TXT"
  EXPECT_EQ(mapped(), P("Old/ALPHA.txt"));
  age();
  EXPECT_EQ(mapped(), P("Old/ALPHA.txt"));
  fs::remove(P("Old/ALPHA.txt"));
  fs::rename(P("Old/Alpha.TXT"), P("Old/alpha.Txt"));
  EXPECT_EQ(mapped(), P("Old/alpha.Txt"));
  age();
  fs::remove(P("Old/alpha.Txt"));
  EXPECT_EQ(mapped(), P("Old/ALPHA.TXT")) << "no match: the name as written";
}

TEST_F(Files, ConfinedNamesStayInTheirFolder) {
  Write(P("Inner/Settings.INI"), "");
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"settings.ini", "Inner/Settings.INI"},
      {"New.ini", "Inner/New.ini"},
      {"SUB\\x.ini", "Inner/SUB/x.ini"},
      {"..\\settings.ini", nullptr},
      {"sub\\..\\..\\x.ini", nullptr},
      {"\\etc\\passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"C:\\x.ini", nullptr},
      {"C:x.ini", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> mapped = platform::MapDosNameIn(P("Inner"), c.name);
    if (!c.expected) {
      EXPECT_FALSE(mapped) << c.name;
    } else {
      ASSERT_TRUE(mapped) << c.name;
      EXPECT_EQ(*mapped, P(c.expected)) << c.name;
    }
  }
}

TEST_F(Files, CreateWriteSeekReadRoundTrip) {
  HFILE f = _lcreat("D:\\ROUND.BIN", 0);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_GE(f, 5) << "DOS handles start above the standard devices";
  EXPECT_EQ(_lwrite(f, "hello, world", 12), 12u);
  EXPECT_EQ(_hwrite(f, "!!", 2), 2);
  EXPECT_EQ(_llseek(f, 0, 1), 14);
  EXPECT_EQ(_llseek(f, 0, 2), 14);
  EXPECT_EQ(_llseek(f, 5, 0), 5);
  // A write of nothing ends the file where the position stands.
  EXPECT_EQ(_lwrite(f, "", 0), 0u);
  EXPECT_EQ(_llseek(f, 0, 2), 5);
  EXPECT_EQ(_llseek(f, -2, 1), 3);
  char buffer[16] = {};
  EXPECT_EQ(_lread(f, buffer, sizeof(buffer)), 2u);
  EXPECT_STREQ(buffer, "lo");
  EXPECT_EQ(_lread(f, buffer, sizeof(buffer)), 0u) << "at the end";
  EXPECT_EQ(_llseek(f, -1, 0), HFILE_ERROR);
  EXPECT_EQ(_llseek(f, 0, 3), HFILE_ERROR);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Read(P("ROUND.BIN")), "hello");

  // Closed handles and numbers never given out are refused.
  for (HFILE bad : {f, 0, 4, 99, -1}) {
    EXPECT_EQ(_lread(bad, buffer, 1), static_cast<UINT>(HFILE_ERROR)) << bad;
    EXPECT_EQ(_lwrite(bad, "x", 1), static_cast<UINT>(HFILE_ERROR)) << bad;
    EXPECT_EQ(_llseek(bad, 0, 0), HFILE_ERROR) << bad;
    EXPECT_EQ(_lclose(bad), HFILE_ERROR) << bad;
  }
  // The lowest free number is given again.
  HFILE again = _lopen("round.bin", READ);
  EXPECT_EQ(again, f);
  EXPECT_EQ(_lwrite(again, "x", 1), static_cast<UINT>(HFILE_ERROR)) << "opened for reading";
  EXPECT_EQ(_lread(again, nullptr, 4), static_cast<UINT>(HFILE_ERROR));
  _lclose(again);
  // _lcreat empties an existing file.
  HFILE trunc = _lcreat("round.bin", 0);
  _lclose(trunc);
  EXPECT_EQ(Read(P("ROUND.BIN")), "");
}

// Small reads are served from a block read ahead; the handle's position, seeks from each
// origin, writes through it and through a second handle on the file read as without it.
TEST_F(Files, SmallReadsKeepPositionsSeeksAndWrites) {
  std::string bytes(100000, 0);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  Write(P("BIG.TXT"), bytes);
  HFILE f = _lopen("D:\\BIG.TXT", READ_WRITE | OF_SHARE_DENY_NONE);
  ASSERT_NE(f, HFILE_ERROR);
  char block[300];
  std::string got;
  for (UINT n; (n = _lread(f, block, sizeof block)) > 0;) got.append(block, n);
  EXPECT_EQ(got, bytes) << "300-byte reads give the whole file in order";
  EXPECT_EQ(_llseek(f, 0, 1), 100000);

  struct Step {
    LONG seek;
    int origin;
    LONG at;           // the position the seek answers
    const char* text;  // what a 5-byte read there gives
  } steps[] = {
      {10, 0, 10, "klmno"},
      {3, 1, 18, "stuvw"},       // from the position after the read, not from the block's end
      {-26, 2, 99974, "efghi"},  // from the file's end
      {-40000, 1, 59979, "xyzab"},
  };
  for (const Step& st : steps) {
    EXPECT_EQ(_llseek(f, st.seek, st.origin), st.at) << st.at;
    char five[6] = {};
    EXPECT_EQ(_lread(f, five, 5), 5u) << st.at;
    EXPECT_STREQ(five, st.text) << st.at;
  }

  // A write lands where the reads stopped, and the next read follows it.
  ASSERT_EQ(_llseek(f, 100, 0), 100);
  char two[3] = {};
  ASSERT_EQ(_lread(f, two, 2), 2u);
  EXPECT_EQ(_lwrite(f, "XY", 2), 2u);
  EXPECT_EQ(_llseek(f, 0, 1), 104);
  ASSERT_EQ(_lread(f, two, 2), 2u);
  EXPECT_EQ(std::string(two, 2), bytes.substr(104, 2));
  // A second handle's write is seen by the first one's next read.
  HFILE other = _lopen("D:\\BIG.TXT", WRITE | OF_SHARE_DENY_NONE);
  ASSERT_NE(other, HFILE_ERROR);
  ASSERT_EQ(_llseek(other, 106, 0), 106);
  EXPECT_EQ(_lwrite(other, "QR", 2), 2u);
  ASSERT_EQ(_lread(f, two, 2), 2u);
  EXPECT_EQ(std::string(two, 2), "QR");
  // A write of nothing ends the file at the handle's position, not at the block read ahead.
  EXPECT_EQ(_llseek(f, 200, 0), 200);
  ASSERT_EQ(_lread(f, block, 10), 10u);
  EXPECT_EQ(_lwrite(f, "", 0), 0u);
  EXPECT_EQ(_llseek(f, 0, 2), 210);
  _lclose(other);
  _lclose(f);
  std::string expected = bytes.substr(0, 210);
  expected.replace(102, 2, "XY");
  expected.replace(106, 2, "QR");
  EXPECT_EQ(Read(P("BIG.TXT")), expected);
}

TEST_F(Files, SharingModesBetweenOpens) {
  Write(P("shared.dat"), "data");
  struct Case {
    int first, second;
    bool allowed;
  } cases[] = {
      {READ | OF_SHARE_DENY_NONE, READ_WRITE | OF_SHARE_DENY_NONE, true},
      {READ | OF_SHARE_DENY_WRITE, READ | OF_SHARE_DENY_NONE, true},
      {READ | OF_SHARE_DENY_WRITE, WRITE | OF_SHARE_DENY_NONE, false},
      {READ | OF_SHARE_DENY_NONE, READ | OF_SHARE_DENY_WRITE, true},
      {WRITE | OF_SHARE_DENY_NONE, READ | OF_SHARE_DENY_WRITE, false},
      {READ | OF_SHARE_DENY_READ, READ, false},
      {READ | OF_SHARE_DENY_READ, WRITE, true},
      {READ | OF_SHARE_EXCLUSIVE, READ | OF_SHARE_DENY_NONE, false},
      {READ, READ | OF_SHARE_EXCLUSIVE, false},
      {READ | OF_SHARE_COMPAT, READ_WRITE | OF_SHARE_COMPAT, true},
  };
  for (const Case& c : cases) {
    HFILE a = _lopen("SHARED.DAT", c.first);
    ASSERT_NE(a, HFILE_ERROR);
    OFSTRUCT of;
    HFILE b = OpenFile("SHARED.DAT", &of, static_cast<UINT>(c.second));
    EXPECT_EQ(b != HFILE_ERROR, c.allowed) << std::hex << c.first << " then " << c.second;
    if (b != HFILE_ERROR) {
      _lclose(b);
    } else {
      EXPECT_EQ(of.nErrCode, platform::kDosSharingViolation);
    }
    _lclose(a);
  }
  EXPECT_EQ(Read(P("shared.dat")), "data");
}

TEST_F(Files, OpenFileModesAndErrorCodes) {
  Write(P("exists.txt"), "12345");
  OFSTRUCT of;
  std::memset(&of, 0xCC, sizeof(of));

  // OF_PARSE names the file and opens nothing, whether it exists or not.
  EXPECT_EQ(OpenFile("later.txt", &of, OF_PARSE), 0);
  EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
  EXPECT_STREQ(of.szPathName, P("later.txt").c_str());
  EXPECT_FALSE(fs::exists(P("later.txt")));

  // OF_EXIST opens and closes again.
  EXPECT_NE(OpenFile("EXISTS.TXT", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_STREQ(of.szPathName, P("exists.txt").c_str());
  EXPECT_EQ(of.nErrCode, 0);

  struct Fails {
    const char* name;
    UINT style;
    WORD error;
  } fails[] = {
      {"missing.txt", OF_READ, platform::kDosFileNotFound},
      {"missing.txt", OF_EXIST, platform::kDosFileNotFound},
      {"D:\\NO\\DIR\\x.txt", OF_READ, platform::kDosPathNotFound},
      {"D:\\NO\\DIR\\x.txt", OF_CREATE | OF_WRITE, platform::kDosPathNotFound},
      {"Q:\\x.txt", OF_READ, platform::kDosPathNotFound},
      {"missing.txt", OF_DELETE, platform::kDosFileNotFound},
      {"D:\\", OF_READ, platform::kDosAccessDenied},  // a folder is not a file
      {"", OF_READ, platform::kDosFileNotFound},
  };
  for (const Fails& f : fails) {
    EXPECT_EQ(OpenFile(f.name, &of, f.style), HFILE_ERROR) << f.name;
    EXPECT_EQ(of.nErrCode, f.error) << f.name << " " << std::hex << f.style;
  }
  EXPECT_EQ(OpenFile("x", nullptr, OF_READ), HFILE_ERROR);

  // OF_CREATE makes or empties the file, open for writing.
  HFILE f = OpenFile("made.txt", &of, OF_CREATE | OF_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "abc", 3), 3u);
  _lclose(f);
  f = OpenFile("MADE.TXT", &of, OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  char buffer[8] = {};
  EXPECT_EQ(_lread(f, buffer, 8), 3u);
  _lclose(f);
  // OF_REOPEN opens the name kept in the OFSTRUCT; OF_VERIFY checks its date and time.
  f = OpenFile(nullptr, &of, OF_REOPEN | OF_READ | OF_VERIFY);
  ASSERT_NE(f, HFILE_ERROR);
  _lclose(f);
  OFSTRUCT changed = of;
  changed.reserved[0] ^= 0x1F;
  EXPECT_EQ(OpenFile(nullptr, &changed, OF_REOPEN | OF_READ | OF_VERIFY), HFILE_ERROR);
  EXPECT_EQ(changed.nErrCode, platform::kDosAccessDenied);

  // OF_DELETE removes the file; not while it is open.
  HFILE held = _lopen("made.txt", READ);
  EXPECT_EQ(OpenFile("made.txt", &of, OF_DELETE), HFILE_ERROR);
  _lclose(held);
  EXPECT_EQ(OpenFile("made.txt", &of, OF_DELETE), 1);
  EXPECT_FALSE(fs::exists(P("made.txt")));

  // The open fault fails every opening style, with the file untouched.
  faults::FailAlways(faults::Fault::FileOpen);
  EXPECT_EQ(OpenFile("exists.txt", &of, OF_CREATE), HFILE_ERROR);
  EXPECT_EQ(_lopen("exists.txt", READ), HFILE_ERROR);
  EXPECT_EQ(_lcreat("exists.txt", 0), HFILE_ERROR);
  faults::Clear(faults::Fault::FileOpen);
  EXPECT_EQ(Read(P("exists.txt")), "12345");
}

TEST_F(Files, HandlesRunOutAsDosHandlesDo) {
  Write(P("many.txt"), "m");
  std::vector<HFILE> open;
  for (;;) {
    HFILE f = _lopen("many.txt", READ | OF_SHARE_DENY_NONE);
    if (f == HFILE_ERROR) break;
    open.push_back(f);
    ASSERT_LT(open.size(), 1000u);
  }
  EXPECT_EQ(open.size(), 255u);
  OFSTRUCT of;
  EXPECT_EQ(OpenFile("many.txt", &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, platform::kDosTooManyOpenFiles);
  for (HFILE f : open) EXPECT_EQ(_lclose(f), 0);
  // A read-only attribute makes a read-only file, which this handle may still write.
  HFILE f = _lcreat("readonly.txt", 1);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "ro", 2), 2u);
  _lclose(f);
  struct stat st;
  ASSERT_EQ(stat(P("readonly.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
}

TEST_F(Files, BareNamesAreSearchedForInTheWindowsFolders) {
  std::string windows = platform::WindowsDirectory();
  Write(windows + "/SYSTEM/Driver.Dat", "system");
  Write(windows + "/Both.dat", "windows");
  Write(windows + "/SYSTEM/both.dat", "system");
  struct Case {
    const char* name;
    std::string found;
  } cases[] = {
      {"DRIVER.DAT", windows + "/SYSTEM/Driver.Dat"},
      {"both.dat", windows + "/Both.dat"},
  };
  for (const Case& c : cases) {
    OFSTRUCT of;
    HFILE f = OpenFile(c.name, &of, OF_READ);
    ASSERT_NE(f, HFILE_ERROR) << c.name;
    EXPECT_EQ(std::string(of.szPathName), c.found);
    _lclose(f);
  }
  // The current folder comes first; a name with a folder is never searched for.
  Write(P("both.dat"), "here");
  OFSTRUCT of;
  HFILE f = OpenFile("BOTH.DAT", &of, OF_READ);
  char buffer[8] = {};
  _lread(f, buffer, 7);
  _lclose(f);
  EXPECT_STREQ(buffer, "here");
  EXPECT_EQ(OpenFile(".\\driver.dat", &of, OF_READ), HFILE_ERROR);
  // _lopen does not search.
  EXPECT_EQ(_lopen("driver.dat", READ), HFILE_ERROR);
}

TEST_F(Files, ReadAndWriteFaults) {
  HFILE f = _lcreat("fault.bin", 0);
  faults::FailAfter(faults::Fault::FileWrite, 1);
  EXPECT_EQ(_lwrite(f, "ab", 2), 2u);
  EXPECT_EQ(_lwrite(f, "cd", 2), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_hwrite(f, "ef", 2), 2);
  _llseek(f, 0, 0);
  faults::FailAfter(faults::Fault::FileRead, 0);
  char buffer[8] = {};
  EXPECT_EQ(_hread(f, buffer, 8), HFILE_ERROR);
  EXPECT_EQ(_hread(f, buffer, 8), 4);
  EXPECT_STREQ(buffer, "abef");
  _lclose(f);
}

TEST_F(Files, MoveAndDelete) {
  Write(P("a.txt"), "a");
  Write(P("b.txt"), "b");
  EXPECT_FALSE(MoveFile("a.txt", "B.TXT")) << "the new name exists";
  EXPECT_TRUE(MoveFile("A.TXT", "D:\\c.txt"));
  EXPECT_EQ(Read(P("c.txt")), "a");
  EXPECT_FALSE(MoveFile("a.txt", "d.txt")) << "gone";
  HFILE f = _lopen("c.txt", READ);
  EXPECT_FALSE(DeleteFile("c.txt")) << "open";
  EXPECT_FALSE(MoveFile("c.txt", "e.txt")) << "open";
  _lclose(f);
  EXPECT_TRUE(DeleteFile("C.TXT"));
  EXPECT_FALSE(DeleteFile("c.txt"));
  EXPECT_FALSE(DeleteFile("D:\\"));
  EXPECT_FALSE(DeleteFile(nullptr));
}

TEST_F(Files, TempFileNames) {
  char name[144];
  int n = GetTempFileName(GetTempDrive(0), "VLX", 0, name);
  ASSERT_NE(n, 0);
  char expected[32];
  std::snprintf(expected, sizeof(expected), "/TEMP/~VLX%04X.TMP", n);
  EXPECT_EQ(std::string(name), platform::WindowsDirectory() + expected);
  EXPECT_TRUE(fs::exists(name)) << "made when unique is 0";
  int m = GetTempFileName(GetTempDrive(0), "VLX", 0, name);
  EXPECT_NE(m, n) << "the second one is another file";
  EXPECT_EQ(GetTempFileName(0, "ABCDEF", 0x1A2B, name), 0x1A2B);
  EXPECT_EQ(std::string(name), platform::WindowsDirectory() + "/TEMP/~ABC1A2B.TMP");
  EXPECT_FALSE(fs::exists(name)) << "a given number is neither checked nor made";
  EXPECT_EQ(GetTempFileName(0, "x", 0, nullptr), 0);
}

TEST_F(Files, WindowsAndSystemDirectories) {
  char buffer[512];
  UINT n = GetWindowsDirectory(buffer, sizeof(buffer));
  EXPECT_EQ(std::string(buffer), vltest::WindowsDir());
  EXPECT_EQ(n, vltest::WindowsDir().size());
  EXPECT_EQ(GetWindowsDirectory(buffer, n), n + 1) << "too small: the size needed";
  EXPECT_EQ(GetSystemDirectory(buffer, sizeof(buffer)), vltest::WindowsDir().size() + 7);
  EXPECT_EQ(std::string(buffer), vltest::WindowsDir() + "/SYSTEM");
  // Without VL_WINDIR the folder is made under the home folder.
  std::string home = dir_ + "/home";
  fs::create_directories(home);
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  unsetenv("VL_WINDIR");
  GetWindowsDirectory(buffer, sizeof(buffer));
  setenv("VL_WINDIR", vltest::WindowsDir().c_str(), 1);
  setenv("HOME", oldHome.c_str(), 1);
  EXPECT_EQ(std::string(buffer), home + "/.vantelo/windows");
  EXPECT_TRUE(fs::is_directory(buffer));
}

TEST(ErrorMode, SetAnswersThePreviousMode) {
  UINT first = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  EXPECT_EQ(platform::ErrorMode(), UINT{SEM_NOOPENFILEERRORBOX});
  EXPECT_EQ(SetErrorMode(first), UINT{SEM_NOOPENFILEERRORBOX});
  EXPECT_EQ(platform::ErrorMode(), first);
}

TEST(OemCharset, ConvertsBetweenWindowsAndDosCharacters) {
  struct Case {
    unsigned char ansi, oem;
  } both[] = {
      {'A', 'A'},   {0xC7, 0x80}, {0xFC, 0x81}, {0xE9, 0x82}, {0xC4, 0x8E},
      {0xF1, 0xA4}, {0xDF, 0xE1}, {0xB5, 0xE6}, {0xA3, 0x9C}, {0x83, 0x9F},
      {0xB0, 0xF8}, {0xA0, 0xFF}, {0xBD, 0xAB}, {0x0D, 0x0D},
  };
  for (const Case& c : both) {
    char a[2] = {static_cast<char>(c.ansi), 0}, o[2] = {};
    AnsiToOem(a, o);
    EXPECT_EQ(static_cast<unsigned char>(o[0]), c.oem) << std::hex << int{c.ansi};
    OemToAnsi(o, a);
    EXPECT_EQ(static_cast<unsigned char>(a[0]), c.ansi) << std::hex << int{c.oem};
  }
  // Letters that one side lacks take the plain letter; box drawing becomes + - |.
  char text[] = "\xC0\xC8\xD5\xE3\x8A";
  AnsiToOem(text, text);
  EXPECT_STREQ(text, "AEOaS");
  char box[] = "\xC9\xCD\xBB\xBA\xB0";
  OemToAnsi(box, box);
  EXPECT_STREQ(box, "+-+|#");
  // The Buff forms convert exactly the length given, zeros included.
  char buff[4] = {'\xE9', 0, '\xFC', 'x'};
  AnsiToOemBuff(buff, buff, 3);
  EXPECT_EQ(std::memcmp(buff, "\x82\0\x81x", 4), 0);
  OemToAnsiBuff(buff, buff, 0);
  EXPECT_EQ(buff[0], '\x82');
}
