// The dialog class "#32770" and DefDlgProc: the dialog procedure is asked first, then the
// dialog manager's defaults apply.
#include <atomic>
#include <mutex>

#include "controls/control_classes.h"
#include "dialogs/dialog_state.h"

namespace platform::dialogs {

namespace {

// Messages whose answer is the dialog procedure's own return value; the others take
// DWL_MSGRESULT when the procedure handled them.
bool AnswersDirectly(UINT msg) {
  switch (msg) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

// WM_CLOSE is the Cancel button: IDCANCEL is posted unless that button is disabled.
void CloseAsCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel != HWND{} && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(HandleValue(cancel), BN_CLICKED));
}

LRESULT Defaults(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<DialogState> st = DialogStateOf(dialog);
  switch (msg) {
    case WM_INITDIALOG:
      return FALSE;
    case WM_CLOSE:
      CloseAsCancel(dialog);
      return 0;
    case DM_GETDEFID:
      return st && st->defId ? MAKELRESULT(st->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (st) SetDefaultId(dialog, *st, wParam);
      return TRUE;
    case WM_NEXTDLGCTL:
      NextDlgCtl(dialog, wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      if (!st) break;
      if (LOWORD(wParam) == WA_INACTIVE)
        SaveFocus(dialog, *st);
      else
        RestoreFocus(dialog, *st);
      return 0;
    case WM_SETFOCUS:
      if (!st) break;
      RestoreFocus(dialog, *st);
      return 0;
    case WM_SHOWWINDOW:
      if (st && !wParam) SaveFocus(dialog, *st);
      break;
    case WM_SETFONT:
      if (st) st->font = static_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return st ? HandleValue(st->font) : 0;
    case WM_ERASEBKGND:
      return EraseDialog(dialog, static_cast<HDC>(wParam));
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return -1;  // the list box acts on the key itself
    case WM_COMPAREITEM:
    case WM_COMMAND:
    case WM_GETDLGCODE:
      return 0;
    default:
      break;
  }
  // WM_CTLCOLOR and everything else take the window defaults.
  return DefWindowProc(dialog, msg, wParam, lParam);
}

// WM_NCDESTROY: the font the dialog made goes with it, then its state.
LRESULT FinishDialog(HWND dialog, WPARAM wParam, LPARAM lParam) {
  if (std::shared_ptr<DialogState> st = DialogStateOf(dialog)) DeleteDialogFont(*st);
  platform::controls::DetachState(dialog, kDialogStateOffset);
  return DefWindowProc(dialog, WM_NCDESTROY, wParam, lParam);
}

}  // namespace

std::shared_ptr<DialogState> DialogStateOf(HWND dialog) {
  return controls::FindStateOf<DialogState>(dialog, kDialogStateOffset);
}

bool RegisterDialogClass() {
  static std::once_flag once;
  static std::atomic<bool> ok{false};
  auto registerIt = [] {
    WNDCLASS wc{};
    if (GetClassInfo(HINSTANCE{}, kDialogClassName, &wc)) return true;
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = kDialogClassName;
    return RegisterClass(&wc) != 0;
  };
  std::call_once(once, [&] { ok = registerIt(); });
  if (!ok) ok = registerIt();
  return ok;
}

namespace {
// Registered when the layer loads, beside the control classes.
[[maybe_unused]] const bool registeredAtLoad = RegisterDialogClass();
}  // namespace

}  // namespace platform::dialogs

using namespace platform::dialogs;

extern "C" {

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // Any window whose procedure comes here keeps dialog state, if it has the room.
    if (!DialogStateOf(dialog))
      platform::controls::AttachState(dialog, kDialogStateOffset, std::make_shared<DialogState>());
    return DefWindowProc(dialog, msg, wParam, lParam);
  }
  // Held for the whole message: the dialog may be destroyed while it is handled.
  [[maybe_unused]] std::shared_ptr<DialogState> held = DialogStateOf(dialog);
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLong(dialog, DWL_DLGPROC));
  if (proc) {
    BOOL handled = proc(dialog, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) return FinishDialog(dialog, wParam, lParam);
    if (handled) {
      if (AnswersDirectly(msg)) return handled;
      return IsWindow(dialog) ? GetWindowLong(dialog, DWL_MSGRESULT) : 0;
    }
    if (!IsWindow(dialog)) return 0;
  }
  if (msg == WM_NCDESTROY) return FinishDialog(dialog, wParam, lParam);
  return Defaults(dialog, msg, wParam, lParam);
}

}  // extern "C"
