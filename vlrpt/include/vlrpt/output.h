// The printer output calls the organizer may use directly: font selection, turning the
// output by 180 degrees and measuring text, in thousandths of an inch.
#pragma once

#include <cstdint>

#include "vlrpt/font.h"
#include "vlrpt_export.h"

extern "C" {
// Selects the font on the current output (and on the printer when the preview is drawing).
VLRPT_API void PRSETFONT(const FONT* font);
// Turns the current output by 180 degrees; answers the whole turns of the new rotation sum.
VLRPT_API uint16_t PRSETROTATE180();
// Width of the text (count -1: zero-ended) in the printer's selected font.
VLRPT_API int16_t WIDTHOFTEXT(const char* text, int16_t count);
}
