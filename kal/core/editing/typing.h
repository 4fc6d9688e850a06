// The typing and editing keys: characters, Enter, Backspace, Delete, Tab, the insert and
// overtype toggle and deleting the previous word; and the two position tests that decide
// whether text may be inserted at a position and whether a character may be deleted.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Flips between insert and overtype mode; 1.
int16_t ToggleInsertMode(WindowState* state);
// Inserts (or overtypes) one character at the cursor. 1 done or ignored, 0 refused (beep).
int16_t InsertChar(WindowState* state, uint8_t c);
// 1.
int16_t KeyEnter(WindowState* state);
// 1, or 0 when refused (beep).
int16_t KeyBackspace(WindowState* state);
// 1.
int16_t KeyDelete(WindowState* state);
// What InsertChar answers, or 1 (0 when the line cannot get its layout record).
int16_t KalInsertTab(WindowState* state);
// Deletes back to the start of the previous word; 1, or 0 when nothing was deleted.
int16_t DeletePrevWord(WindowState* state);

// 1 when text may be inserted at the position, else 0.
int16_t CanInsertAt(WindowState* state, int32_t line, int16_t col);
// 1 when the character at the position must not be deleted, else 0.
int16_t IsDeleteBlocked(WindowState* state, int32_t line, int16_t col);

// 1 when the line is page-header or page-footer text while page mode shows it outside
// header/footer editing.
int16_t IsLockedHdrFtrText(WindowState* state, int32_t line);
// 1 when the line is a page-header or page-footer marker line.
int16_t IsHdrFtrMarkerLine(WindowState* state, int32_t line);

// The font id of a character (0 past the end of its line or for a line that does not exist).
int16_t CharFontIdAt(WindowState* state, int32_t line, int16_t col);
// The style bits of a font slot (0 for an id outside the table).
uint16_t FontStyle(WindowState* state, int16_t fontId);
// Stores a character and its font id at a column the line holds; the line stays compact
// when it can.
void PutCharAt(WindowState* state, int32_t line, int16_t col, char c, int16_t fontId);
// Gives `count` characters from `col` (all within the line) the font ids.
void SetCharFontIds(WindowState* state, int32_t line, int16_t col, int16_t count,
                    const int16_t* ids);

}  // namespace kal
