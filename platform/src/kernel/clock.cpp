// The layer's one clock, real or virtual, and the tick-count calls that read it.
#include "vlplatform/clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>

#include "winbase.h"

namespace platform::clock {

namespace {

std::atomic<bool> g_virtual{false};
std::atomic<DWORD> g_virtualNow{0};
std::atomic<DWORD> g_tickStep{0};

// The virtual local time: a moment (in seconds from 1 January 1900) and the virtual tick it
// was given at.
std::mutex g_localLock;
int64_t g_localBaseSeconds = -1;  // not set: 1 January 1995 at the virtual tick 0
DWORD g_localBaseTick = 0;

// Days from 1 January 1900 to a date of the Gregorian calendar, and back.
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 693901;  // 693901: days from 1 March 0 to 1 January 1900
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  days += 693901;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

DWORD RealNow() {
  static const auto start = std::chrono::steady_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  start);
  return static_cast<DWORD>(static_cast<uint64_t>(ms.count()));
}

}  // namespace

void UseVirtual(DWORD start) {
  g_tickStep.store(0);
  g_virtualNow.store(start);
  g_virtual.store(true);
}

void UseReal() {
  g_tickStep.store(0);
  g_virtual.store(false);
}

bool IsVirtual() { return g_virtual.load(); }

void Advance(DWORD ms) {
  if (g_virtual.load()) g_virtualNow.fetch_add(ms);
}

void AdvanceTo(DWORD tick) {
  if (!g_virtual.load()) return;
  DWORD now = g_virtualNow.load();
  while (static_cast<int32_t>(tick - now) > 0 && !g_virtualNow.compare_exchange_weak(now, tick)) {
  }
}

DWORD Now() { return g_virtual.load() ? g_virtualNow.load() : RealNow(); }

void SetTickStep(DWORD ms) { g_tickStep.store(ms); }

// The program's own reading of the clock: on the virtual clock with a step, time moves on
// after each read.
static DWORD ReadTicks() {
  if (!g_virtual.load()) return RealNow();
  DWORD step = g_tickStep.load();
  return step ? g_virtualNow.fetch_add(step) : g_virtualNow.load();
}

LocalTime Local() {
  LocalTime t;
  if (!g_virtual.load()) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    return t;
  }
  int64_t base;
  DWORD baseTick;
  {
    std::lock_guard<std::mutex> g(g_localLock);
    base = g_localBaseSeconds >= 0 ? g_localBaseSeconds : DaysFromCivil(1995, 1, 1) * 86400;
    baseTick = g_localBaseSeconds >= 0 ? g_localBaseTick : 0;
  }
  int64_t seconds = base + static_cast<DWORD>(g_virtualNow.load() - baseTick) / 1000;
  int64_t days = seconds / 86400;
  int64_t inDay = seconds % 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay / 60 % 60);
  t.second = static_cast<int>(inDay % 60);
  t.weekday = static_cast<int>((days + 1) % 7);  // 1 January 1900 was a Monday
  return t;
}

bool SetVirtualLocalTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1900 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > DaysIn(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return false;
  std::lock_guard<std::mutex> g(g_localLock);
  g_localBaseSeconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  g_localBaseTick = g_virtualNow.load();
  return true;
}

}  // namespace platform::clock

extern "C" {

DWORD GetTickCount() { return platform::clock::ReadTicks(); }
DWORD GetCurrentTime() { return platform::clock::ReadTicks(); }

}  // extern "C"
