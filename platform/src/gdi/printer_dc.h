// Printer device contexts, built by the printer code: CreateDC and CreateIC hand every
// driver name other than "DISPLAY" and "DIB" here.
#pragma once

#include "windows.h"
#include "wingdi.h"

namespace platform::gdi {

// A DC (or, with infoOnly, an information context) of the named printer driver; null when
// the driver or device is unknown or the device mode is refused.
HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* devMode,
                    bool infoOnly);

}  // namespace platform::gdi
