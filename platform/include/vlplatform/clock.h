// The layer's one clock. GetTickCount, GetCurrentTime and the timers read Now(). Tests
// switch to a virtual clock that moves only when told to; the demo runs on the real one.
#pragma once

#include "windef.h"

namespace platform::clock {

// Switches to the virtual clock, standing at `start` milliseconds.
VLPLATFORM_API void UseVirtual(DWORD start = 0);
// Back to the real clock (milliseconds since the process started, wrapping at 2^32).
VLPLATFORM_API void UseReal();
VLPLATFORM_API bool IsVirtual();

// Moves the virtual clock forward; ignored on the real clock.
VLPLATFORM_API void Advance(DWORD ms);
// Moves the virtual clock forward to `tick` (compared modulo 2^32, so a tick at most
// 2^31 - 1 ahead counts as later); a tick not later than now leaves the clock where it
// is. Ignored on the real clock. A message loop that idles waiting for a timer jumps here.
VLPLATFORM_API void AdvanceTo(DWORD tick);

// Milliseconds on the current clock.
VLPLATFORM_API DWORD Now();

// A loop that polls GetTickCount (and nothing else that moves time) would never see the
// virtual clock move: with a step set, each GetTickCount or GetCurrentTime read on the
// virtual clock answers the time and then moves the clock forward by `ms` (0 switches it
// off; UseVirtual and UseReal switch it off too).
VLPLATFORM_API void SetTickStep(DWORD ms);

// The local date and time of day, as DOS answers them to a program.
struct LocalTime {
  int year = 0;     // full year
  int month = 0;    // 1 to 12
  int day = 0;      // 1 to 31
  int hour = 0;     // 0 to 23
  int minute = 0;   // 0 to 59
  int second = 0;   // 0 to 59
  int weekday = 0;  // 0 Sunday to 6 Saturday
};
// On the real clock the machine's local time; on the virtual clock the moment last given to
// SetVirtualLocalTime (1 January 1995, 00:00 until then), moved on by the virtual
// milliseconds that have passed since.
VLPLATFORM_API LocalTime Local();
// Answers false (and changes nothing) for a date before 1 January 1900 or after
// 31 December 2099, or a time of day out of range.
VLPLATFORM_API bool SetVirtualLocalTime(int year, int month, int day, int hour, int minute,
                                        int second = 0);

}  // namespace platform::clock
