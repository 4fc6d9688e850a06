// The DLL name table: which shared library of the build stands for a DOS library name.
#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "kernel/module_table.h"
#include "vlplatform/modules.h"

namespace platform {

namespace {

struct Names {
  std::mutex lock;
  std::map<std::string, std::string> files = {
      {"SPELL.DLL", "libspell.so"},         {"VLKAL16.DLL", "libvlkal16.so"},
      {"VLUI.DLL", "libvlui.so"},           {"VLRPT.DLL", "libvlrpt.so"},
      {"VLCOMP.DLL", "libvlcomp.so"},       {"VLOS.DLL", "libvlos.so"},
      {"VLDB.DLL", "libvldb.so"},           {"VLOCW.DLL", "libvlocw.so"},
      {"MAILCLNT.DLL", "libmailclient.so"},
  };
};

Names& N() {
  static auto* n = new Names;
  return *n;
}

}  // namespace

void AddLibraryName(const char* dosName, const char* sharedLibraryFile) {
  if (!dosName || !*dosName || !sharedLibraryFile) return;
  std::lock_guard<std::mutex> g(N().lock);
  std::string key = kernel::ModuleFileName(dosName, ".DLL");
  if (*sharedLibraryFile) {
    N().files[key] = sharedLibraryFile;
  } else {
    N().files.erase(key);
  }
}

std::string LibraryFileFor(const char* dosName) {
  if (!dosName) return "";
  std::lock_guard<std::mutex> g(N().lock);
  auto it = N().files.find(kernel::ModuleFileName(dosName, ".DLL"));
  return it == N().files.end() ? "" : it->second;
}

// The folder of libvlplatform.so. Where the layer is linked into a program itself (its own
// tests are), the program's module has no file name of its own, and the libraries are those
// of the program's tree: the lib folder beside the program's bin folder.
std::string LibraryFolder() {
  Dl_info info;
  link_map* map = nullptr;
  if (!dladdr1(reinterpret_cast<void*>(&LibraryFolder), &info, reinterpret_cast<void**>(&map),
               RTLD_DL_LINKMAP) ||
      !map || !map->l_name) {
    return ".";
  }
  if (!*map->l_name) {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return (program.parent_path().parent_path() / "lib").string();
  }
  std::string file = map->l_name;
  size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace platform
