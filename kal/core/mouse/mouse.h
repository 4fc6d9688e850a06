// Mouse presses, drag selection and the mouse cursor shape, and the two keyboard-side
// selection routines (the line-block toggle and the Shift step of every cursor move).
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// A button press at client point (x, y); answers 1.
int16_t MouseButtonDown(WindowState* state, int16_t editable, UINT message, WPARAM keys, int16_t x,
                        int16_t y);
// A move with a button held and no current drag object; answers 1.
int16_t MouseDragSelect(WindowState* state, WPARAM keys, int16_t x, int16_t y);
// A move without a button, or after a release (afterRelease 1): the cursor shape; answers 1.
int16_t TrackMouseCursor(WindowState* state, int16_t x, int16_t y, int16_t afterRelease);
// Extends a character block in page mode to whole table cells; answers 1.
int16_t ExtendSelToCells(WindowState* state);

// Maps a client point to mouseLine / mouseCol and notes where it lies (mouseEdge), on the
// ruler (mouseOnRuler) and which drag object is under it (curDragObject); answers 1.
int16_t MouseToTextPos(WindowState* state, int16_t x, int16_t y, int16_t followPage);
// The drag object and handle under a document point (both -1 when none); 1 when one is.
int16_t HitTestDragObject(WindowState* state, POINT docPoint, int16_t* object, int16_t* handle);
// First step of every cursor-movement command: Shift starts or extends a character block,
// no Shift drops one; answers 1.
int16_t BeginShiftSelection(WindowState* state);
// Command 622 (F8): starts a line block at the cursor, fixes it, drops it; answers 1.
int16_t ToggleLineBlock(WindowState* state);

}  // namespace kal
