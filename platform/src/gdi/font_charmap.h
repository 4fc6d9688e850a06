// The Unicode character each byte of text stands for in a face's code page: Windows-1252 for
// ANSI faces, the Symbol encoding for the Symbol face, code page 437 for the OEM face.
#pragma once

#include <cstdint>

#include "gdi/font_catalogue.h"

namespace platform::gdi::fonts {

// 0 where the code page has no character (control codes of the ANSI page, unassigned codes):
// such codes draw the face's missing-glyph box.
uint32_t UnicodeOf(CodePage page, unsigned char code);

}  // namespace platform::gdi::fonts
