// The 16-bit MENU resource layout: written by MenuBuilder, read by ParseMenuTemplate.
//
// WORD version 0, WORD offset (bytes from the header's end to the first item), then items:
// WORD flags, WORD id (not for MF_POPUP items), text; a popup's items follow it at once.
// MF_END marks the last item of each level.
#include "resources/byte_io.h"
#include "resources/templates.h"
#include "vlplatform/resources.h"

namespace platform::res {

namespace {

// Deeper nesting than any menu has is taken for damaged data rather than followed.
constexpr int kDeepestPopup = 32;

bool ReadLevel(ByteReader& r, int depth, std::vector<MenuItemTemplate>& out) {
  if (depth > kDeepestPopup) return false;
  for (;;) {
    MenuItemTemplate item;
    uint16_t flags;
    if (!r.U16(flags)) return false;
    item.flags = flags & ~MF_END;
    if (!(flags & MF_POPUP) && !r.U16(item.id)) return false;
    if (!r.Text(item.text)) return false;
    if ((flags & MF_POPUP) && !ReadLevel(r, depth + 1, item.popup)) return false;
    out.push_back(std::move(item));
    if (flags & MF_END) return true;
  }
}

}  // namespace

std::optional<std::vector<MenuItemTemplate>> ParseMenuTemplate(const void* data, size_t size) {
  ByteReader r(data, size);
  uint16_t version, offset;
  if (!r.U16(version) || !r.U16(offset) || version != 0 || !r.Skip(offset)) return std::nullopt;
  std::vector<MenuItemTemplate> items;
  if (!ReadLevel(r, 0, items)) return std::nullopt;
  return items;
}

MenuBuilder& MenuBuilder::Item(const std::string& text, int id, UINT flags) {
  // MF_END is the layout's own mark, and a popup is made with Popup.
  Level().push_back(Node{flags & 0xFFFF & ~(MF_END | MF_POPUP), id, text, {}});
  return *this;
}

// Written as a resource compiler writes a separator (id 0, empty text), with MF_SEPARATOR
// set as well.
MenuBuilder& MenuBuilder::Separator() {
  Level().push_back(Node{MF_SEPARATOR, 0, "", {}});
  return *this;
}

MenuBuilder& MenuBuilder::Popup(const std::string& text, UINT flags) {
  std::vector<Node>& level = Level();
  level.push_back(Node{(flags & 0xFFFF & ~MF_END) | MF_POPUP, 0, text, {}});
  open_.push_back(level.size() - 1);
  return *this;
}

MenuBuilder& MenuBuilder::EndPopup() {
  if (!open_.empty()) open_.pop_back();
  return *this;
}

std::vector<MenuBuilder::Node>& MenuBuilder::Level() {
  std::vector<Node>* level = &top_;
  for (size_t index : open_) level = &(*level)[index].children;
  return *level;
}

namespace {

template <class Node>
bool WriteLevel(ByteWriter& w, const std::vector<Node>& level, int depth) {
  if (level.empty()) return false;          // the layout has no way to say "no items"
  if (depth > kDeepestPopup) return false;  // the reader would refuse it
  for (size_t i = 0; i < level.size(); ++i) {
    const Node& node = level[i];
    uint16_t flags = static_cast<uint16_t>(node.flags | (i + 1 == level.size() ? MF_END : 0));
    w.U16(flags);
    if (!(flags & MF_POPUP)) w.U16(static_cast<uint16_t>(node.id));
    w.Text(node.text);
    if ((flags & MF_POPUP) && !WriteLevel(w, node.children, depth + 1)) return false;
  }
  return true;
}

}  // namespace

Bytes MenuBuilder::Build() const {
  ByteWriter w;
  w.U16(0);  // version
  w.U16(0);  // offset
  if (!WriteLevel(w, top_, 0)) return {};
  return w.Take();
}

}  // namespace platform::res
