// Starting the printer for a view pass: the copied printer context, the working device mode
// and the printer device context the output layer draws on.
#pragma once

#include "vlrpt/view_pass.h"

namespace vlrpt {

// 1 started, 0 failed (nothing is left acquired).
int16_t BeginPrinting(const PrinterContext* context);
// Points the three pointers at the device, driver and port names packed one after the other
// in `names`; false when one is empty or the names run past the block.
bool SplitPrinterNames(char (&names)[100], char** device, char** driver, char** port);
// Whether the printer's paper is the form's (by paper code, else by size in tenths of a
// millimetre); when not, warns "Printer may be loaded with the wrong size paper." and
// answers 0. Printing goes on either way.
int16_t CheckPaperSize(const PaperForm& form, const DEVMODE& workingDevMode);
// The library's copy of the caller's printer context.
PrinterContext& CopiedPrinterContext();

}  // namespace vlrpt
