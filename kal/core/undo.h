// The window's undo list.
#pragma once

#include <cstdint>

#include "window_state.h"

namespace kal {

// Records one editing step before it is made: type 'I' insertion, 'D' deletion, 'F' format
// change, 'R' overwrite of one character; the end column is inclusive. A failure is reported
// and the step goes unrecorded.
void SaveUndo(WindowState* state, int32_t beginLine, int16_t beginCol, int32_t endLine,
              int16_t endCol, char type);
// Frees every entry of the undo list.
int16_t FreeUndo(WindowState* state);
// The Undo command: reverses the newest group of steps; 1.
int16_t Undo(WindowState* state);

}  // namespace kal
