// VLOS, the organizer's operating-system services: packed dates and their arithmetic, date
// and time texts, the message-box object, list containers, the file class and the base of
// the progress interface.
//
// The C entry points are also in the module "VLOS.DLL"'s export table under their ordinals
// (see vlos/ordinals.h), so callers that bind by ordinal reach them with GetProcAddress.
#pragma once

#include <cstdint>

#include "vlos_export.h"
#include "windows.h"

// ---- The packed date and time -----------------------------------------------------------
// High word: year * 16 + month (1-12). Low word: day (1-31) * 2048 + minutes since midnight
// (0-1440), with all eleven minute bits set meaning "no time".
struct un_date_time {
  static constexpr int kNoTime = 0x7FF;

  DWORD value = 0;

  WORD High() const { return static_cast<WORD>(value >> 16); }
  WORD Low() const { return static_cast<WORD>(value & 0xFFFF); }
  int Year() const { return High() >> 4; }
  int Month() const { return High() & 0x0F; }
  int Day() const { return Low() >> 11; }
  int Minutes() const { return Low() & 0x7FF; }
  bool HasTime() const { return Minutes() != kNoTime; }

  // Setting the day keeps the minutes; setting the minutes keeps the day.
  void SetDay(int day) { value = (value & 0xFFFF07FFu) | (static_cast<DWORD>(day & 0x1F) << 11); }
  void SetMinutes(int minutes) { value = (value & 0xFFFFF800u) | (minutes & 0x7FF); }
  void SetYearMonth(int year, int month) {
    value = (value & 0xFFFF) | (static_cast<DWORD>((year & 0xFFF) << 4 | (month & 0x0F)) << 16);
  }

  static un_date_time Make(int year, int month, int day, int minutes = kNoTime) {
    un_date_time d;
    d.SetYearMonth(year, month);
    d.SetDay(day);
    d.SetMinutes(minutes);
    return d;
  }
  friend bool operator==(const un_date_time& a, const un_date_time& b) {
    return a.value == b.value;
  }
};
static_assert(sizeof(un_date_time) == 4);

extern "C" {

// ---- Dates ------------------------------------------------------------------------------
// Today's date with the current time of day in its minute bits.
VLOS_API un_date_time TodaysDate();
// Move a date forward or back in place by days ('D') or months ('M'; a day past the new
// month's end becomes its last day); the minutes stay. Answer 0 when done; nonzero, with the
// date unchanged, when the date given is not a date, the unit is unknown, or the result
// would leave the years 1 to 4095.
VLOS_API int16_t AddToDate(un_date_time* date, int32_t count, int16_t unit);
VLOS_API int16_t SubtractFromDate(un_date_time* date, int32_t count, int16_t unit);
// -1, 0 or 1 as the first date's day lies before, on or after the second's; minutes are not
// compared.
VLOS_API int16_t CompareDates(const un_date_time* a, const un_date_time* b);
// The weekday as a position 1-7 counted from the week start (0 Sunday ... 6 Saturday; so
// Sunday = 1 with week start 0). `dayNumber` (when given) receives the day of the year
// (1-366). `flag` is accepted and not used. 0 for a date that is not one.
VLOS_API int16_t DecodeDate(const un_date_time* date, int16_t* dayNumber, int16_t weekStart,
                               int16_t flag);
// Days of a month given as 0-11; 0 for a month out of range.
VLOS_API int16_t DaysInMonth(int16_t monthIndex, int16_t year);

// Date and time as text, cut to fit `size` bytes with the ending zero; answer the length
// written. FormatDate format 0: "Sep 20, 1994"; 1: "09/20/1994"; 2: "Tuesday, September 20,
// 1994". FormatTime: "2:30 PM", empty for "no time"; a size of 0 means the caller's buffer
// holds kTimeTextSize bytes.
constexpr int kTimeTextSize = 12;
VLOS_API int16_t FormatDate(const un_date_time* date, char* buffer, int16_t size,
                               int16_t format);
VLOS_API int16_t FormatTime(int16_t minutes, char* buffer, int16_t size, int16_t flags);

// ---- Lists ------------------------------------------------------------------------------
// A doubly linked list of caller-allocated nodes. A node's payload follows its links:
//   struct PaletteNode { VLListNode link; HPALETTE palette; };
struct VLListNode {
  VLListNode* next;
  VLListNode* prev;
};
struct VLList {
  VLListNode* first;
  VLListNode* last;
  VLListNode* cursor;  // the node ListNext answered last; null before the first
  int32_t count;
};
VLOS_API void ListInit(VLList* list);
VLOS_API void ListAppend(VLList* list, VLListNode* node);
// Starts the iteration again from the first node.
VLOS_API void ListReset(VLList* list);
// The node after the cursor (the first after ListReset); null at the end.
VLOS_API VLListNode* ListNext(VLList* list);
// Unlinks a node of the list (the caller frees it); a node the iteration stands on steps the
// cursor back, so the iteration goes on with the node after it. Answers 0, or 1 when the
// node is not in the list.
VLOS_API int16_t ListRemove(VLList* list, VLListNode* node);

}  // extern "C"

// ---- The message-box object -------------------------------------------------------------
// One box per object: Show answers 0 for OK or Yes, 1 for No, 2 for Cancel, 3 Abort,
// 4 Retry, 5 Ignore. A null caption shows the product name.
class VLOS_API MessageBoxObject {
 public:
  MessageBoxObject();
  int16_t Show(const char* text, const char* caption, int16_t style);
  // The box's owner: the active window when the object was made.
  HWND Owner() const { return owner_; }

 private:
  HWND owner_;
};

// ---- The file class ---------------------------------------------------------------------
// Open modes: read, write, create (empties or makes the file), binary (no text conversion;
// files are always bytes here).
enum : uint16_t {
  kVLFileRead = 0x0001,
  kVLFileWrite = 0x0002,
  kVLFileCreate = 0x0004,
  kVLFileBinary = 0x8000,
};

class VLOS_API VLFile {
 public:
  VLFile();
  ~VLFile();
  VLFile(const VLFile&) = delete;
  VLFile& operator=(const VLFile&) = delete;

  // Answers 0 when open; else the DOS error code (2 not found, 3 bad path, 5 denied ...).
  // `share` takes OF_SHARE_ flags. A file already open is closed first.
  int16_t Open(const char* path, uint16_t mode, uint16_t share);
  // Answer 0 when the call worked; `done` receives the bytes moved (fewer at the end).
  int16_t Read(void* buffer, uint16_t count, uint16_t* done);
  int16_t Write(const void* buffer, uint16_t count, uint16_t* done);
  // Moves to a byte offset from the start; answers 0 when done.
  int16_t Seek(int32_t offset);
  // The file's length in bytes, -1 when not open.
  int32_t Length();
  BOOL IsOpen() const { return file_ != HFILE_ERROR; }
  void Close();

 private:
  HFILE file_;
};

// ---- The progress interface -------------------------------------------------------------
// What long work reports to; the user-interface library implements it with a thermometer.
class VLOS_API VLTaskFeedbackProtocol {
 public:
  VLTaskFeedbackProtocol(int16_t mode, int16_t flags);
  virtual ~VLTaskFeedbackProtocol();
  // [0] the work is about to start; answers 0 to go on.
  virtual int16_t BeginTask();
  // [1] the work has ended.
  virtual void EndTask();
  // [2] the phase now running.
  virtual void ShowLabel(const char* text) = 0;
  // [3] how far the work has come.
  virtual void ShowProgress(DWORD done, DWORD total) = 0;
  // [4] lets the user act; answers 201 when the user cancelled, else 0.
  virtual int16_t TrackUserInput() = 0;

  int16_t Mode() const { return mode_; }
  int16_t Flags() const { return flags_; }

 private:
  int16_t mode_;
  int16_t flags_;
};
