// The active-window value, kept with the focus and the capture.
#pragma once

#include "windows.h"

namespace platform::window {

HWND ActiveWindow();
void SetActiveValue(HWND hwnd);

}  // namespace platform::window
