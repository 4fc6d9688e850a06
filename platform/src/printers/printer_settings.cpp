// WIN.INI's printer entries: the stand-in printers installed in a Windows directory that has
// none, and the spool folder.
#include <strings.h>
#include <sys/stat.h>

#include <mutex>
#include <set>
#include <string>

#include "vlplatform/kernel.h"
#include "vlplatform/printers.h"
#include "winbase.h"

namespace platform::printers {

namespace {

// Seconds before a printer that does not answer is reported, and between retries.
constexpr const char* kPortTimeouts = ",15,45";
// The default folder, in the Windows directory.
constexpr const char* kSpoolFolderName = "SPOOL";

bool HasPrinter() {
  char buffer[8] = {};
  // A key that is there, even empty, is the user's choice: only a missing one is filled.
  if (GetProfileString("windows", "device", "\x01", buffer, sizeof buffer) != 1 ||
      buffer[0] != '\x01') {
    return true;
  }
  return GetProfileString("devices", nullptr, "", buffer, sizeof buffer) > 0;
}

std::string Profile(const char* section, const char* key) {
  char buffer[512] = {};
  int n = GetProfileString(section, key, "", buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

// Once per Windows directory in a process: a test or a user who then removes the printers
// keeps them removed.
void InstallPrinters() {
  static std::mutex lock;
  static std::set<std::string>* done = new std::set<std::string>;
  // Reading WIN.INI's printer entries installs them (the profile calls ask here first), so
  // the reads made while installing come back on the same thread: they find it under way.
  static thread_local bool installing = false;
  if (installing) return;
  installing = true;
  struct Done {
    ~Done() { installing = false; }
  } done_installing;
  std::lock_guard<std::mutex> hold(lock);
  std::string windows = WindowsDirectory();
  if (!done->insert(windows).second || HasPrinter()) return;
  const Driver& first = Drivers().front();
  std::string device = std::string(first.device) + "," + first.name + "," + first.port;
  WriteProfileString("windows", "device", device.c_str());
  if (Profile("windows", "spooler").empty()) {
    WriteProfileString("windows", "spooler", (windows + "/" + kSpoolFolderName).c_str());
  }
  for (const Driver& d : Drivers()) {
    std::string entry = std::string(d.name) + "," + d.port;
    WriteProfileString("devices", d.device, entry.c_str());
    WriteProfileString("PrinterPorts", d.device, (entry + kPortTimeouts).c_str());
  }
}

// "yes" and "no" are the older switch of the same key, not folders.
std::string SpoolFolder() {
  InstallPrinters();
  std::string folder = WindowsDirectory() + "/" + kSpoolFolderName;
  std::string named = Profile("windows", "spooler");
  if (!named.empty() && strcasecmp(named.c_str(), "yes") != 0 &&
      strcasecmp(named.c_str(), "no") != 0) {
    if (std::optional<std::string> mapped = MapDosName(named.c_str())) folder = *mapped;
  }
  mkdir(folder.c_str(), 0777);
  return folder;
}

}  // namespace platform::printers
