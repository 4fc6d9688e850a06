// Timers of the window core, kept in the queue of the thread that owns their window.
#pragma once

#include "user/message_queue.h"

namespace platform::window {

// The WM_TIMER of the first due timer matching the window filter (exactly that window; a
// null filter takes every timer, those without a window too). With `restart`, the timer
// starts its next period from now: one message however late it came, as Windows coalesces.
bool TakeDueTimer(MessageQueue& q, HWND filter, bool restart, MSG& out);
// The earliest time a timer matching the filter falls due; false when none is set.
bool NextTimerDue(MessageQueue& q, HWND filter, DWORD& due);
// Whether a due timer has not yet been reported as come (GetQueueStatus); marks it so.
bool TimerCame(MessageQueue& q);
bool AnyTimerDue(MessageQueue& q);
// Whether the timer (window, id) is set with this procedure: DispatchMessage calls only
// procedures a timer was given.
bool IsTimerProc(HWND hwnd, UINT id, TIMERPROC proc);
// A destroyed window's timers go.
void KillWindowTimers(MessageQueue& q, HWND hwnd);
// A thread ended with `count` timers set.
void ReleaseTimerSlots(size_t count);

}  // namespace platform::window
