// The combo box's state and the routines its files share: the selection and the list
// (combo_selection.cpp), the CB_ messages (combo_messages.cpp), input, painting and the
// window procedure (combobox.cpp).
#pragma once

#include <memory>
#include <string>

#include "controls/attached_state.h"
#include "controls/list_ops.h"
#include "windows.h"

namespace platform::controls {

// Pixels the selection field adds above and below its item.
constexpr int kFieldMargin = 3;

struct ComboState : AttachedState {
  ListModel list;
  HWND edit{};
  LONG_PTR kind = CBS_SIMPLE;
  bool ownerDraw = false;
  bool variable = false;
  bool dropped = false;
  bool extendedUI = false;
  bool focusInside = false;  // the combo box or its field has the focus
  bool settingEdit = false;  // the combo box is setting its field's text
  bool capture = false;      // mouse captured while dropped down
  int fieldHeight = 0;
  HFONT font{};
};

std::shared_ptr<ComboState> ComboStateOf(HWND hwnd);

// ---- combo_selection.cpp
RECT Client(HWND hwnd);
// Width of the drop-down button (none for CBS_SIMPLE).
int ButtonWidth(const ComboState& st);
// Whether the list shows: always for CBS_SIMPLE, while dropped for the others.
bool ListShows(const ComboState& st);
ListOwner OwnerOf(HWND hwnd, const ComboState& st);
// Where the field's edit lies: inside the field's frame, left of the drop-down button.
RECT FieldEditRect(HWND hwnd, const ComboState& st);
// Lays the field's edit over the field.
void PlaceEdit(HWND hwnd, ComboState& st);
std::string SelectedText(const ComboState& st);
// The field shows the selected item (without the field's notices reaching the owner).
void ShowSelection(HWND hwnd, ComboState& st);
// Text typed or set into the field selects the item it names exactly, or none.
void SelectFromField(ComboState& st);
void DropDown(HWND hwnd, ComboState& st);
// Closes the list: CBN_SELENDOK (or CBN_SELENDCANCEL), then CBN_CLOSEUP.
void CloseUp(HWND hwnd, ComboState& st, bool ok);
// The user picked an item: it is selected and shown, CBN_SELCHANGE when it changed.
void SelectByUser(HWND hwnd, ComboState& st, int index);

// ---- combo_messages.cpp
LRESULT ComboMessage(HWND hwnd, ComboState& st, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboSetText(HWND hwnd, ComboState& st, LPARAM lParam);

}  // namespace platform::controls
