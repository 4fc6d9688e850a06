// The window's undo list: at most 20 recorded steps, undone newest group first.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

constexpr int16_t kUndoEntries = 20;

// Records one editing step before it is made: type 'I' insertion, 'D' deletion, 'F' format
// change, 'R' overwrite of one character; the end column is inclusive. A failure is reported
// and the step goes unrecorded.
void SaveUndo(WindowState* state, int32_t beginLine, int16_t beginCol, int32_t endLine,
              int16_t endCol, char type);
// Frees every entry of the undo list; 1.
int16_t FreeUndo(WindowState* state);
// Frees the oldest entry and moves the later ones down by one; 1 (also for an empty list).
int16_t DropOldestUndo(WindowState* state);
// Writes CR at `position` of the saved text and LF after it, their font ids the id of the
// character before them (0 for none or a picture slot); answers the position plus 2.
int32_t AppendLineEnd(WindowState* state, int32_t position, char* text, int16_t* fontIds);
// The Undo command: reverses the newest group of steps; 1.
int16_t Undo(WindowState* state);

}  // namespace kal
