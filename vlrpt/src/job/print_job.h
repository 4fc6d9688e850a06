// The print job's own steps: the sheets of a run, the passes and the spooler's error
// texts.
#pragma once

#include "vlrpt/view_pass.h"

namespace vlrpt {

// Writes one sheet placement per page position of every sheet side into `sheets`, in
// sheet, row, column order (fronts, then backs for two-sided types 2 and 4), and rounds
// *pageCount up to whole sheets. 1 done (also for an unknown type, which writes nothing),
// 0 nothing done: no pages, or the store failed.
int16_t ImposePages(RecordStore* sheets, int16_t type, int16_t down, int16_t across,
                    int16_t* pageCount);

// 1 when a pass has started (print its sheets, then EndPrintPass), 0 when there is no
// further pass or it could not start.
int16_t RunPrintPasses();
// Ends the pass's document; 1 when it closed without error.
int16_t EndPrintPass();
// Shows a spooler error not yet reported (bit 0x4000 set), captioned `caption`.
void ShowPrintError(const char* caption, int16_t code);

}  // namespace vlrpt
