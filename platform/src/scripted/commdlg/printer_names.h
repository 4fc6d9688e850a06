// Printers by name: the default printer and the [devices] list of WIN.INI, and the
// DEVNAMES blocks that carry a printer's names between a program and PrintDlg.
#pragma once

#include <optional>
#include <string>

#include "windows.h"

namespace platform::commdlg {

struct PrinterNames {
  std::string driver;  // the driver module's name, without ".DRV"
  std::string device;
  std::string port;
};

// WIN.INI's [windows] device= "device,driver,port". Answers 0 and the printer, or
// PDERR_NODEFAULTPRN when none is set and PDERR_PARSEFAILURE when the entry lacks a part.
DWORD DefaultPrinter(PrinterNames& printer);

// WIN.INI's [devices] entry "device=driver,port[,port...]" (the first port).
std::optional<PrinterNames> InstalledPrinter(const std::string& device);

// Whether two names are the same printer (device names compare case-insensitively).
bool SamePrinter(const PrinterNames& a, const PrinterNames& b);

// Reads a DEVNAMES block, checking each offset and name against the block's size.
std::optional<PrinterNames> ReadDevNames(HGLOBAL block);
// A new movable DEVNAMES block; null when there is no memory.
HGLOBAL MakeDevNames(const PrinterNames& printer, bool isDefault);

}  // namespace platform::commdlg
