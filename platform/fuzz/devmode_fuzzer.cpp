// Device modes from outside (a document's saved printer settings): a DEVMODE in a global
// block through every call that takes one. The first byte picks the driver.
#include <algorithm>
#include <string>

#include "drivinit.h"
#include "fuzz_blocks.h"
#include "vlplatform/modules.h"

namespace {

// Hands a device mode made of arbitrary bytes to CreateDC, ResetDC, CreateIC and the two entries
// each printer driver exports. Both drivers are loaded once into a static table, which seed
// building and the test entry index alike. Seeds have the layout the entry reads: a byte choosing
// the driver, then the DEVMODE with its private bytes. Within one run the global block stays
// locked until the last call that takes the pointer into it.
struct Driver {
  const char* module;
  const char* device;
  HINSTANCE instance{};
  LPFNDEVMODE extDeviceMode = nullptr;
  LPFNDEVCAPS deviceCapabilities = nullptr;
};

Driver* Drivers() {
  static Driver drivers[] = {{"PSCRIPT", "PostScript Printer"}, {"HPPCL", "PCL Laser Printer"}};
  // Runs at the first call only; later calls just return the table, whose address stays valid
  // because it is static.
  static bool loaded = [] {
    for (Driver& d : drivers) {
      d.instance = LoadLibrary((std::string(d.module) + ".DRV").c_str());
      // A LoadLibrary result below 32 is an error code and not a module.
      if (HandleValue(d.instance) < 32) std::abort();
      d.extDeviceMode =
          platform::ProcAs<int(HWND, HINSTANCE, LPDEVMODE, LPSTR, LPSTR, LPDEVMODE, LPSTR, WORD)>(
              GetProcAddress(d.instance, "ExtDeviceMode"));
      d.deviceCapabilities = platform::ProcAs<DWORD(LPSTR, LPSTR, WORD, LPSTR, LPDEVMODE)>(
          GetProcAddress(d.instance, "DeviceCapabilities"));
      if (!d.extDeviceMode || !d.deviceCapabilities) std::abort();
    }
    return true;
  }();
  (void)loaded;
  return drivers;
}

// Copies the ending zero too ("LPT1:" gives 6 chars), because the driver entries take writable
// LPSTR and the names here are const.
std::vector<char> Text(const char* s) { return std::vector<char>(s, s + std::strlen(s) + 1); }

// The driver's own device mode (ExtDeviceMode with DM_COPY), changed in a few fields.
vlfuzz::Bytes Written(uint8_t which, void (*change)(DEVMODE&)) {
  Driver& d = Drivers()[which];
  std::vector<char> device = Text(d.device), port = Text("LPT1:");
  // Mode 0 with no output buffer only asks how many bytes the full device mode takes, private
  // driver bytes included.
  int size =
      d.extDeviceMode(HWND{}, d.instance, nullptr, device.data(), port.data(), nullptr, nullptr, 0);
  vlfuzz::Bytes seed(1 + static_cast<size_t>(std::max(size, 0)), which);
  auto* dm = reinterpret_cast<DEVMODE*>(seed.data() + 1);
  d.extDeviceMode(HWND{}, d.instance, dm, device.data(), port.data(), nullptr, nullptr, DM_COPY);
  change(*dm);
  return seed;
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  return {Written(0, [](DEVMODE&) {}),
          Written(0,
                  [](DEVMODE& dm) {
                    // Assigned, not or-ed in, so only these four fields are marked as set.
                    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DUPLEX;
                    dm.dmOrientation = DMORIENT_LANDSCAPE;
                    dm.dmPaperSize = DMPAPER_A4;
                    dm.dmCopies = 3;
                    dm.dmDuplex = DMDUP_VERTICAL;
                  }),
          Written(0,
                  [](DEVMODE& dm) {
                    dm.dmFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
                    dm.dmPaperSize = DMPAPER_USER;
                    // In tenths of a millimetre: a page of 300 by 150 mm.
                    dm.dmPaperLength = 3000;
                    dm.dmPaperWidth = 1500;
                    dm.dmPrintQuality = 600;
                  }),
          Written(1, [](DEVMODE& dm) {
            dm.dmFields = DM_DEFAULTSOURCE | DM_SCALE;
            dm.dmDefaultSource = DMBIN_MANUAL;
            dm.dmScale = 50;
          })};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Even values pick PSCRIPT and odd ones HPPCL, so every first byte is usable.
  Driver& d = Drivers()[data[0] % 2];
  // Asks for just the bytes left, so the block may be shorter than the 68 bytes of a DEVMODE.
  HGLOBAL block = platformfuzz::Block(data + 1, size - 1);
  if (block == HGLOBAL{}) return 0;
  auto* dm = static_cast<DEVMODE*>(GlobalLock(block));
  std::vector<char> device = Text(d.device), port = Text("LPT1:");

  if (HDC dc = CreateDC(d.module, d.device, "LPT1:", dm); dc != HDC{}) {
    GetDeviceCaps(dc, HORZRES);
    // Applies the same device mode to a DC that is already open; the rectangle then draws after
    // the reset.
    ResetDC(dc, dm);
    Rectangle(dc, 0, 0, 100, 100);
    DeleteDC(dc);
  }
  if (HDC ic = CreateIC(d.module, d.device, "LPT1:", dm); ic != HDC{}) DeleteDC(ic);
  int need =
      d.extDeviceMode(HWND{}, d.instance, nullptr, device.data(), port.data(), nullptr, nullptr, 0);
  if (need > 0) {
    std::vector<uint8_t> out(static_cast<size_t>(need));
    // Here dm is the input to be merged (DM_MODIFY), and the result goes to out, sized by the call
    // above.
    d.extDeviceMode(HWND{}, d.instance, reinterpret_cast<DEVMODE*>(out.data()), device.data(),
                    port.data(), dm, nullptr, DM_COPY | DM_MODIFY);
  }
  for (WORD index :
       {DC_FIELDS, DC_PAPERS, DC_PAPERSIZE, DC_MINEXTENT, DC_MAXEXTENT, DC_BINS, DC_DUPLEX, DC_SIZE,
        DC_EXTRA, DC_VERSION, DC_DRIVER, DC_BINNAMES, DC_ENUMRESOLUTIONS, DC_FILEDEPENDENCIES,
        DC_TRUETYPE, DC_PAPERNAMES, DC_ORIENTATION, DC_COPIES}) {
    DWORD count = d.deviceCapabilities(device.data(), port.data(), index, nullptr, dm);
    // The cap also bounds the buffer below: 4096 entries of 64 bytes are 256 KB.
    if (count == 0 || count == static_cast<DWORD>(-1) || count > 4096) continue;
    // Room for the largest entries any index answers (file names and paper names of 64).
    std::vector<char> out(static_cast<size_t>(count) * 64);
    d.deviceCapabilities(device.data(), port.data(), index, out.data(), dm);
  }
  GlobalUnlock(block);
  GlobalFree(block);
  return 0;
}
