// How the "Static" class looks: texts, icons, rectangles and frames.
#pragma once

#include "windows.h"

namespace platform::controls {

// Draws the static control on its paint DC. Texts and icons take `brush` (the WM_CTLCOLOR
// answer) for their background and the DC's colours for the text; rectangles and frames
// take the window-frame, desktop and window colours, as Windows 3.1 drew them.
void DrawStatic(HWND hwnd, HDC dc, HICON icon, HFONT font, HBRUSH brush);

}  // namespace platform::controls
