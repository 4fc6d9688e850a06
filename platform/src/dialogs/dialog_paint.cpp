#include "controls/control_notify.h"
#include "dialogs/dialog_state.h"

namespace platform::dialogs {

// A dialog asks itself for its background, as its controls ask it for theirs: the dialog
// procedure may answer a brush, else the window defaults give COLOR_WINDOW.
BOOL EraseDialog(HWND dialog, HDC dc) {
  HBRUSH brush = controls::AskColor(dialog, dialog, dc, CTLCOLOR_DLG);
  if (!IsWindow(dialog)) return FALSE;
  RECT client{};
  GetClientRect(dialog, &client);
  FillRect(dc, &client, brush);
  return TRUE;
}

}  // namespace platform::dialogs
