// Notifications to the host: the registered message callback, else the VBX callback, else
// the parent window.
#include "core/window/window_proc.h"

namespace kal {

LRESULT SendParentMessage(WindowState* state, UINT message, WPARAM wParam, LPARAM lParam,
                          int16_t send) {
  if (!state) return 0;
  const HWND hwnd = state->hWnd;
  if (state->msgCallback) return state->msgCallback(hwnd, message, wParam, lParam);
  if (state->vbxCallback) return state->vbxCallback(hwnd, message, wParam, lParam);
  // A control in a window of another class has no parent of its own to tell.
  if (state->slotBound) return 0;
  const HWND parent = state->hParent;
  if (!parent || !IsWindow(parent)) return 0;

  const HWND focus = GetFocus();
  // The control stays disabled while the host handles the message, so that the host cannot
  // feed it input in the meantime.
  bool disabledHere = false;
  if (send && IsWindowEnabled(hwnd)) {
    EnableWindow(hwnd, FALSE);
    disabledHere = true;
  }
  LRESULT answer = SendMessage(parent, message, wParam, lParam);
  if (disabledHere && IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  if (!!focus && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
  return answer;
}

}  // namespace kal
