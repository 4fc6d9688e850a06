// Accelerator translation: the window's accelerator table turns keys into commands, which
// TranslateAccelerator sends back through the command front end at once.
#include "core/window/window_proc.h"

namespace kal {

namespace {

bool IsCharMessage(UINT message) {
  return message == WM_CHAR || message == WM_SYSCHAR || message == WM_DEADCHAR ||
         message == WM_SYSDEADCHAR;
}

// Takes from the window's queue the character and the release that the translated
// keystroke made, as far as they lead the queue. Messages of other keys and whatever the
// host posted stay where they are.
void DropKeystrokeMessages(HWND hwnd, const MSG& key) {
  const bool keyDown = key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN;
  bool charTaken = false;
  bool releaseTaken = false;
  MSG next;
  while (PeekMessage(&next, hwnd, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
    bool ours = false;
    if (IsCharMessage(next.message)) {
      // TranslateMessage gives the character the keystroke's own lParam.
      ours = keyDown && !charTaken && next.lParam == key.lParam;
      charTaken = charTaken || ours;
    } else if (next.message == WM_KEYUP || next.message == WM_SYSKEYUP) {
      ours = keyDown && !releaseTaken && next.wParam == key.wParam;
      releaseTaken = releaseTaken || ours;
    }
    if (!ours) break;
    PeekMessage(&next, hwnd, next.message, next.message, PM_REMOVE | PM_NOYIELD);
  }
}

}  // namespace

int16_t TranslateKeys(WindowState* state, UINT message, WPARAM wParam, LPARAM lParam,
                      HACCEL accel) {
  if (state->flags & 0x20) return 0;
  if (message == WM_SETCURSOR || message == WM_NCHITTEST || message == WM_MOUSEMOVE) return 0;
  if (!accel || state->inAccelTranslate) return 0;

  const HWND hwnd = state->hWnd;
  MSG key{};
  key.hwnd = hwnd;
  key.message = message;
  key.wParam = wParam;
  key.lParam = lParam;
  state->inAccelTranslate = 1;
  state->accelRefused = 0;
  int answer = TranslateAccelerator(hwnd, accel, &key);
  // The command may have closed the window: its state is gone then.
  if (!StateAlive(hwnd, state)) return static_cast<int16_t>(answer);
  state->inAccelTranslate = 0;
  if (state->accelRefused) answer = 0;
  if (answer) DropKeystrokeMessages(hwnd, key);
  return answer ? 1 : 0;
}

}  // namespace kal
