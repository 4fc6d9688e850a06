// The style sheet as the rest of the control uses it: the fonts of a paragraph follow the
// paragraph's style.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// The font id that carries paragraph style `paraStyle` in place of font `fontId`'s own. A
// picture or object slot takes the style in place and keeps its id; `fontId` when no slot
// can be had.
int16_t SetFontParaStyle(WindowState* state, int16_t fontId, int16_t paraStyle);

}  // namespace kal
