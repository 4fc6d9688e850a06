// The device context PrintDlg hands back with PD_RETURNDC or PD_RETURNIC.
#pragma once

#include "printer_names.h"

namespace platform::commdlg {

// Makes a DC (or, with infoOnly, an information context) for the printer with the device
// mode in `devMode` (may be null). Null when it cannot be made.
HDC CreatePrinterDC(const PrinterNames& printer, HGLOBAL devMode, bool infoOnly);

}  // namespace platform::commdlg
