// What USER draws its own parts with (buttons, scroll bars, frames, caption boxes): fills and
// lines in the system colours, raised and pressed 3-D faces, and arrow glyphs. Every colour
// comes from GetSysColor through the COLOR_xxx + 1 brushes, so a changed scheme shows at once.
#pragma once

#include <string>

#include "user/rect_math.h"
#include "windows.h"

namespace platform::uidraw {

// The text a window shows (GetWindowText), empty for none.
std::string WindowTextOf(HWND hwnd);

using window::MakeRect;
RECT Inset(const RECT& r, int dx, int dy);

// A rectangle (left, top inclusive; right, bottom exclusive) in a system colour.
void Fill(HDC dc, int left, int top, int right, int bottom, int sysColor);
void Fill(HDC dc, const RECT& r, int sysColor);
// A one-pixel frame just inside the rectangle.
void Frame(HDC dc, const RECT& r, int sysColor);

// A raised face filling `r`: COLOR_BTNFACE with `highlight` pixels of COLOR_BTNHIGHLIGHT
// along the top and left and `shadow` pixels of COLOR_BTNSHADOW along the bottom and right.
void RaisedFace(HDC dc, const RECT& r, int highlight, int shadow);
// A pushed-in face: one pixel of COLOR_BTNSHADOW along the top and left, face elsewhere.
void PressedFace(HDC dc, const RECT& r);

enum class Arrow { Up, Down, Left, Right };
// A solid triangle pointing `dir`, centred in the box, in a system colour: `size` rows from
// tip to base (0: a quarter of the box's smaller side), the base 2 * size - 1 across.
void DrawArrow(HDC dc, const RECT& box, Arrow dir, int sysColor, int size = 0);

}  // namespace platform::uidraw
