// Device modes from a printer's driver, as PrintDlg gets them.
#pragma once

#include <string>

#include "printer_names.h"

namespace platform::commdlg {

// The device name a DEVMODE block holds, "" when the block is too small to hold one.
std::string DeviceNameOf(HGLOBAL devMode);

// Whether a block holds a whole device mode (its dmSize and dmDriverExtra bytes within the
// block) for the device.
bool IsDevModeFor(HGLOBAL devMode, const std::string& device);

// Loads the printer's driver (driver + ".DRV") and has its ExtDeviceMode entry make a new
// movable DEVMODE block: the driver's defaults, merged with `given` when that is a device
// mode of the same device. Answers 0 and the block (null when the driver has no
// ExtDeviceMode entry, as drivers written before device modes), PDERR_LOADDRVFAILURE,
// PDERR_GETDEVMODEFAIL or CDERR_MEMALLOCFAILURE.
DWORD MakeDevMode(HWND owner, const PrinterNames& printer, HGLOBAL given, HGLOBAL& made);

}  // namespace platform::commdlg
