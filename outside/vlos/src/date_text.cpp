// Dates and times as text.
#include <cstdio>
#include <cstring>

#include "calendar.h"
#include "vlos/vlos.h"

using namespace vlos;

namespace {

// Turns packed dates and minute counts into English text. Each formatter checks its input, builds
// the whole text in a local buffer and hands it to Put, which alone writes to the caller's memory
// and does the cutting. Input that is no date or no time becomes an empty text.
const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

// Copies what fits (size - 1 characters) and ends it; answers the length written.
int16_t Put(const char* text, char* buffer, int size) {
  if (!buffer || size < 1) return 0;
  size_t n = std::strlen(text);
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = 0;
  return static_cast<int16_t>(n);
}

}  // namespace

extern "C" {

int16_t FormatDate(const un_date_time* date, char* buffer, int16_t size, int16_t format) {
  // This check also keeps the month and weekday indexes below inside their tables.
  if (!date || !IsDate(date->Year(), date->Month(), date->Day())) return Put("", buffer, size);
  int y = date->Year(), m = date->Month(), d = date->Day();
  char text[64];
  switch (format) {
    case 1:
      std::snprintf(text, sizeof text, "%02d/%02d/%04d", m, d, y);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%s, %s %d, %d", kDayNames[Weekday(y, m, d)],
                    kMonthNames[m - 1], d, y);
      break;
    default:
      std::snprintf(text, sizeof text, "%.3s %d, %d", kMonthNames[m - 1], d, y);
      break;
  }
  return Put(text, buffer, size);
}

int16_t FormatTime(int16_t minutes, char* buffer, int16_t size, int16_t) {
  int room = size > 0 ? size : kTimeTextSize;
  // 1440 is let through and reads "12:00 AM", as 24 % 24 is hour 0. kNoTime (2047) falls out here.
  if (minutes < 0 || minutes > 1440) return Put("", buffer, room);
  int hour = minutes / 60 % 24, minute = minutes % 60;
  char text[16];
  // Hours 0 and 12 both show as 12: 870 minutes is hour 14, minute 30, so "2:30 PM".
  std::snprintf(text, sizeof text, "%d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute,
                hour < 12 ? "AM" : "PM");
  return Put(text, buffer, room);
}

}  // extern "C"
