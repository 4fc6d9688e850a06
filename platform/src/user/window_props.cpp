// Window properties: handles kept under names (without regard to case) or atoms. A string
// atom and its name find the same property.
#include <algorithm>
#include <optional>

#include "kernel/ansi_chars.h"
#include "user/window_record.h"

namespace {

using platform::window::Prop;

// Brings both ways of naming a property to one key: integer atom 5 becomes "#5", while an atom
// from 0xC000 up is replaced by its global atom's text and folded like a plain name. Null, atom 0
// and an atom without a name give no key, and the callers then fail.
std::optional<std::string> KeyOf(LPCSTR name) {
  if (!name) return std::nullopt;
  if (IS_INTRESOURCE(name)) {
    ATOM atom = LOWORD(reinterpret_cast<uintptr_t>(name));
    if (atom == 0) return std::nullopt;
    if (atom < 0xC000) return "#" + std::to_string(atom);
    char text[256];
    if (!GlobalGetAtomName(atom, text, sizeof text)) return std::nullopt;
    return platform::kernel::AnsiFoldString(text);
  }
  return platform::kernel::AnsiFoldString(name);
}

std::vector<Prop>::iterator FindProp(std::vector<Prop>& props, const std::string& key) {
  return std::find_if(props.begin(), props.end(), [&](const Prop& p) { return p.name == key; });
}

}  // namespace

using namespace platform::window;

extern "C" {

// Setting a name again replaces its handle in place, which keeps each key at most once in the
// list.
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  Window* w = Get(hwnd);
  std::optional<std::string> key = KeyOf(name);
  if (!w || !key) return FALSE;
  auto it = FindProp(w->props, *key);
  if (it != w->props.end()) {
    it->data = data;
  } else {
    w->props.push_back(Prop{*key, data});
  }
  return TRUE;
}

// A null answer may mean no such window, no usable name or no such property, but also a property
// stored with a null handle.
HANDLE GetProp(HWND hwnd, LPCSTR name) {
  Window* w = Get(hwnd);
  std::optional<std::string> key = KeyOf(name);
  if (!w || !key) return HANDLE{};
  auto it = FindProp(w->props, *key);
  return it == w->props.end() ? HANDLE{} : it->data;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  Window* w = Get(hwnd);
  std::optional<std::string> key = KeyOf(name);
  if (!w || !key) return HANDLE{};
  auto it = FindProp(w->props, *key);
  if (it == w->props.end()) return HANDLE{};
  // Copied out first, since erasing the entry ends the iterator's use. The handle goes back to the
  // caller and is not released here.
  HANDLE data = it->data;
  w->props.erase(it);
  return data;
}

}  // extern "C"
