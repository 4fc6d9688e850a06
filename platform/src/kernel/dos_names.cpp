// The one mapping of DOS-style names onto the Linux file system.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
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

// A folder's entries by their names folded to one case, each with the first such name in
// name order (so the choice does not depend on the directory's order).
using FoldedNames = std::unordered_map<std::string, std::string>;

bool ListFolder(const std::string& folder, FoldedNames* names) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string& best = (*names)[kernel::AnsiFoldString(name)];
    if (best.empty() || name < best) best = name;
  }
  return !ec;
}

// Listings of the folders names were looked up in, kept while the folder shows no change:
// the same folder (device and inode) with the same modification time. A listing taken within
// two seconds of the folder's last change is not kept, since a change in the same tick of
// the file system's clock would leave that time as it was.
class FolderListings {
 public:
  std::string Find(const std::string& folder, const std::string& part) {
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
    const std::string key = kernel::AnsiFoldString(part);
    {
      std::lock_guard<std::mutex> hold(lock_);
      auto it = kept_.find(folder);
      if (it != kept_.end() && Same(it->second, st)) return Lookup(it->second.names, key);
    }
    Listing listing;
    listing.dev = st.st_dev;
    listing.ino = st.st_ino;
    listing.mtimeSeconds = st.st_mtim.tv_sec;
    listing.mtimeNanoseconds = st.st_mtim.tv_nsec;
    if (!ListFolder(folder, &listing.names)) return Lookup(listing.names, key);
    std::string found = Lookup(listing.names, key);
    if (std::time(nullptr) - st.st_mtim.tv_sec >= 2) {
      std::lock_guard<std::mutex> hold(lock_);
      if (kept_.size() >= kMaxKept) kept_.clear();
      kept_[folder] = std::move(listing);
    }
    return found;
  }

 private:
  static constexpr size_t kMaxKept = 256;
  struct Listing {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t mtimeSeconds = 0;
    int64_t mtimeNanoseconds = 0;
    FoldedNames names;
  };
  static bool Same(const Listing& l, const struct stat& st) {
    return l.dev == st.st_dev && l.ino == st.st_ino && l.mtimeSeconds == st.st_mtim.tv_sec &&
           l.mtimeNanoseconds == st.st_mtim.tv_nsec;
  }
  static std::string Lookup(const FoldedNames& names, const std::string& key) {
    auto it = names.find(key);
    return it == names.end() ? std::string() : it->second;
  }
  std::mutex lock_;
  std::unordered_map<std::string, Listing> kept_;
};

// The entry of `folder` whose name equals `part` but for case; "" when there is none.
std::string FindNoCase(const std::string& folder, const std::string& part) {
  static FolderListings* listings = new FolderListings;
  return listings->Find(folder.empty() ? "/" : folder, part);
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
