// Gregorian calendar arithmetic, proleptic back to the year 1.
#include "calendar.h"

namespace vlos {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthDays(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsDate(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && day >= 1 && day <= MonthDays(year, month);
}

int64_t DayNumber(int year, int month, int day) {
  int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; m++) days += MonthDays(year, m);
  return days + day - 1;
}

void DateOfDayNumber(int64_t dayNumber, int& year, int& month, int& day) {
  // 146097 days in 400 years; walk down through centuries, four-year runs and years.
  int64_t n = dayNumber;
  int64_t y400 = n / 146097;
  n %= 146097;
  int64_t y100 = n / 36524;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year run
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n %= 1461;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;
  year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  month = 1;
  while (n >= MonthDays(year, month)) n -= MonthDays(year, month++);
  day = static_cast<int>(n) + 1;
}

int Weekday(int year, int month, int day) {
  // 1 January of the year 1 was a Monday.
  return static_cast<int>((DayNumber(year, month, day) + 1) % 7);
}

}  // namespace vlos
