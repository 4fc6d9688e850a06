// Menu objects in the handle table, and finding their items.
#include "user/menu_object.h"

#include <memory>

namespace platform::menu {

namespace {

// Popups nest a few levels in practice; the bound keeps a damaged tree from recursing deep.
constexpr int kMaxDepth = 32;

bool FindCommand(HMENU h, UINT id, ItemRef& out, int depth) {
  Menu* m = Get(h);
  if (!m || depth > kMaxDepth) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (it.flags & MF_POPUP) {
      out.path.push_back(it.popup);
      if (FindCommand(it.popup, id, out, depth + 1)) return true;
      out.path.pop_back();
    } else if (!(it.flags & MF_SEPARATOR) && it.id == id) {
      out.holder = h;
      out.menu = m;
      out.index = i;
      return true;
    }
  }
  return false;
}

bool ContainsAt(HMENU outer, HMENU inner, int depth) {
  if (outer == inner) return true;
  Menu* m = Get(outer);
  if (!m || depth > kMaxDepth) return false;
  for (const MenuItem& it : m->items) {
    if ((it.flags & MF_POPUP) && ContainsAt(it.popup, inner, depth + 1)) return true;
  }
  return false;
}

void DestroyAt(HMENU h, int depth) {
  std::unique_ptr<HandleObject> object = ReleaseHandle(HandleValue(h), HandleKind::Menu);
  if (!object || depth > kMaxDepth) return;
  auto* m = static_cast<Menu*>(object.get());
  for (const MenuItem& it : m->items) {
    if (it.flags & MF_POPUP) DestroyAt(it.popup, depth + 1);
  }
}

}  // namespace

Menu* Get(HMENU menu) { return Lookup<Menu>(menu, HandleKind::Menu); }

bool Find(HMENU menu, UINT item, UINT flags, ItemRef& out) {
  out = ItemRef{};
  Menu* m = Get(menu);
  if (!m) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return false;
    out.holder = menu;
    out.menu = m;
    out.index = item;
    return true;
  }
  // Command ids are words, as the 16-bit calls carried them.
  return FindCommand(menu, item & 0xFFFF, out, 0);
}

int IndexOfPopup(HMENU parent, HMENU popup) {
  Menu* m = Get(parent);
  if (!m) return -1;
  for (size_t i = 0; i < m->items.size(); ++i) {
    if ((m->items[i].flags & MF_POPUP) && m->items[i].popup == popup) return static_cast<int>(i);
  }
  return -1;
}

bool Contains(HMENU outer, HMENU inner) { return ContainsAt(outer, inner, 0); }

bool MakeItem(HMENU into, UINT flags, UINT id, LPCSTR text, MenuItem& out) {
  out = MenuItem{};
  out.flags = flags & kItemFlags;
  if (out.flags & MF_POPUP) {
    // The id of a popup item is the popup's handle; a menu cannot open itself or a menu
    // that holds it, or the tree would loop.
    HMENU popup = static_cast<HMENU>(static_cast<uint16_t>(id));
    if (!Get(popup) || Contains(popup, into)) return false;
    out.popup = popup;
  } else if (!(out.flags & MF_SEPARATOR)) {
    out.id = id & 0xFFFF;
  }
  if (out.flags & MF_SEPARATOR) return true;
  if (out.flags & (MF_BITMAP | MF_OWNERDRAW)) {
    // The "text" of a bitmap item carries the bitmap handle, of an owner-drawn one its data.
    out.data = reinterpret_cast<ULONG_PTR>(text);
  } else if (text) {
    out.text = text;
  }
  return true;
}

void DestroyTree(HMENU menu) { DestroyAt(menu, 0); }

HMENU NewMenu(bool popup) {
  auto m = std::make_unique<Menu>();
  m->isPopup = popup;
  return NewHandle<HMENU>(HandleKind::Menu, std::move(m));
}

}  // namespace platform::menu
