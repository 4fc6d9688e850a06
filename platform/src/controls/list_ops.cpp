/*
 * Turns LB_ messages into calls on a ListModel and sends the owner-draw messages to the parent
 * window. ListMessage decodes the parameters, checks the index and lets the model do the work;
 * adding goes through InsertMeasured and clearing through ClearList, so that the owner hears of
 * items coming and going. Each SendMessage runs the parent's code before it returns, and that code
 * may change the same list. The order of sending and changing therefore matters.
 */
#include "controls/list_ops.h"

#include <algorithm>
#include <cstring>

#include "controls/control_notify.h"

namespace platform::controls {

namespace {

bool IsMulti(const ListModel& list) { return list.mode != SelectMode::Single; }

// The same lParam is a string pointer or a plain value, depending on `hasStrings`. A null string
// becomes an empty item.
ListItem ItemFromParam(const ListModel& list, LPARAM lParam) {
  ListItem item;
  if (list.hasStrings) {
    auto text = reinterpret_cast<LPCSTR>(lParam);
    item.text = text ? text : "";
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  return item;
}

// Nothing tells how big the caller's buffer is: it must hold the text and its closing zero, one
// byte more than LB_GETTEXTLEN answers. A list without strings writes the raw item data instead.
LRESULT GetText(const ListModel& list, int index, LPARAM lParam) {
  if (!list.Valid(index) || lParam == 0) return LB_ERR;
  const ListItem& item = list.At(index);
  char* out = reinterpret_cast<char*>(lParam);
  if (!list.hasStrings) {
    memcpy(out, &item.data, sizeof item.data);
    return sizeof item.data;
  }
  memcpy(out, item.text.c_str(), item.text.size() + 1);
  return static_cast<LRESULT>(item.text.size());
}

LRESULT GetItemRect(const ListModel& list, int index, LPARAM lParam, const ListOwner& owner) {
  auto* rect = reinterpret_cast<RECT*>(lParam);
  if (!list.Valid(index) || !rect) return LB_ERR;
  RECT client{};
  GetClientRect(owner.window, &client);
  int y = 0;
  // Rows above the top get negative positions: with top 5 and 16-pixel rows, item 3 has its top at
  // -32 and its bottom at -16.
  if (index >= list.top) {
    for (int i = list.top; i < index; ++i) y += list.HeightOf(i);
  } else {
    for (int i = index; i < list.top; ++i) y -= list.HeightOf(i);
  }
  rect->left = client.left;
  rect->right = client.right;
  rect->top = static_cast<int16_t>(y);
  rect->bottom = static_cast<int16_t>(y + list.HeightOf(index));
  return LB_OKAY;
}

}  // namespace

// Inserts and, for a variable owner-drawn list, asks the owner for the item's height.
int InsertMeasured(ListModel& list, const ListOwner& owner, int at, ListItem item) {
  // Inserting comes first, so the owner is asked about an item that already has its final index. A
  // refused insert gives a negative answer and sends nothing.
  at = list.Insert(at, std::move(item));
  if (at >= 0 && owner.variable)
    list.At(at).height = SendMeasureItem(owner, at, list.At(at).data, list.itemHeight);
  return at;
}

// Call it while the item is still in the list, as `item` may refer to the list's own entry. The
// struct is on the stack and lasts only for the SendMessage call.
void SendDeleteItem(const ListOwner& owner, int index, const ListItem& item) {
  HWND parent = GetParent(owner.window);
  if (!owner.ownerDraw || parent == HWND{}) return;
  DELETEITEMSTRUCT dis{};
  dis.CtlType = owner.ctlType;
  dis.CtlID = ControlId(owner.window);
  dis.itemID = static_cast<UINT>(index);
  dis.hwndItem = owner.window;
  dis.itemData = item.data;
  SendMessage(parent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

int SendMeasureItem(const ListOwner& owner, int index, ULONG_PTR data, int height) {
  HWND parent = GetParent(owner.window);
  // Without a parent to ask, the height passed in comes back as it is, not clamped.
  if (parent == HWND{}) return height;
  RECT client{};
  GetClientRect(owner.window, &client);
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = owner.ctlType;
  mis.CtlID = ControlId(owner.window);
  mis.itemID = static_cast<UINT>(index);
  mis.itemWidth = static_cast<UINT>(std::max(0, client.right - client.left));
  // Filled in beforehand, so an owner that leaves the field alone keeps the default height.
  mis.itemHeight = static_cast<UINT>(height);
  mis.itemData = data;
  SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  // Item heights are a byte in Windows 3.1.
  return std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

int SendCompareItem(const ListOwner& owner, const ListItem& a, int indexA, const ListItem& b,
                    int indexB) {
  HWND parent = GetParent(owner.window);
  // Without a parent, `a` counts as coming after `b`; in SortedPosition's terms that sends a new
  // item towards the end.
  if (parent == HWND{}) return 1;
  COMPAREITEMSTRUCT cis{};
  cis.CtlType = owner.ctlType;
  cis.CtlID = ControlId(owner.window);
  cis.hwndItem = owner.window;
  cis.itemID1 = static_cast<UINT>(indexA);
  cis.itemData1 = a.data;
  cis.itemID2 = static_cast<UINT>(indexB);
  cis.itemData2 = b.data;
  return static_cast<int>(
      SendMessage(parent, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
}

int AddListItem(ListModel& list, const ListOwner& owner, ListItem item) {
  // The position is found before the item is moved away on the next line.
  int at = list.sorted ? list.SortedPosition(item) : list.Count();
  return InsertMeasured(list, owner, at, std::move(item));
}

void ClearList(ListModel& list, const ListOwner& owner) {
  if (owner.ownerDraw) {
    // The owner is told about every item before any is removed, so the indexes it gets are still
    // the list's own.
    for (int i = 0; i < list.Count(); ++i) SendDeleteItem(owner, i, list.At(i));
  }
  list.Clear();
}

// `changed` is only ever set to true here, so the caller must start it at false. Messages not
// handled answer LB_ERR.
LRESULT ListMessage(ListModel& list, const ListOwner& owner, UINT msg, WPARAM wParam, LPARAM lParam,
                    bool& changed) {
  // The word is read as signed: 0xFFFF becomes -1, which stands for "none", "the end" or "from the
  // top", depending on the message.
  const int index = IndexParam(wParam);
  switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      ListItem item = ItemFromParam(list, lParam);
      int at;
      if (msg == LB_ADDSTRING) {
        at = list.sorted ? list.SortedPosition(item) : list.Count();
      } else {
        // LB_INSERTSTRING puts the item where it is told, even in a sorted list.
        at = index == -1 ? list.Count() : index;
        if (at < 0 || at > list.Count()) return LB_ERR;
      }
      at = InsertMeasured(list, owner, at, std::move(item));
      if (at >= 0) changed = true;
      return at;
    }
    case LB_DELETESTRING: {
      if (!list.Valid(index)) return LB_ERR;
      // Sent before Remove, while the item's data is still there for the owner to free.
      SendDeleteItem(owner, index, list.At(index));
      if (!list.Valid(index)) return LB_ERR;  // the owner changed the list meanwhile
      list.Remove(index);
      changed = true;
      return list.Count();
    }
    case LB_RESETCONTENT:
      ClearList(list, owner);
      changed = true;
      return LB_OKAY;
    case LB_GETCOUNT:
      return list.Count();
    case LB_GETTEXT:
      return GetText(list, index, lParam);
    case LB_GETTEXTLEN:
      if (!list.Valid(index)) return LB_ERR;
      return list.hasStrings ? static_cast<LRESULT>(list.At(index).text.size())
                             : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_GETITEMDATA:
      if (!list.Valid(index)) return LB_ERR;
      return static_cast<LRESULT>(list.At(index).data);
    case LB_SETITEMDATA:
      if (!list.Valid(index)) return LB_ERR;
      list.At(index).data = static_cast<ULONG_PTR>(lParam);
      return LB_OKAY;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      // lParam goes in both as text and as data; Find uses the one that suits the list.
      return list.Find(index, reinterpret_cast<LPCSTR>(lParam), static_cast<ULONG_PTR>(lParam),
                       msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      if (IsMulti(list)) return LB_ERR;
      int found =
          list.Find(index, reinterpret_cast<LPCSTR>(lParam), static_cast<ULONG_PTR>(lParam), false);
      if (found < 0) return LB_ERR;
      // SelectOnly stands before the `||` so that it runs even when `changed` is already true.
      changed = list.SelectOnly(found) || changed;
      list.ShowItem(found, owner.viewHeight);
      return found;
    }
    case LB_SETCURSEL:
      // Windows answers LB_ERR for -1 even though the selection is removed.
      if (IsMulti(list)) return LB_ERR;
      if (index == -1) {
        changed = list.SelectOnly(-1) || changed;
        return LB_ERR;
      }
      if (!list.Valid(index)) return LB_ERR;
      changed = list.SelectOnly(index) || changed;
      list.ShowItem(index, owner.viewHeight);
      return index;
    case LB_GETCURSEL:
      // A multiple-selection list has no current item, so the caret answers; with no caret it is
      // item 0, or LB_ERR when the list is empty.
      if (IsMulti(list)) return list.caret >= 0 ? list.caret : (list.Count() ? 0 : LB_ERR);
      return list.current >= 0 ? list.current : LB_ERR;
    case LB_SETSEL: {
      if (!IsMulti(list)) return LB_ERR;
      // Here wParam is the on/off switch and the index is in lParam's low word; -1 means every
      // item and leaves the caret where it was.
      int which = IndexParam(LOWORD(lParam));
      if (which == -1) {
        changed = list.MarkRange(0, list.Count() - 1, wParam != 0) || changed;
        return LB_OKAY;
      }
      if (!list.Valid(which)) return LB_ERR;
      changed = list.Mark(which, wParam != 0) || changed;
      list.caret = which;
      // Only marking moves the anchor; unmarking moves the caret alone.
      if (wParam) list.anchor = which;
      return LB_OKAY;
    }
    case LB_GETSEL:
      if (!list.Valid(index)) return LB_ERR;
      return list.IsSelected(index) ? 1 : 0;
    case LB_GETSELCOUNT:
      return IsMulti(list) ? list.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      auto* out = reinterpret_cast<int*>(lParam);
      if (!IsMulti(list) || !out) return LB_ERR;
      int put = 0;
      // wParam is the room in the caller's array, in items; the indexes are written in ascending
      // order until it is full.
      for (int i = 0; i < list.Count() && put < static_cast<int>(wParam); ++i)
        if (list.At(i).selected) out[put++] = i;
      return put;
    }
    case LB_SELITEMRANGE: {
      if (!IsMulti(list)) return LB_ERR;
      int first = IndexParam(LOWORD(lParam)), last = IndexParam(HIWORD(lParam));
      changed = list.MarkRange(first, last, wParam != 0) || changed;
      return LB_OKAY;
    }
    case LB_GETTOPINDEX:
      return list.top;
    case LB_SETTOPINDEX:
      if (!list.Valid(index)) return LB_ERR;
      list.top = index;
      changed = true;
      return LB_OKAY;
    case LB_SETCARETINDEX:
      if (!list.Valid(index)) return LB_ERR;
      list.caret = index;
      list.ShowItem(index, owner.viewHeight);
      changed = true;
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return list.caret >= 0 ? list.caret : 0;
    case LB_GETITEMRECT:
      return GetItemRect(list, index, lParam, owner);
    case LB_SETITEMHEIGHT: {
      int height = static_cast<int16_t>(LOWORD(lParam));
      // The same 1 to 255 range that SendMeasureItem clamps to, but here a value outside it is
      // refused.
      if (height <= 0 || height > 255) return LB_ERR;
      if (owner.variable) {
        if (!list.Valid(index)) return LB_ERR;
        list.At(index).height = height;
      } else {
        // Without variable heights the index is ignored and one height serves the whole list.
        list.itemHeight = height;
      }
      changed = true;
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      if (owner.variable) return list.Valid(index) ? list.HeightOf(index) : LB_ERR;
      return list.itemHeight;
    case LB_SETTABSTOPS: {
      if (!(GetWindowLong(owner.window, GWL_STYLE) & LBS_USETABSTOPS)) return FALSE;
      auto* stops = reinterpret_cast<const int*>(lParam);
      if (wParam > 0 && !stops) return FALSE;
      // A count of 0 empties the stops, and only then may the pointer be null.
      list.tabStops.assign(stops, stops + wParam);
      changed = true;
      return TRUE;
    }
    case LB_GETHORIZONTALEXTENT:
      return list.horizontalExtent;
    case LB_SETHORIZONTALEXTENT:
      list.horizontalExtent = wParam;
      return 0;
    case LB_SETCOLUMNWIDTH:
      list.columnWidth = wParam;
      changed = true;
      return 0;
    case LB_DIR:
      // Set before the call because ListDirectory can add some names and still answer LB_ERRSPACE.
      changed = true;
      return ListDirectory(list, owner, wParam, reinterpret_cast<LPCSTR>(lParam));
    default:
      return LB_ERR;
  }
}

}  // namespace platform::controls
