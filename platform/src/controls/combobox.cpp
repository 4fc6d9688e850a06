// The "ComboBox" class: a selection field (an "Edit" child with id 1001 for CBS_SIMPLE and
// CBS_DROPDOWN, drawn by the combo box itself for CBS_DROPDOWNLIST) over a list kept in a
// ListModel. The window keeps the height it was given; the list shows in the part below
// the field (always for CBS_SIMPLE, while dropped down for the others).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "controls/combo_internal.h"
#include "controls/combo_state.h"
#include "controls/control_classes.h"
#include "controls/control_notify.h"
#include "controls/list_paint.h"
#include "controls/text_metrics.h"
#include "user/ui_drawing.h"

namespace platform::controls {

namespace {

void EnterFocus(HWND hwnd, ComboState& st) {
  // Focus can be reported twice, by WM_SETFOCUS here and by EN_SETFOCUS from the field. The flag
  // is set before the notice, so the owner hears CBN_SETFOCUS once.
  if (st.focusInside) return;
  st.focusInside = true;
  NotifyParent(hwnd, CBN_SETFOCUS);
  if (!st.gone && st.edit != HWND{}) SendMessage(st.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void LeaveFocus(HWND hwnd, ComboState& st, HWND next) {
  // Focus passing between the combo box and its own field is not a departure. A null next window
  // is, even when there is no field and st.edit is null as well.
  if (next == hwnd || (next != HWND{} && next == st.edit) || !st.focusInside) return;
  // The list closes first, as a cancel, so its closing notices reach the owner before
  // CBN_KILLFOCUS.
  CloseUp(hwnd, st, false);
  if (st.gone) return;
  st.focusInside = false;
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, CBN_KILLFOCUS);
}

// The list item under a client point, -1 when none.
int ItemAt(const ComboState& st, int y) {
  // Adds up heights from the first visible item. With a field of 22 and items of 16, y = 40 passes
  // the first item's end at 38 and falls in the second, which ends at 54. Callers check that y is
  // below the field; a smaller y would give the first visible item.
  int top = st.fieldHeight;
  for (int i = st.list.top; i < st.list.Count(); ++i) {
    top += st.list.HeightOf(i);
    if (y < top) return i;
  }
  return -1;
}

void KeyDown(HWND hwnd, ComboState& st, WPARAM key) {
  // A page is one row less than fits, so one row stays in sight: six rows move by five. It is at
  // least 1, so the paging keys work even in a tiny list.
  const int page = std::max(1, st.list.RowsFitting(OwnerOf(hwnd, st).viewHeight) - 1);
  const int cur = st.list.current;
  switch (key) {
    case VK_F4:
      // F4 opens and closes the list only in the standard interface.
      if (st.extendedUI || st.kind == CBS_SIMPLE) return;
      if (st.dropped)
        CloseUp(hwnd, st, true);
      else
        DropDown(hwnd, st);
      return;
    case VK_DOWN:
      // In the extended interface, Down opens a closed list instead of moving the selection.
      if (st.extendedUI && !st.dropped && st.kind != CBS_SIMPLE) {
        DropDown(hwnd, st);
        return;
      }
      // With nothing selected, any of the moving keys picks the first item. Otherwise the step may
      // run past the end, since SelectByUser limits it.
      SelectByUser(hwnd, st, cur < 0 ? 0 : cur + 1);
      return;
    case VK_UP:
      SelectByUser(hwnd, st, cur < 0 ? 0 : cur - 1);
      return;
    case VK_NEXT:
      SelectByUser(hwnd, st, cur < 0 ? 0 : cur + page);
      return;
    case VK_PRIOR:
      SelectByUser(hwnd, st, cur < 0 ? 0 : cur - page);
      return;
    case VK_HOME:
      // With an edit field, Home and End are left to its caret and do not move the selection.
      if (st.edit == HWND{}) SelectByUser(hwnd, st, 0);
      return;
    case VK_END:
      if (st.edit == HWND{}) SelectByUser(hwnd, st, st.list.Count() - 1);
      return;
    case VK_RETURN:
      // CloseUp does nothing when the list is not dropped, so Enter and Escape need no test here.
      CloseUp(hwnd, st, true);
      return;
    case VK_ESCAPE:
      CloseUp(hwnd, st, false);
      return;
    default:
      return;
  }
}

void MouseDown(HWND hwnd, ComboState& st, UINT msg, LPARAM lParam) {
  const POINT p = MAKEPOINT(lParam);
  const RECT r = Client(hwnd);
  // While the list is dropped the mouse is captured, so clicks outside the window arrive here too
  // and must be told apart.
  const bool inside = p.x >= 0 && p.y >= 0 && p.x < r.right && p.y < r.bottom;
  const bool inList = inside && p.y >= st.fieldHeight;
  if (st.dropped) {
    if (inList) {
      int index = ItemAt(st, p.y);
      if (index >= 0) SelectByUser(hwnd, st, index);
      // A click below the last item selects nothing but still closes the list as accepted.
      if (!st.gone) CloseUp(hwnd, st, true);
    } else {
      // A click on the field or the button accepts the current selection; one outside the window
      // cancels.
      CloseUp(hwnd, st, inside);
    }
    return;
  }
  // Taking the focus sends CBN_SETFOCUS and may run owner code, hence the check before going on.
  if (!st.focusInside) SetFocus(hwnd);
  if (st.gone) return;
  if (st.kind == CBS_SIMPLE) {
    int index = inList ? ItemAt(st, p.y) : -1;
    if (index >= 0) SelectByUser(hwnd, st, index);
    if (index >= 0 && msg == WM_LBUTTONDBLCLK && !st.gone) NotifyParent(hwnd, CBN_DBLCLK);
    return;
  }
  // A drop-down list opens from anywhere in its field. With an edit, only the button opens it: in
  // a window 100 wide with a button of 16, that is x from 84 on.
  if (inside && !inList && (st.edit == HWND{} || p.x >= r.right - ButtonWidth(st)))
    DropDown(hwnd, st);
}

// The field framed (a drop-down list shows its selected item there, highlighted while the
// combo box has the focus), the drop-down button at its right, and while the list shows, the
// list framed below it with its items where the mouse finds them. Below a closed list the
// window shows the parent's background (CTLCOLOR_DLG, as the parent paints itself).
void Paint(HWND hwnd, ComboState& st) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  const RECT r = Client(hwnd);
  const int w = r.right, h = r.bottom, bw = ButtonWidth(st);
  // The window may be shorter than the field, so what is drawn stops at its lower edge.
  const int field = std::min<int>(st.fieldHeight, h);
  ListPaint how;
  how.window = hwnd;
  how.ctlType = ODT_COMBOBOX;
  how.ownerDraw = st.ownerDraw;
  how.font = st.font;
  how.enabled = IsWindowEnabled(hwnd) != FALSE;
  HWND parent = GetParent(hwnd);
  if (!ListShows(st) && field < h && parent != HWND{}) {
    // The parent is asked in its own name, so the unused area gets the same brush as the parent's
    // background. As with each colour request here, st.gone is tested before drawing goes on.
    HBRUSH brush = AskColor(parent, parent, dc, CTLCOLOR_DLG);
    RECT below = uidraw::MakeRect(0, field, w, h);
    if (!st.gone) FillRect(dc, &below, brush);
  }
  if (!st.gone) {
    uidraw::Frame(dc, uidraw::MakeRect(0, 0, w - bw, field), COLOR_WINDOWFRAME);
    if (st.edit == HWND{}) {
      HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_EDIT);
      RECT inside = uidraw::MakeRect(1, 1, w - bw - 1, field - 1);
      if (!st.gone) {
        FillRect(dc, &inside, brush);
        // While the list is dropped, the field's copy of the selected item is drawn without the
        // highlight.
        const bool lit = st.focusInside && !st.dropped;
        // The margin was added around the item's height when the field was sized, so taking it off
        // gives the item back: a field of 22 leaves rows 3 to 19, which is 16.
        RECT cell = uidraw::MakeRect(1, kFieldMargin, w - bw - 1, st.fieldHeight - kFieldMargin);
        DrawListItem(dc, st.list, how, st.list.current, cell, lit ? ODS_SELECTED | ODS_FOCUS : 0);
      }
    }
  }
  if (bw > 0 && !st.gone) {
    RECT button = uidraw::MakeRect(w - bw, 0, w, field);
    uidraw::Frame(dc, button, COLOR_WINDOWFRAME);
    RECT face = uidraw::Inset(button, 1, 1);
    uidraw::RaisedFace(dc, face, 1, 2);
    // The three bottom rows are left out of the arrow's area, which moves it up to make room for
    // the bar below it.
    uidraw::DrawArrow(dc, uidraw::MakeRect(face.left, face.top, face.right, face.bottom - 3),
                      uidraw::Arrow::Down, how.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // The bar is seven pixels wide and one high, centred on the face: for a face from 85 to 99,
    // mid is 91 and the bar covers 88 to 94.
    const int mid = (face.left + face.right - 1) / 2;
    uidraw::Fill(dc, mid - 3, face.bottom - 4, mid + 4, face.bottom - 3,
                 how.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  }
  if (ListShows(st) && !st.gone && field < h) {
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_LISTBOX);
    if (!st.gone) {
      // Starts one row above the list so that its top line falls on the field's bottom line
      // instead of doubling it.
      uidraw::Frame(dc, uidraw::MakeRect(0, field - 1, w, h), COLOR_WINDOWFRAME);
      RECT items = uidraw::MakeRect(1, field, w - 1, h - 1);
      DrawListItems(dc, st.list, how, items, brush, -1);
    }
  }
  // Runs even when the window went away during a colour request, to match BeginPaint.
  EndPaint(hwnd, &ps);
}

void Create(HWND hwnd, ComboState& st) {
  LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
  // The two low bits hold the kind as a number from 1 to 3. A style that names none is treated as
  // CBS_SIMPLE.
  st.kind = style & 3;
  if (st.kind == 0) st.kind = CBS_SIMPLE;
  st.ownerDraw = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  st.variable = (style & CBS_OWNERDRAWVARIABLE) != 0;
  ListModel& l = st.list;
  // An owner-drawn list without CBS_HASSTRINGS keeps no text, so text lookups such as SelectedText
  // and typing a letter do nothing for it.
  l.hasStrings = !st.ownerDraw || (style & CBS_HASSTRINGS);
  l.sorted = (style & CBS_SORT) != 0;
  l.mode = SelectMode::Single;
  l.variableHeights = st.variable;
  l.itemHeight = MeasureFont(st.font).height;
  // The owner record is copied into the comparison here, so ownerDraw and variable must be set
  // before this line. Later changes to the state do not reach the copy.
  l.compare = [owner = OwnerOf(hwnd, st)](const ListItem& added, const ListItem& existing,
                                          int index) {
    return SendCompareItem(owner, added, -1, existing, index);
  };
  int fieldItem = l.itemHeight;
  if (st.ownerDraw) {
    // The owner measures the field (item -1) and, for a fixed list, every item (item 0).
    fieldItem = SendMeasureItem(OwnerOf(hwnd, st), -1, 0, l.itemHeight);
    // Items of a variable list differ in height, so no common height is asked for them.
    if (!st.variable) l.itemHeight = SendMeasureItem(OwnerOf(hwnd, st), 0, 0, l.itemHeight);
  }
  // Margins go above and below: an item of 16 makes a field of 22.
  st.fieldHeight = fieldItem + 2 * kFieldMargin;
}

bool MakeEdit(HWND hwnd, ComboState& st) {
  // This counts as success. st.edit stays null, which is how the other routines recognise a combo
  // box that draws its own field.
  if (st.kind == CBS_DROPDOWNLIST) return true;
  LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
  DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
  if (style & CBS_OEMCONVERT) editStyle |= ES_OEMCONVERT;
  // Depends on the field height, so Create must have run first.
  RECT e = FieldEditRect(hwnd, st);
  HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
  // Notices the edit sends while it is being created find st.edit still null, and WM_COMMAND
  // ignores them.
  st.edit = CreateWindow("Edit", "", editStyle, e.left, e.top, e.right - e.left, e.bottom - e.top,
                         hwnd, static_cast<HMENU>(kComboEditId), instance, nullptr);
  if (st.edit == HWND{}) return false;
  MarkComboEdit(st.edit);
  return true;
}

// CB_ messages that are the list's own LB_ messages.

void FieldNotice(HWND hwnd, ComboState& st, int code) {
  switch (code) {
    case EN_CHANGE:
      if (st.settingEdit) return;
      // The selection follows the text before the owner is told, so a CB_GETCURSEL from its
      // CBN_EDITCHANGE handler already matches what was typed.
      SelectFromField(st);
      NotifyParent(hwnd, CBN_EDITCHANGE);
      return;
    case EN_UPDATE:
      if (!st.settingEdit) NotifyParent(hwnd, CBN_EDITUPDATE);
      return;
    case EN_SETFOCUS:
      // A click straight into the edit gives it the focus without passing through the combo box,
      // so its notice also has to count as entering.
      EnterFocus(hwnd, st);
      return;
    case EN_ERRSPACE:
      NotifyParent(hwnd, CBN_ERRSPACE);
      return;
    default:
      return;
  }
}

LRESULT Handle(HWND hwnd, ComboState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The CB_ messages form one unbroken range with these two at its ends, so a single test routes
  // them all.
  if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT)
    return ComboMessage(hwnd, st, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      Create(hwnd, st);
      // Answering -1 to WM_CREATE makes the window's creation fail when the edit could not be
      // made.
      return MakeEdit(hwnd, st) ? 0 : -1;
    case WM_DESTROY:
      // Done at WM_DESTROY, while the window can still be used to reach the owner, and not at
      // WM_NCDESTROY, when the state is dropped.
      ClearList(st.list, OwnerOf(hwnd, st));
      return 0;
    case WM_COMMAND:
      // The low word of lParam is the sender's handle and the high word its notice code. Commands
      // from any other window are swallowed.
      if (st.edit != HWND{} && LOWORD(lParam) == HandleValue(st.edit))
        FieldNotice(hwnd, st, static_cast<int16_t>(HIWORD(lParam)));
      return 0;
    case WM_CTLCOLOR: {
      // The field's colours are the combo box owner's to give.
      HWND parent = GetParent(hwnd);
      return parent != HWND{} ? SendMessage(parent, WM_CTLCOLOR, wParam, lParam) : 0;
    }
    case WM_SETTEXT:
      return ComboSetText(hwnd, st, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (st.edit != HWND{}) return SendMessage(st.edit, msg, wParam, lParam);
      std::string text = SelectedText(st);
      if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      auto* out = reinterpret_cast<char*>(lParam);
      if (!out || wParam == 0) return 0;
      // One place is kept for the null: a buffer of 5 gets "oran" from "orange", and the answer is
      // 4.
      size_t n = std::min<size_t>(text.size(), wParam - 1u);
      memcpy(out, text.data(), n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETDLGCODE:
      // While the list is dropped, the combo box claims all keys, so that Enter and Escape close
      // the list and do not press a dialog's buttons.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (st.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      EnterFocus(hwnd, st);
      // The focus moves on to the edit. The WM_KILLFOCUS this causes names the edit as the next
      // window, so LeaveFocus ignores it.
      if (!st.gone && st.edit != HWND{}) SetFocus(st.edit);
      if (!st.gone) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      LeaveFocus(hwnd, st, static_cast<HWND>(wParam));
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, st, wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt with Up or Down opens or closes the list in both the standard and the extended
      // interface.
      if ((wParam == VK_DOWN || wParam == VK_UP) && st.kind != CBS_SIMPLE) {
        if (st.dropped)
          CloseUp(hwnd, st, true);
        else
          DropDown(hwnd, st);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR: {
      // With an edit field, typing belongs to the edit. Control characters and lists without text
      // are ignored as well.
      if (st.edit != HWND{} || wParam < ' ' || !st.list.hasStrings) return 0;
      char prefix[2] = {static_cast<char>(wParam), 0};
      // Looks for an item beginning with the typed letter, starting from the current item and not
      // from the top of the list.
      int found = st.list.Find(st.list.current, prefix, 0, false);
      if (found >= 0) SelectByUser(hwnd, st, found);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(hwnd, st, msg, lParam);
      return 0;
    case WM_CANCELMODE:
      CloseUp(hwnd, st, false);
      return 0;
    case WM_SETFONT:
      st.font = static_cast<HFONT>(wParam);
      // An owner-drawn combo box keeps the heights its owner measured; a new font changes only the
      // others.
      if (!st.ownerDraw) {
        st.list.itemHeight = MeasureFont(st.font).height;
        st.fieldHeight = st.list.itemHeight + 2 * kFieldMargin;
      }
      if (st.edit != HWND{}) SendMessage(st.edit, WM_SETFONT, wParam, lParam);
      // Must follow the new field height, from which the edit's rectangle is worked out.
      PlaceEdit(hwnd, st);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return HandleValue(st.font);
    case WM_ENABLE:
      // The edit is a window of its own, so it has to be enabled and disabled along with the combo
      // box.
      if (st.edit != HWND{}) EnableWindow(st.edit, static_cast<BOOL>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      PlaceEdit(hwnd, st);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, st);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Gives null for a window without state or with another class's state. The shared pointer keeps
// the state alive while the caller uses it.
std::shared_ptr<ComboState> ComboStateOf(HWND hwnd) {
  return FindStateOf<ComboState>(hwnd, kStateOffset);
}

bool ComboDropped(HWND combo) {
  std::shared_ptr<ComboState> st = ComboStateOf(combo);
  return st && st->dropped;
}

void ComboEditFocusLeft(HWND combo, HWND newFocus) {
  // Called from the edit's side, not through this window's procedure, so the pointer is held here
  // while LeaveFocus notifies the owner, who may destroy the combo box.
  if (std::shared_ptr<ComboState> st = ComboStateOf(combo)) LeaveFocus(combo, *st, newFocus);
}

// The scroll-bar styles are the list's: the combo box's own window shows no bars beside the
// field (it takes them off before its frame is measured).
bool TakeOffScrollBars(HWND hwnd, ComboState&) {
  LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
  // The style is written back only when there is a bar to remove. Creation is never refused here.
  if (style & (WS_VSCROLL | WS_HSCROLL))
    SetWindowLong(hwnd, GWL_STYLE, style & ~(WS_VSCROLL | WS_HSCROLL));
  return true;
}

// TakeOffScrollBars runs at WM_NCCREATE, before the state is attached; the fields and the edit are
// set up later, at WM_CREATE.
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return StatefulWndProc<ComboState>(hwnd, msg, wParam, lParam, kStateOffset, Handle,
                                     TakeOffScrollBars);
}

}  // namespace platform::controls
