// The screen as GDI sees it: its depth and size, the capabilities its DCs answer, and the
// surface a display DC draws on.
#pragma once

#include <memory>

#include "gdi/dc.h"

namespace platform::gdi {

// Bits per pixel of the screen: 4, 8 (a palette device, the default), 16 or 24.
int ScreenDepth();
// What a DC of the screen answers to GetDeviceCaps.
DeviceCaps ScreenCaps();
// Sets the colour fields of a device's capabilities for a depth of 1, 4, 8, 16 or 24 bits.
void ApplyDepth(DeviceCaps& caps, int bits);
// The surface CreateDC("DISPLAY") draws on, made (or remade) at the screen's size.
std::shared_ptr<Surface> ScreenSurface();

}  // namespace platform::gdi
