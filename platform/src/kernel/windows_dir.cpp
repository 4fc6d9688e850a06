// The Windows directory (VL_WINDIR, else ~/.vantelo/windows, made on first use) and its
// SYSTEM folder.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "vlplatform/kernel.h"
#include "winbase.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

UINT CopyOut(const std::string& s, LPSTR buffer, UINT size) {
  // Too small a buffer gets nothing; the answer is then the size needed, ending zero
  // included.
  if (!buffer || size < s.size() + 1) return static_cast<UINT>(s.size() + 1);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<UINT>(s.size());
}

}  // namespace

// Read from the environment on every call, so a test that points VL_WINDIR elsewhere is
// followed at once.
std::string WindowsDirectory() {
  std::string dir;
  const char* env = std::getenv("VL_WINDIR");
  if (env && *env) {
    dir = env;
  } else {
    const char* home = std::getenv("HOME");
    dir = std::string(home && *home ? home : "/tmp") + "/.vantelo/windows";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) fs::create_directories(dir, ec);
  return dir;
}

std::string SystemDirectory() {
  std::string windows = WindowsDirectory();
  return MapDosNameIn(windows, "SYSTEM").value_or(windows + "/SYSTEM");
}

}  // namespace platform

extern "C" {

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  return platform::CopyOut(platform::WindowsDirectory(), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
  return platform::CopyOut(platform::SystemDirectory(), buffer, size);
}

}  // extern "C"
