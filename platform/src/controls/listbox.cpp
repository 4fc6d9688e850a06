// The "ListBox" class: a window over a ListModel, with the mouse and keyboard selection,
// the owner-draw messages, the scroll bar and the LBN_ notifications.
#include <algorithm>
#include <memory>

#include "controls/attached_state.h"
#include "controls/control_classes.h"
#include "controls/control_notify.h"
#include "controls/list_ops.h"
#include "controls/list_paint.h"
#include "controls/text_metrics.h"

namespace platform::controls {

namespace {

// The state behind one list box window. The inherited gone flag is tested after calls that send
// messages out, since the receiver may destroy the window before they return; from then on the
// handlers leave the list and the window alone.
struct ListBoxState : AttachedState {
  ListModel list;
  HFONT font{};
  bool ownerDraw = false;
  bool variable = false;
  bool focus = false;
  bool tracking = false;  // the left button is down on the list
  // While false, changes still move the scroll bar's range and position but invalidate nothing;
  // WM_SETREDRAW with a nonzero wParam then repaints once for all of them.
  bool redraw = true;
  bool scrollBar = false;  // made with WS_VSCROLL: the bar comes and goes with the items
};

LONG_PTR StyleOf(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }

int ViewHeight(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return std::max(0, r.bottom - r.top);
}

// Built anew for each message so that viewHeight matches the present client area. The flags are
// copied from the state, so Create has to set ownerDraw and variable before its first call here.
ListOwner OwnerOf(HWND hwnd, const ListBoxState& st) {
  ListOwner o;
  o.window = hwnd;
  o.ctlType = ODT_LISTBOX;
  o.ownerDraw = st.ownerDraw;
  o.variable = st.variable;
  o.viewHeight = ViewHeight(hwnd);
  return o;
}

// The scroll bar follows the items: hidden when all fit, unless LBS_DISABLENOSCROLL keeps
// it shown and disabled.
void UpdateScrollBar(HWND hwnd, ListBoxState& st) {
  LONG_PTR style = StyleOf(hwnd);
  if (!st.scrollBar) return;
  int rows = st.list.RowsFitting(ViewHeight(hwnd));
  // The highest top index that still fills the view: with 20 items and 6 rows fitting it is 14,
  // and 0 means that all items fit.
  int maxTop = std::max(0, st.list.Count() - rows);
  if (maxTop == 0 && (style & LBS_DISABLENOSCROLL)) {
    // A range whose ends are equal would hide the bar, so 0 to 1 keeps it on screen to be shown
    // disabled.
    SetScrollRange(hwnd, SB_VERT, 0, 1, FALSE);
    EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
    return;
  }
  if (style & LBS_DISABLENOSCROLL) EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH);
  // Without LBS_DISABLENOSCROLL a maxTop of 0 gives the range 0 to 0, which hides the bar. Nothing
  // is drawn here because SetScrollPos draws the bar next, if redrawing is on.
  SetScrollRange(hwnd, SB_VERT, 0, maxTop, FALSE);
  SetScrollPos(hwnd, SB_VERT, std::min(st.list.top, maxTop), st.redraw);
}

void Refresh(HWND hwnd, ListBoxState& st) {
  UpdateScrollBar(hwnd, st);
  if (st.redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

// Sends only under LBS_NOTIFY. Callers test st.gone first, as MoveTo may have ended with the
// window destroyed.
void NotifySelChange(HWND hwnd) {
  if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, LBN_SELCHANGE);
}

// The item under a client point, -1 below the last one.
int ItemAt(const ListBoxState& st, int y) {
  // While the mouse is captured, y can lie above the client area. The answer is then the item just
  // above the view, so a drag upward scrolls one item per mouse move: with top 5 it is item 4. At
  // the top it stays on item 0, or -1 for an empty list.
  if (y < 0) return st.list.top > 0 ? st.list.top - 1 : (st.list.Count() ? 0 : -1);
  int top = 0;
  // Adds up the heights from the top item, so rows of different heights work too. With rows of 16
  // pixels, y 20 is past the first sum of 16 but below 32 and gives top + 1. Rows below the client
  // area are counted as well, which lets a drag downward scroll.
  for (int i = st.list.top; i < st.list.Count(); ++i) {
    top += st.list.HeightOf(i);
    if (y < top) return i;
  }
  return -1;
}

// Moves the caret to `index` as a key or a click does, selecting by the list's mode;
// answers whether the selection changed.
bool MoveTo(HWND hwnd, ListBoxState& st, int index, bool shift, bool ctrl, bool toggle) {
  ListModel& l = st.list;
  // An index outside the list changes nothing and answers false; a parent's reply to a key message
  // reaches this point unchecked.
  if (!l.Valid(index)) return false;
  bool changed = false;
  switch (l.mode) {
    case SelectMode::Single:
      changed = l.SelectOnly(index);
      break;
    case SelectMode::Multiple:
      // In this mode only a toggle alters the selection; an arrow key just moves the caret.
      if (toggle) changed = l.Mark(index, !l.At(index).selected);
      l.caret = index;
      break;
    case SelectMode::Extended:
      // Shift selects from the anchor to the new item: with the anchor on 3 and index 6, items 3
      // to 6. Without Ctrl all other marks are cleared first, with Ctrl they stay. The anchor is
      // kept in a local and written back, so the next Shift step extends from the same place.
      if (shift) {
        if (l.anchor < 0) l.anchor = index;
        int anchor = l.anchor;
        if (!ctrl) changed = l.MarkRange(0, l.Count() - 1, false);
        // MarkRange stands left of the || so that it runs even when the clearing already counted
        // as a change.
        changed = l.MarkRange(anchor, index, true) || changed;
        l.anchor = anchor;
        l.caret = index;
      } else if (ctrl) {
        if (toggle) changed = l.Mark(index, !l.At(index).selected);
        // Ctrl moves the anchor along with the caret, so a later Shift range starts at this item.
        l.caret = l.anchor = index;
      } else {
        changed = l.SelectOnly(index);
      }
      break;
  }
  // ShowItem may change the top index, so it comes before Refresh, which sets the scroll bar from
  // it. The repaint happens even if the selection is unchanged, because the caret may have moved.
  l.ShowItem(index, ViewHeight(hwnd));
  Refresh(hwnd, st);
  return changed;
}

// A parent's answer to WM_VKEYTOITEM or WM_CHARTOITEM: -2 handled, -1 default, else the
// item to go to. Answers true when nothing more is to be done.
bool AskOwnerAboutKey(HWND hwnd, ListBoxState& st, UINT msg, WPARAM key) {
  if (!(StyleOf(hwnd) & LBS_WANTKEYBOARDINPUT)) return false;
  HWND parent = GetParent(hwnd);
  if (parent == HWND{}) return false;
  LRESULT r =
      SendMessage(parent, msg, key,
                  MAKELPARAM(HandleValue(hwnd), static_cast<WORD>(std::max(st.list.caret, 0))));
  // The parent may destroy the list while answering; true makes the caller return without using
  // the state again.
  if (st.gone) return true;
  // The answer is a signed 16-bit number: -2 arrives as 0xFFFE in the low word and needs the cast
  // to become negative again.
  int answer = static_cast<int16_t>(LOWORD(r));
  if (answer == -2) return true;
  // An item number uses up the key even when it is out of range, in which case MoveTo does
  // nothing.
  if (answer >= 0) {
    if (MoveTo(hwnd, st, answer, false, false, false) && !st.gone) NotifySelChange(hwnd);
    return true;
  }
  return false;
}

void KeyDown(HWND hwnd, ListBoxState& st, WPARAM key) {
  if (AskOwnerAboutKey(hwnd, st, WM_VKEYTOITEM, key)) return;
  ListModel& l = st.list;
  if (l.Count() == 0) return;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // A page is one row less than fits, so one row stays in view as overlap: 6 rows move by 5. It is
  // at least 1, so that paging still moves in a very low window.
  const int page = std::max(1, l.RowsFitting(ViewHeight(hwnd)) - 1);
  const int from = l.caret >= 0 ? l.caret : 0;
  int to;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      to = from - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      // With no caret yet, the first Down goes to item 0 rather than skipping to item 1.
      to = l.caret >= 0 ? from + 1 : 0;
      break;
    case VK_PRIOR:
      to = from - page;
      break;
    case VK_NEXT:
      to = from + page;
      break;
    case VK_HOME:
      to = 0;
      break;
    case VK_END:
      to = l.Count() - 1;
      break;
    case VK_SPACE:
      if (l.mode == SelectMode::Single) return;
      // Space acts on the caret item: it toggles in a Multiple list and, with Ctrl, in an Extended
      // one, where Space alone selects just that item.
      if (MoveTo(hwnd, st, from, false, l.mode == SelectMode::Extended && ctrl, true) && !st.gone)
        NotifySelChange(hwnd);
      return;
    default:
      return;
  }
  // Steps past an end stop there: a page of 5 up from item 1 gives -4, which becomes 0.
  to = std::clamp(to, 0, l.Count() - 1);
  if (MoveTo(hwnd, st, to, shift, ctrl, false) && !st.gone) NotifySelChange(hwnd);
}

void Char(HWND hwnd, ListBoxState& st, WPARAM ch) {
  if (AskOwnerAboutKey(hwnd, st, WM_CHARTOITEM, ch)) return;
  // Control characters such as Backspace and Tab also arrive as WM_CHAR and must not start a
  // search; a list without strings has no text to match.
  if (!st.list.hasStrings || ch < ' ') return;
  char prefix[2] = {static_cast<char>(ch), 0};
  int found = st.list.Find(st.list.caret, prefix, 0, false);
  if (found >= 0 && MoveTo(hwnd, st, found, false, false, false) && !st.gone) NotifySelChange(hwnd);
}

void MouseDown(HWND hwnd, ListBoxState& st, WPARAM keys, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // SetFocus sends focus messages, and their receivers may destroy this window, so this test comes
  // before the capture is taken.
  if (st.gone) return;
  // The capture brings later moves and the button release here even from outside the window. It is
  // taken before the hit test, so a press below the last item can still begin a drag.
  SetCapture(hwnd);
  st.tracking = true;
  int index = ItemAt(st, MAKEPOINT(lParam).y);
  if (index < 0) return;
  bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
  // A plain click toggles in a Multiple list, while an Extended one needs Ctrl; a Single list
  // ignores the flag.
  bool toggle = st.list.mode == SelectMode::Multiple || ctrl;
  if (MoveTo(hwnd, st, index, shift, ctrl, toggle) && !st.gone) NotifySelChange(hwnd);
}

void MouseMove(HWND hwnd, ListBoxState& st, LPARAM lParam) {
  if (!st.tracking || st.list.mode == SelectMode::Multiple) return;
  int y = MAKEPOINT(lParam).y;
  int index = ItemAt(st, y);
  // Below the last item the drag holds on to that item. An empty list gives -1, which the next
  // test rejects.
  if (index < 0) index = st.list.Count() - 1;
  // Passed as shift, so that a drag in an Extended list marks the range from the anchor to the
  // pointer.
  bool extend = st.list.mode == SelectMode::Extended;
  if (index >= 0 && index != st.list.caret && MoveTo(hwnd, st, index, extend, false, false) &&
      !st.gone)
    NotifySelChange(hwnd);
}

void Scroll(HWND hwnd, ListBoxState& st, WPARAM code, LPARAM lParam) {
  ListModel& l = st.list;
  int rows = l.RowsFitting(ViewHeight(hwnd));
  int maxTop = std::max(0, l.Count() - rows);
  int top = l.top;
  switch (code) {
    case SB_LINEUP:
      --top;
      break;
    case SB_LINEDOWN:
      ++top;
      break;
    case SB_PAGEUP:
      top -= std::max(1, rows - 1);
      break;
    case SB_PAGEDOWN:
      top += std::max(1, rows - 1);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The wParam holds just the scroll code; the thumb position is the low word of lParam.
      top = static_cast<int16_t>(LOWORD(lParam));
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      top = maxTop;
      break;
    default:
      return;
  }
  top = std::clamp(top, 0, maxTop);
  // Scrolling further at either end changes nothing and so causes no repaint.
  if (top == l.top) return;
  l.top = top;
  Refresh(hwnd, st);
}

void Paint(HWND hwnd, ListBoxState& st) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_LISTBOX);
  // AskCtlColor consults the parent, which may destroy the window, so the list is read only after
  // this test. EndPaint runs either way to match BeginPaint.
  if (!st.gone) {
    ListPaint how;
    how.window = hwnd;
    how.ctlType = ODT_LISTBOX;
    how.ownerDraw = st.ownerDraw;
    how.font = st.font;
    how.enabled = IsWindowEnabled(hwnd) != FALSE;
    if (StyleOf(hwnd) & LBS_USETABSTOPS) how.tabStops = &st.list.tabStops;
    RECT client{};
    GetClientRect(hwnd, &client);
    DrawListItems(dc, st.list, how, client, brush, st.focus ? st.list.caret : -1);
  }
  EndPaint(hwnd, &ps);
}

void Create(HWND hwnd, ListBoxState& st) {
  LONG_PTR style = StyleOf(hwnd);
  ListModel& l = st.list;
  st.scrollBar = (style & WS_VSCROLL) != 0;
  st.ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  st.variable = (style & LBS_OWNERDRAWVARIABLE) != 0;
  // An owner-drawn list holds strings only if LBS_HASSTRINGS asks for them; otherwise typing a
  // character finds nothing, as Char tests this flag.
  l.hasStrings = !st.ownerDraw || (style & LBS_HASSTRINGS);
  l.sorted = (style & LBS_SORT) != 0;
  // LBS_EXTENDEDSEL wins when both selection styles are set.
  l.mode = (style & LBS_EXTENDEDSEL)   ? SelectMode::Extended
           : (style & LBS_MULTIPLESEL) ? SelectMode::Multiple
                                       : SelectMode::Single;
  l.variableHeights = st.variable;
  // The font's height has to be measured first, as it is also the default offered to the owner in
  // the WM_MEASUREITEM step below.
  l.itemHeight = MeasureFont(st.font).height;
  // The function keeps its own copy of the owner record as it is at creation, so it holds no
  // reference to this call's locals.
  l.compare = [owner = OwnerOf(hwnd, st)](const ListItem& added, const ListItem& existing,
                                          int index) {
    return SendCompareItem(owner, added, -1, existing, index);
  };
  // A fixed owner-drawn list asks its owner once for the height of every item.
  if (st.ownerDraw && !st.variable)
    l.itemHeight = SendMeasureItem(OwnerOf(hwnd, st), 0, 0, l.itemHeight);
  UpdateScrollBar(hwnd, st);
}

LRESULT Handle(HWND hwnd, ListBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) {
    bool changed = false;
    LRESULT r = ListMessage(st.list, OwnerOf(hwnd, st), msg, wParam, lParam, changed);
    // The result is still returned, but the state is not used. The test is repeated before Refresh
    // because NotifyParent can also end in the window's destruction.
    if (st.gone) return r;
    if (r == LB_ERRSPACE) NotifyParent(hwnd, LBN_ERRSPACE);
    if (changed && !st.gone) Refresh(hwnd, st);
    return r;
  }
  switch (msg) {
    case WM_CREATE:
      Create(hwnd, st);
      return 0;
    case WM_DESTROY:
      ClearList(st.list, OwnerOf(hwnd, st));
      return 0;
    case WM_GETDLGCODE:
      // Makes a dialog leave the arrow keys and characters to the list instead of using them for
      // its own navigation.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      st.focus = true;
      // Gives the focus rectangle an item to stand on, without selecting it.
      if (st.list.caret < 0 && st.list.Count()) st.list.caret = 0;
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      st.focus = false;
      // Losing the focus ends a drag. The flag is cleared first, and the capture is released only
      // if this window still has it.
      if (st.tracking) {
        st.tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      MouseDown(hwnd, st, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(hwnd, st, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (st.tracking) {
        st.tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, st, wParam);
      return 0;
    case WM_CHAR:
      Char(hwnd, st, wParam);
      return 0;
    case WM_VSCROLL:
      Scroll(hwnd, st, wParam, lParam);
      return 0;
    case WM_SIZE:
      UpdateScrollBar(hwnd, st);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
      st.font = static_cast<HFONT>(wParam);
      // Owner-drawn lists keep the height their owner gave.
      if (!st.ownerDraw) st.list.itemHeight = MeasureFont(st.font).height;
      if (LOWORD(lParam)) Refresh(hwnd, st);
      return 0;
    case WM_GETFONT:
      return HandleValue(st.font);
    case WM_SETREDRAW:
      st.redraw = wParam != 0;
      if (st.redraw) Refresh(hwnd, st);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      Paint(hwnd, st);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return StatefulWndProc<ListBoxState>(hwnd, msg, wParam, lParam, kStateOffset, Handle,
                                       [](HWND h, ListBoxState& st) {
                                         st.redraw = !(GetWindowLong(h, GWL_STYLE) & LBS_NOREDRAW);
                                         return true;
                                       });
}

}  // namespace platform::controls
