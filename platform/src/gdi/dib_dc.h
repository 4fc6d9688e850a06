// DCs that draw on a caller's packed device-independent bitmap (CreateDC("DIB")), built by
// the bitmap code.
#pragma once

#include "windows.h"
#include "wingdi.h"

namespace platform::gdi {

// A DC drawing on the packed DIB (header, colour table, bits); null when the DIB is not one
// it can draw on.
HDC CreateDibDC(const void* packedDib);

}  // namespace platform::gdi
