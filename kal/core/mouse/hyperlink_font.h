// Whether a font slot marks hyperlink text.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// 1 when characters of the font id belong to a hyperlink (by the window's hyperlink style
// mask and colour), else 0; 0 for an id outside the font table.
int16_t IsHyperlinkFont(WindowState* state, int16_t fontId);

}  // namespace kal
