// The user's hands on a dialog: each action goes through the controls' own messages, the
// way a person's typing and clicking reach them, so the controls keep their state and
// notify the dialog themselves. Like a person, the helper leaves disabled controls alone.
#include <strings.h>

#include <algorithm>
#include <vector>

#include "vlplatform/user.h"

namespace platform::user {

namespace {

// The edit child a drop-down or simple combo box keeps for its text.
constexpr int kComboEditId = 1001;

bool IsClass(HWND hwnd, const char* name) {
  char buffer[64] = {};
  if (GetClassName(hwnd, buffer, sizeof buffer) <= 0) return false;
  return strcasecmp(buffer, name) == 0;
}

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowText(hwnd, buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<size_t>(std::clamp(got, 0, length)));
}

WPARAM IdParam(int id) { return static_cast<WPARAM>(static_cast<uint16_t>(id)); }

LPARAM Notice(HWND control, int code) {
  return MAKELPARAM(HandleValue(control), static_cast<uint16_t>(code));
}

// A left click at the middle of the control: the press captures the mouse, the release
// inside the control is the click (BN_CLICKED, and the state change of an automatic button).
void Click(HWND control) {
  RECT r{};
  GetClientRect(control, &r);
  LPARAM at = MAKELPARAM(static_cast<uint16_t>((r.left + r.right) / 2),
                         static_cast<uint16_t>((r.top + r.bottom) / 2));
  SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(control, WM_LBUTTONUP, 0, at);
}

bool Usable(HWND control) { return control != HWND{} && IsWindowEnabled(control); }

}  // namespace

// EndDialog hides a modal dialog before its loop returns (as Windows 3.1 does), so an ended
// dialog that still exists no longer counts as open.
bool Dialog::IsOpen() const { return IsWindow(hwnd_) && IsWindowVisible(hwnd_); }

std::string Dialog::Caption() const { return WindowText(hwnd_); }

HWND Dialog::Item(int id) const { return GetDlgItem(hwnd_, id); }

std::string Dialog::Text(int id) const {
  HWND item = Item(id);
  return item != HWND{} ? WindowText(item) : std::string();
}

void Dialog::SetText(int id, const std::string& text) {
  HWND target = Item(id);
  if (!Usable(target)) return;
  if (IsClass(target, "ComboBox")) {
    HWND edit = GetDlgItem(target, kComboEditId);
    if (edit == HWND{}) {
      // A drop-down list has no text to type: the user picks the item instead.
      Select(id, text);
      return;
    }
    target = edit;
  } else if (IsClass(target, "Edit") && (GetWindowLong(target, GWL_STYLE) & ES_READONLY)) {
    return;
  }
  SetFocus(target);
  SendMessage(target, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SendMessage(target, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool Dialog::Checked(int id) const {
  HWND item = Item(id);
  return item != HWND{} && SendMessage(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Clicks until the box shows the state; three clicks go once round a three-state box, and a
// box that its dialog does not change stays as it is.
void Dialog::Check(int id, bool on) {
  HWND button = Item(id);
  if (!Usable(button)) return;
  const LRESULT wanted = on ? BST_CHECKED : BST_UNCHECKED;
  for (int i = 0; i < 3 && SendMessage(button, BM_GETCHECK, 0, 0) != wanted; ++i) {
    Click(button);
    if (!IsWindow(button)) return;
  }
}

void Dialog::Select(int id, int index) {
  HWND control = Item(id);
  if (!Usable(control)) return;
  const bool combo = IsClass(control, "ComboBox");
  LRESULT count = SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  if (index < 0 || index >= count) return;
  SetFocus(control);
  if (combo) {
    SendMessage(control, CB_SETCURSEL, IdParam(index), 0);
    SendMessage(hwnd_, WM_COMMAND, IdParam(id), Notice(control, CBN_SELCHANGE));
    return;
  }
  LONG_PTR style = GetWindowLong(control, GWL_STYLE);
  if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
    // A plain click in a multiple-selection list leaves that one item selected.
    SendMessage(control, LB_SETSEL, FALSE, -1);
    SendMessage(control, LB_SETSEL, TRUE, index);
  } else {
    SendMessage(control, LB_SETCURSEL, IdParam(index), 0);
  }
  if (style & LBS_NOTIFY)
    SendMessage(hwnd_, WM_COMMAND, IdParam(id), Notice(control, LBN_SELCHANGE));
}

bool Dialog::Select(int id, const std::string& text) {
  HWND control = Item(id);
  if (!Usable(control)) return false;
  const bool combo = IsClass(control, "ComboBox");
  LRESULT index = SendMessage(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, 0xFFFF,
                              reinterpret_cast<LPARAM>(text.c_str()));
  if (index < 0) return false;
  Select(id, static_cast<int>(index));
  return true;
}

int Dialog::Selected(int id) const {
  HWND control = Item(id);
  if (control == HWND{}) return -1;
  return static_cast<int>(
      SendMessage(control, IsClass(control, "ComboBox") ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// Escape sends IDCANCEL and Enter the default id even when the dialog has no such button.
void Dialog::Press(int id) {
  HWND button = Item(id);
  if (button != HWND{}) {
    if (IsWindowEnabled(button))
      SendMessage(hwnd_, WM_COMMAND, IdParam(id), Notice(button, BN_CLICKED));
    return;
  }
  if (id == IDCANCEL || id == DefaultId()) {
    SendMessage(hwnd_, WM_COMMAND, IdParam(id), Notice(HWND{}, BN_CLICKED));
  }
}

int Dialog::DefaultId() const {
  LRESULT r = SendMessage(hwnd_, DM_GETDEFID, 0, 0);
  return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : IDOK;
}

}  // namespace platform::user
