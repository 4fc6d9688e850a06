// The system registry's tree: keys in the order they were made, each with its named values,
// and the text form of REG.DAT that holds them.
//
// REG.DAT, line by line: "VLREG 1"; then per key, parents before children, a line
// "[ROOT\part\part]" followed by its values, `@=` for the default value or `"name"=`, then
// `"text"` for a REG_SZ value (one ending zero, none inside) or `hex(type):hh,hh,...` for
// any other. Every byte outside printable ASCII, and each of % " \ [ ], is written %HH.
// A line that does not parse is skipped; what parses is kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windows.h"

namespace platform::sysreg {

struct Value {
  std::string name;  // "" for the default value
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};

struct Key {
  std::string name;
  std::vector<std::unique_ptr<Key>> subkeys;
  std::vector<Value> values;

  Key* Sub(const std::string& part) const;    // without regard to case, null when none
  Key* AddSub(const std::string& part);       // the existing one, or a new last sub-key
  Value* Find(const std::string& valueName);  // without regard to case
};

// The roots by their predefined handle values 1 to 4.
constexpr int kRoots = 4;
// A key lies at most this many levels below its root: a file's deeper section is skipped,
// and a deeper key is not made.
constexpr size_t kMaxDepth = 512;
const char* RootName(int root);  // "HKEY_CLASSES_ROOT" ...; index 0 to 3

struct Tree {
  Key roots[kRoots];
  void Clear();
};

std::string WriteTree(const Tree& tree);
void ReadTree(const std::string& text, Tree& tree);

// A sub-key name split at its backslashes (empty parts dropped).
std::vector<std::string> SplitPath(const char* subKey);

}  // namespace platform::sysreg
