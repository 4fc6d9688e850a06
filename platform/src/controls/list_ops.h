// The LB_ messages over a ListModel, answered once for both the list box and the combo
// box's list (which maps its CB_ messages here), with the owner-draw messages the list
// sends its owner.
#pragma once

#include "controls/list_model.h"
#include "windows.h"

namespace platform::controls {

// The window the list belongs to and how it shows.
struct ListOwner {
  HWND window{};  // the list box or combo box
  UINT ctlType = ODT_LISTBOX;
  bool ownerDraw = false;
  bool variable = false;  // owner-drawn with a height per item
  int viewHeight = 0;     // pixels the list shows
};

// WM_DELETEITEM, WM_MEASUREITEM and WM_COMPAREITEM to the window's parent.
void SendDeleteItem(const ListOwner& owner, int index, const ListItem& item);
int SendMeasureItem(const ListOwner& owner, int index, ULONG_PTR data, int height);
int SendCompareItem(const ListOwner& owner, const ListItem& a, int indexA, const ListItem& b,
                    int indexB);

// Adds an item where the list puts it (sorted or at the end), measuring it for a variable
// owner-drawn list; answers the index or LB_ERRSPACE.
int AddListItem(ListModel& list, const ListOwner& owner, ListItem item);
// Inserts at `at` (not sorted), measuring as AddListItem does.
int InsertMeasured(ListModel& list, const ListOwner& owner, int at, ListItem item);
// Removes every item, telling the owner of each owner-drawn one.
void ClearList(ListModel& list, const ListOwner& owner);

// Answers an LB_ message. `changed` is set when items or the selection changed.
LRESULT ListMessage(ListModel& list, const ListOwner& owner, UINT msg, WPARAM wParam, LPARAM lParam,
                    bool& changed);

// LB_DIR: adds the names matching a DOS file pattern; answers the index of the last
// name added, LB_ERR when the folder cannot be read.
LRESULT ListDirectory(ListModel& list, const ListOwner& owner, UINT attributes, LPCSTR pattern);

// The 16-bit signed index a wParam or lParam word carries.
inline int IndexParam(WORD value) { return static_cast<int16_t>(value); }

}  // namespace platform::controls
