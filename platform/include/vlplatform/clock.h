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

}  // namespace platform::clock
