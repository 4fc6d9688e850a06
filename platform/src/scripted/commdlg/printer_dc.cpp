// PrintDlg's printer DC. Printer DCs come with the drawing layer (CreateDC / CreateIC over
// the stand-in printer drivers); until that exists no printer DC can be made, and PrintDlg
// answers PD_RETURNDC and PD_RETURNIC with PDERR_CREATEICFAILURE, as it does for a printer
// whose DC cannot be made.
#include "printer_dc.h"

namespace platform::commdlg {

HDC CreatePrinterDC(const PrinterNames&, HGLOBAL, bool) { return HDC{}; }

}  // namespace platform::commdlg
