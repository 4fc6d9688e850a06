// The selection block: putting it in order, the checks that may refuse its deletion, and
// deleting it (whole lines or a character range).
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Puts the block in order and range. 1 when a block remains or there is none; 0 when an
// empty character block was dropped.
int16_t NormalizeBlock(WindowState* state);
// Widens a character block so that it holds whole footnotes (mark and text); 1 when done
// (or nothing was needed), 0 when it is no character block or a footnote edge is missing.
int16_t WidenBlockOverFootnotes(WindowState* state);
// 0 when the block may be deleted, 1 when the deletion is refused (reported when `report`).
int16_t CheckBlockDeletion(WindowState* state, int16_t report);
// Delete the line block or the character block; `repaint` places the caret at the block's
// begin and repaints, else the caller does. Both answer 1.
int16_t DeleteLineBlock(WindowState* state, int16_t repaint);
int16_t DeleteCharBlock(WindowState* state, int16_t repaint);
// The caret line within the document; the view recentred on it when it lies outside the
// window, and curRow following.
void RecentreOnCaret(WindowState* state);
// KALDELETEBLOCK on a window's state: 1 when the block was deleted, 0 when there is no
// block or its deletion was refused (the refusal is reported; the block stays).
int16_t DeleteBlock(WindowState* state, int16_t repaint);

}  // namespace kal
