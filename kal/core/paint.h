// The repaint driver's entry points and the input tests that let long work stop early.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// WM_PAINT: takes the paint rectangle and repaints; answers 1.
int16_t PaintMessage(WindowState* state);
// The repaint driver; nothing while refreshOn is 0. Answers 1.
int16_t PaintWindow(WindowState* state);
// Places the caret after a pass and notes whether it stands on footnote text; answers 1.
int16_t RepaintCaret(WindowState* state);
// A typed key (or, during a mouse selection, a mouse move) waits for the window.
bool KeyInputPending(WindowState* state);
// As KeyInputPending, and also any mouse-button message.
bool InputPending(WindowState* state);

// ---- The plain layout: one screen row per line from topLine, in slot 0's font ----

// Height of one screen row in pixels (at least 1).
int16_t PlainRowHeight(WindowState* state);
// Width in pixels of a whole line.
int16_t PlainLineWidth(WindowState* state, int32_t line);
// Width in pixels of one character of slot 0's font.
int16_t PlainCharWidth(WindowState* state, char c);

}  // namespace kal
