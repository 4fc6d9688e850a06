// What the page tests share: the stand-in PostScript printer as WIN.INI's device, so that a
// print-view window lays out for its resolution and letter paper.
#pragma once

#include "kal.h"
#include "vlplatform/printers.h"
#include "windows.h"

namespace pagestest {

inline void UsePostScriptPrinter() {
  // WIN.INI's printers are installed on first read; the device is then chosen.
  char buffer[8];
  GetProfileString("windows", "device", "", buffer, sizeof buffer);
  platform::printers::InstallPrinters();
  KALSETDEFPRINTER(nullptr, nullptr, nullptr);
  WriteProfileString("windows", "device", "PostScript Printer,PSCRIPT,LPT1:");
}

}  // namespace pagestest
