// The Printing dialog of a print job: made when the printer starts, kept while the run
// formats and prints, closed by the user's Cancel or when the printer is released.
#pragma once

#include <cstdint>

namespace vlrpt {

// 1 when the dialog is there or was made; 0 when it could not be made (after telling the
// user).
int16_t ShowPrintingDialog();
// Closes the dialog and lets its procedure instance go.
void ReleasePrintingDialog();
// Set by the dialog's Cancel, cleared when the dialog opens.
bool UserCancelled();

}  // namespace vlrpt
