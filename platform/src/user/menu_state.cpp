// Reading menus and changing the state of their items.
#include <algorithm>
#include <cstring>

#include "user/menu_object.h"

using platform::menu::Get;
using platform::menu::ItemRef;
using platform::menu::Menu;

namespace {

// Kept apart from 0, which is a valid state: an enabled, unchecked text item has no flag set.
constexpr UINT kMissing = static_cast<UINT>(-1);

}  // namespace

extern "C" {

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = Get(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return HMENU{};
  const platform::menu::MenuItem& it = m->items[static_cast<size_t>(position)];
  return (it.flags & MF_POPUP) ? it.popup : HMENU{};
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = Get(menu);
  // An empty menu answers 0, so -1 tells a dead handle from a menu without items.
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = Get(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return kMissing;
  const platform::menu::MenuItem& it = m->items[static_cast<size_t>(position)];
  // A popup has no command to report. A separator answers 0, the id it was made with.
  return (it.flags & MF_POPUP) ? kMissing : it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemRef ref;
  if (!platform::menu::Find(menu, item, flags, ref)) return kMissing;
  const platform::menu::MenuItem& it = ref.item();
  if (it.flags & MF_POPUP) {
    // A popup answers its flags in the low byte and its item count in the high byte.
    Menu* popup = Get(it.popup);
    UINT count = popup ? static_cast<UINT>(popup->items.size()) : 0;
    // With MF_POPUP as 0x10, a plain popup of three items answers 0x0310. The count stops at 255
    // to fit its byte, and flags above the low byte are dropped.
    return MAKEWORD(it.flags & 0xFF, count > 0xFF ? 0xFF : count);
  }
  return it.flags;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  if (!buffer || size <= 0) return 0;
  // Emptied before the search, so a missing item still leaves the caller a terminated string.
  buffer[0] = '\0';
  ItemRef ref;
  if (!platform::menu::Find(menu, item, flags, ref)) return 0;
  const std::string& text = ref.item().text;
  // The size includes the terminator: a size of 5 for "&Close" copies "&Clo" and answers 4.
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  ItemRef ref;
  if (!platform::menu::Find(menu, item, enable, ref)) return kMissing;
  UINT& f = ref.item().flags;
  UINT previous = f & (MF_GRAYED | MF_DISABLED);
  // The argument mixes addressing with state, so just these two bits are taken from it. MF_ENABLED
  // is zero and so clears both. A popup can be greyed by position but not by command, as Find
  // passes over popups then.
  f = (f & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  ItemRef ref;
  if (!platform::menu::Find(menu, item, check, ref)) return static_cast<DWORD>(-1);
  UINT& f = ref.item().flags;
  DWORD previous = f & MF_CHECKED;
  f = (f & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite) {
  if (!IsWindow(hwnd)) return FALSE;
  ItemRef ref;
  if (!platform::menu::Find(menu, item, hilite, ref)) return FALSE;
  UINT& f = ref.item().flags;
  // MF_UNHILITE is zero, so passing it clears the bit.
  f = (f & ~MF_HILITE) | (hilite & MF_HILITE);
  return TRUE;
}

}  // extern "C"
