// DispatchMessage, TranslateMessage and RegisterWindowMessage.
#include "user/key_state.h"
#include "user/keyboard_layout.h"
#include "user/timers.h"
#include "user/window_record.h"
#include "vlplatform/clock.h"

using namespace platform::window;

extern "C" {

// A WM_TIMER carrying the procedure a timer was given calls it. A WM_PAINT whose procedure
// neither began a paint nor validated would come back for ever: the window is validated
// then, with a note.
LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if ((msg->message == WM_TIMER || msg->message == WM_SYSTIMER) && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    UINT id = msg->wParam;
    if (!IsTimerProc(msg->hwnd, id, proc)) return 0;
    proc(msg->hwnd, msg->message, id, platform::clock::Now());
    return 0;
  }
  WindowPtr w = Find(msg->hwnd);
  if (!w || !OnOwnThread(*w)) return 0;
  if (msg->message != WM_PAINT) return CallProc(w, msg->message, msg->wParam, msg->lParam);
  unsigned before = w->validations;
  LRESULT result = CallProc(w, WM_PAINT, msg->wParam, msg->lParam);
  if (!w->destroyed && w->validations == before && (w->updatePending || w->internalPaint)) {
    ValidateRect(w->hwnd, nullptr);
    w->internalPaint = false;
    AddNote("WM_PAINT left unvalidated; the window was validated");
  }
  return result;
}

// WM_KEYDOWN of a character key posts WM_CHAR, WM_SYSKEYDOWN WM_SYSCHAR, with the same
// lParam, to come next. The shift keys are read from the key state as of this message.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  if (msg->wParam > 0xFF) return FALSE;
  Modifiers m;
  m.shift = SyncKeyDown(VK_SHIFT);
  m.ctrl = SyncKeyDown(VK_CONTROL);
  m.alt = SyncKeyDown(VK_MENU);
  m.caps = SyncKeyToggled(VK_CAPITAL);
  bool sys = msg->message == WM_SYSKEYDOWN;
  // Alt is what makes a key a system key; its character is the plain one.
  if (sys) m.alt = false;
  int ch = CharOfKey(static_cast<BYTE>(msg->wParam), m);
  if (ch < 0) return FALSE;
  QueuedMessage q =
      MakePosted(msg->hwnd, sys ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch), msg->lParam);
  std::shared_ptr<MessageQueue> queue = CurrentQueue();
  if (WindowPtr w = Find(msg->hwnd); w && w->queue) queue = w->queue;
  return Enqueue(*queue, q, true);
}

// Names are atoms: the same name (in any case) answers the same message, 0xC000 to 0xFFFF.
UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name) || !*name || name[0] == '#') return 0;
  ATOM atom = GlobalAddAtom(name);
  return atom >= 0xC000 ? atom : 0;
}

}  // extern "C"
