// The measures controls lay their text out with: the control's font (the one WM_SETFONT
// gave, the System font when none) measured on the screen by GetTextMetrics and
// GetTextExtent, so that layout and painting agree to the pixel.
#pragma once

#include <cstddef>

#include "windows.h"

namespace platform::controls {

struct FontBox {
  int averageWidth;  // pixels (tmAveCharWidth)
  int height;        // pixels, a line of text (tmHeight)
};

FontBox MeasureFont(HFONT font);

// Width in pixels of `count` characters (no tabs) in the font.
int TextWidth(HFONT font, const char* text, size_t count);

// The font a control draws with: its own, or the System font for none.
HFONT DrawingFont(HFONT font);

}  // namespace platform::controls
