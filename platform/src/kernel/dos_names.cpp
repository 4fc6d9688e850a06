// The one mapping of DOS-style names onto the Linux file system.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/ansi_chars.h"
#include "vlplatform/kernel.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Splits at slashes (backslashes were turned into slashes), leaving out empty and "." parts.
std::vector<std::string> Parts(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find('/', start);
    if (end == std::string::npos) end = s.size();
    std::string part = s.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

std::string Slashes(const char* name) {
  std::string s(name);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

std::string Join(const std::string& folder, const std::string& part) {
  if (folder.empty() || folder.back() == '/') return folder + part;
  return folder + "/" + part;
}

// The entry of `folder` whose name equals `part` but for case; the first in name order
// when several do, so the choice does not depend on the directory's order.
std::string FindNoCase(const std::string& folder, const std::string& part) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? "/" : folder, ec);
  std::string best;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (kernel::AnsiEqualNoCase(name, part) && (best.empty() || name < best)) best = name;
  }
  return best;
}

// Walks the parts from `root` (an existing folder, or one taken as given), using each part
// that exists, else its case-insensitive match, else the part as written.
std::string Walk(std::string path, const std::vector<std::string>& parts) {
  bool matching = true;
  for (const std::string& part : parts) {
    std::string exact = Join(path, part);
    std::error_code ec;
    if (matching && !fs::exists(fs::symlink_status(exact, ec))) {
      std::string found = FindNoCase(path, part);
      if (!found.empty()) {
        path = Join(path, found);
        continue;
      }
      matching = false;  // nothing below a missing folder can exist
    }
    path = std::move(exact);
  }
  return path;
}

// Resolves ".." against the parts before it; it stops at the root, as DOS's did.
std::vector<std::string> Resolve(const std::vector<std::string>& parts) {
  std::vector<std::string> out;
  for (const std::string& part : parts) {
    if (part == "..") {
      if (!out.empty()) out.pop_back();
    } else {
      out.push_back(part);
    }
  }
  return out;
}

std::string StripTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::optional<std::string> MapDosName(const char* name) {
  if (!name || IS_INTRESOURCE(name) || !*name) return std::nullopt;
  std::string s = Slashes(name);
  std::string root;
  std::vector<std::string> parts;
  if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') {
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    std::string variable = std::string("VL_DRIVE_") + drive;
    const char* folder = std::getenv(variable.c_str());
    if (folder && *folder) {
      root = StripTrailingSlashes(folder);
    } else if (drive == 'C') {
      root = "/";
    } else {
      return std::nullopt;
    }
    // There is no current folder per drive: "X:name" starts at the drive's root too.
    parts = Resolve(Parts(s.substr(2)));
  } else if (s[0] == '/') {
    root = "/";
    parts = Resolve(Parts(s));
  } else {
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    if (ec) return std::nullopt;
    root = "/";
    parts = Resolve(Parts(cwd + "/" + s));
  }
  return Walk(root, parts);
}

std::optional<std::string> MapDosNameIn(const std::string& folder, const char* name) {
  if (!name || IS_INTRESOURCE(name) || !*name || folder.empty()) return std::nullopt;
  std::string s = Slashes(name);
  if (s[0] == '/' || (s.size() >= 2 && s[1] == ':')) return std::nullopt;
  std::vector<std::string> parts = Parts(s);
  if (parts.empty()) return std::nullopt;
  for (const std::string& part : parts) {
    if (part == "..") return std::nullopt;
  }
  return Walk(StripTrailingSlashes(folder), parts);
}

}  // namespace platform
