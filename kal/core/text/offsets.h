// Absolute character offsets from the start of the document. With word wrap off every line
// counts its length plus 2 (CR LF); with word wrap on its length alone.
#pragma once

#include <cstdint>

namespace kal {

struct WindowState;

int32_t LineColToOffset(WindowState* state, int32_t line, int16_t col);
void OffsetToLineCol(WindowState* state, int32_t offset, int32_t* line, int16_t* col);

}  // namespace kal
