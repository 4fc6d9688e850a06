// Printer names from WIN.INI and in DEVNAMES blocks.
#include "printer_names.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commdlg.h"
#include "windows.h"

namespace platform::commdlg {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Empty parts are kept, so "a,,b" gives "a", "" and "b", and an empty string gives one empty part.
// Callers therefore check both the count and the parts they need.
std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = s.find(',', start);
    parts.push_back(Trim(s.substr(start, comma == std::string::npos ? comma : comma - start)));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

std::string Profile(const char* section, const char* key) {
  char buffer[512] = {};
  int n = GetProfileString(section, key, "", buffer, sizeof buffer);
  // The reported length is held to 0 to 511, so the string stays inside the buffer and leaves out
  // its ending zero.
  return std::string(buffer, static_cast<size_t>(std::clamp(n, 0, int{sizeof buffer - 1})));
}

// A name of a DEVNAMES block: its offset past the header and its ending zero inside.
std::optional<std::string> NameAt(const char* block, DWORD size, WORD offset) {
  // An offset below the header's size would read the header's own fields as text.
  if (offset < sizeof(DEVNAMES) || offset >= size) return std::nullopt;
  size_t room = size - offset;
  size_t length = strnlen(block + offset, room);
  // No zero was found before the block's end. With size 20 and offset 18 there is room for 2
  // bytes, and two letters without a zero are refused.
  if (length == room) return std::nullopt;
  return std::string(block + offset, length);
}

}  // namespace

DWORD DefaultPrinter(PrinterNames& printer) {
  std::string entry = Trim(Profile("windows", "device"));
  if (entry.empty()) return PDERR_NODEFAULTPRN;
  std::vector<std::string> parts = SplitCommas(entry);
  if (parts.size() < 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) {
    return PDERR_PARSEFAILURE;
  }
  // The entry puts the device first, the structure the driver: "Laser,ABC,LPT1:" gives driver
  // "ABC", device "Laser", port "LPT1:".
  printer = {parts[1], parts[0], parts[2]};
  return 0;
}

std::optional<PrinterNames> InstalledPrinter(const std::string& device) {
  if (device.empty()) return std::nullopt;
  std::vector<std::string> parts = SplitCommas(Profile("devices", device.c_str()));
  // A device without an entry reads as an empty string, which splits into one part and fails here.
  if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) return std::nullopt;
  return PrinterNames{parts[0], device, parts[1]};
}

bool SamePrinter(const PrinterNames& a, const PrinterNames& b) {
  return strcasecmp(a.device.c_str(), b.device.c_str()) == 0;
}

std::optional<PrinterNames> ReadDevNames(HGLOBAL block) {
  DWORD size = GlobalSize(block);
  if (size < sizeof(DEVNAMES)) return std::nullopt;
  const char* p = static_cast<const char*>(GlobalLock(block));
  if (!p) return std::nullopt;
  DEVNAMES header;
  std::memcpy(&header, p, sizeof header);
  std::optional<std::string> driver = NameAt(p, size, header.wDriverOffset);
  std::optional<std::string> device = NameAt(p, size, header.wDeviceOffset);
  std::optional<std::string> port = NameAt(p, size, header.wOutputOffset);
  GlobalUnlock(block);
  // The port may be empty, unlike the driver and device.
  if (!driver || !device || !port || driver->empty() || device->empty()) return std::nullopt;
  return PrinterNames{*driver, *device, *port};
}

HGLOBAL MakeDevNames(const PrinterNames& printer, bool isDefault) {
  // The 3 counts the ending zeros. For "ABC", "Laser" and "LPT1:" that is 8 + 3 + 5 + 5 + 3 = 24
  // bytes, with the names at offsets 8, 12 and 18.
  const size_t total =
      sizeof(DEVNAMES) + printer.driver.size() + printer.device.size() + printer.port.size() + 3;
  // The offsets are 16-bit, so this limit keeps the cast in `put` from cutting one short.
  if (total > 0xFFFF) return HGLOBAL{};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(total));
  char* p = static_cast<char*>(GlobalLock(block));
  if (!p) {
    if (block != HGLOBAL{}) GlobalFree(block);
    return HGLOBAL{};
  }
  DEVNAMES header;
  size_t at = sizeof(DEVNAMES);
  auto put = [&](const std::string& name) {
    WORD offset = static_cast<WORD>(at);
    std::memcpy(p + at, name.c_str(), name.size() + 1);
    at += name.size() + 1;
    return offset;
  };
  header.wDriverOffset = put(printer.driver);
  header.wDeviceOffset = put(printer.device);
  header.wOutputOffset = put(printer.port);
  header.wDefault = isDefault ? DN_DEFAULTPRN : 0;
  // The header goes in last, since its offsets are known only once the names are placed.
  std::memcpy(p, &header, sizeof header);
  GlobalUnlock(block);
  return block;
}

}  // namespace platform::commdlg
