// Cursor moves and scroll steps of the normal view.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// Puts the cursor on a line counted from 1 (clamped), scrolling it into view; answers 1.
int16_t GoToLine(WindowState* state, int32_t line);

// Vertical scroll steps (scroll bar and drag auto-scroll); answer 1.
int16_t ScrollLineUp(WindowState* state);
int16_t ScrollLineDown(WindowState* state);
// flag 1: a keyboard command (selection handling, end-of-text rule); 0: scroll bar or drag.
int16_t PageUp(WindowState* state, int16_t flag);
int16_t PageDown(WindowState* state, int16_t flag);

// Horizontal scroll steps: page 0 a step, 1 half a window; answer 1.
int16_t ScrollLeft(WindowState* state, int16_t page);
int16_t ScrollRight(WindowState* state, int16_t page);
// code 'L'/'R' half a window, 'l'/'r' one "M", anything else `percent` of the range.
int16_t ScrollToColumn(WindowState* state, char code, int16_t percent);

// Moves the cursor to the start of the previous word; with `move` 1 the view follows
// (GoToLine), with 0 only the cursor is set. 1.
int16_t PrevWord(WindowState* state, int16_t move);
// Double click: selects the word at the cursor; answers 1.
int16_t SelectWord(WindowState* state);

}  // namespace kal
