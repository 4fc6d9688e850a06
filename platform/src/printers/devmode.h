// Device modes as the stand-in drivers keep them: defaults, the printer's current settings
// in its profile section, a caller's device mode read and checked, and merging the fields a
// caller names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drivinit.h"
#include "vlplatform/printers.h"

namespace platform::printers {

// The public 68 bytes and the driver's private bytes that follow them.
struct DevMode {
  DEVMODE dm{};
  std::vector<uint8_t> extra;
  // Both parts one after the other, as ExtDeviceMode copies them out.
  std::vector<uint8_t> Bytes() const;
};

// The fields a driver's device mode holds (DC_FIELDS).
DWORD DriverFields(const Driver& driver);
// The size ExtDeviceMode answers for mode 0: the public part and the private bytes.
int DevModeSize(const Driver& driver);

// The driver's own defaults for a device.
DevMode DefaultDevMode(const Driver& driver, const std::string& device);
// The printer's current settings: the defaults with what the device's section of the profile
// (WIN.INI when profile is null) holds.
DevMode CurrentDevMode(const Driver& driver, const std::string& device, const char* profile);
// Writes the settings into the device's section; false when the profile cannot be written.
bool SaveDevMode(const Driver& driver, const DevMode& settings, const std::string& device,
                 const char* profile);

// A caller's device mode, read no further than its dmSize and dmDriverExtra say, nor than the
// global or local block it lies in reaches. Null when it is none of this device's: another
// device's name, a version before 3.0, a size too small to hold the fields or too large to be
// one, a block shorter than the size it claims.
std::optional<DevMode> ReadDevMode(const Driver& driver, const std::string& device,
                                   const void* input);
// Takes the fields the input names (dmFields) into the settings, each checked against what
// the driver can do; a field or value it cannot take leaves the setting as it was. The
// private bytes are taken when they carry this driver's signature.
void MergeDevMode(const Driver& driver, DevMode& settings, const DevMode& input);

// Where a page lies for a device mode, in device pixels at the driver's resolution.
struct PageGeometry {
  int dpi = 300;
  bool landscape = false;
  int paperWidth = 0, paperLength = 0;  // tenths of a millimetre, as the page lies
  int physWidth = 0, physHeight = 0;    // the whole sheet (GETPHYSPAGESIZE)
  int offsetX = 0, offsetY = 0;         // the printable area's top-left (GETPRINTINGOFFSET)
  int horzRes = 0, vertRes = 0;         // the printable area (HORZRES, VERTRES)
};
PageGeometry GeometryOf(const Driver& driver, const DEVMODE& dm);

// The device name as a device mode holds it (at most CCHDEVICENAME - 1 characters).
std::string DevModeName(const DEVMODE& dm);

}  // namespace platform::printers
