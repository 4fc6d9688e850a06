// What tests read of the window core that the Windows calls do not show: the beep log, the
// notes left where the headless system had to decide for itself, and counts for leak checks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "windows.h"

namespace platform::windows {

// The screen's size (640x480 by default); the desktop window follows it. Answers false for
// sizes below 1 or above 32767.
VLPLATFORM_API bool SetScreenSize(int width, int height);

// MessageBeep calls, each with its type, in order.
VLPLATFORM_API std::vector<UINT> Beeps();
VLPLATFORM_API size_t BeepCount();
VLPLATFORM_API size_t BeepCount(UINT type);
VLPLATFORM_API void ClearBeeps();

// Notes of the window core, in order. A message wait with nothing that could ever arrive
// (GetMessage answering FALSE as if WM_QUIT had come, WaitMessage answering FALSE) notes it
// here, as does a WM_PAINT whose procedure neither began a paint nor validated (the window
// is then validated so the loop goes on).
VLPLATFORM_API std::vector<std::string> Notes();
VLPLATFORM_API void ClearNotes();
// Waits that answered as if WM_QUIT had come because nothing could arrive.
VLPLATFORM_API size_t IdleQuits();

// Live windows (not counting the desktop), timers, cursors and accelerator tables, for leak
// checks.
VLPLATFORM_API size_t LiveWindows();
VLPLATFORM_API size_t LiveTimers();
VLPLATFORM_API size_t LiveCursors();
VLPLATFORM_API size_t LiveAccelerators();
// Messages posted to the calling thread and not yet taken, and input events not yet taken
// by any thread.
VLPLATFORM_API size_t QueuedMessages();

// The rectangle ClipCursor set (the screen when none).
VLPLATFORM_API RECT CursorClip();

}  // namespace platform::windows
