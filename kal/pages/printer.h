// The window's printer: choosing it, its device context and page geometry, and the page sizes
// and orientation of the sections.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// The printer to use: the library default, else WIN.INI's [windows] device=. 1 when found.
int16_t GetDefaultDevice(WindowState* state, char* device, char* driver, char* port);
// Opens the printer DC and reads resolution, page size and printable offsets; 0 after 46.
int16_t OpenCurPrinter(WindowState* state);
int16_t SetAllSectionsOrient(WindowState* state, int16_t orientation);
int16_t SectionPageSizes(WindowState* state);
// Makes sure the page-frame table holds entry index and clears it to its defaults.
int16_t NewPageFrame(WindowState* state, int16_t index);

}  // namespace kal
