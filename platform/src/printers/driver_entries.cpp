// The entries each stand-in driver module exports: "ExtDeviceMode", "DeviceMode" and (but
// for the old driver) "DeviceCapabilities". The modules are registered when the layer loads,
// so LoadLibrary("PSCRIPT.DRV") finds them by name.
#include <cstring>
#include <string>
#include <utility>

#include "printers/devmode.h"
#include "scripted/ask.h"
#include "vlplatform/modules.h"
#include "vlplatform/printers.h"
#include "winuser.h"

namespace platform::printers {

namespace {

// Ordinals as Windows 3.1 printer drivers give these entries.
constexpr WORD kDeviceModeOrdinal = 13;
constexpr WORD kExtDeviceModeOrdinal = 90;
constexpr WORD kDeviceCapabilitiesOrdinal = 91;
// All bits set, so that 0 stays a real answer, such as no duplex or an empty list.
constexpr DWORD kCapsFailure = 0xFFFFFFFF;
constexpr size_t kBinNameSize = 24;
constexpr size_t kFileNameSize = 64;

// The user's answer in the driver's own setup dialog, checked as any caller's device mode.
int AskUser(const Driver& d, HWND owner, const std::string& device, DevMode& settings) {
  // The dialog works on a copy, so a cancelled one leaves settings untouched. The copy also
  // carries the dmFields of settings into the merge.
  DEVMODE shown = settings.dm;
  if (user::detail::AskDeviceMode(owner, device, shown) != IDOK) return IDCANCEL;
  DevMode chosen{shown, settings.extra};
  MergeDevMode(d, settings, chosen);
  return IDOK;
}

// Builds the settings in layers, each overriding the one before: driver defaults, profile, the
// caller's device mode, the user's answer. Only then are they copied out and saved, as the mode
// bits ask.
int ExtDeviceModeFor(const Driver& d, HWND owner, LPDEVMODE output, LPSTR deviceName, LPSTR port,
                     LPDEVMODE input, LPSTR profile, WORD mode) {
  (void)port;
  InstallPrinters();
  // Answered before the other checks, so a host can ask for the buffer size without a device name,
  // even from a driver whose failsDeviceMode is set.
  if (mode == 0) return DevModeSize(d);
  if (!deviceName || !*deviceName || d.failsDeviceMode) return -1;
  // Tested before the prompt, so the user is not shown a dialog whose answer could not be
  // delivered.
  if ((mode & DM_COPY) && !output) return -1;
  const std::string device = deviceName;
  DevMode settings = CurrentDevMode(d, device, profile);
  // Another device's device mode (or none at all) leaves the printer's own settings.
  if ((mode & DM_MODIFY) && input) {
    if (std::optional<DevMode> given = ReadDevMode(d, device, input))
      MergeDevMode(d, settings, *given);
  }
  // A cancel returns before the copy and the update, leaving both the output buffer and the
  // profile as they were.
  if ((mode & DM_PROMPT) && AskUser(d, owner, device, settings) != IDOK) return IDCANCEL;
  if (mode & DM_COPY) {
    // The caller's buffer must hold DevModeSize(d) bytes, private part included. No size is passed
    // in, so nothing here can check it.
    std::vector<uint8_t> bytes = settings.Bytes();
    std::memcpy(output, bytes.data(), bytes.size());
  }
  // Comes after the copy, so when the profile cannot be written the output is already filled
  // although the answer is -1.
  if ((mode & DM_UPDATE) && !SaveDevMode(d, settings, device, profile)) return -1;
  return IDOK;
}

// The setup entry of drivers before ExtDeviceMode: the dialog, then the profile.
void DeviceModeFor(const Driver& d, HWND owner, LPSTR deviceName) {
  InstallPrinters();
  if (!deviceName || !*deviceName || d.failsDeviceMode) return;
  const std::string device = deviceName;
  DevMode settings = CurrentDevMode(d, device, nullptr);
  // The entry returns nothing, so a cancelled dialog and a failed write both go unreported.
  if (AskUser(d, owner, device, settings) == IDOK) SaveDevMode(d, settings, device, nullptr);
}

template <class T>
void PutAt(LPSTR output, size_t index, T value) {
  // The index counts elements of T, not bytes. Copying bytewise means the host's buffer need not
  // be aligned for T.
  std::memcpy(output + index * sizeof(T), &value, sizeof(T));
}

void PutName(LPSTR output, size_t index, size_t size, const char* name) {
  char* at = output + index * size;
  // Clears the whole slot first, so a short name is padded with zeros and one of size or more
  // characters is cut but still ends in a zero.
  std::memset(at, 0, size);
  std::memcpy(at, name, std::min(std::strlen(name), size - 1));
}

// Packs the width in the low word and the length in the high word. Without custom paper the two
// are compared separately, so the answer may fit no single paper: 2159 by 2794 and 2100 by 2970
// give a largest extent of 2159 by 2970.
DWORD Extent(const Driver& d, bool largest) {
  if (d.TakesCustomPaper()) {
    return largest ? MAKELONG(d.maxWidth, d.maxLength) : MAKELONG(d.minWidth, d.minLength);
  }
  // Each search starts from the opposite end of the range, so the first known paper replaces both
  // values.
  int width = largest ? 0 : INT16_MAX, length = largest ? 0 : INT16_MAX;
  for (int16_t id : d.papers) {
    const Paper* p = FindPaper(id);
    if (!p) continue;
    width = largest ? std::max<int>(width, p->width) : std::min<int>(width, p->width);
    length = largest ? std::max<int>(length, p->length) : std::min<int>(length, p->length);
  }
  return MAKELONG(width, length);
}

// The size a custom paper has: the device mode's when it holds one, else the largest.
POINT CustomSize(const Driver& d, const char* device, const void* devMode) {
  POINT size{static_cast<int16_t>(d.maxWidth), static_cast<int16_t>(d.maxLength)};
  if (!device) return size;
  // A null or foreign device mode gives no value here and leaves the largest size.
  if (std::optional<DevMode> m = ReadDevMode(d, device, devMode)) {
    // Merging into the driver's defaults, not the profile's settings, applies the driver's limits
    // to the lengths and makes the answer depend on the device mode alone.
    DevMode settings = DefaultDevMode(d, device);
    MergeDevMode(d, settings, *m);
    if (settings.dm.dmPaperSize == DMPAPER_USER) {
      size = {settings.dm.dmPaperWidth, settings.dm.dmPaperLength};
    }
  }
  return size;
}

// A null output answers the count of entries the index has; otherwise they are written.
DWORD DeviceCapabilitiesFor(const Driver& d, LPSTR device, WORD index, LPSTR output,
                            LPDEVMODE devMode) {
  InstallPrinters();
  // List queries return their count with or without an output, so a host can call once to size its
  // buffer and again to fill it. No buffer size is passed, so the buffer must hold every entry.
  // Papers, their sizes and their names are written in the same order and match by index, as do
  // bins and bin names.
  switch (index) {
    case DC_FIELDS:
      return DriverFields(d);
    case DC_PAPERS:
      if (output) {
        for (size_t i = 0; i < d.papers.size(); ++i)
          PutAt<WORD>(output, i, static_cast<WORD>(d.papers[i]));
      }
      return static_cast<DWORD>(d.papers.size());
    case DC_PAPERSIZE:
      if (output) {
        for (size_t i = 0; i < d.papers.size(); ++i) {
          const Paper* p = FindPaper(d.papers[i]);
          // A paper number with no entry in the paper table is taken as the custom one.
          PutAt<POINT>(output, i, p ? POINT{p->width, p->length} : CustomSize(d, device, devMode));
        }
      }
      return static_cast<DWORD>(d.papers.size());
    case DC_PAPERNAMES:
      if (output) {
        for (size_t i = 0; i < d.papers.size(); ++i) {
          const Paper* p = FindPaper(d.papers[i]);
          PutName(output, i, CCHPAPERNAME, p ? p->name : "User Defined Size");
        }
      }
      return static_cast<DWORD>(d.papers.size());
    case DC_MINEXTENT:
      return Extent(d, false);
    case DC_MAXEXTENT:
      return Extent(d, true);
    case DC_BINS:
      if (output) {
        for (size_t i = 0; i < d.bins.size(); ++i)
          PutAt<WORD>(output, i, static_cast<WORD>(d.bins[i].id));
      }
      return static_cast<DWORD>(d.bins.size());
    case DC_BINNAMES:
      if (output) {
        for (size_t i = 0; i < d.bins.size(); ++i) PutName(output, i, kBinNameSize, d.bins[i].name);
      }
      return static_cast<DWORD>(d.bins.size());
    case DC_DUPLEX:
      return d.duplex ? 1 : 0;
    case DC_SIZE:
      return sizeof(DEVMODE);
    case DC_EXTRA:
      return d.driverExtra;
    case DC_VERSION:
      return DM_SPECVERSION;
    case DC_DRIVER:
      return d.version;
    case DC_ENUMRESOLUTIONS:
      if (output) {
        for (size_t i = 0; i < d.resolutions.size(); ++i) {
          // Each resolution takes two LONGs, horizontal then vertical, while the answer counts
          // pairs: three resolutions answer 3 and fill six LONGs.
          PutAt<LONG>(output, 2 * i, d.resolutions[i]);
          PutAt<LONG>(output, 2 * i + 1, d.resolutions[i]);
        }
      }
      return static_cast<DWORD>(d.resolutions.size());
    case DC_FILEDEPENDENCIES:
      if (output) {
        for (size_t i = 0; i < d.files.size(); ++i) PutName(output, i, kFileNameSize, d.files[i]);
      }
      return static_cast<DWORD>(d.files.size());
    case DC_TRUETYPE:
      return d.trueType;
    case DC_ORIENTATION:
      return static_cast<DWORD>(d.landscapeAngle);
    case DC_COPIES:
      return static_cast<DWORD>(d.maxCopies);
    default:
      return kCapsFailure;
  }
}

// Each module's entries know their driver by their place in the table.
template <size_t I>
int ExtDeviceModeEntry(HWND owner, HINSTANCE, LPDEVMODE output, LPSTR device, LPSTR port,
                       LPDEVMODE input, LPSTR profile, WORD mode) {
  return ExtDeviceModeFor(Drivers()[I], owner, output, device, port, input, profile, mode);
}

template <size_t I>
DWORD DeviceCapabilitiesEntry(LPSTR device, LPSTR, WORD index, LPSTR output, LPDEVMODE devMode) {
  return DeviceCapabilitiesFor(Drivers()[I], device, index, output, devMode);
}

template <size_t I>
void DeviceModeEntry(HWND owner, HINSTANCE, LPSTR device, LPSTR) {
  DeviceModeFor(Drivers()[I], owner, device);
}

template <size_t I>
void RegisterDriver() {
  // Must precede the lookup, since more slots are instantiated than the table may fill.
  if (I >= Drivers().size()) return;
  const Driver& d = Drivers()[I];
  std::vector<ModuleExport> exports = {
      Export<int(HWND, HINSTANCE, LPDEVMODE, LPSTR, LPSTR, LPDEVMODE, LPSTR, WORD)>(
          "ExtDeviceMode", &ExtDeviceModeEntry<I>, kExtDeviceModeOrdinal),
      Export<void(HWND, HINSTANCE, LPSTR, LPSTR)>("DeviceMode", &DeviceModeEntry<I>,
                                                  kDeviceModeOrdinal),
  };
  // A driver without this entry does not export the name at all, which differs from exporting one
  // that answers failure.
  if (d.hasDeviceCapabilities) {
    exports.push_back(Export<DWORD(LPSTR, LPSTR, WORD, LPSTR, LPDEVMODE)>(
        "DeviceCapabilities", &DeviceCapabilitiesEntry<I>, kDeviceCapabilitiesOrdinal));
  }
  RegisterModule((std::string(d.name) + ".DRV").c_str(), std::move(exports));
}

template <size_t... I>
void RegisterDrivers(std::index_sequence<I...>) {
  (RegisterDriver<I>(), ...);
}

// Room for more drivers than the table holds; the entries past its end are not registered.
constexpr size_t kDriverSlots = 8;

// The variable exists for its initializer, which registers the modules during static
// initialization. A driver placed beyond kDriverSlots in the table would not be registered until
// that number is raised.
const bool g_registered = [] {
  RegisterDrivers(std::make_index_sequence<kDriverSlots>());
  return true;
}();

}  // namespace

}  // namespace platform::printers
