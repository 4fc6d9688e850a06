// Character formatting as the editing routines use it: the font that typed text takes.
#pragma once

#include <cstdint>

#include "../core/window_state.h"

namespace kal {

// The font id in effect at the caret or the selection: the pending font, the font of a
// character block's earlier end, or the one the caret continues, corrected so that typed text
// never takes a field, hidden, footnote or protected font the caret's character lacks. A
// picture or object slot answers 0.
int16_t GetEffectiveFontId(WindowState* state);

}  // namespace kal
