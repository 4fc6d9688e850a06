// Today's date and the date arithmetic on packed dates.
#include "calendar.h"
#include "vlos/vlos.h"
#include "vlplatform/clock.h"

using namespace vlos;

namespace {

// Reads the clock into a packed date and does arithmetic, comparison and weekday lookup on such
// dates. Adding and subtracting share MoveDate, which unpacks the date, moves it as a plain day or
// month count and packs the result again.
bool IsPackedDate(const un_date_time& d) { return IsDate(d.Year(), d.Month(), d.Day()); }

constexpr int16_t kDone = 0;
constexpr int16_t kCannotForm = 1;

int16_t MoveDate(un_date_time* date, int64_t count, int16_t unit) {
  if (!date || !IsPackedDate(*date)) return kCannotForm;
  int year = date->Year(), month = date->Month(), day = date->Day();
  switch (unit) {
    case 'D':
    case 'd': {
      int64_t n = DayNumber(year, month, day) + count;
      if (n < 0 || n > DayNumber(kLastYear, 12, 31)) return kCannotForm;
      DateOfDayNumber(n, year, month, day);
      break;
    }
    case 'M':
    case 'm': {
      // Months become one running count: 31 January 1994 plus 1 is 1994 * 12 + 0 + 1 = 23929,
      // which splits into year 1994 and index 1, February. The day is then cut to 28.
      int64_t months = static_cast<int64_t>(year) * 12 + (month - 1) + count;
      if (months < int64_t{kFirstYear} * 12 || months > int64_t{kLastYear} * 12 + 11)
        return kCannotForm;
      year = static_cast<int>(months / 12);
      month = static_cast<int>(months % 12) + 1;
      if (day > MonthDays(year, month)) day = MonthDays(year, month);
      break;
    }
    default:
      return kCannotForm;
  }
  // Nothing is written before this point, so each failure above leaves the caller's date as it
  // was. The two setters do not touch the minute bits.
  date->SetYearMonth(year, month);
  date->SetDay(day);
  return kDone;
}

}  // namespace

extern "C" {

un_date_time TodaysDate() {
  platform::clock::LocalTime t = platform::clock::Local();
  return un_date_time::Make(t.year, t.month, t.day, t.hour * 60 + t.minute);
}

int16_t AddToDate(un_date_time* date, int32_t count, int16_t unit) {
  return MoveDate(date, count, unit);
}

int16_t SubtractFromDate(un_date_time* date, int32_t count, int16_t unit) {
  // Widened before the sign changes, because the lowest int32_t has no positive counterpart in 32
  // bits.
  return MoveDate(date, -static_cast<int64_t>(count), unit);
}

int16_t CompareDates(const un_date_time* a, const un_date_time* b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  // The shift drops the eleven minute bits.
  DWORD da = a->value >> 11, db = b->value >> 11;  // year, month and day, in that order
  return da < db ? -1 : da > db ? 1 : 0;
}

int16_t DecodeDate(const un_date_time* date, int16_t* dayNumber, int16_t weekStart, int16_t) {
  if (dayNumber) *dayNumber = 0;
  if (!date || !IsPackedDate(*date)) return 0;
  int y = date->Year(), m = date->Month(), d = date->Day();
  if (dayNumber) *dayNumber = static_cast<int16_t>(DayNumber(y, m, d) - DayNumber(y, 1, 1) + 1);
  // Brings a week start outside 0-6, even a negative one, into range: -1 becomes 6, Saturday.
  int start = ((weekStart % 7) + 7) % 7;
  return static_cast<int16_t>((Weekday(y, m, d) - start + 7) % 7 + 1);
}

int16_t DaysInMonth(int16_t monthIndex, int16_t year) {
  if (monthIndex < 0 || monthIndex > 11) return 0;
  return static_cast<int16_t>(MonthDays(year, monthIndex + 1));
}

}  // extern "C"
