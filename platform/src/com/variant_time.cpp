// DATE values and calendar times. A DATE counts days from 30 December 1899; its fraction
// is the time of day, counted forward from the whole day also before that date (-1.25 is
// 29 December 1899, 06:00).
#include <cmath>

#include "com/variant_time.h"

namespace {

// Days from 1 January of year 1 (proleptic Gregorian) to the date.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, so a leap day falls last in its
  // year. For 1 January 1970 y is 1969, era 4, doy 306 and doe 135080, and 4 * 146097 + 135080 -
  // 719468 = 0.
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;  // days from 1970-01-01
}

void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0: 9 is December, and 10 is January of the next calendar year.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// DATE 0 in days from 1970-01-01, which is -25569.
const long kEpoch = DaysFromCivil(1899, 12, 30);

bool DaysInMonthOk(unsigned y, unsigned m, unsigned d) {
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return false;
  unsigned n = kDays[m - 1];
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) n = 29;
  return d <= n;
}

}  // namespace

namespace platform::com {

bool DateInRange(DATE date) { return date > -657435.0 && date < 2958466.0; }

}  // namespace platform::com

extern "C" {

INT SystemTimeToVariantTime(LPSYSTEMTIME time, DATE* date) {
  if (!time || !date) return FALSE;
  if (time->wYear < 100 || time->wYear > 9999 ||
      !DaysInMonthOk(time->wYear, time->wMonth, time->wDay) || time->wHour > 23 ||
      time->wMinute > 59 || time->wSecond > 59) {
    return FALSE;
  }
  // Before day 0 the fraction is subtracted: 29 December 1899, 06:00 is day -1 with 0.25, giving
  // -1.25. Milliseconds are dropped.
  long days = DaysFromCivil(time->wYear, time->wMonth, time->wDay) - kEpoch;
  double fraction = (time->wHour * 3600.0 + time->wMinute * 60.0 + time->wSecond) / 86400.0;
  *date = days >= 0 ? days + fraction : days - fraction;
  return TRUE;
}

INT VariantTimeToSystemTime(DATE date, LPSYSTEMTIME time) {
  if (!time || !platform::com::DateInRange(date)) return FALSE;
  // Truncates toward zero: -1.25 splits into day -1 and 0.25, where rounding down would give day
  // -2.
  double whole = std::trunc(date);
  double fraction = std::fabs(date - whole);
  // Rounding can reach 86400, a full day, which is carried into days below.
  long seconds = std::lround(fraction * 86400.0);
  long days = static_cast<long>(whole);
  if (seconds >= 86400) {
    seconds -= 86400;
    days += 1;  // the time of day always counts forward
  }
  long y;
  unsigned m, d;
  CivilFromDays(days + kEpoch, y, m, d);
  // The last half second of 31 December 9999 is in range but rounds up into year 10000.
  if (y < 100 || y > 9999) return FALSE;
  time->wYear = static_cast<WORD>(y);
  time->wMonth = static_cast<WORD>(m);
  time->wDay = static_cast<WORD>(d);
  // The remainder can be negative, so 7 is added: DATE 0 is -25569 with remainder -5, and (-5 + 7
  // + 4) % 7 = 6, a Saturday.
  time->wDayOfWeek = static_cast<WORD>(((days + kEpoch) % 7 + 7 + 4) % 7);  // 1970-01-01: Thursday
  time->wHour = static_cast<WORD>(seconds / 3600);
  time->wMinute = static_cast<WORD>(seconds / 60 % 60);
  time->wSecond = static_cast<WORD>(seconds % 60);
  time->wMilliseconds = 0;
  return TRUE;
}

}  // extern "C"
