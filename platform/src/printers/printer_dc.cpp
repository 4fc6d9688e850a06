// Printer DCs and information contexts: CreateDC and CreateIC of a stand-in driver, and
// ResetDC giving a printer DC a new device mode between pages.
#include "gdi/printer_dc.h"

#include <string>

#include "gdi/dc.h"
#include "printers/devmode.h"
#include "printers/print_job.h"
#include "printers/printer_caps.h"
#include "winbase.h"

namespace platform::gdi {

namespace {

// The first port WIN.INI's [devices] gives the device, else the driver's own.
std::string PortOf(const printers::Driver& driver, const std::string& device) {
  char buffer[256] = {};
  int n = GetProfileString("devices", device.c_str(), "", buffer, sizeof buffer);
  std::string entry(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  size_t comma = entry.find(',');
  if (comma != std::string::npos) {
    std::string port = entry.substr(comma + 1);
    port = port.substr(0, port.find(','));
    size_t start = port.find_first_not_of(' ');
    if (start != std::string::npos) return port.substr(start);
  }
  return driver.port;
}

}  // namespace

// Like the drivers, a device mode of another device (or no device mode at all) leaves the
// printer's current settings; the fields a device mode of this device names are taken.
HDC CreatePrinterDC(LPCSTR driverName, LPCSTR device, LPCSTR output, const void* devMode,
                    bool infoOnly) {
  printers::InstallPrinters();
  const printers::Driver* driver = printers::FindDriver(driverName);
  if (!driver || !device || IS_INTRESOURCE(device) || !*device) return HDC{};
  // A driver whose device mode cannot be had cannot make a DC either.
  if (driver->failsDeviceMode) return HDC{};
  const std::string name = device;
  printers::DevMode settings = printers::CurrentDevMode(*driver, name, nullptr);
  if (std::optional<printers::DevMode> given = printers::ReadDevMode(*driver, name, devMode)) {
    printers::MergeDevMode(*driver, settings, *given);
  }
  std::string port = output && !IS_INTRESOURCE(output) && *output ? output : PortOf(*driver, name);

  auto dc = std::make_unique<DC>();
  dc->kind = infoOnly ? DCKind::Info : DCKind::Printer;
  dc->caps = printers::PrinterCaps(*driver, settings.dm);
  // Pages keep the colours drawn; a monochrome printer prints them as greys.
  dc->colorBits = 24;
  dc->deviceBits = 24;
  dc->job = std::make_shared<PrintJob>(*driver, name, port, std::move(settings));
  return NewDC(std::move(dc));
}

}  // namespace platform::gdi

extern "C" {

// The same DC with the new device mode; null between StartPage (or the first drawing of a
// page) and its end, for a DC that is no printer's, and for a device mode of another device.
HDC ResetDC(HDC dc, const void* devMode) {
  using namespace platform;
  gdi::DC* d = printers::PrinterDC(dc);
  if (!d || !devMode) return HDC{};
  gdi::PrintJob& job = *d->job;
  std::optional<printers::DevMode> given = printers::ReadDevMode(job.driver, job.device, devMode);
  if (!given) return HDC{};
  printers::DevMode settings = job.settings;
  printers::MergeDevMode(job.driver, settings, *given);
  if (!printers::ApplySettings(*d, settings, false)) return HDC{};
  return dc;
}

}  // extern "C"
