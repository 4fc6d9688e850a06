// The Set Tab and Clear Tab dialogs: the stops of one tab table offered by position, the new
// stop's position, type and leader handed back through the window's exchange members, or the
// index of the stop to clear as the end value.
#include "core/library/library_state.h"
#include "core/resources/param_dialog.h"
#include "core/library/report.h"
#include "kal.h"
#include "kal_dlg.h"
#include "format/tabs/tab_stops.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The type radio buttons by stop type 0..3, the leader buttons with their leader codes.
constexpr int kTypeButtons[] = {IDC_TAB_LEFT, IDC_TAB_RIGHT, IDC_TAB_CENTER, IDC_TAB_DECIMAL};
constexpr struct {
  int id;
  uint8_t leader;
} kLeaderButtons[] = {
    {IDC_TAB_NONE, 0}, {IDC_TAB_DOTS, 1}, {IDC_TAB_HYPHENS, 2}, {IDC_TAB_UNDERLINE, 4}};

// Shows a stop's type and leader; a type or leader a document brought in that the buttons do
// not know shows as Left or None.
void ShowTypeAndLeader(HWND dialog, int16_t type, uint8_t leader) {
  if (type < 0 || type > 3) type = 0;
  for (int16_t t = 0; t < 4; ++t)
    CheckDlgButton(dialog, kTypeButtons[t], t == type ? BST_CHECKED : BST_UNCHECKED);
  bool known = false;
  for (const auto& b : kLeaderButtons) known = known || b.leader == leader;
  if (!known) leader = 0;
  for (const auto& b : kLeaderButtons)
    CheckDlgButton(dialog, b.id, b.leader == leader ? BST_CHECKED : BST_UNCHECKED);
}

// The stop the combo box's selected entry stands for, shown in the radio buttons.
void ShowSelectedStop(HWND dialog, const WindowState* state) {
  const LRESULT entry = SendDlgItemMessage(dialog, IDC_TAB_POSITIONS, CB_GETCURSEL, 0, 0);
  if (entry == CB_ERR) return;
  const LRESULT index =
      SendDlgItemMessage(dialog, IDC_TAB_POSITIONS, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
  const TabTable t = CopyTabTable(state, state->dialogValue);
  if (index < 0 || index >= t.count) return;
  ShowTypeAndLeader(dialog, t.types[index], t.leaders[index]);
}

void InitSetTab(HWND dialog, WindowState* state) {
  const bool metric = IsMetric(state);
  if (metric) SetDlgItemText(dialog, IDC_TAB_LABEL, "Tab Positions (cm)");
  int16_t tabId = EditedStyleTabId(state);
  if (tabId < 0) tabId = LineTabId(state, state->curLine);
  state->dialogValue = tabId;  // read back when another entry is selected
  const TabTable t = CopyTabTable(state, tabId);
  for (int16_t i = 0; i < t.count; ++i) {
    char text[40];
    MeasureToText(t.positions[i], metric, text);
    const LRESULT entry = SendDlgItemMessage(dialog, IDC_TAB_POSITIONS, CB_ADDSTRING, 0,
                                             reinterpret_cast<LPARAM>(text));
    if (entry == CB_ERR || entry == CB_ERRSPACE) {
      MessageBox(HWND{}, MessageText(kMsgListBoxStringError), nullptr, MB_OK);
      continue;
    }
    SendDlgItemMessage(dialog, IDC_TAB_POSITIONS, CB_SETITEMDATA, static_cast<WPARAM>(entry), i);
  }
  if (t.count > 0) {
    SendDlgItemMessage(dialog, IDC_TAB_POSITIONS, CB_SETCURSEL, 0, 0);
    ShowSelectedStop(dialog, state);
  } else {
    ShowTypeAndLeader(dialog, 0, 0);
  }
}

// OK: a position above 0 that a stop can hold, with the type and leader checked; anything else
// is refused with a beep and the position box keeps the focus.
void AcceptSetTab(HWND dialog, WindowState* state) {
  char text[100] = {};
  GetDlgItemText(dialog, IDC_TAB_POSITIONS, text, sizeof text);
  const int32_t position = MeasureToTwips(text, IsMetric(state));
  if (position <= 0 || position > 32767) {
    MessageBeep(0);
    SetFocus(GetDlgItem(dialog, IDC_TAB_POSITIONS));
    return;
  }
  int16_t type = 0;
  for (int16_t t = 1; t < 4 && !type; ++t)
    if (IsDlgButtonChecked(dialog, kTypeButtons[t]) == BST_CHECKED) type = t;
  int16_t leader = 0;
  for (const auto& b : kLeaderButtons)
    if (!leader && IsDlgButtonChecked(dialog, b.id) == BST_CHECKED) leader = b.leader;
  state->dialogValue2 = type;
  state->dialogValue3 = leader;
  state->dialogValue = static_cast<int16_t>(position);
  EndDialog(dialog, 1);
}

void InitClearTab(HWND dialog, WindowState* state, int32_t tabId) {
  const TabTable t = CopyTabTable(state, static_cast<int16_t>(tabId));
  for (int16_t i = 0; i < t.count; ++i) {
    char text[40];
    AddListItem(dialog, IDC_TAB_POSITIONS, MeasureToText(t.positions[i], false, text), i);
  }
  SendDlgItemMessage(dialog, IDC_TAB_POSITIONS, LB_SETCURSEL, 0, 0);
  SetFocus(GetDlgItem(dialog, IDC_TAB_POSITIONS));
}

}  // namespace

}  // namespace kal

extern "C" {

BOOL SETTABPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    WindowState* state = KeepDialogState(dialog, lParam);
    if (state) InitSetTab(dialog, state);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WindowState* state = DialogState(dialog);
  if (!state) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      AcceptSetTab(dialog, state);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDC_TAB_POSITIONS:
      if (HIWORD(lParam) == CBN_SELCHANGE) ShowSelectedStop(dialog, state);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CLEARTABPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    WindowState* state = KeepDialogState(dialog, lParam);
    const auto* params = reinterpret_cast<const DialogParams*>(lParam);
    if (state && params) InitClearTab(dialog, state, params->value);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (!DialogState(dialog)) return FALSE;
  return PickFromListCommand(dialog, IDC_TAB_POSITIONS, wParam, lParam);
}

}  // extern "C"
