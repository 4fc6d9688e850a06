// VLDB, the organizer's database library, as far as the user-interface and printing
// libraries use it: settings files with sections, keys and lists; the open database with
// its settings file name and special days; the shared dialling-code record; texts by id and
// date and time texts.
//
// The entries are also in the module "VLDB.DLL"'s export table under their ordinals (see
// vldb/ordinals.h); class members there are thunks that take the object first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vldb_export.h"
#include "vlos/vlos.h"
#include "windows.h"

// Answers of the settings-file calls.
constexpr int16_t kVLDBOk = 0;
constexpr int16_t kVLDBNotFound = 104;     // no such section, key, list or (further) list item
constexpr int16_t kVLDBNoSection = 120;    // no current section or list
constexpr int16_t kVLDBWriteFailed = 121;  // the settings file could not be written
constexpr int16_t kVLDBNoFile = 122;       // no settings file attached

// A settings file: sections of keys, and lists of text items inside a section. A list "L"
// lives in its section as the keys "L.Count" and "L.1" ... "L.n". Every read and write goes
// to the file at once. Names and values are Windows-1252 text.
class VLDB_API QMInitFile {
 public:
  static constexpr int kNameSize = 80;     // section, key and list names are cut to 79
  static constexpr int kValueSize = 1024;  // longer values are read cut to 1023

  QMInitFile();
  virtual ~QMInitFile();
  QMInitFile(const QMInitFile&) = delete;
  QMInitFile& operator=(const QMInitFile&) = delete;

  // A name without a folder is a file of the Windows directory. Answers 0, or kVLDBNoFile for
  // an empty name.
  int16_t Attach(const char* fileName);
  const char* FileName() const { return file_; }

  // Sections. FindSection and AddSection make the section current (a section exists in the
  // file once it holds a key); ClearSection removes the current section's keys.
  int16_t FindSection(const char* name);
  int16_t AddSection(const char* name);
  int16_t ClearSection();

  // Keys of the current section. ReadInt reads a signed decimal number, ReadBool "1", "Yes",
  // "True" or "On" as 1 and "0", "No", "False" or "Off" as 0 (other texts are not booleans:
  // kVLDBNotFound). ReadKey copies what fits into `size` bytes with the ending zero.
  int16_t ReadInt(const char* key, int16_t* value);
  int16_t ReadBool(const char* key, int16_t* value);
  int16_t ReadKey(const char* key, char* buffer, int16_t size);
  int16_t WriteInt(const char* key, int16_t value);
  int16_t WriteBool(const char* key, int16_t value);
  int16_t WriteKey(const char* key, const char* text);

  // Lists of the current section. FindList and AddList make the list current and start its
  // reading at the first item; ReadListItem reads the next one (kVLDBNotFound after the
  // last); AddListItem and WriteListItem append an item (the second argument is accepted and
  // not used).
  int16_t FindList(const char* name);
  int16_t AddList(const char* name);
  int16_t ClearList();
  int16_t ReadListItem(char* buffer, int16_t size);
  int16_t AddListItem(const char* text, int16_t flags);
  int16_t WriteListItem(const char* text, int16_t flags);

 private:
  bool Get(const char* section, const char* key, char* value, int size) const;
  int16_t Put(const char* section, const char* key, const char* value);
  int16_t ListCount() const;

  char file_[260];
  char section_[kNameSize];
  char list_[kNameSize];
  int16_t listNext_;  // the item ReadListItem reads next, from 1
};

// A settings file named when it is made.
class VLDB_API QMSystemInitFile : public QMInitFile {
 public:
  explicit QMSystemInitFile(const char* fileName);
};

// The organizer's open database: the settings file it names and its special days.
class VLDB_API QMDatabase {
 public:
  static constexpr int kMaxSpecialDays = 64;
  // SpecialDayName writes at most this many bytes, the ending zero included.
  static constexpr int kSpecialDayNameSize = 32;
  enum : WORD { kShownInRed = 0x0001 };
  // FindSpecialDay modes: exact dates only, or yearly days by month and day as well.
  enum : int16_t { kExactDays = 0, kYearlyDays = 2 };

  explicit QMDatabase(const char* settingsFile);
  const char* SettingsFile() const { return settings_; }

  // Answers the new day's index, -1 when the table is full. Names are cut to 31 characters.
  int16_t AddSpecialDay(un_date_time date, const char* name, WORD flags, bool yearly);

  // The index of the date's special day (the first that matches), -1 when none.
  int16_t FindSpecialDay(const un_date_time* date, int16_t mode) const;
  // The name, empty for an index out of range; `buffer` holds kSpecialDayNameSize bytes.
  void SpecialDayName(int16_t index, char* buffer) const;
  WORD SpecialDayFlags(int16_t index) const;

 private:
  struct SpecialDay {
    un_date_time date;
    char name[kSpecialDayNameSize];
    WORD flags;
    bool yearly;
  };
  char settings_[260];
  SpecialDay days_[kMaxSpecialDays];
  int16_t dayCount_;
};

// The shared dialling codes: a record of a 22-byte head and kEntries entries of 62 bytes,
// each a description of 21 bytes and a code of 41 (zero-ended texts), kept in section
// "Dial Codes" of the database's settings file.
#pragma pack(push, 1)
struct DialCodeEntry {
  char description[21];
  char code[41];
};
struct DialCodeRecord {
  static constexpr int kEntries = 10;
  WORD count;          // entries in use (from the start)
  char localCode[20];  // the caller's own area code
  DialCodeEntry entries[kEntries];
};
#pragma pack(pop)
static_assert(sizeof(DialCodeEntry) == 62);
static_assert(offsetof(DialCodeRecord, entries) == 22);

class VLDB_API VLSharedDialCodes {
 public:
  enum : int16_t { kRead = 0, kReadForUpdate = 2 };
  VLSharedDialCodes(DialCodeRecord* record, QMDatabase* database);
  // Fills the record from the settings file (an empty record when the section is missing);
  // answers 0, kVLDBNoFile without a database.
  int16_t Read(int16_t mode);
  // Writes the record back; answers 0 or the settings file's error.
  int16_t Write();

 private:
  DialCodeRecord* record_;
  QMDatabase* database_;
};

extern "C" {

// Texts by id (categories and the like), as registered by RegisterText; an unknown id gives
// an empty text. `language` is accepted and not used (-1 the current one).
VLDB_API int16_t TextById(int32_t id, char* buffer, int16_t size, int16_t language);
// A date as text: style 0 "09/20/94", style 3 "September 20, 1994" (other styles as 0).
VLDB_API int16_t DateToText(const QMDatabase* database, const un_date_time* date, char* buffer,
                               int16_t size, int16_t style);
// A time as text ("2:30 PM"), empty for "no time"; a size of 0 means the buffer holds
// kTimeTextSize bytes.
VLDB_API int16_t TimeToText(const QMDatabase* database, int16_t minutes, char* buffer,
                               int16_t size, int16_t flags);
// Takes the leading zeros off the month and day of a style-0 date text ("9/5/94").
VLDB_API void FixDateText(char* text);

}  // extern "C"

// Registers (or replaces) the text of an id; an empty text removes it.
VLDB_API void RegisterText(int32_t id, const char* text);
