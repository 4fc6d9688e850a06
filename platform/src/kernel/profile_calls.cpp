// The settings-file calls over real INI files. Every call reads the file afresh, so what
// another program (or a test) wrote is seen at once.
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ini_document.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/printers.h"
#include "winbase.h"

using platform::kernel::IniDocument;

namespace {

// One lock for all settings files: a write reads, edits and replaces the whole file.
std::mutex& ProfileLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

bool Text(LPCSTR s) { return s && !IS_INTRESOURCE(s); }

// WIN.INI for a null name; a name without a drive or a leading slash lives in (and may not
// leave) the Windows directory; a full name is mapped as any DOS name.
std::optional<std::string> ProfilePath(LPCSTR file) {
  std::string windows = platform::WindowsDirectory();
  if (!file) return platform::MapDosNameIn(windows, "win.ini");
  if (!Text(file)) return std::nullopt;
  bool full = file[0] == '\\' || file[0] == '/' || (file[0] && file[1] == ':');
  return full ? platform::MapDosName(file) : platform::MapDosNameIn(windows, file);
}

int CopyValue(const std::string& value, LPSTR buffer, int size) {
  size_t n = value.size() < static_cast<size_t>(size) - 1 ? value.size() : size - 1;
  std::memcpy(buffer, value.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

// Names each ended by a zero and the list by one more. When the buffer is too small the
// last name that does not fit is cut, both zeros still follow, and the answer is size - 2.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
  size_t room = static_cast<size_t>(size);
  if (room < 2) {
    buffer[0] = 0;
    return 0;
  }
  size_t at = 0;
  for (const std::string& name : names) {
    if (at + name.size() + 2 > room) {
      size_t fits = at + 2 <= room ? room - 2 - at : 0;
      std::memcpy(buffer + at, name.data(), fits);
      buffer[room - 2] = 0;
      buffer[room - 1] = 0;
      return size - 2;
    }
    std::memcpy(buffer + at, name.data(), name.size());
    at += name.size();
    buffer[at++] = 0;
  }
  buffer[at] = 0;
  if (at == 0) buffer[1] = 0;
  return static_cast<int>(at);
}

// A file that cannot be named or read reads as an empty one.
IniDocument Read(const std::optional<std::string>& path) {
  IniDocument doc;
  std::lock_guard<std::mutex> g(ProfileLock());
  if (!path || !doc.Load(*path)) return IniDocument();
  return doc;
}

int ReadString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
               const std::optional<std::string>& path) {
  if (!buffer || size <= 0) return 0;
  IniDocument doc = Read(path);
  if (!Text(section)) return CopyList(doc.Sections(), buffer, size);
  if (!Text(key)) return CopyList(doc.Keys(section), buffer, size);
  if (std::optional<std::string> value = doc.Get(section, key)) {
    return CopyValue(*value, buffer, size);
  }
  std::string fallback = Text(defaultValue) ? defaultValue : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) {
    fallback.pop_back();
  }
  return CopyValue(fallback, buffer, size);
}

// The leading digits of the value; Windows 3.1 reads no sign, so "-5" (like any value that
// does not start with a digit) gives 0. A missing key gives the default.
UINT ReadInt(LPCSTR section, LPCSTR key, int defaultValue, const std::optional<std::string>& path) {
  if (!Text(section) || !Text(key)) return static_cast<UINT>(defaultValue);
  std::optional<std::string> value = Read(path).Get(section, key);
  if (!value) return static_cast<UINT>(defaultValue);
  UINT n = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<UINT>(c - '0');
  }
  return n;
}

BOOL WriteString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file, bool winIni) {
  // With nothing named there is nothing to do: no settings are held back in a cache.
  if (!section && !key && !value) return TRUE;
  if (!Text(section) || (!winIni && !file)) return FALSE;
  if (platform::faults::ShouldFail(platform::faults::Fault::ProfileWrite)) return FALSE;
  std::lock_guard<std::mutex> g(ProfileLock());
  std::optional<std::string> path = ProfilePath(winIni ? nullptr : file);
  if (!path) return FALSE;
  IniDocument doc;
  if (!doc.Load(*path)) return FALSE;
  bool changed;
  if (!Text(key)) {
    changed = doc.DeleteSection(section);
  } else if (!Text(value)) {
    changed = doc.DeleteKey(section, key);
  } else {
    changed = doc.Set(section, key, value);
  }
  return !changed || doc.Save(*path);
}

// A Windows directory comes with printers, as an installed system does: whoever looks for
// them in WIN.INI ([windows] device, [devices], [PrinterPorts]) first has the stand-in
// printers written there when the directory has none.
void InstallPrintersBeforeReading(LPCSTR section, LPCSTR key) {
  if (!Text(section)) return;
  bool device = lstrcmpi(section, "windows") == 0 && Text(key) && lstrcmpi(key, "device") == 0;
  if (!device && lstrcmpi(section, "devices") != 0 && lstrcmpi(section, "PrinterPorts") != 0)
    return;
  platform::printers::InstallPrinters();
}

}  // namespace

extern "C" {

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  InstallPrintersBeforeReading(section, key);
  return ReadString(section, key, defaultValue, buffer, size, ProfilePath(nullptr));
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
  InstallPrintersBeforeReading(section, key);
  return ReadInt(section, key, defaultValue, ProfilePath(nullptr));
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WriteString(section, key, value, nullptr, true);
}

// A private call without a file name reads nothing (the defaults) and writes nothing.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR file) {
  return ReadString(section, key, defaultValue, buffer, size,
                    file ? ProfilePath(file) : std::nullopt);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
  return ReadInt(section, key, defaultValue, file ? ProfilePath(file) : std::nullopt);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  return WriteString(section, key, value, file, false);
}

}  // extern "C"
