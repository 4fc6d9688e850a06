// What a double click offers the position at the caret before it selects a word: the
// embedded object there, and the hyperlink there.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Activates the embedded object at the caret (flag 1 from the Edit Ole Object command, 0
// from a double click); 0 when the character there is no object slot.
int16_t EditOleObject(WindowState* state, int16_t flag);
// Tells the host about the hyperlink at the caret; 0 when there is none.
int16_t NotifyHyperlink(WindowState* state);

}  // namespace kal
