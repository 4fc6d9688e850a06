// The open database as the libraries see it: its settings file name and its special days.
#include "vldb/vldb.h"

// Keeps the settings file name and a fixed table of special days inside the object. Days are only
// appended, so an index from AddSpecialDay or FindSpecialDay stays good for the object's life; the
// name and flag readers answer empty or 0 for any other index.
QMDatabase::QMDatabase(const char* settingsFile) : settings_{}, days_{}, dayCount_(0) {
  lstrcpyn(settings_, settingsFile ? settingsFile : "", sizeof settings_);
}

int16_t QMDatabase::AddSpecialDay(un_date_time date, const char* name, WORD flags, bool yearly) {
  if (dayCount_ >= kMaxSpecialDays) return -1;
  SpecialDay& d = days_[dayCount_];
  d.date = date;
  lstrcpyn(d.name, name ? name : "", sizeof d.name);
  d.flags = flags;
  d.yearly = yearly;
  return dayCount_++;
}

int16_t QMDatabase::FindSpecialDay(const un_date_time* date, int16_t mode) const {
  if (!date) return -1;
  for (int16_t i = 0; i < dayCount_; i++) {
    const un_date_time& d = days_[i].date;
    bool sameDay = d.Month() == date->Month() && d.Day() == date->Day();
    // A yearly day stored for 25 December 1994 matches 25 December 1996 under kYearlyDays, but not
    // under kExactDays.
    if (sameDay && (d.Year() == date->Year() || (days_[i].yearly && mode == kYearlyDays))) return i;
  }
  return -1;
}

void QMDatabase::SpecialDayName(int16_t index, char* buffer) const {
  if (!buffer) return;
  lstrcpyn(buffer, index >= 0 && index < dayCount_ ? days_[index].name : "", kSpecialDayNameSize);
}

WORD QMDatabase::SpecialDayFlags(int16_t index) const {
  return index >= 0 && index < dayCount_ ? days_[index].flags : 0;
}
