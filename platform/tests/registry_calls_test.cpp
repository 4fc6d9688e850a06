// The system registry as programs use it: keys and values under HKEY_CLASSES_ROOT, the
// answers for missing keys and short buffers, and REG.DAT written and read back, also when
// the file is damaged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vlplatform/faults.h"
#include "vlplatform/registry.h"
#include "vltest.h"
#include "windows.h"
#include "winreg.h"

namespace {

namespace fs = std::filesystem;
using platform::sysreg::ParseAndWrite;

// Reads a default value as one string that a test can compare directly: the text itself, or "error
// N" when the call fails. An ERROR_FILE_NOT_FOUND, which is 2, comes back as "error 2".
std::string Query(HKEY key, const char* subKey) {
  char text[256];
  // The size goes in as the room in the buffer and comes back as the bytes needed, so it must be
  // set before the call.
  LONG size = sizeof(text);
  LONG rc = RegQueryValue(key, subKey, text, &size);
  return rc == ERROR_SUCCESS ? std::string(text) : "error " + std::to_string(rc);
}

// Collects names by index until the first answer that is not success. A name needing more than 64
// bytes, its ending zero included, would also end the list, so tests using this keep their names
// short.
std::vector<std::string> SubKeys(HKEY key) {
  std::vector<std::string> names;
  char name[64];
  for (DWORD i = 0; RegEnumKey(key, i, name, sizeof(name)) == ERROR_SUCCESS; i++) {
    names.push_back(name);
  }
  return names;
}

// Opened as binary so that line ends and zero bytes arrive as they are on disk. A file that cannot
// be opened reads as an empty string, so callers that depend on the contents must check them.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream closes when the function returns, so the text is on disk
// before a test points the registry at its directory.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Points the layer at another Windows directory; the registry follows it.
void UseWindowsDirectory(const std::string& dir) { setenv("VL_WINDIR", dir.c_str(), 1); }

TEST(Registry, KeysAndDefaultValuesUnderTheClassesRoot) {
  // Nothing made "Sample.Thing" beforehand, so setting a value has to make each missing key along
  // the path. Doing CLSID first also makes it the first sub-key in the enumeration below.
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Sample.Thing\\CLSID", REG_SZ, "{ID}", 0),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Sample.Thing", REG_SZ, "A thing", 0), ERROR_SUCCESS);
  HKEY thing{};
  ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "sample.THING", &thing), ERROR_SUCCESS)
      << "names match without regard to case";
  EXPECT_EQ(Query(thing, nullptr), "A thing");
  EXPECT_EQ(Query(thing, "clsid"), "{ID}");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "\\Sample.Thing\\\\CLSID\\"), "{ID}")
      << "empty parts of a path count for nothing";

  HKEY made{};
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(thing, "Zeta", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(made);
  // The same key in another case must be found, not made again; the disposition tells the two
  // apart. The handle from the first call was closed before `made` is reused, or the count of open
  // keys at the end would not reach zero.
  ASSERT_EQ(RegCreateKeyEx(thing, "zeta", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(made);
  ASSERT_EQ(RegCreateKey(thing, "Alpha", &made), ERROR_SUCCESS);
  EXPECT_EQ(Query(made, nullptr), "") << "a key without a default value reads as empty text";
  RegCloseKey(made);
  EXPECT_EQ(SubKeys(thing), (std::vector<std::string>{"CLSID", "Zeta", "Alpha"}))
      << "sub-keys in the order they were made, with the case they were made with";
  char name[8];
  // The three sub-keys have indexes 0 to 2, so 3 is the first index past the end.
  EXPECT_EQ(RegEnumKey(thing, 3, name, sizeof(name)), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegEnumKey(thing, 1, name, 4), ERROR_MORE_DATA) << "\"Zeta\" needs 5 bytes";
  EXPECT_EQ(RegEnumKey(thing, 1, name, 5), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Zeta");

  // Only the last entry is pinned down. Alpha was made relative to `thing`, yet the log names it
  // by its full path from the root.
  std::vector<std::string> log = platform::sysreg::KeyLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.back(), "HKEY_CLASSES_ROOT\\Sample.Thing\\Alpha");
  EXPECT_EQ(RegCloseKey(thing), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(thing), ERROR_INVALID_HANDLE) << "closed twice";
  // Handles from opening and from making a key count alike, and the refused second close must not
  // disturb the count.
  EXPECT_EQ(platform::sysreg::OpenKeys(), 0u);
}

TEST(Registry, MissingKeysAndShortBuffers) {
  // Five characters and the ending zero make 6 bytes, the size that each case below must report.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Short", REG_SZ, "12345", 0), ERROR_SUCCESS);
  HKEY key{};
  EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Nowhere\\Deeper", &key), ERROR_FILE_NOT_FOUND);
  // A failed open hands out nothing: the handle is still the null value it started with.
  EXPECT_EQ(key, HKEY{});
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Nowhere"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT), (std::vector<std::string>{"Short"}))
      << "reading made no key";

  struct Case {
    LONG size;
    LONG rc;
    LONG sizeAfter;
  };
  // Size 5 would hold the characters but not the zero, so it fails, while 6 fits exactly. The size
  // is signed, and -1 must count as too short rather than as a huge unsigned number. A claim of
  // 100 is more than the 8 bytes there are, which works because just 6 are written.
  const Case cases[] = {{0, ERROR_MORE_DATA, 6}, {5, ERROR_MORE_DATA, 6}, {6, ERROR_SUCCESS, 6},
                        {100, ERROR_SUCCESS, 6}, {-1, ERROR_MORE_DATA, 6}};
  for (const Case& c : cases) {
    // The filler shows any byte written into a buffer that was too short.
    char text[8] = "xxxxxxx";
    LONG size = c.size;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Short", text, &size), c.rc) << c.size;
    EXPECT_EQ(size, c.sizeAfter) << "the size needed, with the ending zero";
    EXPECT_STREQ(text, c.rc == ERROR_SUCCESS ? "12345" : "xxxxxxx")
        << c.size << ": a short buffer is left alone";
  }
  LONG size = 0;
  // A null buffer with size 0 succeeds, whereas a real buffer with size 0 gave ERROR_MORE_DATA in
  // the first case above.
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Short", nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6) << "no buffer: only the size";

  // A value that is no text does not read as a default text.
  ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Short", &key), ERROR_SUCCESS);
  DWORD number = 7;
  // A null name means the default value, so this replaces the text "12345". The reads below use an
  // empty name and must reach the same value.
  ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4),
            ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Short"), "error " + std::to_string(ERROR_INVALID_PARAMETER));
  // Two bytes are too few for a DWORD. The failed call raises `bytes` to 4, which is why the
  // second call succeeds without setting it again.
  DWORD type = 0, read = 0, bytes = 2;
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(&read), &bytes),
            ERROR_MORE_DATA);
  EXPECT_EQ(bytes, 4u);
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(&read), &bytes),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(read, 7u);
  EXPECT_EQ(RegQueryValueEx(key, "Other", nullptr, &type, nullptr, &bytes), ERROR_FILE_NOT_FOUND);

  // A key deleted under an open handle.
  HKEY child{};
  // The handle to Child outlives its key. Using it must give ERROR_KEY_DELETED, not a crash or a
  // stale value, and it still has to be closed for the final count to be zero.
  ASSERT_EQ(RegCreateKey(key, "Child", &child), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Short"), ERROR_ACCESS_DENIED) << "it has a sub-key";
  EXPECT_EQ(RegDeleteKey(key, "Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValue(child, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKey(key, "Child"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(child);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKey(static_cast<HKEY>(9999), "Short", &key), ERROR_INVALID_HANDLE);
  // RegSetValue takes text only, so a type other than REG_SZ is refused even though the data is a
  // string.
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Bad", REG_DWORD, "1", 0), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(platform::sysreg::OpenKeys(), 0u);
}

TEST(Registry, RefusedWritesChangeNothing) {
  platform::faults::FailAlways(platform::faults::Fault::RegistryWrite);
  HKEY key{};
  EXPECT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Refused", &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Refused", REG_SZ, "x", 0), ERROR_ACCESS_DENIED);
  // The fault stays on until it is cleared. It goes before the lookup so that the answer shows the
  // state of the tree and not the fault.
  platform::faults::ClearAll();
  EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Refused", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(fs::exists(platform::sysreg::RegistryFile())) << "nothing was written";
}

// Values that need the file's escapes, and values that are no plain text.
struct Stored {
  // An empty name is the key's default value.
  const char* name;
  DWORD type;
  // Raw bytes with an explicit length, since a value may hold zeros or lack an ending one.
  std::string data;
};
// Lengths count the ending zero: "plain text" is 10 characters and is stored as 11 bytes. "Empty"
// holds one zero byte and "Nothing" holds no bytes at all, and the file must keep them apart. "No
// zero" must not gain an ending zero, and the type 0x12345678 has to survive as a bare number.
const Stored kStored[] = {
    {"", REG_SZ, std::string("plain text\0", 11)},
    {"Escapes", REG_SZ, std::string("100% \"quoted\" C:\\path [x]\0", 27)},
    {"Lines \"and\" %", REG_SZ, std::string("one\ntwo\r\n\xE9t\xE9\0", 13)},
    {"Empty", REG_SZ, std::string("\0", 1)},
    {"No zero", REG_SZ, "abc"},
    {"Zero inside", REG_SZ, std::string("a\0b\0", 4)},
    {"Number", REG_DWORD, std::string("\x2A\0\0\x80", 4)},
    {"Nothing", REG_BINARY, ""},
    {"Bytes", 0x12345678, std::string("\0\xFF\x01", 3)},
};

TEST(Registry, TheFileKeepsEveryKeyAndValue) {
  HKEY key{};
  // Brackets and the percent sign have a meaning in the file's section lines, so a key name
  // holding them has to be escaped and restored.
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Kept\\Odd [name] 100%\\Leaf", &key), ERROR_SUCCESS);
  for (const Stored& s : kStored) {
    ASSERT_EQ(RegSetValueEx(key, s.name, 0, s.type, reinterpret_cast<const BYTE*>(s.data.data()),
                            static_cast<DWORD>(s.data.size())),
              ERROR_SUCCESS)
        << s.name;
  }
  RegCloseKey(key);
  // A second root, so that the file must keep the two trees apart.
  ASSERT_EQ(RegSetValue(HKEY_LOCAL_MACHINE, "Software\\Other", REG_SZ, "elsewhere", 0),
            ERROR_SUCCESS);
  std::string file = ReadFile(platform::sysreg::RegistryFile());
  // Searching backwards from position 0 can match only at the start, so this asks whether the file
  // begins with the header line.
  EXPECT_EQ(file.rfind("VLREG 1\n", 0), 0u);
  EXPECT_EQ(ParseAndWrite(file), file) << "what is written reads back the same";

  // Another Windows directory holding a copy of the file: a fresh load of it.
  std::string copy = vltest::MakeScratchDir("registry_copy");
  // The copy has to be complete before the directory is switched, because the next registry call
  // reads from there.
  WriteFile(copy + "/REG.DAT", file);
  UseWindowsDirectory(copy);
  ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "kept\\ODD [NAME] 100%\\leaf", &key), ERROR_SUCCESS);
  for (const Stored& s : kStored) {
    BYTE data[64];
    // The size is overwritten by each query, so it is set afresh for every value. The 64 bytes are
    // enough for the longest entry of kStored, which has 27.
    DWORD type = 0, size = sizeof(data);
    ASSERT_EQ(RegQueryValueEx(key, s.name, nullptr, &type, data, &size), ERROR_SUCCESS) << s.name;
    EXPECT_EQ(type, s.type) << s.name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), s.data) << s.name;
  }
  RegCloseKey(key);
  EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "software\\other"), "elsewhere");
  // VL_WINDIR belongs to the process and outlives the test, so the usual directory is put back.
  UseWindowsDirectory(vltest::WindowsDir());
}

TEST(Registry, ADamagedFileKeepsWhatStillReads) {
  std::string dir = vltest::MakeScratchDir("registry_damaged");
  // Damage of one kind per line, with sound lines in between to show that reading goes on
  // afterwards. The lines end in CR LF, while the registry's own file ends its header with LF
  // alone, so both endings must be understood.
  WriteFile(dir + "/REG.DAT",
            "VLREG 1\r\n"
            "[HKEY_CLASSES_ROOT\\Good]\r\n"
            "@=\"kept\"\r\n"
            "\"Half=\"x\"\r\n"              // a name never closed
            "\"Bad hex\"=hex(3):0g\r\n"     // not a hex digit
            "\"Short hex\"=hex(3):0\r\n"    // half a byte
            "\"Trailing\"=hex(3):00,\r\n"   // a comma with nothing after it
            "\"Huge type\"=hex(99999999999):00\r\n"
            "\"Bad escape\"=\"%G0\"\r\n"
            "\"Junk after\"=\"x\"y\r\n"
            "no value line\r\n"
            "[HKEY_NOWHERE\\Lost]\r\n"
            "@=\"not kept\"\r\n"
            "[HKEY_CLASSES_ROOT\\\\Empty part]\r\n"
            "@=\"not kept either\"\r\n"
            "[HKEY_CLASSES_ROOT\\Bad%zzname]\r\n"
            "[HKEY_CLASSES_ROOT\\Good\\Sub]\r\n"
            "\"Number\"=hex(4):2a,00,00,00\r\n"
            "@=\"first\"\r\n"
            "@=\"second wins\"\r\n"
            "[HKEY_CLASSES_ROOT\\Cut]\r\n"
            "@=\"trunc");
  UseWindowsDirectory(dir);
  // Values under a refused section must be dropped with it. Were they given to the section before,
  // Good would read "not kept" here.
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Good"), "kept");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Good\\Sub"), "second wins");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Cut"), "") << "its key is kept, the cut line is not";
  // The sections with an unknown root, an empty part or a bad escape made no key, not even an
  // empty one.
  EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT), (std::vector<std::string>{"Good", "Cut"}));
  HKEY good{};
  ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Good", &good), ERROR_SUCCESS);
  for (const char* lost : {"Half", "Bad hex", "Short hex", "Trailing", "Huge type", "Bad escape",
                           "Junk after"}) {
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(good, lost, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND)
        << lost;
  }
  RegCloseKey(good);

  // A file that is not a registry file at all reads as an empty registry.
  std::string other = vltest::MakeScratchDir("registry_foreign");
  // The section and the value are well formed, so the foreign first line is the only reason to
  // read nothing.
  WriteFile(other + "/REG.DAT", "REGEDIT4\n[HKEY_CLASSES_ROOT\\Good]\n@=\"x\"\n");
  UseWindowsDirectory(other);
  EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT), std::vector<std::string>{});
  UseWindowsDirectory(vltest::WindowsDir());
}

TEST(Registry, KeysNestAtMost512LevelsDeep) {
  std::string deepest;
  // The path ends in a backslash, which adds no level, so this is exactly 512 keys deep.
  for (int i = 0; i < 512; i++) deepest += "k\\";
  HKEY key{};
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, deepest.c_str(), &key), ERROR_SUCCESS);
  HKEY deeper{};
  // Depth counts from the root and not from the handle given: one level below a key at 512 is
  // refused just as the full path is.
  EXPECT_EQ(RegCreateKey(key, "more", &deeper), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
  EXPECT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, (deepest + "more").c_str(), &deeper),
            ERROR_INVALID_PARAMETER);

  // A file's section deeper than that is skipped, however deep it goes.
  std::string file = ReadFile(platform::sysreg::RegistryFile());
  // 513 levels is the first depth over the limit. 20,000 is deep enough to trouble a reader that
  // calls itself once per level.
  for (int extra : {1, 20000}) {
    std::string section = "[HKEY_CLASSES_ROOT";
    for (int i = 0; i < 512 + extra; i++) section += "\\d";
    std::string read = ParseAndWrite(file + section + "]\n@=\"x\"\n");
    // Getting the file back unchanged shows that the section and its value are dropped whole, not
    // shortened to 512 levels.
    EXPECT_EQ(read, file) << extra;
  }
}

TEST(Registry, EveryCutOfAFileReadsToAStableTree) {
  HKEY key{};
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "A\\B%\\C", &key), ERROR_SUCCESS);
  for (const Stored& s : kStored) {
    RegSetValueEx(key, s.name, 0, s.type, reinterpret_cast<const BYTE*>(s.data.data()),
                  static_cast<DWORD>(s.data.size()));
  }
  RegCloseKey(key);
  std::string file = ReadFile(platform::sysreg::RegistryFile());
  // A file that could not be read would be empty, and the loop below would then prove next to
  // nothing.
  ASSERT_GT(file.size(), 100u);
  for (size_t cut = 0; cut <= file.size(); cut++) {
    // What a cut file yields is not compared with the full tree, since a cut may lose values. The
    // rule is that one reading and writing settles it: a second pass must change nothing.
    std::string once = ParseAndWrite(file.substr(0, cut));
    ASSERT_EQ(ParseAndWrite(once), once) << "cut at " << cut;
  }
}

}  // namespace
