// Where the mouse pointer is (screen coordinates), kept within the ClipCursor rectangle.
#pragma once

#include "windows.h"

namespace platform::window {

POINT CursorPos();
void MoveCursorTo(POINT screen);

}  // namespace platform::window
