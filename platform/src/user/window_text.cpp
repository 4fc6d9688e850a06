// Window text, through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH so that a control's own
// procedure can answer for it.
#include <algorithm>

#include "user/window_record.h"

extern "C" {

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

// Copies at most size-1 characters and ends them; answers the number copied.
int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!IsWindow(hwnd)) return 0;
  WPARAM room = static_cast<WPARAM>(std::min(size, 0xFFFF));
  LRESULT n = SendMessage(hwnd, WM_GETTEXT, room, reinterpret_cast<LPARAM>(buffer));
  return static_cast<int>(std::clamp<LRESULT>(n, 0, room - 1));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // extern "C"
