// Menus made from MENU templates: a module's resource or a template in memory.
#include <cstdint>

#include "resources/templates.h"
#include "user/menu_object.h"

namespace {

using platform::menu::Menu;
using platform::menu::MenuItem;
using platform::res::MenuItemTemplate;

constexpr int kMaxDepth = 32;

// A template item of no kind with id 0 and no text is how a resource compiler writes
// MENUITEM SEPARATOR; Windows shows it as a separator, and so does this.
bool IsSeparator(const MenuItemTemplate& t) {
  if (t.flags & MF_SEPARATOR) return true;
  return !(t.flags & (MF_POPUP | MF_BITMAP | MF_OWNERDRAW)) && t.id == 0 && t.text.empty();
}

HMENU Build(const std::vector<MenuItemTemplate>& items, bool popup, int depth) {
  if (depth > kMaxDepth) return HMENU{};
  HMENU h = platform::menu::NewMenu(popup);
  Menu* m = platform::menu::Get(h);
  if (!m) return HMENU{};
  for (const MenuItemTemplate& t : items) {
    MenuItem item;
    item.flags = t.flags & platform::menu::kItemFlags;
    if (t.flags & MF_POPUP) {
      item.popup = Build(t.popup, true, depth + 1);
      if (!platform::menu::Get(item.popup)) {
        platform::menu::DestroyTree(h);
        return HMENU{};
      }
      item.text = t.text;
    } else if (IsSeparator(t)) {
      item.flags = (item.flags & ~(MF_BITMAP | MF_OWNERDRAW)) | MF_SEPARATOR;
    } else {
      item.id = t.id;
      item.text = t.text;
    }
    m->items.push_back(std::move(item));
  }
  return h;
}

HMENU FromBytes(const void* data, size_t size) {
  auto items = platform::res::ParseMenuTemplate(data, size);
  if (!items) return HMENU{};
  return Build(*items, false, 0);
}

}  // namespace

extern "C" {

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
  auto bytes = platform::res::ResourceBytes(instance, name, RT_MENU);
  if (!bytes) return HMENU{};
  return FromBytes(bytes->data(), bytes->size());
}

// A template in a global block is read no further than the block's end; any other pointer is
// trusted as the caller hands it over, as Windows did.
HMENU LoadMenuIndirect(const void* menuTemplate) {
  if (!menuTemplate) return HMENU{};
  size_t size = SIZE_MAX;
  if (HGLOBAL block = GlobalHandle(menuTemplate); block != HGLOBAL{}) {
    const auto* base = static_cast<const uint8_t*>(GlobalLock(block));
    const auto* p = static_cast<const uint8_t*>(menuTemplate);
    DWORD blockSize = GlobalSize(block);
    if (base && p >= base && p < base + blockSize) size = blockSize - (p - base);
    GlobalUnlock(block);
  }
  return FromBytes(menuTemplate, size);
}

}  // extern "C"
