// Making, changing and destroying menus.
#include <algorithm>

#include "user/menu_object.h"

using platform::menu::Get;
using platform::menu::ItemRef;
using platform::menu::Menu;
using platform::menu::MenuItem;

namespace {

// Inserts before the item `position` names (by position: a position past the end appends).
BOOL InsertItem(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
  Menu* m = Get(menu);
  if (!m) return FALSE;
  HMENU holder = menu;
  size_t index = m->items.size();
  if (flags & MF_BYPOSITION) {
    // AppendMenu passes the largest UINT as the position, so the smaller of the two is the item
    // count: in a menu of three items the index becomes 3, the end.
    index = std::min<size_t>(position, m->items.size());
  } else {
    ItemRef ref;
    if (!platform::menu::Find(menu, position, flags, ref)) return FALSE;
    // The command may sit in a popup further down. The new item then goes into that popup, so
    // MakeItem must check for loops against it and not against the menu the caller named.
    holder = ref.holder;
    m = ref.menu;
    index = ref.index;
  }
  MenuItem item;
  // Built before the list is touched, so a refused item leaves the menu as it was.
  if (!platform::menu::MakeItem(holder, flags, id, text, item)) return FALSE;
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  return TRUE;
}

BOOL TakeOut(HMENU menu, UINT position, UINT flags, bool destroyPopup) {
  ItemRef ref;
  if (!platform::menu::Find(menu, position, flags, ref)) return FALSE;
  // Moved out first because the popup handle is still needed after the erase.
  MenuItem item = std::move(ref.item());
  ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
  if (destroyPopup && (item.flags & MF_POPUP)) platform::menu::DestroyTree(item.popup);
  return TRUE;
}

}  // namespace

extern "C" {

HMENU CreateMenu() { return platform::menu::NewMenu(false); }

HMENU CreatePopupMenu() { return platform::menu::NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  if (!Get(menu)) return FALSE;
  platform::menu::DestroyTree(menu);
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
  return InsertItem(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, id, text);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
  return InsertItem(menu, position, flags, id, text);
}

// Replaces the item; a popup it opened is destroyed unless the new item still opens it.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
  ItemRef ref;
  if (!platform::menu::Find(menu, position, flags, ref)) return FALSE;
  MenuItem item;
  // A failure here leaves the old item in place with its popup alive.
  if (!platform::menu::MakeItem(ref.holder, flags, id, text, item)) return FALSE;
  MenuItem old = std::move(ref.item());
  ref.item() = std::move(item);
  const MenuItem& now = ref.item();
  // Contains is asked instead of comparing handles because the new popup may hold the old one
  // further down; destroying the old one would then tear a branch out of the menu just attached.
  if ((old.flags & MF_POPUP) &&
      !((now.flags & MF_POPUP) && platform::menu::Contains(now.popup, old.popup))) {
    platform::menu::DestroyTree(old.popup);
  }
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return TakeOut(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  // A popup the item opened stays alive, and its handle remains usable by the caller.
  return TakeOut(menu, position, flags, false);
}

}  // extern "C"
