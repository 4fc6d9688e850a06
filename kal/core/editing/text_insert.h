// Inserting a plain-text buffer at the caret: the routine that the host's text calls, Paste
// and Undo share.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Where the scan of a buffer stands: the next piece to insert and why it ended.
struct TextScan {
  const char* text;  // the buffer, ending in 0
  int16_t* fontIds;  // one id per character, or null
  int32_t position;  // first character of the piece
  int16_t pieceLength;
  int16_t room;   // characters the caret line takes; 0 once used up
  int16_t space;  // characters the caret line can hold at all
  int16_t endOfBuffer;
  int16_t lineBreak;  // the piece ended at CR LF
  int16_t paraEnd;    // the piece ended with a paragraph end not followed by CR
};

// Inserts the 0-terminated text at the caret. fontIds (one per character) or null: the
// characters take pendingFontId or the font before the caret. paraIds or null: one id per
// line produced, or one id for all when its second entry is -1. With noParaMark no
// paragraph end is added at a CR LF. The caret ends after the text; the caller rewraps and
// repaints.
void InsertTextBuffer(WindowState* state, const char* text, int16_t* fontIds,
                      const int16_t* paraIds, int16_t noParaMark);
// Finds the next piece of the buffer to insert; 1.
int16_t ScanTextPiece(WindowState* state, TextScan* scan);

}  // namespace kal
