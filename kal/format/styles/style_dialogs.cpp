// The style dialogs: Edit Stylesheet names the style to record (an existing one from the list,
// or a new one by name), Select a Style picks the style to apply.
#include "core/layout/geometry.h"
#include "core/library/library_state.h"
#include "core/library/message_codes.h"
#include "core/resources/param_dialog.h"
#include "format/styles/style_sheet.h"
#include "kal.h"
#include "kal_dlg.h"

namespace kal {

namespace {

// Lists every item of the kind, in table order, in use or not: its name, with its index as the
// item value. Nothing is selected.
void FillStyleList(HWND dialog, const WindowState* state, int16_t kind) {
  SendDlgItemMessage(dialog, IDC_STYLE_LIST, LB_RESETCONTENT, 0, 0);
  for (int16_t i = 0; const StyleItem* item = StyleAt(state, i); ++i) {
    if (item->kind != kind) continue;
    char name[kStyleNameChars + 1];
    CopyStyleName(*item, name);
    AddListItem(dialog, IDC_STYLE_LIST, name, i);
  }
}

// Selects the entry of the style index; none when it is not listed.
void SelectStyle(HWND dialog, int16_t style) {
  const LRESULT count = SendDlgItemMessage(dialog, IDC_STYLE_LIST, LB_GETCOUNT, 0, 0);
  WPARAM found = static_cast<WPARAM>(-1);
  for (LRESULT i = 0; i < count; ++i)
    if (SendDlgItemMessage(dialog, IDC_STYLE_LIST, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) ==
        style)
      found = static_cast<WPARAM>(i);
  SendDlgItemMessage(dialog, IDC_STYLE_LIST, LB_SETCURSEL, found, 0);
}

// ---- Edit Stylesheet ----

// The name (with its label) for a new style, or the list (with its label) of styles to edit.
void EnableNameOrList(HWND dialog, bool name) {
  EnableWindow(GetDlgItem(dialog, IDC_STYLE_NAME), name);
  EnableWindow(GetDlgItem(dialog, IDC_STYLE_NAME_LABEL), name);
  EnableWindow(GetDlgItem(dialog, IDC_STYLE_LIST), !name);
  EnableWindow(GetDlgItem(dialog, IDC_STYLE_LIST_LABEL), !name);
}

// The list shows the styles of the kind, the first one selected.
void ShowKind(HWND dialog, const WindowState* state, int16_t kind) {
  FillStyleList(dialog, state, kind);
  SendDlgItemMessage(dialog, IDC_STYLE_LIST, LB_SETCURSEL, 0, 0);
}

int16_t CharStylesInUse(const WindowState* state) {
  int16_t n = 0;
  for (int16_t i = 0; const StyleItem* item = StyleAt(state, i); ++i)
    if (item->inUse && item->kind == kCharStyle) ++n;
  return n;
}

void InitEditStyle(HWND dialog, const WindowState* state) {
  CheckDlgButton(dialog, IDC_STYLE_PARA, BST_CHECKED);
  CheckDlgButton(dialog, IDC_STYLE_CHAR, BST_UNCHECKED);
  ShowKind(dialog, state, kParaStyle);
  EnableWindow(GetDlgItem(dialog, IDC_STYLE_NAME), FALSE);
  EnableWindow(GetDlgItem(dialog, IDC_STYLE_NAME_LABEL), FALSE);
}

// With only "Default Paragraph Font" there is no character style to edit: a new one is named.
void ChooseCharStyles(HWND dialog, const WindowState* state) {
  ShowKind(dialog, state, kCharStyle);
  if (CharStylesInUse(state) <= 1) {
    CheckDlgButton(dialog, IDC_STYLE_CREATE, BST_CHECKED);
    EnableNameOrList(dialog, true);
  }
}

void RefuseName(HWND dialog, int16_t code) {
  DialogMessage(dialog, code);
  SetFocus(GetDlgItem(dialog, IDC_STYLE_NAME));
}

// OK or a double-click: the answers, with the name in the first scratch buffer; a new name
// that is empty or taken by an item in use is refused and the dialog stays.
void AcceptEditStyle(HWND dialog, WindowState* state) {
  const bool create = IsDlgButtonChecked(dialog, IDC_STYLE_CREATE) == BST_CHECKED;
  state->dialogValue = create ? 1 : 0;
  state->dialogValue2 =
      IsDlgButtonChecked(dialog, IDC_STYLE_PARA) == BST_CHECKED ? kParaStyle : kCharStyle;
  char* out = Lib().scratchText[0];
  if (create) {
    char name[kStyleNameChars];  // at most 62 characters
    GetDlgItemText(dialog, IDC_STYLE_NAME, name, sizeof name);
    TrimString(name);
    lstrcpyn(out, name, sizeof Lib().scratchText[0]);
    if (!*name) return RefuseName(dialog, kMsgStyleNameWanted);
    if (const StyleItem* taken = StyleAt(state, FindStyleByName(state, name)))
      return RefuseName(
          dialog, taken->kind == kParaStyle ? kMsgParaStyleNameInUse : kMsgCharStyleNameInUse);
  } else {
    char name[kStyleNameChars + 1] = {};
    if (const StyleItem* item = StyleAt(state, SelectedListValue(dialog, IDC_STYLE_LIST)))
      CopyStyleName(*item, name);
    lstrcpyn(out, name, sizeof Lib().scratchText[0]);
  }
  EndDialog(dialog, 1);
}

// ---- Select a Style ----

// The style the text has now: the character style of the font in effect, or the cursor
// paragraph's style.
int16_t CurrentStyle(WindowState* state, int16_t kind) {
  if (kind == kCharStyle) {
    const FontEntry* slot = SlotOf(state, GetEffectiveFontId(state));
    return slot ? slot->charStyleId : -1;
  }
  const ParaFormat* format = LineParaFormat(state, state->curLine);
  return format ? format->styleId : -1;
}

}  // namespace

}  // namespace kal

extern "C" {

BOOL EDITSTYLEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    if (const WindowState* state = KeepDialogState(dialog, lParam)) InitEditStyle(dialog, state);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WindowState* state = DialogState(dialog);
  if (!state) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      AcceptEditStyle(dialog, state);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDC_STYLE_PARA:
      ShowKind(dialog, state, kParaStyle);
      EnableNameOrList(dialog, false);
      return TRUE;
    case IDC_STYLE_CHAR:
      ChooseCharStyles(dialog, state);
      return TRUE;
    case IDC_STYLE_CREATE:
      EnableNameOrList(dialog, IsDlgButtonChecked(dialog, IDC_STYLE_CREATE) == BST_CHECKED);
      return TRUE;
    case IDC_STYLE_LIST:
      if (HIWORD(lParam) == LBN_DBLCLK) AcceptEditStyle(dialog, state);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL SELECTSTYLEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    WindowState* state = KeepDialogState(dialog, lParam);
    const auto* params = reinterpret_cast<const DialogParams*>(lParam);
    if (state && params) {
      const auto kind = static_cast<int16_t>(params->value);
      FillStyleList(dialog, state, kind);
      SelectStyle(dialog, CurrentStyle(state, kind));
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (!DialogState(dialog)) return FALSE;
  return PickFromListCommand(dialog, IDC_STYLE_LIST, wParam, lParam);
}

}  // extern "C"
