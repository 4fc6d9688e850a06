// Embedded OLE objects held in font-table slots.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Closes and releases the embedded object of a slot (object, view, client site); 1.
int16_t ReleaseOleObject(WindowState* state, int16_t slot);

}  // namespace kal
