// What DestroyWindow tells the clipboard, for each window of the tree it takes down, before
// that window gets WM_DESTROY.
#pragma once

#include "windows.h"

namespace platform::clipboard {

// The clipboard owner renders its delayed formats (WM_RENDERALLFORMATS) and stops being the
// owner; formats still unrendered then are dropped. A window with the clipboard open closes
// it.
void WindowDestroying(HWND hwnd);

}  // namespace platform::clipboard
