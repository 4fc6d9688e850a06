// The order and groups of a dialog's controls, as the dialog manager and the controls that
// act on their group (automatic radio buttons) both read them: controls in the order of
// the dialog's children, a group running from a WS_GROUP control to the next one.
#pragma once

#include <vector>

#include "windows.h"

namespace platform::dialogs {

// The dialog's children, first to last.
std::vector<HWND> ChildrenOf(HWND dialog);

// The child of `dialog` that holds `hwnd` (itself, or an ancestor below the dialog); null
// when it lies outside the dialog.
HWND ChildOfDialog(HWND dialog, HWND hwnd);

// Every control of the group `control` belongs to, in order (visible or not).
std::vector<HWND> GroupMembers(HWND dialog, HWND control);

// A control that keyboard navigation may land on: WS_VISIBLE and not WS_DISABLED.
bool CanTakeFocus(HWND control);

}  // namespace platform::dialogs
