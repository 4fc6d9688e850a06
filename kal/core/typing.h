// The typing keys: characters, Backspace, Enter and Tab.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// Inserts (or overtypes) one character at the cursor. 1 done or ignored, 0 refused (beep).
int16_t InsertChar(WindowState* state, uint8_t c);
// 1, or 0 when refused (beep).
int16_t KeyBackspace(WindowState* state);
int16_t KeyEnter(WindowState* state);
// What InsertChar answers, or 1.
int16_t KalInsertTab(WindowState* state);

// 1 when text may be inserted at the position, else 0.
int16_t CanInsertAt(WindowState* state, int32_t line, int16_t col);
// 1 when the character at the position must not be deleted, else 0.
int16_t IsDeleteBlocked(WindowState* state, int32_t line, int16_t col);

// The font id of a character (0 past the end of its line or for a line that does not exist).
int16_t CharFontIdAt(WindowState* state, int32_t line, int16_t col);
// The style bits of a font slot (0 for an id outside the table).
uint16_t FontStyle(WindowState* state, int16_t fontId);

}  // namespace kal
