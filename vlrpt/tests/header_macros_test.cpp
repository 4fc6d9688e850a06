// Heading lines as a page draws them: templates expanded for a date on the stand-in printer
// and read back from its drawing log, and the date texts behind them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "macros/macros.h"
#include "output/output_layer.h"
#include "printer_fixture.h"
#include "report_host.h"
#include "stored_records.h"
#include "vlos/vlos.h"
#include "vlplatform/gdi.h"

using namespace vlrpt;
using rpttest::Date;

namespace {

// The holiday query a host registers: 25 December has a name.
std::string g_holidayName = "Christmas Day";
int g_holidayCalls = 0;
// Answers 0 without touching the text on other days, so the caller must not read the buffer then.
// On 25 December it copies the name with its closing zero, and a name of 299 characters therefore
// needs a buffer of 300 bytes.
int16_t Holiday(uint32_t date, int16_t, char* text) {
  ++g_holidayCalls;
  un_date_time d;
  d.value = date;
  if (d.Month() != 12 || d.Day() != 25) return 0;
  std::memcpy(text, g_holidayName.c_str(), g_holidayName.size() + 1);
  return 1;
}

// A daily run on form 1 whose printer logs what the heading lines draw.
class HeaderLines : public ::testing::Test {
 protected:
  // The log has to be started before a line is expanded, because Draw reads its results from
  // there. A failed ASSERT here keeps the test body from running without a pass.
  void SetUp() override {
    ASSERT_NE(run.pass, nullptr);
    VlCallbacks callbacks{nullptr, &Holiday};
    SETCALLBACKS(&callbacks);
    platform::gdi::StartDCLog(output::State().printer);
  }
  void TearDown() override {
    // Clears the query again so that it does not stay registered for tests that run later in the
    // same process.
    VlCallbacks none{};
    SETCALLBACKS(&none);
  }
  // The texts drawn by expanding one line, in order.
  std::vector<platform::gdi::DrawLogEntry> Draw(const char* text, uint32_t date,
                                                int16_t hAlign = 0, int16_t xRight = 1000) {
    // The log keeps growing during a test. Remembering its length lets the loop skip what earlier
    // calls drew.
    const size_t before = platform::gdi::DCLog(output::State().printer).size();
    // Built afresh for each call, since expanding a line can move its anchors.
    HeaderLine line{500, xRight, 900, hAlign, 0, text};
    ExpandHeaderMacros(run.pass, date, &line);
    std::vector<platform::gdi::DrawLogEntry> drawn;
    size_t seen = 0;
    for (const auto& e : platform::gdi::DCLog(output::State().printer))
      if (++seen > before && e.call == "TextOut") drawn.push_back(e);
    return drawn;
  }
  // Joins the separately drawn runs with a bar, so a font change in the middle of a line is
  // visible in the expected text, as in "a|b".
  std::string Text(const char* text, uint32_t date) {
    std::string joined;
    for (const auto& e : Draw(text, date)) joined += (joined.empty() ? "" : "|") + e.text;
    return joined;
  }
  // The host must stay declared before the run: members are built in this order, and the run is
  // constructed from the host.
  rpttest::Host host{0, 1};
  rpttest::ReportRun run{host};
};

}  // namespace

TEST_F(HeaderLines, TemplatesOfTheBuiltInLayouts) {
  // The group from %( to %) holds the week part. In week 0 the %Wk0? condition skips to the end of
  // the group, which leaves "Day  1,  364  Left" for 1 January.
  const char* dayOfYear = "%Font 4 -70 0%(%Wk0?Wk  %Wk#,  %)Day  %DyYr#,  %DyLf#  Left";
  // On a holiday %Hldy0? writes the holiday's name and skips the rest of the group; on other days
  // the group goes on. 24 December gives day 358 with 365 - 358 = 7 left.
  const char* holidayOrDay = "%Font 4 -74 0%(%Hldy0?Day  %DyYr#  -   %DyLf#  Left%)";
  // %Wk? writes the week number on a Monday outside week 0 and otherwise skips. %Sufx then has a
  // number to work on, which turns week 3 into "3rd".
  const char* holidayOrWeek = "%Font 4 -95  0%(%Hldy0?%Wk?%Sufx  Week%)%)";
  struct Case {
    const char* text;
    uint32_t date;
    const char* drawn;
  } cases[] = {
      // 21 March 1999 is day 80, a Sunday of week 12; 1 January is in week 0.
      {dayOfYear, Date(1999, 3, 21), "Wk  12,  Day  80,  285  Left"},
      {dayOfYear, Date(1999, 1, 1), "Day  1,  364  Left"},
      {holidayOrDay, Date(1999, 12, 25), "Christmas Day"},
      {holidayOrDay, Date(1999, 12, 24), "Day  358  -   7  Left"},
      {holidayOrWeek, Date(1999, 12, 25), "Christmas Day"},
      {holidayOrWeek, Date(1999, 3, 21), ""},        // a Sunday
      {holidayOrWeek, Date(1999, 1, 1), ""},         // week 0
      {holidayOrWeek, Date(1999, 1, 18), "3rd  Week"},  // a Monday of week 3
      {"%Font 5 -256 0%Dy#", Date(1999, 3, 21), "21"},
      {"%Font 5 -110 0%Mn*,  %Yr#", Date(1999, 3, 21), "March,  1999"},
      {"%Font 5 -110 0%DY* %MN* %Dy*", Date(1999, 9, 1), "WEDNESDAY SEPTEMBER Wednesday"},
      // The third number is missing and reads as 0; the blank after -123 is text.
      {"%Font 6 -123 %WkRg", Date(1997, 1, 5), " Jan 5th - Jan 11th"},
      {"%Font 6 -123 %WkRg %Dy*", Date(1997, 12, 28), " Dec 28th - Jan 3rd Saturday"},
      {"%Font 6 -123 0%(%Wk0?Week %Wk#%)", Date(1999, 3, 22), "Week 12"},
      {"%Font 6 -123 0%(%Wk0?Week %Wk#%)", Date(1999, 1, 2), ""},
      // Suffixes of the last number written.
      {"%Font 4 -70 0%DyYr#%Sufx", Date(1999, 4, 22), "112th"},
      {"%Font 4 -70 0%DyYr#%Sufx", Date(1999, 4, 11), "101st"},
      {"%Font 4 -70 0%DyYr#%Sufx", Date(1999, 1, 13), "13th"},
      {"%Font 4 -70 0%Yr#%Sufx %Dy#%Sufx", Date(2002, 3, 22), "2002nd 22nd"},
      // An unknown macro drops its '%' only; nested groups are skipped whole.
      {"%Font 4 -70 0 100%Q %Xy", Date(1999, 3, 21), " 100Q Xy"},
      {"%Font 4 -70 0%(%Wk0?a%(b%)c%)d", Date(1999, 1, 1), "d"},
      // Text before the first font waits for it; without any font nothing is drawn.
      {"Day %Font 4 -70 0%Dy#", Date(1999, 3, 21), "Day 21"},
      {"%Dy# %Mn*", Date(1999, 3, 21), ""},
      // A font number the pass has no font for keeps the font in use.
      {"%Font 9 -70 0%Dy#", Date(1999, 3, 21), ""},
      {"%Font 4 -70 0a%Font 9 -70 0b", Date(1999, 3, 21), "a|b"},
  };
  // Two effects are easy to miss in the table. %WkRg leaves the date on the last day of its range,
  // so %Dy* after it gives Saturday for a line that began on a Sunday. A %Font with an unknown
  // number still draws the text collected so far, which is why "a" and "b" come out as two runs.
  for (const Case& c : cases) EXPECT_EQ(Text(c.text, c.date), c.drawn) << c.text;
}

TEST_F(HeaderLines, FontChangesDrawWhatCameBeforeAndMoveTheAnchor) {
  // Left aligned: the second run starts where the first ended.
  auto left = Draw("%Font 5 -256 0%Dy#%Font 4 -70 0 %Dy*", Date(1999, 3, 21));
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].text, "21");
  EXPECT_EQ(left[1].text, " Sunday");
  EXPECT_GT(left[0].fontHeight, left[1].fontHeight);
  // The first argument of a logged TextOut is its x position, and the comparison below needs it to
  // be there.
  ASSERT_GE(left[1].args.size(), 2u);
  EXPECT_GT(left[1].args[0], left[0].args[0]);
  // Right aligned: the first run ends at the right anchor, the next ends where it began.
  auto right = Draw("%Font 5 -256 0%Dy#%Font 4 -70 0 %Dy*", Date(1999, 3, 21), 1, 4000);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_LT(right[1].args[0], right[0].args[0]);
}

TEST_F(HeaderLines, ArgumentsForStringsAndFontNumbers) {
  HeaderLine line{500, 500, 900, 0, 0, "%Font %d %d 0%s and %s"};
  const size_t before = platform::gdi::DCLog(output::State().printer).size();
  // Arguments are taken in the order their macros appear: the two font numbers first, then the two
  // strings. Changing the template means changing this list with it, because the types have to
  // match.
  ExpandHeaderMacros(run.pass, 0, &line, 4, -90, "first", "second");
  // Takes a copy of the log, so the indexes from the remembered length onwards stay valid while
  // the texts are collected.
  auto log = platform::gdi::DCLog(output::State().printer);
  ASSERT_EQ(log.size() > before, true);
  std::vector<std::string> texts;
  for (size_t i = before; i < log.size(); ++i)
    if (log[i].call == "TextOut") texts.push_back(log[i].text);
  EXPECT_EQ(texts, std::vector<std::string>{"first and second"});
}

TEST_F(HeaderLines, LongLinesStopAt299AndTheHolidayQueryGetsAWholeLine) {
  const std::string text = "%Font 4 -70 0" + std::string(400, 'x');
  auto drawn = Draw(text.c_str(), Date(1999, 3, 21));
  // The 101 characters beyond the limit are dropped; they do not start a second run.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, std::string(299, 'x'));

  // The query may fill a buffer of a whole line even when the line is nearly full.
  g_holidayName = std::string(299, 'h');
  // 290 characters leave room for 9 more, so 9 of the 299 in the name reach the line.
  const std::string nearlyFull = "%Font 4 -70 0" + std::string(290, 'y') + "%Hldy0?";
  drawn = Draw(nearlyFull.c_str(), Date(1999, 12, 25));
  // Restored before the ASSERT, which may leave the test: the name is global and other tests
  // expect the usual one.
  g_holidayName = "Christmas Day";
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, std::string(290, 'y') + std::string(9, 'h'));

  // Without a registered query the group goes on.
  VlCallbacks none{};
  SETCALLBACKS(&none);
  EXPECT_EQ(Text("%Font 4 -70 0%(%Hldy0?Day  %DyYr#%)", Date(1999, 12, 25)), "Day  359");
}

// A known name yields its code and moves the pointer behind it, leaving following text such as the
// x in "%Dy#x". An unknown or incomplete name yields 0 and leaves the pointer alone. Case counts:
// %Dy* and %DY* have different codes, and %S is not %s.
TEST(HeaderMacroNames, FindMovesPastAKnownName) {
  struct Case {
    const char* text;
    int16_t code;
    int advance;
  } cases[] = {{"%)", 1, 2},       {"%(", 2, 2},       {"%Dy#x", 3, 4},     {"%Wk#", 4, 4},
               {"%WkRg", 18, 5},   {"%Wk?", 5, 4},     {"%Wk0?", 17, 5},    {"%Yr#", 6, 4},
               {"%DyYr#", 7, 6},   {"%DyLf#", 8, 6},   {"%Dy*", 9, 4},      {"%DY*", 10, 4},
               {"%Mn*", 11, 4},    {"%MN*", 12, 4},    {"%Sufx", 13, 5},    {"%Font", 14, 5},
               {"%Hldy0?", 15, 5}, {"%s", 16, 2},      {"%S", 0, 0},        {"%Dy", 0, 0},
               {"Dy#", 0, 0},      {"%", 0, 0}};
  for (const Case& c : cases) {
    // The call moves this pointer, so the start of the text is kept in the case to measure the
    // advance.
    const char* p = c.text;
    EXPECT_EQ(FindHeaderMacro(&p), c.code) << c.text;
    EXPECT_EQ(p - c.text, c.advance) << c.text;
  }
}

// The 12-hour form pads a one-digit hour with a blank, keeps 0 for the hour after midnight and
// subtracts 12 only from 13 on. Minutes past the end of a day are not rejected: 2046 is hour 34
// and minute 6, and 34 - 12 gives "22:06pm". A date without a time gives an empty text.
TEST(DateTexts, TimeText) {
  struct Case {
    int minutes;
    int16_t hour24;
    const char* text;
  } cases[] = {{5, 0, " 0:05am"},    {12 * 60 + 30, 0, "12:30pm"}, {13 * 60, 0, " 1:00pm"},
               {11 * 60 + 59, 0, "11:59am"}, {23 * 60 + 59, 0, "11:59pm"},
               {5, 1, "00:05"},       {23 * 60 + 59, 1, "23:59"},
               {un_date_time::kNoTime, 0, ""}, {un_date_time::kNoTime, 1, ""},
               {2046, 0, "22:06pm"}};
  for (const Case& c : cases) {
    char buffer[kTimeTextBuffer];
    // Filling the buffer first makes a missing closing zero show up as trailing # signs in the
    // comparison.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_STREQ(TimeText(Date(1997, 3, 5, c.minutes), buffer, c.hour24), c.text) << c.minutes;
  }
}

TEST(DateTexts, PartsOfADate) {
  DatePartsRecord parts;
  DateParts(Date(1999, 3, 21, 13 * 60 + 45), &parts);
  EXPECT_EQ(parts.minute, 45);
  EXPECT_EQ(parts.hour, 13);
  EXPECT_EQ(parts.day, 21);
  EXPECT_EQ(parts.month, 3);
  EXPECT_EQ(parts.year, 1999);
  // Weekdays count from 1 for Sunday.
  EXPECT_EQ(parts.weekday, 1);
  EXPECT_EQ(parts.dayOfYear, 80);
  EXPECT_EQ(parts.daysLeft, 285);
  EXPECT_EQ(parts.week, 12);
  EXPECT_EQ(parts.daysInMonth, 31);
  EXPECT_STREQ(parts.weekdayName, "Sunday");
  EXPECT_STREQ(parts.monthName, "March");

  struct Case {
    uint32_t date;
    // Weeks start on Sunday, and the days before the year's first Sunday are week 0: 4 January
    // 1997 is in week 0 and the 5th in week 1. The year 1900 is no leap year but 2000 is, so 10
    // February leaves 365 - 41 = 324 days in one and 366 - 41 = 325 in the other.
    int16_t dayOfYear, daysLeft, week, daysInMonth;
  } cases[] = {{Date(2000, 2, 10), 41, 325, 6, 29},  {Date(1900, 2, 10), 41, 324, 5, 28},
               {Date(2000, 12, 31), 366, 0, 53, 31}, {Date(1997, 1, 4), 4, 361, 0, 31},
               {Date(1997, 1, 5), 5, 360, 1, 31}};
  for (const Case& c : cases) {
    DateParts(c.date, &parts);
    EXPECT_EQ(parts.dayOfYear, c.dayOfYear) << std::hex << c.date;
    EXPECT_EQ(parts.daysLeft, c.daysLeft) << std::hex << c.date;
    EXPECT_EQ(parts.week, c.week) << std::hex << c.date;
    EXPECT_EQ(parts.daysInMonth, c.daysInMonth) << std::hex << c.date;
  }
}

// The last digit picks the suffix unless the last two digits are 11, 12 or 13, which take "th". So
// 101 gives "st" but 111 gives "th".
TEST(DateTexts, OrdinalSuffixes) {
  struct Case {
    int16_t number;
    const char* suffix;
  } cases[] = {{0, "th"},  {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},
               {9, "th"},  {11, "th"},  {12, "th"},  {13, "th"},  {19, "th"},
               {21, "st"}, {22, "nd"},  {23, "rd"},  {101, "st"}, {111, "th"},
               {112, "th"}, {1999, "th"}, {2001, "st"}};
  for (const Case& c : cases) EXPECT_STREQ(OrdinalSuffix(c.number), c.suffix) << c.number;
}

TEST(DateTexts, StartsOfWeekAndMonth) {
  for (int day = 1; day <= 31; ++day) {
    const uint32_t d = Date(1997, 3, day, 600);
    // The month's start drops the time of day, from minute 600 to 0, and takes the date as two
    // separate words.
    EXPECT_EQ(GETSTARTOFMONTH(LOWORD(d), HIWORD(d)), Date(1997, 3, 1, 0)) << day;
  }
  struct Case {
    uint32_t date, sunday;
  } cases[] = {{Date(1997, 3, 5, 600), Date(1997, 3, 2, 600)},
               {Date(1997, 3, 2, 600), Date(1997, 3, 2, 600)},
               {Date(1997, 3, 1), Date(1997, 2, 23)},
               {Date(1998, 1, 2, 5), Date(1997, 12, 28, 5)}};
  // Unlike the month's start, the week's start keeps the time of day. A Sunday is its own start,
  // and the way back may cross a month or a year: 2 January 1998 leads to 28 December 1997.
  for (const Case& c : cases) EXPECT_EQ(GETSTARTOFWEEK(c.date), c.sunday) << std::hex << c.date;
}

TEST(DateTexts, CellOfADateInAMonthGrid) {
  // 1 March 1997 is a Saturday.
  struct Case {
    int day;
    // Cells count on from the weekday of the 1st. With Sunday first, the 1st is in column 6, so
    // the 31st is cell 6 + 30 = 36, which is row 5, column 1. With Monday first it is cell 5 + 30
    // = 35: row 5, column 0. A grid therefore needs room for six rows.
    int16_t mondayFirst, row, column;
  } cases[] = {{1, 0, 0, 6},  {2, 0, 1, 0},  {8, 0, 1, 6},  {31, 0, 5, 1},
               {1, 1, 0, 5},  {2, 1, 0, 6},  {3, 1, 1, 0},  {31, 1, 5, 0}};
  for (const Case& c : cases) {
    // Starts from -1 because 0 is a valid answer, and a value that was never written would
    // otherwise pass.
    int16_t row = -1, column = -1;
    WeekGridCell(Date(1997, 3, c.day), c.mondayFirst, &row, &column);
    EXPECT_EQ(row, c.row) << c.day << " " << c.mondayFirst;
    EXPECT_EQ(column, c.column) << c.day << " " << c.mondayFirst;
  }
}
