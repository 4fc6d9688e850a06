// The one-character marker lines that breaks and tables put into the text.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Opens a line before `line` (0 .. lineCount) holding the one character with its font id. A
// paragraph id or cell id that is not negative replaces the one the line inherits from the
// line before it; a nonzero flag word gives the line a layout record with those
// lineInfoFlags. The paragraph-end and cell-end characters end their paragraph. 1, or 0 when
// the line table is full (message 88) or the arguments name no line.
int16_t InsertMarkerLine(WindowState* state, int32_t line, char character, int16_t fontId,
                         int16_t paraId, uint16_t infoFlags, int16_t cellId);

}  // namespace kal
