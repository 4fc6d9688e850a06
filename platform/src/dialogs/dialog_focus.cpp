// The focus inside a dialog: moved as the keyboard moves it (WM_NEXTDLGCTL), kept while
// the dialog is inactive, and followed by the default push button's look.
#include "dialogs/dialog_groups.h"
#include "dialogs/dialog_state.h"

namespace platform::dialogs {

namespace {

// A push button answers WM_GETDLGCODE with one of these codes, depending on whether it has the
// default look now; testing for both finds a push button in either state.
constexpr UINT kPushCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

UINT CodeOf(HWND control) { return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)); }

bool Inside(HWND dialog, HWND hwnd) { return hwnd != HWND{} && IsChild(dialog, hwnd); }

}  // namespace

// A push button with the focus takes the default look; otherwise the button of st.defId has it.
// defId itself stays unchanged, so the look goes back once the focus leaves. Only buttons whose
// look is wrong are sent BM_SETSTYLE.
void ShowDefaultButton(HWND dialog, const DialogState& st, HWND focus) {
  HWND wanted = ChildOfDialog(dialog, focus);
  if (wanted == HWND{} || !(CodeOf(wanted) & kPushCodes))
    wanted = st.defId ? GetDlgItem(dialog, st.defId) : HWND{};
  for (HWND child : ChildrenOf(dialog)) {
    UINT code = CodeOf(child);
    if (child == wanted && (code & DLGC_UNDEFPUSHBUTTON))
      SendMessage(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    else if (child != wanted && (code & DLGC_DEFPUSHBUTTON))
      SendMessage(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
}

void SetDefaultId(HWND dialog, DialogState& st, WORD id) {
  HWND old = st.defId ? GetDlgItem(dialog, st.defId) : HWND{};
  st.defId = id;
  // The code is asked first so that a control that is no push button is not restyled.
  if (old != HWND{} && (CodeOf(old) & DLGC_DEFPUSHBUTTON))
    SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  HWND now = id ? GetDlgItem(dialog, id) : HWND{};
  if (now != HWND{} && (CodeOf(now) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void DlgSetFocus(HWND dialog, HWND control) {
  if (control == HWND{} || !IsWindow(control)) return;
  // Text controls get their whole text selected, so typing replaces it.
  if (CodeOf(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SetFocus(control);
  // Looked up only after SetFocus, whose messages may run handlers that destroy the dialog or move
  // the focus on; hence GetFocus is read again too.
  std::shared_ptr<DialogState> st = DialogStateOf(dialog);
  if (!st) return;
  HWND focus = GetFocus();
  if (Inside(dialog, focus)) st->focus = focus;
  ShowDefaultButton(dialog, *st, focus);
}

void SaveFocus(HWND dialog, DialogState& st) {
  HWND focus = GetFocus();
  if (Inside(dialog, focus)) st.focus = focus;
}

void RestoreFocus(HWND dialog, DialogState& st) {
  HWND focus = GetFocus();
  if (Inside(dialog, focus)) {
    st.focus = focus;
    return;
  }
  HWND target = st.focus;
  // The remembered control may have been destroyed or disabled since; the first tab stop then
  // stands in.
  if (!Inside(dialog, target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(dialog, HWND{}, FALSE);
  if (target == HWND{}) return;
  SetFocus(target);
  if (Inside(dialog, GetFocus())) st.focus = GetFocus();
}

void NextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  // LOWORD(lParam) nonzero: wParam is the control; else wParam says back (nonzero) or on.
  HWND target = LOWORD(lParam) ? static_cast<HWND>(wParam)
                               : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
  if (Inside(dialog, target)) DlgSetFocus(dialog, target);
}

}  // namespace platform::dialogs
