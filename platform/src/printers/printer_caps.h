// GetDeviceCaps of printer DCs.
#pragma once

#include "gdi/dc.h"
#include "printers/devmode.h"

namespace platform::printers {

gdi::DeviceCaps PrinterCaps(const Driver& driver, const DEVMODE& dm);

}  // namespace platform::printers
