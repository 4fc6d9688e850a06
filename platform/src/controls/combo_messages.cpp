// The CB_ messages: the list's own ones answered by the list code as LB_ messages, the
// field's and the drop-down's here; and the combo box's text.
#include <algorithm>

#include "controls/combo_state.h"
#include "controls/control_notify.h"

namespace platform::controls {

namespace {

// CB_ messages that are the list's own LB_ messages; 0 for the others.
UINT ListMessageFor(UINT msg) {
  // The two families number their messages in different orders, so no fixed offset would convert
  // one to the other.
  switch (msg) {
    case CB_ADDSTRING:
      return LB_ADDSTRING;
    case CB_DELETESTRING:
      return LB_DELETESTRING;
    case CB_DIR:
      return LB_DIR;
    case CB_GETCOUNT:
      return LB_GETCOUNT;
    case CB_GETCURSEL:
      return LB_GETCURSEL;
    case CB_GETLBTEXT:
      return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
      return LB_GETTEXTLEN;
    case CB_INSERTSTRING:
      return LB_INSERTSTRING;
    case CB_RESETCONTENT:
      return LB_RESETCONTENT;
    case CB_FINDSTRING:
      return LB_FINDSTRING;
    case CB_SELECTSTRING:
      return LB_SELECTSTRING;
    case CB_SETCURSEL:
      return LB_SETCURSEL;
    case CB_GETITEMDATA:
      return LB_GETITEMDATA;
    case CB_SETITEMDATA:
      return LB_SETITEMDATA;
    case CB_FINDSTRINGEXACT:
      return LB_FINDSTRINGEXACT;
    case CB_SETITEMHEIGHT:
      return LB_SETITEMHEIGHT;
    case CB_GETITEMHEIGHT:
      return LB_GETITEMHEIGHT;
    default:
      return 0;
  }
}

}  // namespace

LRESULT ComboMessage(HWND hwnd, ComboState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The combo box's own messages return from this switch. The rest go on to the tests for the
  // field's height and then to the list table.
  switch (msg) {
    case CB_GETEDITSEL:
      // A drop-down list has no edit field, so this and the two messages below answer CB_ERR for
      // it.
      return st.edit != HWND{} ? SendMessage(st.edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_LIMITTEXT:
      if (st.edit == HWND{}) return CB_ERR;
      SendMessage(st.edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (st.edit == HWND{}) return CB_ERR;
      // Start and end of the selection are packed in lParam just as EM_SETSEL takes them, so it
      // passes through unchanged.
      SendMessage(st.edit, EM_SETSEL, 0, lParam);
      return TRUE;
    case CB_SHOWDROPDOWN:
      // Both routines return at once when the list is already as asked. Hiding it this way counts
      // as a cancel, so the owner hears CBN_SELENDCANCEL.
      if (wParam)
        DropDown(hwnd, st);
      else
        CloseUp(hwnd, st, false);
      return TRUE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return CB_ERR;
      RECT r{};
      GetWindowRect(hwnd, &r);
      // The result is the window's part below the field, in screen coordinates. The limit keeps it
      // from turning inside out: with top 100, bottom 110 and a field of 22, top becomes 110 and
      // the rectangle is empty.
      r.top = static_cast<int16_t>(std::min<int>(r.bottom, r.top + st.fieldHeight));
      *out = r;
      return TRUE;
    }
    case CB_SETEXTENDEDUI:
      st.extendedUI = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return st.extendedUI ? TRUE : FALSE;
    case CB_GETDROPPEDSTATE:
      return ListShows(st) ? TRUE : FALSE;
    default:
      break;
  }
  // The field's own height is item -1.
  if (msg == CB_GETITEMHEIGHT && IndexParam(wParam) == -1) return st.fieldHeight;
  // Caught before the table, which would hand index -1 to the list as if it were an item.
  if (msg == CB_SETITEMHEIGHT && IndexParam(wParam) == -1) {
    int height = static_cast<int16_t>(LOWORD(lParam));
    // The height is read as signed, so 0xFFFF is -1 and refused. A refused value leaves the field
    // as it was.
    if (height <= 0 || height > 255) return CB_ERR;
    st.fieldHeight = height;
    PlaceEdit(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
    return CB_OKAY;
  }
  UINT lb = ListMessageFor(msg);
  if (lb == 0) return CB_ERR;
  bool changed = false;
  LRESULT r = ListMessage(st.list, OwnerOf(hwnd, st), lb, wParam, lParam, changed);
  // List work can send messages to the owner, which may destroy the combo box. The result is still
  // valid then, but the window must not be touched.
  if (st.gone) return r;
  if (r == LB_ERRSPACE) NotifyParent(hwnd, CBN_ERRSPACE);
  // These can change the selected item, so the field must follow. ShowSelection repaints the
  // window itself, which is why the plain repaint is only the alternative.
  if (lb == LB_SETCURSEL || lb == LB_SELECTSTRING || lb == LB_RESETCONTENT) {
    ShowSelection(hwnd, st);
  } else if (changed) {
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return r;
}

// The field's notifications become the combo box's.

LRESULT ComboSetText(HWND hwnd, ComboState& st, LPARAM lParam) {
  auto text = reinterpret_cast<LPCSTR>(lParam);
  if (st.edit != HWND{}) {
    // While this is set, FieldNotice drops the edit's change notices, so the owner does not take
    // the program's text for typing. The matching item must therefore be selected by hand
    // afterwards.
    st.settingEdit = true;
    SendMessage(st.edit, WM_SETTEXT, 0, lParam);
    st.settingEdit = false;
    SelectFromField(st);
    return TRUE;
  }
  // A drop-down list can only show one of its items.
  int index = text ? st.list.Find(-1, text, 0, true) : LB_ERR;
  // When no item has exactly this text, the selection and the display stay unchanged.
  if (index < 0) return CB_ERR;
  st.list.SelectOnly(index);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

}  // namespace platform::controls
