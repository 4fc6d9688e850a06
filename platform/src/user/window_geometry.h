// Coordinate helpers of the window core.
#pragma once

#include "user/rect_math.h"
#include "windows.h"

namespace platform::window {

struct Window;

// Screen position of a window's client area's top-left corner.
POINT ClientOrigin(const Window& w);
// Screen position of the parent's client origin (where the window's own rectangles start).
POINT ParentOrigin(const Window& w);

}  // namespace platform::window
