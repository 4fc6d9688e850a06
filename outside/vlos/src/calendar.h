// Gregorian calendar arithmetic shared by the date calls and the date texts.
#pragma once

#include <cstdint>

namespace vlos {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 4095;  // what the packed date's twelve year bits hold

bool IsLeapYear(int year);
// 0 when the month is not 1-12.
int MonthDays(int year, int month);
// Whether year, month and day form a date of the years the packed date holds.
bool IsDate(int year, int month, int day);
// Days counted from 1 January of the year 1 (day 0), and back.
int64_t DayNumber(int year, int month, int day);
void DateOfDayNumber(int64_t dayNumber, int& year, int& month, int& day);
// 0 Sunday ... 6 Saturday.
int Weekday(int year, int month, int day);

}  // namespace vlos
