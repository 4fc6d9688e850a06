// The line commands of the plain-text editor: inserting, deleting, splitting and joining
// whole lines, and the break lines put in front of the cursor line.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// An empty line after (before) the cursor line; 1.
int16_t InsertLineAfter(WindowState* state);
int16_t InsertLineBefore(WindowState* state);
// Removes the cursor line; 1.
int16_t DeleteLine(WindowState* state);
// Splits the cursor line at the cursor; the new line starts with `indent` spaces. 1, or 0
// when the line table is full.
int16_t KalSplitLine(WindowState* state, int16_t indent);
// Appends the next line (without its leading spaces) to the cursor line; 1.
int16_t KalJoinLine(WindowState* state);

// After the cursor line moved: when it left the window, the window is centred on it (not
// above line 0); curRow follows. Answers 1.
int16_t KeepCursorInWindow(WindowState* state);

}  // namespace kal
