// Registers "VLDB.DLL" with its export table when the library loads. Class members are
// reached through thunks that take the object first; constructors build on memory the
// caller allocated.
#include <new>
#include <vector>

#include "vldb/ordinals.h"
#include "vldb/vldb.h"
#include "vlplatform/modules.h"

namespace {

// Builds the object in the caller's memory, which must be large enough and aligned for it; nothing
// is allocated here for the object itself.
void InitFileCtor(QMInitFile* f) { new (f) QMInitFile(); }
void SystemInitFileCtor(QMSystemInitFile* f, const char* name) { new (f) QMSystemInitFile(name); }
// Ends the object but doesn't free its memory, which stays the caller's.
void InitFileDtor(QMInitFile* f) {
  if (f) f->~QMInitFile();
}

// One thunk per member, all of one shape: a null object answers kVLDBNoFile.
template <auto Member, class... A>
int16_t Call(QMInitFile* f, A... args) {
  // Member is fixed at compile time, so each instantiation is a plain function whose address fits
  // the export table. A holds the argument types that follow the object.
  return f ? (f->*Member)(args...) : kVLDBNoFile;
}

// A null database answers -1, the same as a day that isn't found.
int16_t FindSpecialDay(const QMDatabase* db, const un_date_time* date, int16_t mode) {
  return db ? db->FindSpecialDay(date, mode) : -1;
}
// No size is passed, so the buffer must have room for QMDatabase::kSpecialDayNameSize characters.
// Without a database it's emptied, so the caller never reads stale text.
void SpecialDayName(const QMDatabase* db, int16_t index, char* buffer) {
  if (db)
    db->SpecialDayName(index, buffer);
  else if (buffer)
    buffer[0] = 0;
}
WORD SpecialDayFlags(const QMDatabase* db, int16_t index) {
  return db ? db->SpecialDayFlags(index) : 0;
}

// The object keeps both pointers and copies neither target, so record and database must outlive
// it.
void DialCodesCtor(VLSharedDialCodes* d, DialCodeRecord* record, QMDatabase* db) {
  new (d) VLSharedDialCodes(record, db);
}
// A null object answers kVLDBNoFile, as Read itself does for a null database; a null record inside
// a valid object gives kVLDBNotFound instead.
int16_t DialCodesRead(VLSharedDialCodes* d, int16_t mode) {
  return d ? d->Read(mode) : kVLDBNoFile;
}
int16_t DialCodesWrite(VLSharedDialCodes* d) { return d ? d->Write() : kVLDBNoFile; }

// Ties each function to a name and an ordinal. Callers look an entry up by ordinal and cast it to
// the signature they expect, so changing a thunk's parameters breaks them without a compile error.
// For members, that signature starts with the object pointer.
std::vector<platform::ModuleExport> ExportTable() {
  using platform::Export;
  using namespace vldb;
  using F = QMInitFile;
  return {
      Export("TextById", &TextById, kOrdTextById),
      Export("DateToText", &DateToText, kOrdDateToText),
      Export("TimeToText", &TimeToText, kOrdTimeToText),
      Export("FixDateText", &FixDateText, kOrdFixDateText),
      Export("QMDatabase::FindSpecialDay", &FindSpecialDay, kOrdFindSpecialDay),
      Export("QMDatabase::SpecialDayName", &SpecialDayName, kOrdSpecialDayName),
      Export("QMDatabase::SpecialDayFlags", &SpecialDayFlags, kOrdSpecialDayFlags),
      Export("QMInitFile::QMInitFile", &InitFileCtor, kOrdQMInitFileCtor),
      Export("QMSystemInitFile::QMSystemInitFile", &SystemInitFileCtor, kOrdQMSystemInitFileCtor),
      Export("QMInitFile::~QMInitFile", &InitFileDtor, kOrdQMInitFileDtor),
      Export("QMInitFile::Attach", &Call<&F::Attach, const char*>, kOrdAttach),
      Export("QMInitFile::FindSection", &Call<&F::FindSection, const char*>, kOrdFindSection),
      Export("QMInitFile::AddSection", &Call<&F::AddSection, const char*>, kOrdAddSection),
      Export("QMInitFile::ClearSection", &Call<&F::ClearSection>, kOrdClearSection),
      Export("QMInitFile::ReadInt", &Call<&F::ReadInt, const char*, int16_t*>, kOrdReadInt),
      Export("QMInitFile::ReadBool", &Call<&F::ReadBool, const char*, int16_t*>, kOrdReadBool),
      Export("QMInitFile::ReadKey", &Call<&F::ReadKey, const char*, char*, int16_t>, kOrdReadKey),
      Export("QMInitFile::WriteInt", &Call<&F::WriteInt, const char*, int16_t>, kOrdWriteInt),
      Export("QMInitFile::WriteBool", &Call<&F::WriteBool, const char*, int16_t>, kOrdWriteBool),
      Export("QMInitFile::WriteKey", &Call<&F::WriteKey, const char*, const char*>, kOrdWriteKey),
      Export("QMInitFile::FindList", &Call<&F::FindList, const char*>, kOrdFindList),
      Export("QMInitFile::AddList", &Call<&F::AddList, const char*>, kOrdAddList),
      Export("QMInitFile::ClearList", &Call<&F::ClearList>, kOrdClearList),
      Export("QMInitFile::ReadListItem", &Call<&F::ReadListItem, char*, int16_t>, kOrdReadListItem),
      Export("QMInitFile::AddListItem", &Call<&F::AddListItem, const char*, int16_t>,
             kOrdAddListItem),
      Export("QMInitFile::WriteListItem", &Call<&F::WriteListItem, const char*, int16_t>,
             kOrdWriteListItem),
      Export("VLSharedDialCodes::VLSharedDialCodes", &DialCodesCtor, kOrdDialCodesCtor),
      Export("VLSharedDialCodes::Read", &DialCodesRead, kOrdDialCodesRead),
      Export("VLSharedDialCodes::Write", &DialCodesWrite, kOrdDialCodesWrite),
  };
}

// The initialiser does the work, as it runs when the library loads; nothing reads the variable,
// hence the attribute.
[[maybe_unused]] const HINSTANCE g_module =
    platform::RegisterModule(vldb::kModuleName, ExportTable());

}  // namespace
