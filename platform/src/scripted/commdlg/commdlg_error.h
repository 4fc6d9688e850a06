// The extended error the common dialogs leave for CommDlgExtendedError.
#pragma once

#include "windows.h"

namespace platform::commdlg {

// 0 for OK and Cancel; a CDERR_, PDERR_ or FNERR_ code for a failure.
void SetError(DWORD code);

}  // namespace platform::commdlg
