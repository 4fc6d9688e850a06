// GetTempDrive and GetTempFileName: temporary files live in the Windows directory's TEMP
// folder, named "~" + the first three letters of the prefix + four hexadecimal digits +
// ".TMP".
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "vlplatform/clock.h"
#include "vlplatform/kernel.h"
#include "winbase.h"

namespace fs = std::filesystem;

namespace {

// The buffer GetTempFileName fills must hold 144 bytes.
constexpr size_t kTempNameBuffer = 144;

std::string TempFolder() {
  std::string windows = platform::WindowsDirectory();
  std::string folder = platform::MapDosNameIn(windows, "TEMP").value_or(windows + "/TEMP");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
  return folder;
}

std::string TempName(const std::string& folder, const std::string& prefix, unsigned number) {
  char name[16];
  std::snprintf(name, sizeof(name), "%04X.TMP", number & 0xFFFF);
  return folder + "/~" + prefix + name;
}

}  // namespace

extern "C" {

// Every drive letter answers drive C:, where the TEMP folder is taken to be.
BYTE GetTempDrive(char) { return 'C'; }

// With `unique` nonzero its low word names the file, which is neither checked nor made.
// With 0 the call tries numbers from the clock until a name is free and makes that file
// (empty), answering its number; 0 when no name could be made.
int GetTempFileName(BYTE, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
  if (!tempFileName) return 0;
  std::string pre =
      prefix && !IS_INTRESOURCE(prefix) ? std::string(prefix, strnlen(prefix, 3)) : "";
  std::string folder = TempFolder();
  auto answer = [&](unsigned number) {
    std::string path = TempName(folder, pre, number);
    size_t n = path.size() < kTempNameBuffer - 1 ? path.size() : kTempNameBuffer - 1;
    std::memcpy(tempFileName, path.data(), n);
    tempFileName[n] = 0;
    return static_cast<int>(number & 0xFFFF);
  };
  if (unique != 0) return answer(unique);
  unsigned start = platform::clock::Now() & 0xFFFF;
  for (unsigned i = 0; i < 0x10000; ++i) {
    unsigned number = (start + i) & 0xFFFF;
    if (number == 0) continue;
    std::string path = TempName(folder, pre, number);
    int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return answer(number);
    }
    if (errno != EEXIST) break;
  }
  tempFileName[0] = 0;
  return 0;
}

}  // extern "C"
