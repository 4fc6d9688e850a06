// Settings files: WIN.INI and private files, read and written with Windows' rules.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vltest.h"
#include "windows.h"

namespace fs = std::filesystem;
namespace faults = platform::faults;

namespace {

std::string WinDir() { return vltest::WindowsDir(); }

// Binary mode keeps line ends exactly as given. The stream is a temporary that closes at the end
// of the statement, so the text is on disk before the next call reads it.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected text then
// fails instead of stopping the test.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads one value and checks that the answer equals the length of the copied text. The size may be
// set lower to test truncation, but must not exceed the 256 bytes of the buffer.
std::string Get(const char* section, const char* key, const char* def, const char* file,
                int size = 256) {
  char buffer[256];
  std::memset(buffer, 'Z', sizeof(buffer));
  int n = GetPrivateProfileString(section, key, def, buffer, size, file);
  EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
  return buffer;
}

// A list answer with its zeros shown as '|'.
std::string List(const char* section, const char* file, int size, int* answer) {
  char buffer[256];
  // The filler shows which bytes the call left alone: they appear as Z in the answer.
  std::memset(buffer, 'Z', sizeof(buffer));
  *answer = GetPrivateProfileString(section, nullptr, "default", buffer, size, file);
  std::string shown;
  // Shows exactly size bytes, zeros included, so the expected text checks the contents, both
  // closing zeros and the untouched rest together.
  for (int i = 0; i < size; ++i) shown += buffer[i] ? buffer[i] : '|';
  return shown;
}

// The lines each exercise a reading rule, and the write tests compare the whole file byte for
// byte. A change here must be carried over to the expected text in those tests.
constexpr const char* kSample =
    "; organizer settings\r\n"
    "[Telephone]\r\n"
    "  AreaCode =  617  \r\n"
    "ModemInit=\"Q0E0V0X4  \"\r\n"
    "Single='x'\r\n"
    "Odd=\"half\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[ Misc ]\r\n"
    "DayStart=480\r\n"
    "Negative=-5\r\n"
    "Mixed=12abc\r\n"
    "Empty=\r\n"
    "[telephone]\r\n"
    "AreaCode=999\r\n"
    "Extra=1\r\n";

// Gives each test a fresh copy of the sample. Faults are cleared both before and after, so a test
// that stops early cannot make the next one fail.
class Profile : public testing::Test {
 protected:
  void SetUp() override {
    faults::ClearAll();
    path_ = WinDir() + "/vantelo.ini";
    Write(path_, kSample);
  }
  void TearDown() override { faults::ClearAll(); }
  // The full path used for direct reads and writes. The profile calls are given only the bare name
  // and must arrive at the same file.
  std::string path_;
};

}  // namespace

TEST_F(Profile, ReadsWithWindowsRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
  } cases[] = {
      {"Telephone", "AreaCode", "", "617"},          // blanks dropped; the first section wins
      {"TELEPHONE", "areacode", "", "617"},          // neither sections nor keys have case
      {"Telephone", "ModemInit", "", "Q0E0V0X4  "},  // one pair of quotes taken off
      {"Telephone", "Single", "", "x"},
      {"Telephone", "Odd", "", "\"half"},      // unmatched quotes stay
      {"Telephone", "Extra", "dflt", "dflt"},  // only in the repeated section
      {"misc", "DayStart", "", "480"},         // blanks inside the brackets dropped
      {"Misc", "Empty", "dflt", ""},
      {"Misc", "Missing", "dflt  ", "dflt"},  // defaults lose trailing blanks
      {"Missing", "Missing", nullptr, ""},
      {"Telephone", "no equals sign here", "d", "d"},
  };
  for (const Case& c : cases) {
    // The file on disk has a lower-case name, so asking for it in capitals also checks that file
    // names are matched without regard to case.
    EXPECT_EQ(Get(c.section, c.key, c.def, "VANTELO.INI"), c.expected) << c.section << "/" << c.key;
  }
  // Truncation copies size - 1 characters and answers that many.
  EXPECT_EQ(Get("Misc", "DayStart", "", "vantelo.ini", 3), "48");
  char one[1] = {'Z'};
  // A size of 1 has room only for the closing zero: the answer is 0 and the filler is overwritten.
  EXPECT_EQ(GetPrivateProfileString("Misc", "DayStart", "", one, 1, "vantelo.ini"), 0);
  EXPECT_EQ(one[0], 0);
  // With no buffer the answer is 0, even though the size claims there is room.
  EXPECT_EQ(GetPrivateProfileString("Misc", "DayStart", "", nullptr, 10, "vantelo.ini"), 0);
  // The same file by its full name, in DOS form.
  std::string full = WinDir() + "\\VANTELO.INI";
  EXPECT_EQ(Get("Misc", "DayStart", "", full.c_str()), "480");
  // A name that could leave the Windows directory is not read.
  Write(WinDir() + "/../outside.ini", "[Misc]\r\nDayStart=1\r\n");
  // The file was just written with this very key, so getting the default shows that the name was
  // refused, not that the file was absent.
  EXPECT_EQ(Get("Misc", "DayStart", "none", "..\\outside.ini"), "none");
}

TEST_F(Profile, IntegersReadTheLeadingDigits) {
  struct Case {
    const char* key;
    int def;
    UINT expected;
  } cases[] = {
      {"DayStart", 7, 480}, {"Mixed", 7, 12},  {"Negative", 7, 0},  // no sign is read: not a number
      {"Empty", 7, 0},      {"Missing", 7, 7}, {"Missing", -1, static_cast<UINT>(-1)},
  };
  for (const Case& c : cases) {
    // 12abc reads as 12 and -5 as 0. An empty value also gives 0 and not the default, because the
    // key exists; only a missing key gives the default, and -1 then comes back as an unsigned
    // number.
    EXPECT_EQ(GetPrivateProfileInt("Misc", c.key, c.def, "vantelo.ini"), c.expected) << c.key;
  }
  EXPECT_EQ(GetPrivateProfileInt("Misc", "DayStart", 3, "nosuch.ini"), 3u);
}

TEST_F(Profile, ListsSectionsAndKeys) {
  int n = 0;
  // Telephone and its zero take 10 bytes, Misc and its zero 5, so the answer is 15. The last zero
  // is not counted, and the repeated section is listed once, leaving 4 of the 20 bytes untouched.
  EXPECT_EQ(List(nullptr, "vantelo.ini", 20, &n), "Telephone|Misc||ZZZZ");
  EXPECT_EQ(n, 15);
  // The names with their zeros take 9, 10, 7 and 4 bytes, 30 in all, so 31 is the smallest size
  // that holds the list. The line without an equals sign and the keys of the repeated section are
  // left out.
  EXPECT_EQ(List("telephone", "vantelo.ini", 31, &n), "AreaCode|ModemInit|Single|Odd||");
  EXPECT_EQ(n, 30);
  // Too small: the last name is cut, two zeros follow and the answer is size - 2.
  EXPECT_EQ(List(nullptr, "vantelo.ini", 13, &n), "Telephone|M||");
  EXPECT_EQ(n, 11);
  // Two of the 10 bytes are kept for the zeros, so the first name is cut to 8 characters.
  EXPECT_EQ(List(nullptr, "vantelo.ini", 10, &n), "Telephon||");
  EXPECT_EQ(n, 8);
  // Here the first name just fits: 9 characters and two zeros. The answer is still size - 2,
  // although nothing of that name is cut, because Misc was dropped.
  EXPECT_EQ(List(nullptr, "vantelo.ini", 11, &n), "Telephone||");
  EXPECT_EQ(n, 9);
  // The smallest size tried holds only the two zeros.
  EXPECT_EQ(List(nullptr, "vantelo.ini", 2, &n), "||");
  EXPECT_EQ(n, 0);
  // A missing section or file lists nothing.
  EXPECT_EQ(List("nothing", "vantelo.ini", 4, &n), "||ZZ");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(List(nullptr, "nosuch.ini", 3, &n), "||Z");
  EXPECT_EQ(n, 0);
}

TEST_F(Profile, WritesKeepEveryOtherLine) {
  // Section and key are found without regard to case, and the file's own spelling of the key is
  // kept: the line becomes AreaCode=212, without its former blanks.
  ASSERT_TRUE(WritePrivateProfileString("TELEPHONE", "areacode", "212", "vantelo.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Misc", "DayEnd", "1020", "vantelo.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Misc", "Mixed", nullptr, "vantelo.ini"));
  ASSERT_TRUE(WritePrivateProfileString("New Section", "Key", "v", "vantelo.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Telephone", "Added", "a", "vantelo.ini"));
  // A new key goes after the last line of its section that is not blank, so Added lands before the
  // empty line. A new section goes to the end after an empty line, and the second telephone
  // section stays untouched.
  EXPECT_EQ(Read(path_),
            "; organizer settings\r\n"
            "[Telephone]\r\n"
            "AreaCode=212\r\n"
            "ModemInit=\"Q0E0V0X4  \"\r\n"
            "Single='x'\r\n"
            "Odd=\"half\r\n"
            "no equals sign here\r\n"
            "Added=a\r\n"
            "\r\n"
            "[ Misc ]\r\n"
            "DayStart=480\r\n"
            "Negative=-5\r\n"
            "Empty=\r\n"
            "DayEnd=1020\r\n"
            "[telephone]\r\n"
            "AreaCode=999\r\n"
            "Extra=1\r\n"
            "\r\n"
            "[New Section]\r\n"
            "Key=v\r\n");
  // A null key deletes the (first) section; deleting what is not there succeeds.
  ASSERT_TRUE(WritePrivateProfileString("misc", nullptr, nullptr, "vantelo.ini"));
  // The default comes back because the section is gone with its keys.
  EXPECT_EQ(Get("Misc", "DayStart", "gone", "vantelo.ini"), "gone");
  EXPECT_TRUE(WritePrivateProfileString("Misc", "Nothing", nullptr, "vantelo.ini"));
  EXPECT_TRUE(WritePrivateProfileString("Nothing", nullptr, nullptr, "vantelo.ini"));
  EXPECT_TRUE(WritePrivateProfileString("Nothing", nullptr, nullptr, "nosuch.ini"));
  EXPECT_FALSE(fs::exists(WinDir() + "/nosuch.ini")) << "nothing to delete makes no file";
  // Bad arguments.
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "vantelo.ini"));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", nullptr));
  // Writing follows the same rule as reading: a name that leads out of the Windows directory is
  // refused.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "..\\escape.ini"));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "Q:\\nodrive.ini"));
}

TEST_F(Profile, NewFilesGetCrlfAndLfFilesKeepLf) {
  ASSERT_TRUE(WritePrivateProfileString("Alarms", "SnoozeTime", "10", "vlab.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Alarms", "ResoundTime", "5", "vlab.ini"));
  // The first write creates the file, with no empty line before its first section. The second
  // finds that section and adds to it.
  EXPECT_EQ(Read(WinDir() + "/vlab.ini"), "[Alarms]\r\nSnoozeTime=10\r\nResoundTime=5\r\n");
  Write(WinDir() + "/unix.ini", "[A]\nx=1");
  ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", "unix.ini"));
  // The last line had no line end. It must get one before the key is added, or the two would run
  // together as x=1y=2.
  EXPECT_EQ(Read(WinDir() + "/unix.ini"), "[A]\nx=1\ny=2\n");
}

TEST_F(Profile, ReadsTheFileAfreshEveryTime) {
  EXPECT_EQ(Get("Misc", "DayStart", "", "vantelo.ini"), "480");
  Write(path_, "[Misc]\r\nDayStart=500\r\n");
  // The file was changed behind the back of the profile calls, so an answer of 480 would mean that
  // an old copy was kept.
  EXPECT_EQ(Get("Misc", "DayStart", "", "vantelo.ini"), "500");
}

TEST_F(Profile, WriteFaultLeavesTheFileAsItWas) {
  // This fault stays on until it is cleared, so the three writes below all fail: a changed key, a
  // deleted section and a WIN.INI entry.
  faults::FailAlways(faults::Fault::ProfileWrite);
  EXPECT_FALSE(WritePrivateProfileString("Misc", "DayStart", "1", "vantelo.ini"));
  EXPECT_FALSE(WritePrivateProfileString("Misc", nullptr, nullptr, "vantelo.ini"));
  EXPECT_FALSE(WriteProfileString("windows", "device", "x"));
  faults::Clear(faults::Fault::ProfileWrite);
  // Comparing the whole text also catches a partial write or a file that was emptied first.
  EXPECT_EQ(Read(path_), kSample);
  EXPECT_FALSE(fs::exists(WinDir() + "/win.ini"));
  // The same write now succeeds, so the earlier failures came from the fault and not from the
  // arguments.
  EXPECT_TRUE(WritePrivateProfileString("Misc", "DayStart", "1", "vantelo.ini"));
  EXPECT_EQ(GetPrivateProfileInt("Misc", "DayStart", 0, "vantelo.ini"), 1u);
}

TEST(WinIni, IsFoundInTheWindowsDirectoryWithoutRegardToCase) {
  // The name is in capitals on disk, while the profile calls are given no file name at all and
  // must find it themselves.
  std::string path = WinDir() + "/WIN.INI";
  Write(path, "[windows]\r\ndevice=Stand-in Printer,STANDIN,LPT1:\r\n[intl]\r\niCountry=44\r\n");
  char buffer[81];
  // The answer is the length of the value without its closing zero: 16 characters for the printer
  // name, then 14 for the rest.
  EXPECT_EQ(GetProfileString("Windows", "Device", "", buffer, sizeof(buffer)), 30);
  EXPECT_STREQ(buffer, "Stand-in Printer,STANDIN,LPT1:");
  EXPECT_EQ(GetProfileInt("Intl", "iCountry", 1), 44u);
  // The key is not in the file yet, so the default comes back. The write below adds it and the
  // next read sees 1.
  EXPECT_EQ(GetProfileInt("Intl", "iTime", 0), 0u);
  ASSERT_TRUE(WriteProfileString("intl", "iTime", "1"));
  EXPECT_EQ(GetProfileInt("INTL", "ITIME", 0), 1u);
  EXPECT_FALSE(fs::exists(WinDir() + "/win.ini")) << "the existing WIN.INI was written";
  EXPECT_NE(Read(path).find("iTime=1\r\n"), std::string::npos);
  // Without WIN.INI, a write makes "win.ini".
  fs::remove(path);
  ASSERT_TRUE(WriteProfileString("windows", "load", ""));
  // An empty value is still written as a line; only a null value deletes a key.
  EXPECT_EQ(Read(WinDir() + "/win.ini"), "[windows]\r\nload=\r\n");
}
