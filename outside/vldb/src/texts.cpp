// Texts by id, and dates and times as the database's texts.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "vldb/vldb.h"

namespace {

// Created on first use and never deleted, like the map below, so texts can be registered from
// other files' static initialisers and read while the program shuts down.
std::mutex& TextLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::map<int32_t, std::string>& Texts() {
  static auto* t = new std::map<int32_t, std::string>;
  return *t;
}

const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

// Answers the length actually stored, which is less than the text's own when the buffer cuts it.
int16_t Put(const std::string& text, char* buffer, int size) {
  if (!buffer || size < 1) return 0;
  lstrcpyn(buffer, text.c_str(), size);
  return static_cast<int16_t>(lstrlen(buffer));
}

// The month is checked first because DaysInMonth takes it counted from 0, so it only sees 0 to 11.
bool IsDate(const un_date_time* d) {
  return d && d->Month() >= 1 && d->Month() <= 12 && d->Day() >= 1 &&
         d->Day() <=
             DaysInMonth(static_cast<int16_t>(d->Month() - 1), static_cast<int16_t>(d->Year()));
}

}  // namespace

void RegisterText(int32_t id, const char* text) {
  std::lock_guard<std::mutex> g(TextLock());
  // A null or empty text removes the id, which then reads as empty, like one never registered.
  if (text && *text)
    Texts()[id] = text;
  else
    Texts().erase(id);
}

extern "C" {

int16_t TextById(int32_t id, char* buffer, int16_t size, int16_t) {
  std::string text;
  {
    // The text is copied under the lock, so the caller's buffer is filled after it's released.
    std::lock_guard<std::mutex> g(TextLock());
    auto it = Texts().find(id);
    if (it != Texts().end()) text = it->second;
  }
  return Put(text, buffer, size);
}

int16_t DateToText(const QMDatabase*, const un_date_time* date, char* buffer, int16_t size,
                   int16_t style) {
  // A null or impossible date gives an empty text and length 0.
  if (!IsDate(date)) return Put("", buffer, size);
  char text[40];
  if (style == 3)
    std::snprintf(text, sizeof text, "%s %d, %d", kMonthNames[date->Month() - 1], date->Day(),
                  date->Year());
  else
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date->Month(), date->Day(),
                  date->Year() % 100);
  return Put(text, buffer, size);
}

int16_t TimeToText(const QMDatabase*, int16_t minutes, char* buffer, int16_t size, int16_t flags) {
  return FormatTime(minutes, buffer, size, flags);
}

void FixDateText(char* text) {
  if (!text) return;
  // A zero that starts the month or the day and is followed by a digit goes; the year keeps
  // its digits.
  char* out = text;
  int field = 0;
  bool fieldStart = true;
  for (const char* p = text; *p; p++) {
    // Skipping leaves fieldStart set, so "009" loses both zeros, while a lone "0" before a slash
    // stays. "09/05/94" becomes "9/5/94": after two slashes field is 2 and the year is copied
    // whole. The text only shrinks, so it can be rewritten in place.
    if (fieldStart && field < 2 && *p == '0' && p[1] >= '0' && p[1] <= '9') continue;
    fieldStart = *p == '/';
    if (fieldStart) field++;
    *out++ = *p;
  }
  *out = 0;
}

}  // extern "C"
