// Cursors, icons and accelerator tables of a module are shared: loaded once per module and
// name, counted by their loads, freed with the last destroy. This is the key they are
// kept under.
#pragma once

#include <cctype>
#include <string>

#include "vlplatform/resources.h"
#include "windows.h"

namespace platform::shared_res {

// Module and name, with numbers ("#12" and MAKEINTRESOURCE(12) alike) and texts (any case)
// each meeting their own kind.
inline std::string Key(HINSTANCE module, LPCSTR name) {
  res::Name n(name);
  std::string key = std::to_string(HandleValue(module)) + ":";
  if (n.isNumber) return key + "#" + std::to_string(n.number);
  for (char c : n.text) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace platform::shared_res
