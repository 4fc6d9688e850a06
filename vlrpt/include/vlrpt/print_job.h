// Printing a run: the pages put onto sheets, the print job of one or two passes, what the
// organizer asks of the Printing dialog (vlrpt/printing_dialog.h), and the abort procedures
// that keep the organizer responsive meanwhile.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"
#include "vlrpt_export.h"

namespace owl {
class TWindow;
}

extern "C" {
// Rebuilds the run's sheet placements from its page placements; call it after formatting
// and before DOPRINTJOB. Answers 0.
VLRPT_API int16_t REARRANGEPAGES(view_pass* pass);
// Prints the run's sheets: 2 when there is nothing to print, 1 when the job ran (also when
// it was cancelled or failed after it started).
VLRPT_API int16_t DOPRINTJOB(owl::TWindow* parent, view_pass* pass);
// Asks for the output file when printing into a file with no name yet: 1 go on, 0 the user
// cancelled. Without print-to-file the output name becomes null (the printer's port).
VLRPT_API int16_t GETPRINTTOFILE(HWND owner, int16_t printToFile, PrintDocumentInfo* document);
// Nonzero once the user pressed Cancel in the Printing dialog.
VLRPT_API int16_t PRDIDUSERCANCEL();
// Lets waiting messages through; 1 to go on, 0 when the user cancelled. Formatters call it
// between entries.
VLRPT_API int16_t PRFORMATABORTPROC();
// The abort procedure registered with the spooler: 1 to go on, 0 to abort.
VLRPT_API BOOL SPRINTABORTPROC(HDC printer, int code);
// Shows a printf-style status line (at most 79 characters) in the Printing dialog, when it
// is open.
VLRPT_API void PRSETSTATUSMESSAGE(const char* format, ...);
}
