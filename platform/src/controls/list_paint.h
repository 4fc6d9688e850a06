// Drawing the items of a list, once for the list box and the combo box's list and field:
// text items in the control's font with the selection in COLOR_HIGHLIGHT and
// COLOR_HIGHLIGHTTEXT and the focus rectangle on the caret item, owner-drawn items through
// WM_DRAWITEM to the owner with the DC they draw on.
#pragma once

#include <vector>

#include "controls/list_model.h"
#include "windows.h"

namespace platform::controls {

struct ListPaint {
  HWND window{};  // the list box or combo box
  UINT ctlType = ODT_LISTBOX;
  bool ownerDraw = false;
  HFONT font{};
  bool enabled = true;
  const std::vector<int>* tabStops = nullptr;  // LBS_USETABSTOPS: dialog units (empty: every 8
                                               // average characters); null: tabs not expanded
};

// Draws one item (index -1 draws an empty cell) in `cell`, client coordinates, with the
// ODS_ state given (ODS_SELECTED, ODS_FOCUS, ODS_DISABLED).
void DrawListItem(HDC dc, const ListModel& list, const ListPaint& how, int index, const RECT& cell,
                  UINT state);

// The items from list.top down within `area`, the rest of the area in `brush`. `caret` gets
// the focus rectangle (-1 none). Stops early when the window is destroyed meanwhile.
void DrawListItems(HDC dc, const ListModel& list, const ListPaint& how, const RECT& area,
                   HBRUSH brush, int caret);

}  // namespace platform::controls
