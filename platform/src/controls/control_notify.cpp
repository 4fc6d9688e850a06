#include "controls/control_notify.h"

namespace platform::controls {

WORD ControlId(HWND control) { return static_cast<WORD>(GetDlgCtrlID(control)); }

void NotifyParent(HWND control, int code) {
  HWND parent = GetParent(control);
  if (parent == HWND{}) return;
  SendMessage(parent, WM_COMMAND, ControlId(control),
              MAKELPARAM(HandleValue(control), static_cast<WORD>(code)));
}

HBRUSH AskCtlColor(HWND control, HDC dc, int kind) {
  HWND parent = GetParent(control);
  if (parent == HWND{}) return HBRUSH{};
  LRESULT brush = SendMessage(parent, WM_CTLCOLOR, HandleValue(dc),
                              MAKELPARAM(HandleValue(control), static_cast<WORD>(kind)));
  return static_cast<HBRUSH>(static_cast<uint16_t>(brush));
}

HDC ControlDC(HWND) { return HDC{}; }

void ReleaseControlDC(HWND, HDC) {}

}  // namespace platform::controls
