// The settings-file object: sections, keys of each kind and lists over a real INI file in the
// Windows directory, also through the export table, and a write that fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "vldb/ordinals.h"
#include "vldb/vldb.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"

namespace {

// Reads the file directly, without the settings object, so a test can see what really reached it.
// A file that can't be opened gives an empty text.
std::string FileText(const char* name) {
  std::ifstream in(platform::WindowsDirectory() + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Looks up an export by ordinal; F is the plain function type with the object pointer first.
template <class F>
F* Entry(WORD ordinal) {
  return platform::ProcAs<F>(
      GetProcAddress(GetModuleHandle(vldb::kModuleName), MAKEINTRESOURCE(ordinal)));
}

}  // namespace

TEST(SettingsFile, SectionsAndKeysOfEachKind) {
  QMSystemInitFile file("keys.ini");
  EXPECT_EQ(file.FindSection("Display"), kVLDBNotFound);
  char text[64];
  // The failed search above selected nothing, so the read fails for lack of a section, not of a
  // key.
  EXPECT_EQ(file.ReadKey("Colour", text, sizeof text), kVLDBNoSection);
  ASSERT_EQ(file.AddSection("Display"), kVLDBOk);
  EXPECT_EQ(file.WriteInt("Zoom", -120), kVLDBOk);
  // Any value but 0 is stored as "1", which is why 7 comes back as 1 below.
  EXPECT_EQ(file.WriteBool("Balloons", 7), kVLDBOk);
  EXPECT_EQ(file.WriteKey("Face", "Arial"), kVLDBOk);
  // The heading is there because of the keys just written; AddSection alone leaves the file as it
  // was.
  EXPECT_NE(FileText("keys.ini").find("[Display]"), std::string::npos);

  QMInitFile other;  // a second object on the same file sees it at once
  ASSERT_EQ(other.Attach("keys.ini"), kVLDBOk);
  ASSERT_EQ(other.FindSection("display"), kVLDBOk) << "section names ignore case";
  int16_t n = 0;
  EXPECT_EQ(other.ReadInt("Zoom", &n), kVLDBOk);
  EXPECT_EQ(n, -120);
  EXPECT_EQ(other.ReadBool("Balloons", &n), kVLDBOk);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(other.ReadKey("Face", text, sizeof text), kVLDBOk);
  EXPECT_STREQ(text, "Arial");
  // Three bytes leave room for two characters and the ending zero; a cut text still counts as
  // found.
  EXPECT_EQ(other.ReadKey("Face", text, 3), kVLDBOk);
  EXPECT_STREQ(text, "Ar") << "cut to the buffer";
  // The bare number pins the value of kVLDBNotFound that callers by ordinal receive. The buffer
  // held "Ar", so the empty text after it shows that a failed read clears it.
  EXPECT_EQ(other.ReadKey("Missing", text, sizeof text), 104);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(other.ReadInt("Face", &n), kVLDBNotFound) << "not a number";
  EXPECT_EQ(other.ReadBool("Face", &n), kVLDBNotFound) << "not a boolean";
  // An empty value is a key that exists.
  EXPECT_EQ(other.WriteKey("Empty", ""), kVLDBOk);
  // Found through the section's key names, as the value alone would look like a missing key.
  EXPECT_EQ(file.ReadKey("Empty", text, sizeof text), kVLDBOk);

  EXPECT_EQ(file.ClearSection(), kVLDBOk);
  // `other` had selected the section earlier, but FindSection asks the file again and sees that
  // it's gone.
  EXPECT_EQ(other.FindSection("Display"), kVLDBNotFound);
  EXPECT_EQ(QMInitFile().ReadKey("Face", text, sizeof text), kVLDBNoFile);
}

// One object writes the list and another reads it, so the items must pass through the file as
// "Recent.1" to "Recent.3" with "Recent.Count" at 3.
TEST(SettingsFile, ListsInASection) {
  QMSystemInitFile file("lists.ini");
  file.AddSection("Printers");
  EXPECT_EQ(file.FindList("Recent"), kVLDBNotFound);
  ASSERT_EQ(file.AddList("Recent"), kVLDBOk);
  EXPECT_EQ(file.AddListItem("LaserJet", 1), kVLDBOk);
  // WriteListItem appends just as AddListItem does, so this becomes item 2 and replaces nothing.
  EXPECT_EQ(file.WriteListItem("DeskJet", 1), kVLDBOk);
  EXPECT_EQ(file.AddListItem("Epson", 1), kVLDBOk);

  QMSystemInitFile reader("lists.ini");
  ASSERT_EQ(reader.FindSection("Printers"), kVLDBOk);
  ASSERT_EQ(reader.FindList("Recent"), kVLDBOk);
  char item[32];
  std::vector<std::string> items;
  while (reader.ReadListItem(item, sizeof item) == kVLDBOk) items.push_back(item);
  EXPECT_EQ(items, (std::vector<std::string>{"LaserJet", "DeskJet", "Epson"}));
  // The position stays at 4, past the count of 3, so further reads keep failing.
  EXPECT_EQ(reader.ReadListItem(item, sizeof item), kVLDBNotFound);

  EXPECT_EQ(file.ClearList(), kVLDBOk);
  // Finding the list again moves the reader from 4 back to 1. Its count is now 0 but the key is
  // still there, so the list is found and has no item.
  ASSERT_EQ(reader.FindList("Recent"), kVLDBOk) << "an empty list still exists";
  EXPECT_EQ(reader.ReadListItem(item, sizeof item), kVLDBNotFound);
}

TEST(SettingsFile, AFailedWriteIsAnswered) {
  QMSystemInitFile file("fail.ini");
  // Writes nothing, so it would succeed with or without the fault.
  file.AddSection("S");
  platform::faults::FailAlways(platform::faults::Fault::ProfileWrite);
  EXPECT_EQ(file.WriteKey("Key", "value"), kVLDBWriteFailed);
  EXPECT_EQ(file.WriteInt("Key", 1), kVLDBWriteFailed);
  // The write of the count fails, but the list is already selected, so the next call gets as far
  // as its own failing write.
  file.AddList("L");
  EXPECT_NE(file.AddListItem("x", 1), kVLDBOk);
  // The fault lasts until it's cleared; left on, it would also fail the writes of later tests in
  // the same process.
  platform::faults::Clear(platform::faults::Fault::ProfileWrite);
  char text[8];
  EXPECT_EQ(file.ReadKey("Key", text, sizeof text), kVLDBNotFound) << "nothing was written";
}

TEST(SettingsFile, ThroughTheExportTable) {
  // Stands for the memory an outside caller allocates; the constructor entry must run on it before
  // any other entry, and the destructor entry last.
  alignas(QMSystemInitFile) unsigned char memory[sizeof(QMSystemInitFile)];
  auto* file = reinterpret_cast<QMInitFile*>(memory);
  auto ctor = Entry<void(QMInitFile*)>(vldb::kOrdQMInitFileCtor);
  auto attach = Entry<int16_t(QMInitFile*, const char*)>(vldb::kOrdAttach);
  auto add = Entry<int16_t(QMInitFile*, const char*)>(vldb::kOrdAddSection);
  auto writeInt = Entry<int16_t(QMInitFile*, const char*, int16_t)>(vldb::kOrdWriteInt);
  auto readKey = Entry<int16_t(QMInitFile*, const char*, char*, int16_t)>(vldb::kOrdReadKey);
  auto dtor = Entry<void(QMInitFile*)>(vldb::kOrdQMInitFileDtor);
  // Stops here if an ordinal is missing, since calling a null entry would crash the test program.
  ASSERT_TRUE(ctor && attach && add && writeInt && readKey && dtor);
  ctor(file);
  EXPECT_EQ(attach(file, "ordinals.ini"), 0);
  EXPECT_EQ(add(file, "Numbers"), 0);
  EXPECT_EQ(writeInt(file, "Seven", 7), 0);
  char text[8];
  EXPECT_EQ(readKey(file, "Seven", text, sizeof text), 0);
  // Numbers are stored as decimal text, so a number can be read back as a plain key.
  EXPECT_STREQ(text, "7");
  EXPECT_EQ(readKey(file, "Eight", text, sizeof text), 104);
  dtor(file);
}
