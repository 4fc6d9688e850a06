// Cut, Copy and Paste: the selection as plain text on the clipboard or in a block for the
// host, and pasting the clipboard's text or picture at the caret.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Copies the selection as plain text: to the clipboard (toClipboard set; command 628 also
// deletes it afterwards) or into a new block kept in selBuffer and selBufferSize. 1, or 0
// when there is no selection or the copy failed (reported).
int16_t CopyToClipboard(WindowState* state, int16_t commandId, int16_t toClipboard);
// Appends the line's characters firstCol..lastCol (inclusive, stopping at the line's end)
// that plain text keeps, and the line end, at *position of the buffer; *position moves past
// them and a 0 is stored there. The buffer holds at least lastCol - firstCol + 4 bytes from
// *position. 1.
int16_t ExtractPlainText(WindowState* state, int32_t line, int16_t firstCol, int16_t lastCol,
                         char* buffer, int32_t* position);
// Pastes the clipboard at the caret: format 0 the best one on offer, CF_TEXT (1) text only,
// cfRtf rich text only. 1 when pasted, the picture paste's answer for a picture, else 0.
int16_t CopyFromClipboard(WindowState* state, UINT format);

}  // namespace kal
