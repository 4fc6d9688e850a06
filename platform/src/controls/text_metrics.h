// The measures controls lay their text out with. Until fonts exist every font measures as
// the System font (8 pixels an average character, 16 a line); the GDI work replaces these
// two functions with the selected font's text metrics and extents.
#pragma once

#include <cstddef>

#include "windows.h"

namespace platform::controls {

struct FontBox {
  int averageWidth;  // pixels
  int height;        // pixels, a line of text
};

FontBox MeasureFont(HFONT font);

// Width in pixels of `count` characters (no tabs) in the font.
int TextWidth(HFONT font, const char* text, size_t count);

}  // namespace platform::controls
