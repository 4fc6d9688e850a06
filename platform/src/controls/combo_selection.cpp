// The combo box's selection and its list: the field following the selected item, and the
// list dropping down and closing up with their notifications.
#include <algorithm>
#include <cstring>

#include "controls/combo_state.h"
#include "controls/control_notify.h"

namespace platform::controls {

namespace {

std::string FieldText(const ComboState& st) {
  char buffer[1024];
  LRESULT n = SendMessage(st.edit, WM_GETTEXTLENGTH, 0, 0);
  if (n <= 0) return {};
  // A text of 1023 characters and its null just fill the buffer. From 1024 on, the heap string
  // below is used.
  if (n < static_cast<LRESULT>(sizeof buffer)) {
    SendMessage(st.edit, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The count is held to 0xFFFF, the most a 16-bit word can carry, so a longer text comes back cut
  // short.
  SendMessage(st.edit, WM_GETTEXT, static_cast<WPARAM>(std::min<LRESULT>(n + 1, 0xFFFF)),
              reinterpret_cast<LPARAM>(big.data()));
  // Fewer characters may have arrived than were announced, so the string ends at the first null.
  big.resize(strlen(big.c_str()));
  return big;
}

}  // namespace

RECT Client(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

int ButtonWidth(const ComboState& st) {
  return st.kind == CBS_SIMPLE ? 0 : GetSystemMetrics(SM_CXVSCROLL);
}

bool ListShows(const ComboState& st) { return st.kind == CBS_SIMPLE || st.dropped; }

ListOwner OwnerOf(HWND hwnd, const ComboState& st) {
  ListOwner o;
  o.window = hwnd;
  o.ctlType = ODT_COMBOBOX;
  o.ownerDraw = st.ownerDraw;
  o.variable = st.variable;
  // Never negative: a client area 20 high with a field of 26 gives a view of 0, not -6.
  o.viewHeight = std::max(0, Client(hwnd).bottom - st.fieldHeight);
  return o;
}

RECT FieldEditRect(HWND hwnd, const ComboState& st) {
  RECT r = Client(hwnd);
  // With a client width of 100 and a button of 16, the edit runs from 1 to 83, leaving a pixel for
  // the frame. The lower limit of 1 keeps a tiny window from giving a negative width.
  int right = std::max(1, r.right - ButtonWidth(st) - 1);
  int bottom = std::max(1, st.fieldHeight - 1);
  return RECT{1, 1, static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
}

void PlaceEdit(HWND hwnd, ComboState& st) {
  if (st.edit == HWND{}) return;
  RECT e = FieldEditRect(hwnd, st);
  MoveWindow(st.edit, e.left, e.top, e.right - e.left, e.bottom - e.top, TRUE);
}

std::string SelectedText(const ComboState& st) {
  if (!st.list.Valid(st.list.current) || !st.list.hasStrings) return {};
  return st.list.At(st.list.current).text;
}

void ShowSelection(HWND hwnd, ComboState& st) {
  if (st.edit != HWND{}) {
    // Set around both messages so that FieldNotice neither reselects from this text nor reports it
    // to the owner as an edit.
    st.settingEdit = true;
    std::string text = SelectedText(st);
    SendMessage(st.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (st.focusInside) SendMessage(st.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    st.settingEdit = false;
  }
  if (!st.gone) InvalidateRect(hwnd, nullptr, TRUE);
}

void SelectFromField(ComboState& st) {
  std::string text = FieldText(st);
  // An empty field clears the selection, without searching for an item with empty text.
  st.list.SelectOnly(text.empty() ? -1 : st.list.Find(-1, text.c_str(), 0, true));
}

void DropDown(HWND hwnd, ComboState& st) {
  if (st.kind == CBS_SIMPLE || st.dropped) return;
  NotifyParent(hwnd, CBN_DROPDOWN);  // the owner may fill the list first
  if (st.gone) return;
  // Set only after the notice, so the scroll position below is worked out from whatever items the
  // owner has just put in.
  st.dropped = true;
  st.list.ShowItem(st.list.current, OwnerOf(hwnd, st).viewHeight);
  // Capture lets MouseDown see a click anywhere outside the window and close the list.
  SetCapture(hwnd);
  st.capture = true;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void CloseUp(HWND hwnd, ComboState& st, bool ok) {
  if (!st.dropped) return;
  // Cleared first, so that a second CloseUp caused by the calls below returns at once and the
  // closing notices go out only once.
  st.dropped = false;
  if (st.capture && GetCapture() == hwnd) ReleaseCapture();
  st.capture = false;
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!st.gone) NotifyParent(hwnd, CBN_CLOSEUP);
}

void SelectByUser(HWND hwnd, ComboState& st, int index) {
  if (st.list.Count() == 0) return;
  // Callers may step past either end. With five items and the last (4) selected, Down asks for 5
  // and gets 4, SelectOnly finds nothing changed, and no CBN_SELCHANGE is sent.
  index = std::clamp(index, 0, st.list.Count() - 1);
  if (!st.list.SelectOnly(index)) return;
  st.list.ShowItem(index, OwnerOf(hwnd, st).viewHeight);
  ShowSelection(hwnd, st);
  if (!st.gone) NotifyParent(hwnd, CBN_SELCHANGE);
}

}  // namespace platform::controls
