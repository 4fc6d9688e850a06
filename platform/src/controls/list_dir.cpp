// LB_DIR (and CB_DIR): a folder's names in a list, the way DOS lists them for a file
// pattern such as "C:\DOCS\*.TXT". Folders show as "[name]", drives as "[-c-]".
// Names keep the case they have on disk; the DOS name mapping finds them again either way.
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "controls/list_ops.h"
#include "vlplatform/kernel.h"

namespace platform::controls {

namespace {

namespace fs = std::filesystem;

// DOS wildcards, ignoring case: '*' any run, '?' any one character; "X.*" also matches a
// name without an extension, as DOS does.
bool WildMatch(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') {
    for (const char* n = name;; ++n) {
      if (WildMatch(pattern + 1, n)) return true;
      if (*n == '\0') return false;
    }
  }
  if (*name == '\0') return pattern[0] == '.' && pattern[1] == '*' && pattern[2] == '\0';
  if (*pattern != '?' &&
      tolower(static_cast<unsigned char>(*pattern)) != tolower(static_cast<unsigned char>(*name)))
    return false;
  return WildMatch(pattern + 1, name + 1);
}

struct DirPattern {
  std::string folder;   // DOS folder part ("" for the current folder)
  std::string pattern;  // last part, "*.*" when none
};

DirPattern SplitPattern(const std::string& text) {
  DirPattern s;
  size_t cut = text.find_last_of("\\/:");
  if (cut == std::string::npos) {
    s.pattern = text;
  } else {
    s.folder = text.substr(0, cut + 1);
    s.pattern = text.substr(cut + 1);
  }
  if (s.pattern.empty()) s.pattern = "*.*";
  return s;
}

bool IsReadOnly(const fs::path& p) { return access(p.c_str(), W_OK) != 0; }

// Whether a file is listed: ordinary read-write files always, unless DDL_EXCLUSIVE asks for
// the named kinds alone; hidden files only when asked for. Every regular file counts as
// having the archive bit.
bool FileWanted(UINT attributes, bool hidden, bool readOnly) {
  if (hidden && !(attributes & DDL_HIDDEN)) return false;
  bool plain = !hidden && !readOnly;
  bool asked = (readOnly && (attributes & DDL_READONLY)) || (hidden && (attributes & DDL_HIDDEN)) ||
               (attributes & DDL_ARCHIVE);
  if (attributes & DDL_EXCLUSIVE) return asked;
  return plain || asked;
}

}  // namespace

LRESULT ListDirectory(ListModel& list, const ListOwner& owner, UINT attributes, LPCSTR specText) {
  DirPattern dir = SplitPattern(specText ? specText : "");
  std::optional<std::string> folder = MapDosName(dir.folder.empty() ? "." : dir.folder.c_str());
  if (!folder) return LB_ERR;
  std::error_code ec;
  fs::directory_iterator it(*folder, ec);
  if (ec) return LB_ERR;

  LRESULT last = LB_ERR;
  auto add = [&](std::string text) {
    ListItem item;
    item.text = std::move(text);
    int at = AddListItem(list, owner, std::move(item));
    if (at == LB_ERRSPACE) return false;
    if (at >= 0) last = at;
    return true;
  };

  if ((attributes & DDL_DIRECTORY) && fs::path(*folder) != fs::path(*folder).root_path()) {
    if (!add("[..]")) return LB_ERRSPACE;
  }
  for (const fs::directory_entry& entry : it) {
    std::string name = entry.path().filename().string();
    bool hidden = name[0] == '.';
    // Folders are listed whatever the pattern, as Windows lists them.
    if (entry.is_directory(ec)) {
      if (!(attributes & DDL_DIRECTORY)) continue;
      if (hidden && !(attributes & DDL_HIDDEN)) continue;
      if (!add("[" + name + "]")) return LB_ERRSPACE;
      continue;
    }
    if (!entry.is_regular_file(ec) || !WildMatch(dir.pattern.c_str(), name.c_str())) continue;
    if (!FileWanted(attributes, hidden, IsReadOnly(entry.path()))) continue;
    if (!add(name)) return LB_ERRSPACE;
  }
  if (attributes & DDL_DRIVES) {
    for (char d = 'a'; d <= 'z'; ++d) {
      std::string var = std::string("VL_DRIVE_") + static_cast<char>(toupper(d));
      if (d != 'c' && !getenv(var.c_str())) continue;
      if (!add(std::string("[-") + d + "-]")) return LB_ERRSPACE;
    }
  }
  return last;
}

}  // namespace platform::controls
