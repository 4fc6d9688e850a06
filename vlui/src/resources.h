// VLUI's own resources: dialog templates 100 and 101, bitmaps 100 to 114, strings 100 to 108
// and the smart-button map 101.
#pragma once

#include "windows.h"

namespace vlui {
void AddLibraryResources(HINSTANCE instance);
}  // namespace vlui
