// Taking windows down, shared by DestroyWindow and a creation that fails.
#pragma once

#include "user/window_record.h"

namespace platform::window {

// WM_NCCREATE refused the window: WM_NCDESTROY and the window is gone (no WM_DESTROY was
// owed, as WM_CREATE never came).
void FailCreation(const WindowPtr& w);

// A thread other than the program's main one is ending: the windows it made go with it.
void DestroyThreadWindows();

}  // namespace platform::window
