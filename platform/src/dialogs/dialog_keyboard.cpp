// IsDialogMessage: the dialog keyboard. Tab and Shift+Tab go through the WS_TABSTOP
// controls, the arrows through the focus control's group, Enter presses the default push
// button and Escape Cancel, and Alt+letter (or the letter alone, when the focus control
// takes no characters) works the control whose text underlines that letter. WM_GETDLGCODE
// of the focus control says which keys it keeps for itself.
#include <strings.h>

#include <string>
#include <vector>

#include "dialogs/dialog_groups.h"
#include "dialogs/dialog_state.h"
#include "user/ui_drawing.h"

namespace platform::dialogs {

namespace {

constexpr LONG_PTR kButtonTypeMask = 0x0F;

UINT CodeOf(HWND control, MSG* msg) {
  return static_cast<UINT>(
      SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// A press of the button as the mouse makes it: its click, and for automatic buttons the
// state change.
void ClickButton(HWND button) {
  RECT r{};
  GetClientRect(button, &r);
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
  if (IsWindow(button)) SendMessage(button, WM_LBUTTONUP, 0, at);
}

// WM_COMMAND for Enter or Escape: the button's id, unless the button is there and disabled.
void Command(HWND dialog, WORD id) {
  HWND button = GetDlgItem(dialog, id);
  if (button != HWND{} && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(HandleValue(button), BN_CLICKED));
}

void PressDefault(HWND dialog, HWND focus, UINT focusCode) {
  WORD id = IDOK;
  if (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    id = static_cast<WORD>(GetDlgCtrlID(focus));  // a push button with the focus is the default
  } else {
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
  }
  Command(dialog, id);
}

// Arrows move within the group; an automatic radio button is checked as it gets the focus.
void MoveInGroup(HWND dialog, HWND focus, bool back) {
  HWND next = GetNextDlgGroupItem(dialog, focus, back);
  if (next == HWND{} || next == ChildOfDialog(dialog, focus)) return;
  SendMessage(dialog, WM_NEXTDLGCTL, HandleValue(next), TRUE);
  if (!IsWindow(next)) return;
  UINT code = CodeOf(next, nullptr);
  if ((code & DLGC_RADIOBUTTON) &&
      (GetWindowLong(next, GWL_STYLE) & kButtonTypeMask) == BS_AUTORADIOBUTTON &&
      SendMessage(next, BM_GETCHECK, 0, 0) == 0)
    ClickButton(next);
}

// Whether the text underlines `ch` with '&' ("&&" is a plain ampersand).
bool HasMnemonic(const std::string& text, char ch) {
  char want[2] = {ch, 0};
  AnsiUpper(want);
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    char got[2] = {text[i + 1], 0};
    AnsiUpper(got);
    return got[0] == want[0];
  }
  return false;
}

// Works the control the mnemonic names. A label or group box passes the focus to the next
// control that is not one; buttons are clicked; other controls take the focus.
bool ActOnMnemonic(HWND dialog, HWND focus, char ch) {
  std::vector<HWND> all = ChildrenOf(dialog);
  const size_t n = all.size();
  if (n == 0) return false;
  HWND from = ChildOfDialog(dialog, focus);
  size_t start = 0;
  for (size_t i = 0; i < n; ++i)
    if (all[i] == from) start = i + 1;
  for (size_t step = 0; step < n; ++step) {
    HWND c = all[(start + step) % n];
    if (!CanTakeFocus(c)) continue;
    UINT code = CodeOf(c, nullptr);
    if (!(code & (DLGC_STATIC | DLGC_BUTTON))) continue;
    if ((code & DLGC_STATIC) && (GetWindowLong(c, GWL_STYLE) & SS_NOPREFIX) &&
        !(code & DLGC_BUTTON))
      continue;
    if (!HasMnemonic(uidraw::WindowTextOf(c), ch)) continue;
    HWND target = c;
    if (code & DLGC_STATIC) {
      target = HWND{};
      for (size_t k = 1; k < n; ++k) {
        HWND after = all[(start + step + k) % n];
        if (CanTakeFocus(after) && !(CodeOf(after, nullptr) & DLGC_STATIC)) {
          target = after;
          break;
        }
      }
      if (target == HWND{}) return true;
      code = CodeOf(target, nullptr);
    }
    if (code & DLGC_BUTTON) {
      if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        SendMessage(dialog, WM_NEXTDLGCTL, HandleValue(target), TRUE);
      if (IsWindow(target)) ClickButton(target);
    } else {
      SendMessage(dialog, WM_NEXTDLGCTL, HandleValue(target), TRUE);
    }
    return true;
  }
  return false;
}

void Dispatch(MSG* msg) {
  TranslateMessage(msg);
  DispatchMessage(msg);
}

}  // namespace

}  // namespace platform::dialogs

using namespace platform::dialogs;

extern "C" {

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  const UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) {
    Dispatch(msg);
    return TRUE;
  }
  HWND focus = GetFocus();
  HWND target = msg->hwnd;
  const UINT code = CodeOf(target, msg);
  if (code & DLGC_WANTALLKEYS) {
    Dispatch(msg);
    return TRUE;
  }
  if (m == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_TAB:
        if (code & DLGC_WANTTAB) break;
        SendMessage(dialog, WM_NEXTDLGCTL, ShiftDown() ? 1 : 0, FALSE);
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (code & DLGC_WANTARROWS) break;
        MoveInGroup(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
        return TRUE;
      case VK_RETURN:
        PressDefault(dialog, focus, code);
        return TRUE;
      case VK_ESCAPE:
      case VK_CANCEL:
        Command(dialog, IDCANCEL);
        return TRUE;
      default:
        break;
    }
    Dispatch(msg);
    return TRUE;
  }
  // Characters: a mnemonic, unless the focus control takes characters itself.
  const char ch = static_cast<char>(msg->wParam);
  const bool mnemonicKey = msg->wParam > ' ' && msg->wParam <= 0xFF;
  if (m == WM_SYSCHAR || !(code & DLGC_WANTCHARS)) {
    if (m == WM_CHAR && (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27) &&
        !(code & DLGC_WANTCHARS))
      return TRUE;  // the key itself was handled, or is not this control's
    if (mnemonicKey && ActOnMnemonic(dialog, focus, ch)) return TRUE;
  }
  Dispatch(msg);
  return TRUE;
}

}  // extern "C"
