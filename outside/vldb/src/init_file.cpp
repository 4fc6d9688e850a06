// The settings-file object over the platform's private settings-file calls. Every call
// reads or writes the file at once, so two objects on one file always agree.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vldb/vldb.h"

namespace {

// Room for the names of a file's sections or of a section's keys.
constexpr int kNameListSize = 32768;

// Copies at most size - 1 characters and ends them.
void CopyCut(char* to, const char* from, int size) {
  // A size below 1 leaves `to` untouched, since there would be no room even for the ending zero. A
  // null `from` stores an empty text.
  if (size < 1) return;
  lstrcpyn(to, from ? from : "", size);
}

bool Named(const char* s) { return s && *s; }

bool SameText(const char* a, const char* b) { return lstrcmpi(a, b) == 0; }

// Whether `name` is among the zero-ended names of a list ended by another zero.
bool InNameList(const char* names, const char* name) {
  // An empty name marks the end, so the walk over "A", "BC", "" compares two names and stops. An
  // empty list ends at once.
  for (const char* p = names; *p; p += std::strlen(p) + 1)
    if (SameText(p, name)) return true;
  return false;
}

// Joins list and part with a dot: list "Recent" keeps its length under "Recent.Count" and its
// items under "Recent.1", "Recent.2" and so on, all as plain keys of the section.
std::string ListKey(const char* list, const char* part) { return std::string(list) + "." + part; }

std::string ItemKey(const char* list, int n) { return ListKey(list, std::to_string(n).c_str()); }

}  // namespace

// With all names empty, the calls that need a file answer kVLDBNoFile until Attach succeeds. Items
// are numbered from 1, hence the start of listNext_.
QMInitFile::QMInitFile() : file_{}, section_{}, list_{}, listNext_(1) {}

QMInitFile::~QMInitFile() = default;

int16_t QMInitFile::Attach(const char* fileName) {
  if (!Named(fileName)) return kVLDBNoFile;
  CopyCut(file_, fileName, sizeof file_);
  // A section or list chosen in the former file means nothing in the new one.
  section_[0] = list_[0] = 0;
  return kVLDBOk;
}

// Looks for the key among the section's key names first, because the platform call answers the
// default text both for a missing key and for an empty value. When the key is missing, `value`
// stays untouched.
bool QMInitFile::Get(const char* section, const char* key, char* value, int size) const {
  std::vector<char> names(kNameListSize);
  GetPrivateProfileString(section, nullptr, "", names.data(), kNameListSize, file_);
  if (!InNameList(names.data(), key)) return false;
  GetPrivateProfileString(section, key, "", value, size, file_);
  return true;
}

// The platform deletes on null: a null value removes the key, a null key the whole section.
// ClearSection and ClearList rely on this.
int16_t QMInitFile::Put(const char* section, const char* key, const char* value) {
  if (!file_[0]) return kVLDBNoFile;
  return WritePrivateProfileString(section, key, value, file_) ? kVLDBOk : kVLDBWriteFailed;
}

int16_t QMInitFile::FindSection(const char* name) {
  if (!file_[0]) return kVLDBNoFile;
  if (!Named(name)) return kVLDBNotFound;
  std::vector<char> sections(kNameListSize);
  GetPrivateProfileString(nullptr, nullptr, "", sections.data(), kNameListSize, file_);
  if (!InNameList(sections.data(), name)) return kVLDBNotFound;
  CopyCut(section_, name, sizeof section_);
  // Lists belong to a section, so choosing another one drops the chosen list. A failed search
  // returns earlier and keeps both choices.
  list_[0] = 0;
  return kVLDBOk;
}

// Only selects the name and writes nothing; the section appears in the file with its first key.
int16_t QMInitFile::AddSection(const char* name) {
  if (!file_[0]) return kVLDBNoFile;
  if (!Named(name)) return kVLDBNotFound;
  CopyCut(section_, name, sizeof section_);
  list_[0] = 0;
  return kVLDBOk;
}

int16_t QMInitFile::ClearSection() {
  if (!section_[0]) return kVLDBNoSection;
  // The section stays selected, so a later WriteKey creates it again.
  int16_t r = Put(section_, nullptr, nullptr);
  list_[0] = 0;
  return r;
}

int16_t QMInitFile::ReadKey(const char* key, char* buffer, int16_t size) {
  // Emptied before any check, so a failed read leaves an empty text and not the caller's old
  // bytes.
  if (buffer && size > 0) buffer[0] = 0;
  if (!file_[0]) return kVLDBNoFile;
  if (!section_[0]) return kVLDBNoSection;
  if (!Named(key) || !buffer || size < 1) return kVLDBNotFound;
  return Get(section_, key, buffer, size) ? kVLDBOk : kVLDBNotFound;
}

int16_t QMInitFile::ReadInt(const char* key, int16_t* value) {
  char text[32];
  int16_t r = ReadKey(key, text, sizeof text);
  if (r != kVLDBOk) return r;
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  // Text without leading digits or outside 16 bits, such as "40000", counts as not found and
  // leaves `value` alone. Digits followed by other text are accepted: "12 pt" gives 12.
  if (end == text || n < INT16_MIN || n > INT16_MAX) return kVLDBNotFound;
  if (value) *value = static_cast<int16_t>(n);
  return kVLDBOk;
}

int16_t QMInitFile::ReadBool(const char* key, int16_t* value) {
  char text[16];
  int16_t r = ReadKey(key, text, sizeof text);
  if (r != kVLDBOk) return r;
  static const char* const kTrue[] = {"1", "Yes", "True", "On"};
  static const char* const kFalse[] = {"0", "No", "False", "Off"};
  for (int i = 0; i < 4; i++) {
    if (SameText(text, kTrue[i]) || SameText(text, kFalse[i])) {
      // The result is 1 or 0 whichever word was stored; a null `value` only checks that the key
      // holds one of the eight words.
      if (value) *value = SameText(text, kTrue[i]) ? 1 : 0;
      return kVLDBOk;
    }
  }
  return kVLDBNotFound;
}

int16_t QMInitFile::WriteKey(const char* key, const char* text) {
  if (!file_[0]) return kVLDBNoFile;
  if (!section_[0]) return kVLDBNoSection;
  if (!Named(key)) return kVLDBNotFound;
  // A null text becomes an empty value here, because Put would delete the key on null.
  return Put(section_, key, text ? text : "");
}

int16_t QMInitFile::WriteInt(const char* key, int16_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WriteKey(key, text);
}

int16_t QMInitFile::WriteBool(const char* key, int16_t value) {
  return WriteKey(key, value ? "1" : "0");
}

// Answers -1 when the list has no "Count" key, which sets a list that doesn't exist apart from an
// empty one, 0. Other values are held within 0 to INT16_MAX.
int16_t QMInitFile::ListCount() const {
  char text[16];
  if (!Get(section_, ListKey(list_, "Count").c_str(), text, sizeof text)) return -1;
  int n = std::atoi(text);
  return static_cast<int16_t>(n < 0 ? 0 : n > INT16_MAX ? INT16_MAX : n);
}

int16_t QMInitFile::FindList(const char* name) {
  if (!file_[0]) return kVLDBNoFile;
  if (!section_[0]) return kVLDBNoSection;
  if (!Named(name)) return kVLDBNotFound;
  // ListCount reads list_, so the new name must be in place before the test; the former choice
  // comes back if there is no such list.
  char previous[kNameSize];
  CopyCut(previous, list_, sizeof previous);
  CopyCut(list_, name, sizeof list_);
  if (ListCount() < 0) {
    CopyCut(list_, previous, sizeof list_);
    return kVLDBNotFound;
  }
  listNext_ = 1;
  return kVLDBOk;
}

int16_t QMInitFile::AddList(const char* name) {
  if (!file_[0]) return kVLDBNoFile;
  if (!section_[0]) return kVLDBNoSection;
  if (!Named(name)) return kVLDBNotFound;
  CopyCut(list_, name, sizeof list_);
  listNext_ = 1;
  // A list that exists keeps its items; only a new one gets a count of 0.
  if (ListCount() >= 0) return kVLDBOk;
  return Put(section_, ListKey(list_, "Count").c_str(), "0");
}

int16_t QMInitFile::ClearList() {
  if (!section_[0] || !list_[0]) return kVLDBNoSection;
  int16_t count = ListCount();
  // The count is reset after the items are gone, so a delete that fails leaves a count that still
  // covers the remaining items.
  for (int n = 1; n <= count; n++) {
    int16_t r = Put(section_, ItemKey(list_, n).c_str(), nullptr);
    if (r != kVLDBOk) return r;
  }
  listNext_ = 1;
  return Put(section_, ListKey(list_, "Count").c_str(), "0");
}

int16_t QMInitFile::ReadListItem(char* buffer, int16_t size) {
  if (buffer && size > 0) buffer[0] = 0;
  if (!section_[0] || !list_[0]) return kVLDBNoSection;
  // The count is read again on each call, so items added through another object are seen. The
  // position moves on only after a successful read.
  if (!buffer || size < 1 || listNext_ > ListCount()) return kVLDBNotFound;
  if (!Get(section_, ItemKey(list_, listNext_).c_str(), buffer, size)) return kVLDBNotFound;
  listNext_++;
  return kVLDBOk;
}

int16_t QMInitFile::AddListItem(const char* text, int16_t) {
  if (!section_[0] || !list_[0]) return kVLDBNoSection;
  int16_t count = ListCount();
  if (count < 0) count = 0;
  if (count == INT16_MAX) return kVLDBWriteFailed;
  // The item goes in before the count: with two items, "Recent.3" is written and then
  // "Recent.Count" becomes 3. If the item fails, the count doesn't include it.
  int16_t r = Put(section_, ItemKey(list_, count + 1).c_str(), text ? text : "");
  if (r != kVLDBOk) return r;
  return Put(section_, ListKey(list_, "Count").c_str(), std::to_string(count + 1).c_str());
}

int16_t QMInitFile::WriteListItem(const char* text, int16_t flags) {
  return AddListItem(text, flags);
}

// The result of Attach can't be returned from here; with a null or empty name, later calls answer
// kVLDBNoFile.
QMSystemInitFile::QMSystemInitFile(const char* fileName) { Attach(fileName); }
