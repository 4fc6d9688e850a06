// What the rest of the layer asks of the scripted user.
#pragma once

#include <string>

#include "drivinit.h"
#include "windows.h"

namespace platform::user::detail {

// A modal dialog was shown: logs it (template name as "#id" for a number).
void DialogShown(HWND owner, LPCSTR templateName, HWND dialog);
// The modal loop calls this whenever the dialog waits for the user (its queue is empty),
// with turn counting from 0 for this dialog. Answers false when the user will do nothing
// more; the loop then ends the dialog with -1.
bool DialogWaits(HWND dialog, int turn);
// The modal loop ended: records the result in the dialog's log entry.
void DialogEnded(HWND dialog, int result);

// The command picked from a popup menu, 0 when dismissed. Logged.
UINT AskPopupMenu(HMENU menu, HWND owner, int x, int y, UINT flags);

// A printer driver's setup dialog: IDOK (with dm as the user left it) or IDCANCEL. Logged.
int AskDeviceMode(HWND owner, const std::string& device, DEVMODE& dm);

}  // namespace platform::user::detail
