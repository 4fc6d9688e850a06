// Shared by the printer tests: a driver's entries as a program reaches them, device modes,
// the spool folder's files and the poppler tools that read printed PDFs back.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "drivinit.h"
#include "vlplatform/modules.h"
#include "vlplatform/printers.h"
#include "windows.h"

namespace printertest {

// A driver module loaded by file name, with the entries it exports (null when it has none).
struct DriverModule {
  explicit DriverModule(const std::string& name) : module(LoadLibrary((name + ".DRV").c_str())) {
    if (HandleValue(module) < 32) return;
    extDeviceMode =
        platform::ProcAs<int(HWND, HINSTANCE, LPDEVMODE, LPSTR, LPSTR, LPDEVMODE, LPSTR, WORD)>(
            GetProcAddress(module, "ExtDeviceMode"));
    deviceCapabilities = platform::ProcAs<DWORD(LPSTR, LPSTR, WORD, LPSTR, LPDEVMODE)>(
        GetProcAddress(module, "DeviceCapabilities"));
    deviceMode =
        platform::ProcAs<void(HWND, HINSTANCE, LPSTR, LPSTR)>(GetProcAddress(module, "DeviceMode"));
  }
  ~DriverModule() {
    if (HandleValue(module) >= 32) FreeLibrary(module);
  }
  DriverModule(const DriverModule&) = delete;
  DriverModule& operator=(const DriverModule&) = delete;

  HINSTANCE module{};
  LPFNDEVMODE extDeviceMode = nullptr;
  LPFNDEVCAPS deviceCapabilities = nullptr;
  LPFNOLDDEVMODE deviceMode = nullptr;
};

// A device mode with its private bytes.
struct DevModeBuffer {
  std::vector<uint8_t> bytes;
  DEVMODE& dm() { return *reinterpret_cast<DEVMODE*>(bytes.data()); }
};

// ExtDeviceMode with DM_COPY (and DM_MODIFY when `input` is given): the driver's answer and
// the device mode it wrote.
inline int CopyDevMode(DriverModule& d, const std::string& device, DevModeBuffer& out,
                       DEVMODE* input = nullptr, WORD more = 0, const char* profile = nullptr) {
  std::vector<char> name(device.begin(), device.end());
  name.push_back(0);
  char port[] = "LPT1:";
  int size = d.extDeviceMode(HWND{}, d.module, nullptr, name.data(), port, nullptr, nullptr, 0);
  out.bytes.assign(size > 0 ? static_cast<size_t>(size) : sizeof(DEVMODE), 0xCC);
  std::vector<char> prof;
  if (profile) prof.assign(profile, profile + std::strlen(profile) + 1);
  WORD mode = static_cast<WORD>(DM_COPY | (input ? DM_MODIFY : 0) | more);
  return d.extDeviceMode(HWND{}, d.module, &out.dm(), name.data(), port, input,
                         profile ? prof.data() : nullptr, mode);
}

// The stand-in PostScript printer printing in colour (a DC, or an information context).
inline HDC ColourPrinter(bool infoOnly) {
  DEVMODE dm{};
  std::strcpy(dm.dmDeviceName, "PostScript Printer");
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_COLOR;
  dm.dmColor = DMCOLOR_COLOR;
  return infoOnly ? CreateIC("PSCRIPT", "PostScript Printer", "LPT1:", &dm)
                  : CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", &dm);
}

// What a command writes to its standard output; "" when it cannot run or fails.
inline std::string Run(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  int status = pclose(p);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// pdfinfo's size of a page: "612 x 792 pts (letter)".
inline std::string PageSize(const std::string& pdf, int page) {
  std::string n = std::to_string(page);
  std::string info = Run("pdfinfo -f " + n + " -l " + n + " " + Quoted(pdf));
  std::smatch m;
  std::regex line("Page +" + n + " +size: +([^\n]+)");
  return std::regex_search(info, m, line) ? m[1].str() : std::string();
}

inline int PageCount(const std::string& pdf) {
  std::string info = Run("pdfinfo " + Quoted(pdf));
  size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

inline std::string PageText(const std::string& pdf, int page) {
  return Run("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
             Quoted(pdf) + " -");
}

// The files of the spool folder.
inline std::set<std::string> SpoolFiles() {
  std::set<std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(platform::printers::SpoolFolder(), ec)) {
    files.insert(e.path().filename().string());
  }
  return files;
}

// A page rendered in greys at a resolution (pdftoppm): width, height and one byte a pixel.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  int At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x]
                                                       : -1;
  }
};

inline GreyPage RenderPage(const std::string& pdf, int page, int dpi) {
  GreyPage g;
  std::string pgm = Run("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                        " -l " + std::to_string(page) + " " + Quoted(pdf));
  // "P5\n<width> <height>\n255\n" then the pixels.
  int maxval = 0, consumed = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &g.width, &g.height, &maxval, &consumed) != 3)
    return {};
  size_t start = static_cast<size_t>(consumed) + 1;
  size_t count = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
  if (pgm.size() < start + count) return {};
  g.pixels.assign(pgm.begin() + static_cast<std::ptrdiff_t>(start),
                  pgm.begin() + static_cast<std::ptrdiff_t>(start + count));
  return g;
}

}  // namespace printertest
