// The menu object behind an HMENU and the ways the menu calls find an item in it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "windows.h"

namespace platform::menu {

// The item flags a menu keeps; the addressing and editing flags of a call are not state.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_BITMAP | MF_CHECKED | MF_POPUP |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_HILITE | MF_OWNERDRAW |
                            MF_SEPARATOR | MF_HELP;

struct MenuItem {
  UINT flags = 0;      // kItemFlags bits
  UINT id = 0;         // the command; 0 for popups and separators
  HMENU popup{};       // the popup an MF_POPUP item opens
  std::string text;    // MF_STRING items, '&' and '\t' kept
  ULONG_PTR data = 0;  // the bitmap handle of MF_BITMAP, the item data of MF_OWNERDRAW
};

struct Menu : HandleObject {
  bool isPopup = false;  // made by CreatePopupMenu (or as a popup of a loaded menu)
  std::vector<MenuItem> items;
};

// The menu of a live HMENU, else null.
Menu* Get(HMENU menu);

// Where an item was found: the menu that holds it, its index there, and the popups opened on
// the way down from the menu searched (outermost first; empty when the item is in it
// directly). parentOfHolder/indexInParent place the holding popup in its own parent menu.
struct ItemRef {
  HMENU holder{};
  Menu* menu = nullptr;
  size_t index = 0;
  std::vector<HMENU> path;
  MenuItem& item() const { return menu->items[index]; }
};

// Finds an item by command (searching popups depth first, in item order; popups themselves
// are never found by command, since their "id" is a handle that could equal a command) or
// by position (this menu only). flags holds MF_BYPOSITION or MF_BYCOMMAND.
bool Find(HMENU menu, UINT item, UINT flags, ItemRef& out);

// The position of a popup among a menu's items, -1 when it holds no such popup.
int IndexOfPopup(HMENU parent, HMENU popup);

// Whether `inner` is `outer` or lies anywhere below it.
bool Contains(HMENU outer, HMENU inner);

// Fills an item from the flags, id and text of AppendMenu/InsertMenu/ModifyMenu; false when a
// popup id does not name a menu that can go there.
bool MakeItem(HMENU into, UINT flags, UINT id, LPCSTR text, MenuItem& out);

// Destroys a menu and, depth first, every popup below it.
void DestroyTree(HMENU menu);

HMENU NewMenu(bool popup);

// Called when a window is destroyed: frees its menu and its system menu copy.
void WindowDestroyed(HWND hwnd);

}  // namespace platform::menu
