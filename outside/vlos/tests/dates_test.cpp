// Packed dates: today on the virtual clock, arithmetic in days and months, comparison,
// decoding, month lengths and the texts, reached as callers bind them, by ordinal.
#include <gtest/gtest.h>

#include <string>

#include "vlos/ordinals.h"
#include "vlos/vlos.h"
#include "vlplatform/clock.h"
#include "vlplatform/modules.h"

namespace {

// Checks the packed date layout, the date arithmetic, the queries and the texts against worked
// calendar cases. Some tests fetch the functions from the export table by ordinal, which tests the
// table as well, and others call them directly. Dates made by this helper carry "no time" unless
// minutes are given, so comparing whole values also shows that the minute bits survived.
un_date_time D(int y, int m, int d, int minutes = un_date_time::kNoTime) {
  return un_date_time::Make(y, m, d, minutes);
}

// F is the function's signature written out by the test, and it has to agree with the function
// exported under that ordinal.
template <class F>
F* Entry(WORD ordinal) {
  HINSTANCE vlos = GetModuleHandle(vlos::kModuleName);
  return platform::ProcAs<F>(GetProcAddress(vlos, MAKEINTRESOURCE(ordinal)));
}

}  // namespace

TEST(PackedDate, TodayOnTheVirtualClockIsPackedAsDocumented) {
  // The virtual clock makes "today" a fixed moment, so the packed value can be compared exactly.
  platform::clock::UseVirtual(0);
  ASSERT_TRUE(platform::clock::SetVirtualLocalTime(1994, 9, 20, 14, 30));
  auto today = Entry<un_date_time()>(vlos::kOrdTodaysDate);
  ASSERT_NE(today, nullptr);
  un_date_time d = today();
  EXPECT_EQ(d.High(), 1994 * 16 + 9);
  // 14:30 is 14 * 60 + 30 = 870 minutes.
  EXPECT_EQ(d.Low(), 20 * 2048 + 870);
  EXPECT_EQ(d.value, (DWORD{1994 * 16 + 9} << 16) | (20 * 2048 + 870));
  platform::clock::UseReal();
}

TEST(PackedDate, FieldsAndSetters) {
  un_date_time d = D(2099, 12, 31, 1440);
  EXPECT_EQ(d.Year(), 2099);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 31);
  EXPECT_EQ(d.Minutes(), 1440);
  d.SetDay(5);
  EXPECT_EQ(d.Minutes(), 1440) << "setting the day keeps the minutes";
  d.SetMinutes(un_date_time::kNoTime);
  EXPECT_FALSE(d.HasTime());
  EXPECT_EQ(d.Day(), 5);
}

TEST(DateArithmetic, DaysAndMonthsWithMonthEndsAndLeapYears) {
  struct Case {
    un_date_time from;
    int32_t count;
    char unit;
    un_date_time to;
  };
  // The cases cover year ends, the century rule for leap years, clamping to a shorter month and
  // negative counts. For 15 January 1994 less 13 months the running count is 1994 * 12 - 13 =
  // 23915, which is 1992 * 12 + 11, so December 1992.
  const Case cases[] = {
      {D(1994, 9, 20, 870), 1, 'D', D(1994, 9, 21, 870)},
      {D(1994, 12, 31), 1, 'D', D(1995, 1, 1)},
      {D(1996, 2, 28), 1, 'D', D(1996, 2, 29)},
      {D(1900, 2, 28), 1, 'D', D(1900, 3, 1)},   // 1900 is no leap year
      {D(2000, 2, 28), 1, 'D', D(2000, 2, 29)},  // 2000 is one
      {D(1994, 3, 1), -1, 'D', D(1994, 2, 28)},
      {D(1994, 1, 1), 365, 'D', D(1995, 1, 1)},
      {D(1994, 1, 31), 1, 'M', D(1994, 2, 28)},
      {D(1996, 1, 31), 1, 'M', D(1996, 2, 29)},
      {D(1994, 3, 31), -1, 'M', D(1994, 2, 28)},
      {D(1994, 11, 15), 3, 'M', D(1995, 2, 15)},
      {D(1994, 1, 15), -13, 'M', D(1992, 12, 15)},
      {D(1994, 5, 5), 2, 'd', D(1994, 5, 7)},
  };
  auto add = Entry<int16_t(un_date_time*, int32_t, int16_t)>(vlos::kOrdAddToDate);
  auto sub = Entry<int16_t(un_date_time*, int32_t, int16_t)>(vlos::kOrdSubtractFromDate);
  ASSERT_TRUE(add && sub);
  for (const Case& c : cases) {
    un_date_time d = c.from;
    EXPECT_EQ(add(&d, c.count, c.unit), 0);
    EXPECT_EQ(d, c.to) << c.from.Year() << "-" << c.from.Month() << "-" << c.from.Day() << " + "
                       << c.count << c.unit;
    if (c.unit == 'D') {  // days go back exactly; months may have been clamped
      EXPECT_EQ(sub(&d, c.count, c.unit), 0);
      EXPECT_EQ(d, c.from);
    }
  }
}

TEST(DateArithmetic, DatesThatCannotBeFormedLeaveTheDateAsItWas) {
  // A day past the month's end, months above and below 1-12, and a year below the first one.
  const un_date_time bad[] = {D(1994, 2, 30), D(1994, 13, 1), D(1994, 0, 1), D(0, 1, 1)};
  for (un_date_time b : bad) {
    un_date_time d = b;
    EXPECT_NE(AddToDate(&d, 1, 'D'), 0);
    EXPECT_EQ(d, b);
  }
  // The last date that can be packed: one more day or month would need the year 4096, which does
  // not fit in twelve bits.
  un_date_time d = D(4095, 12, 31);
  EXPECT_NE(AddToDate(&d, 1, 'D'), 0);
  EXPECT_NE(AddToDate(&d, 1, 'M'), 0);
  EXPECT_NE(AddToDate(&d, 1, 'Y'), 0) << "unknown unit";
  EXPECT_EQ(d, D(4095, 12, 31));
  // The other end: 1 January of the year 1 is day number 0, so one day back is negative and
  // refused.
  d = D(1, 1, 1);
  EXPECT_NE(SubtractFromDate(&d, 1, 'D'), 0);
  EXPECT_NE(AddToDate(nullptr, 1, 'D'), 0);
}

TEST(DateQueries, CompareDecodeAndDaysInMonth) {
  un_date_time early = D(1994, 9, 20, 10), late = D(1994, 9, 20, 900);
  EXPECT_EQ(CompareDates(&early, &late), 0) << "minutes are not compared";
  un_date_time a = D(1994, 9, 20), b = D(1994, 10, 1);
  EXPECT_LT(CompareDates(&a, &b), 0);
  EXPECT_GT(CompareDates(&b, &a), 0);

  // 20 September 1994 was a Tuesday: position 3 from Sunday, 2 from Monday, 4 from Saturday.
  int16_t day = 0;
  EXPECT_EQ(DecodeDate(&a, &day, 0, 0), 3);
  // January to August 1994 have 243 days, and 243 + 20 = 263.
  EXPECT_EQ(day, 263);
  EXPECT_EQ(DecodeDate(&a, nullptr, 1, 0), 2);
  // Tuesday is 2 counted from Sunday; with the week starting on Saturday (6) that gives (2 - 6 +
  // 7) % 7 + 1 = 4.
  EXPECT_EQ(DecodeDate(&a, nullptr, 6, 0), 4);
  un_date_time sunday = D(1994, 9, 18);
  EXPECT_EQ(DecodeDate(&sunday, nullptr, 0, 0), 1);
  int16_t other = 0;
  DecodeDate(&b, &other, 0, 0);
  EXPECT_EQ(other - day, 11) << "callers take differences of day numbers";
  un_date_time none = D(1994, 2, 30);
  EXPECT_EQ(DecodeDate(&none, &day, 0, 0), 0);

  const int16_t days1996[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month index starts at 0 here, unlike the month in a packed date, so index 1 is February.
  for (int16_t m = 0; m < 12; m++) EXPECT_EQ(DaysInMonth(m, 1996), days1996[m]) << m;
  EXPECT_EQ(DaysInMonth(1, 1900), 28);
  EXPECT_EQ(DaysInMonth(1, 2000), 29);
  EXPECT_EQ(DaysInMonth(12, 1994), 0);
  EXPECT_EQ(DaysInMonth(-1, 1994), 0);
}

TEST(DateTexts, FormatsAndCutsToTheBuffer) {
  un_date_time d = D(1994, 9, 20, 870);
  char buf[40];
  FormatDate(&d, buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "Sep 20, 1994");
  FormatDate(&d, buf, sizeof buf, 1);
  EXPECT_STREQ(buf, "09/20/1994");
  FormatDate(&d, buf, sizeof buf, 2);
  EXPECT_STREQ(buf, "Tuesday, September 20, 1994");
  // Five bytes leave room for four characters and the ending zero, and the answer counts just the
  // characters.
  EXPECT_EQ(FormatDate(&d, buf, 5, 0), 4);
  EXPECT_STREQ(buf, "Sep ");

  struct TimeCase {
    int16_t minutes;
    const char* text;
  };
  const TimeCase times[] = {{870, "2:30 PM"}, {0, "12:00 AM"},    {720, "12:00 PM"},
                            {59, "12:59 AM"}, {1439, "11:59 PM"}, {un_date_time::kNoTime, ""}};
  for (const TimeCase& t : times) {
    // Size 0 stands for a buffer of kTimeTextSize bytes, which buf exceeds.
    FormatTime(t.minutes, buf, 0, 0);
    EXPECT_STREQ(buf, t.text) << t.minutes;
  }
  char small[4] = "xxx";
  FormatTime(870, small, sizeof small, 0);
  EXPECT_STREQ(small, "2:3");
}
