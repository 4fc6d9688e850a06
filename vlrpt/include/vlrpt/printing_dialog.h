// The modeless Printing dialog shown while a run formats and prints; its Cancel stops both.
#pragma once

#include "vlrpt_export.h"
#include "windows.h"

extern "C" {
// The dialog's procedure: titles the dialog, greys its Close item and clears the cancel flag
// when it opens; Cancel sets the flag and closes the dialog.
VLRPT_API BOOL SPRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
