// The system caret, the view-follows-caret pair and the scroll-bar thumbs.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Creates, places or drops the caret for the cursor position; answers 1.
int16_t PositionCaret(WindowState* state);
// Destroys the caret; answers 1.
int16_t DestroyControlCaret(WindowState* state);
// 1 when the caret shows at the position (line -1: the saved caret position); creates or
// destroys the system caret to match.
int16_t CaretPosVisible(WindowState* state, int32_t line, int16_t col);
// Saves the caret as an absolute offset before the view scrolls away from it; answers 1.
int16_t SaveCaretOffset(WindowState* state);
// Brings the view back to the caret before a command (its id) or a typed character (0).
int16_t RestoreCaretView(WindowState* state, int16_t command);
// Sets both thumbs (0..100) from the view; answers 1.
int16_t UpdateScrollBars(WindowState* state);

// Where the caret stands (the cursor, or the saved offset while the view is away from it)
// and its top and height in logical pixels, clipped to the text area.
void CaretTarget(WindowState* state, int32_t* line, int16_t* col, int16_t* y, int16_t* height);
// Moves the system caret to a position whose top is y.
void PlaceSystemCaret(WindowState* state, int32_t line, int16_t col, int16_t y);

}  // namespace kal
