// The DLL name table: which shared library of the build stands for a DOS library name.
#include <dlfcn.h>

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

std::string LibraryFolder() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) || !info.dli_fname) return ".";
  std::string file = info.dli_fname;
  size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace platform
