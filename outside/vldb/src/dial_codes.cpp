// The shared dialling codes, kept in section "Dial Codes" of the database's settings file:
// "Local" and, per entry n from 0, "Description<n>" and "Code<n>".
#include <cstring>
#include <string>

#include "vldb/vldb.h"

namespace {

constexpr const char* kSection = "Dial Codes";

}  // namespace

VLSharedDialCodes::VLSharedDialCodes(DialCodeRecord* record, QMDatabase* database)
    : record_(record), database_(database) {}

int16_t VLSharedDialCodes::Read(int16_t) {
  if (!record_) return kVLDBNotFound;
  std::memset(record_, 0, sizeof *record_);
  if (!database_) return kVLDBNoFile;
  QMSystemInitFile file(database_->SettingsFile());
  if (file.FindSection(kSection) != kVLDBOk) return kVLDBOk;  // nothing stored yet
  file.ReadKey("Local", record_->localCode, sizeof record_->localCode);
  int n = 0;
  for (; n < DialCodeRecord::kEntries; n++) {
    DialCodeEntry& e = record_->entries[n];
    std::string i = std::to_string(n);
    bool desc =
        file.ReadKey(("Description" + i).c_str(), e.description, sizeof e.description) == kVLDBOk;
    bool code = file.ReadKey(("Code" + i).c_str(), e.code, sizeof e.code) == kVLDBOk;
    if (!desc && !code) break;
  }
  record_->count = static_cast<WORD>(n);
  return kVLDBOk;
}

int16_t VLSharedDialCodes::Write() {
  if (!record_) return kVLDBNotFound;
  if (!database_) return kVLDBNoFile;
  QMSystemInitFile file(database_->SettingsFile());
  if (file.FindSection(kSection) == kVLDBOk) {
    int16_t r = file.ClearSection();
    if (r != kVLDBOk) return r;
  }
  file.AddSection(kSection);
  // The texts are written as far as their fields hold them, whatever the caller left after.
  char text[42];
  lstrcpyn(text, record_->localCode, sizeof record_->localCode);
  int16_t r = file.WriteKey("Local", text);
  int count = record_->count < DialCodeRecord::kEntries ? record_->count : DialCodeRecord::kEntries;
  for (int n = 0; r == kVLDBOk && n < count; n++) {
    const DialCodeEntry& e = record_->entries[n];
    std::string i = std::to_string(n);
    lstrcpyn(text, e.description, sizeof e.description);
    r = file.WriteKey(("Description" + i).c_str(), text);
    lstrcpyn(text, e.code, sizeof e.code);
    if (r == kVLDBOk) r = file.WriteKey(("Code" + i).c_str(), text);
  }
  return r;
}
