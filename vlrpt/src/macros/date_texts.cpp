// The date routines the heading lines and the calendar formatters stand on. Weekdays and
// day numbers come from the organizer's date service; weeks begin on Sunday.
#include <cstdio>
#include <cstring>

#include "macros/macros.h"
#include "vlos/vlos.h"

namespace vlrpt {

namespace {

// Turns packed 32-bit dates into calendar parts, heading and time texts, month grid cells and the
// first day of a week or month. Each routine unpacks its date into un_date_time, and those that
// need a weekday get it from DecodeDate through Weekday. Weekdays and months count from 1, so the
// name tables are indexed with one less.
constexpr char kWeekdayNames[7][16] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
constexpr char kMonthNames[12][10] = {"January", "February", "March",     "April",
                                      "May",     "June",     "July",      "August",
                                      "September", "October", "November", "December"};
constexpr const char* kSuffixes[10] = {"th", "st", "nd", "rd", "th",
                                       "th", "th", "th", "th", "th"};

un_date_time Packed(uint32_t date) {
  un_date_time d;
  d.value = date;
  return d;
}

// 1 Sunday to 7 Saturday; the running day number through `dayNumber`.
int16_t Weekday(un_date_time d, int16_t* dayNumber) {
  int16_t number = 0;
  const int16_t weekday = DecodeDate(&d, &number, 0, 0);
  if (dayNumber) *dayNumber = number;
  return weekday;
}

}  // namespace

void DateParts(uint32_t date, DatePartsRecord* out) {
  std::memset(out, 0, sizeof *out);
  const un_date_time d = Packed(date);
  out->minute = static_cast<int16_t>(d.Minutes() % 60);
  out->hour = static_cast<int16_t>(d.Minutes() / 60);
  out->day = static_cast<int16_t>(d.Day());
  out->month = static_cast<int16_t>(d.Month());
  out->year = static_cast<int16_t>(d.Year());
  int16_t number = 0, january = 0;
  out->weekday = Weekday(d, &number);
  Weekday(un_date_time::Make(d.Year(), 1, 1), &january);
  // The difference of two running day numbers, plus 1 so that January 1 is day 1; February 1 gives
  // 31 + 1 = 32.
  out->dayOfYear = static_cast<int16_t>(number - january + 1);
  // DaysInMonth counts months from 0, so 1 asks for February.
  const int16_t yearLength = DaysInMonth(1, out->year) == 29 ? 366 : 365;
  out->daysLeft = static_cast<int16_t>(yearLength - out->dayOfYear);
  // Week 1 begins on the year's first Sunday, and the days before it are week 0. If January 1 is a
  // Wednesday (4), then 1 < 4 gives 0; Sunday the 5th gives (5 - 1) / 7 + 1 = 1 and Sunday the
  // 12th gives 11 / 7 + 1 = 2.
  out->week = out->dayOfYear < out->weekday
                  ? 0
                  : static_cast<int16_t>((out->dayOfYear - out->weekday) / 7 + 1);
  out->daysInMonth = DaysInMonth(static_cast<int16_t>(out->month - 1), out->year);
  // A weekday or month out of range leaves its name empty from the memset. The copies take the
  // whole destination field, so the table rows must be at least that wide.
  if (out->weekday >= 1 && out->weekday <= 7)
    std::memcpy(out->weekdayName, kWeekdayNames[out->weekday - 1], sizeof out->weekdayName);
  if (out->month >= 1 && out->month <= 12)
    std::memcpy(out->monthName, kMonthNames[out->month - 1], sizeof out->monthName);
}

const char* OrdinalSuffix(int16_t number) {
  const int n = number < 0 ? -number : number;
  // The teens are caught before the last digit is looked at: 11 and 111 give "th", while 21 gives
  // "st".
  if (n % 100 >= 10 && n % 100 <= 19) return "th";
  return kSuffixes[n % 10];
}

char* TimeText(uint32_t date, char* buffer, int16_t hour24) {
  const int minutes = Packed(date).Minutes();
  buffer[0] = 0;
  if (minutes == un_date_time::kNoTime) return buffer;
  const int hour = minutes / 60, minute = minutes % 60;
  // Minute values below 2047 give at most 34 hours: every text fits the buffer.
  char text[32];
  if (hour24)
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  else
    std::snprintf(text, sizeof text, "%2d:%02d%s", hour > 12 ? hour - 12 : hour, minute,
                  hour < 12 ? "am" : "pm");
  // Cuts the text to what the caller's buffer must hold, kTimeTextBuffer bytes with the
  // terminator.
  text[kTimeTextBuffer - 1] = 0;
  std::memcpy(buffer, text, std::strlen(text) + 1);
  return buffer;
}

void WeekGridCell(uint32_t date, int16_t mondayFirst, int16_t* row, int16_t* column) {
  const un_date_time d = Packed(date);
  auto columnOf = [mondayFirst](int weekday) {
    if (!mondayFirst) return weekday - 1;
    return weekday == 1 ? 6 : weekday - 2;
  };
  const int first = Weekday(un_date_time::Make(d.Year(), d.Month(), 1), nullptr);
  // The number of days in the month's first row. With Sunday first and the 1st on a Wednesday it
  // is 8 - 4 = 4, so day 4 gives (4 - 4 + 6) / 7 = row 0 and day 5 gives 7 / 7 = row 1.
  const int firstRow = mondayFirst ? 7 - columnOf(first) : 8 - first;
  *column = static_cast<int16_t>(columnOf(Weekday(d, nullptr)));
  *row = static_cast<int16_t>((d.Day() - firstRow + 6) / 7);
}

}  // namespace vlrpt

using namespace vlrpt;

extern "C" uint32_t GETSTARTOFWEEK(uint32_t date) {
  un_date_time d = Packed(date);
  const int16_t weekday = Weekday(d, nullptr);
  // A Thursday (5) goes back 4 days; a Sunday is already the start.
  if (weekday > 1) SubtractFromDate(&d, weekday - 1, 'D');
  return d.value;
}

extern "C" uint32_t GETSTARTOFMONTH(uint16_t low, uint16_t high) {
  un_date_time d;
  d.value = MAKELONG(low, high);
  return un_date_time::Make(d.Year(), d.Month(), 1, 0).value;
}
