// Paragraph frames and drawing objects as the editing keys reach them.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// The Delete key with sizing handles shown: asks whether to delete the frame or drawing
// object they belong to and deletes it when confirmed; 1 when it was deleted, else 0.
int16_t ConfirmDeleteObject(WindowState* state);

}  // namespace kal
