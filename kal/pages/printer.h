// Choosing the window's printer. What the other parts of the control call of the printer is
// declared in pages.h.
#pragma once

#include <cstdint>

#include "pages/pages.h"

namespace kal {

// The printer to use: the library default, else WIN.INI's [windows] device=. 1 when found.
int16_t GetDefaultDevice(WindowState* state, char* device, char* driver, char* port);

}  // namespace kal
