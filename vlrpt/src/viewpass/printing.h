// Starting the printer for a view pass: the copied printer context, the working device mode
// and the printer device context the output layer draws on.
#pragma once

#include "vlrpt/view_pass.h"

namespace vlrpt {

// 1 started, 0 failed (nothing is left acquired).
int16_t BeginPrinting(const PrinterContext* context);
// The library's copy of the caller's printer context.
const PrinterContext& CopiedPrinterContext();

}  // namespace vlrpt
