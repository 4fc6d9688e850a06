// PrintDlg's printer DC: CreateDC (or CreateIC) with the printer's driver, device and port
// and the device mode the dialog ends with. A block too small for the device mode it holds
// is not handed on: the printer's own settings are taken instead.
#include "printer_dc.h"

#include <cstring>

#include "drivinit.h"
#include "windows.h"

namespace platform::commdlg {

HDC CreatePrinterDC(const PrinterNames& printer, HGLOBAL devMode, bool infoOnly) {
  const void* dm = nullptr;
  if (devMode != HGLOBAL{} && GlobalSize(devMode) >= sizeof(DEVMODE)) {
    dm = GlobalLock(devMode);
    DEVMODE header;
    if (dm) std::memcpy(&header, dm, sizeof header);
    if (dm && DWORD{header.dmSize} + header.dmDriverExtra > GlobalSize(devMode)) {
      GlobalUnlock(devMode);
      dm = nullptr;
    }
  }
  HDC dc = infoOnly
               ? CreateIC(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), dm)
               : CreateDC(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), dm);
  if (dm) GlobalUnlock(devMode);
  return dc;
}

}  // namespace platform::commdlg
