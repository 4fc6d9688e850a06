// Copying or moving the selection block to the caret (commands "Copy Line Block" and "Move
// Line Block", which act on character blocks too).
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Copies the line block after the caret line (after the block when the caret line lies in
// it); with `move` the source lines are deleted. The caret goes to the first copied line and
// the window is repainted. 1.
int16_t CopyOrMoveLineBlock(WindowState* state, int16_t move);
// Copies the character block to the caret; with `move` the source is deleted. Nothing
// changes when the caret lies inside the block, the line table cannot take the lines or a
// line would grow past maxLineLength (message 85). The window is repainted. 1.
int16_t CopyOrMoveCharBlock(WindowState* state, int16_t move);

}  // namespace kal
