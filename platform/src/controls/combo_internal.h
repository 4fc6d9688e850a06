// What a combo box and its edit field tell each other beyond their messages.
#pragma once

#include "windows.h"

namespace platform::controls {

// The id of a combo box's edit field, as Windows gives it.
constexpr int kComboEditId = 1001;

// Marks an edit as a combo box's field: it passes the list keys to the combo box and tells
// it where the focus went (edit_control.cpp).
void MarkComboEdit(HWND edit);

// Whether the combo box's list is dropped down (combobox.cpp).
bool ComboDropped(HWND combo);
// The combo box's field lost the focus to `newFocus` (combobox.cpp).
void ComboEditFocusLeft(HWND combo, HWND newFocus);

}  // namespace platform::controls
