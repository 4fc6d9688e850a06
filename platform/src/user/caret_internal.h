// Hooks of the caret that the window core calls.
#pragma once

#include "windows.h"

namespace platform::caret {

// A window is being destroyed: a caret it owns goes with it.
void WindowDestroyed(HWND hwnd);

}  // namespace platform::caret
