// Heading lines of the printed forms and the date texts behind them: the header-line record,
// the template expander with its macro table, the decomposition of a date, week and month
// starts, ordinal suffixes, time texts and the cell of a date in a month grid.
// Dates are packed un_date_time values held as 32-bit words.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "vlrpt/view_pass.h"
#include "vlrpt_export.h"

// One heading line of a layout; a line with a null template ends a list.
struct HeaderLine {
  int16_t xLeft;   // left anchor, from the page's left edge
  int16_t xRight;  // right anchor; equal to xLeft for a line anchored at one point
  int16_t y;
  int16_t hAlign;  // 0 left, 1 right, 2 centred between the anchors
  int16_t vAlign;  // 0 baseline, 2 bottom, other top
  const char* text;
};

namespace vlrpt {

// A layout's header groups: groups 0 to 3 head the pages (HeaderGroupIndex), 4 and 5 the
// day panels of weekly pages on backs and fronts.
constexpr int kHeaderGroups = 6;

#pragma pack(push, 1)
// A date taken apart: the expander's and the calendar drawing's view of it.
struct DatePartsRecord {
  int16_t minute;
  int16_t hour;
  int16_t day;
  int16_t month;
  int16_t year;
  int16_t weekday;  // 1 Sunday to 7 Saturday
  int16_t dayOfYear;
  int16_t daysLeft;
  int16_t week;  // 0 before the year's first Sunday
  int16_t daysInMonth;
  char weekdayName[16];
  char monthName[10];
};
#pragma pack(pop)
static_assert(sizeof(DatePartsRecord) == 46);
static_assert(offsetof(DatePartsRecord, weekdayName) == 20);

// Macro codes of the template language.
enum HeaderMacro : int16_t {
  kMacroNone = 0,
  kMacroCloseGroup = 1,
  kMacroOpenGroup = 2,
  kMacroDay = 3,
  kMacroWeek = 4,
  kMacroWeekIf = 5,
  kMacroYear = 6,
  kMacroDayOfYear = 7,
  kMacroDaysLeft = 8,
  kMacroWeekday = 9,
  kMacroWeekdayCaps = 10,
  kMacroMonth = 11,
  kMacroMonthCaps = 12,
  kMacroSuffix = 13,
  kMacroFont = 14,
  kMacroHoliday = 15,
  kMacroString = 16,
  kMacroWeekZeroIf = 17,
  kMacroWeekRange = 18,
};

// The expander's line buffer: 299 characters and the ending zero.
constexpr int kHeaderTextSize = 300;
// Room for any TimeText answer with its ending zero.
constexpr int kTimeTextBuffer = 8;

// Expands one heading line for the date and draws it on the current page. The further
// arguments are taken in order by "%s" (const char*) and by the "%d" numbers of "%Font"
// (int).
void ExpandHeaderMacros(view_pass* pass, uint32_t date, const HeaderLine* line, ...);
void ExpandHeaderMacrosV(view_pass* pass, uint32_t date, const HeaderLine* line, va_list args);

// At a macro name: moves the position past it and answers its code; else 0, position kept.
int16_t FindHeaderMacro(const char** position);

void DateParts(uint32_t date, DatePartsRecord* out);
const char* OrdinalSuffix(int16_t number);
// Empty for a date without time; "%02d:%02d" with the 24-hour flag; else "%2d:%02d" and
// "am"/"pm". The buffer holds at least kTimeTextBuffer bytes.
char* TimeText(uint32_t date, char* buffer, int16_t hour24);
void WeekGridCell(uint32_t date, int16_t mondayFirst, int16_t* row, int16_t* column);

}  // namespace vlrpt

extern "C" {
// The Sunday on or before the date, time kept.
VLRPT_API uint32_t GETSTARTOFWEEK(uint32_t date);
// Day 1 of the date's month, minutes 0.
VLRPT_API uint32_t GETSTARTOFMONTH(uint16_t low, uint16_t high);
}
