// Creating and deleting DCs, and saving and restoring their state.
#include <strings.h>

#include "gdi/dib_dc.h"
#include "gdi/metafile_record.h"
#include "gdi/printer_dc.h"
#include "gdi/screen.h"
#include "gdi/selection.h"
#include "gdi/window_surfaces.h"

using namespace platform::gdi;

namespace {

bool Named(LPCSTR s, const char* name) { return s && strcasecmp(s, name) == 0; }

HDC NewDisplayDC(bool infoOnly) {
  auto dc = std::make_unique<DC>();
  dc->kind = infoOnly ? DCKind::Info : DCKind::Display;
  dc->caps = ScreenCaps();
  dc->colorBits = ScreenDepth();
  dc->deviceBits = dc->colorBits;
  if (!infoOnly) dc->surface = ScreenSurface();
  return NewDC(std::move(dc));
}

}  // namespace

extern "C" {

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
  if (!driver) return HDC{};
  if (Named(driver, "DISPLAY")) return NewDisplayDC(false);
  if (Named(driver, "DIB")) return CreateDibDC(initData);
  return CreatePrinterDC(driver, device, output, initData, false);
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
  if (!driver || Named(driver, "DIB")) return HDC{};
  if (Named(driver, "DISPLAY")) return NewDisplayDC(true);
  return CreatePrinterDC(driver, device, output, initData, true);
}

// A memory DC takes the capabilities of the device it is made for (the screen for null)
// and starts with the stock 1x1 monochrome bitmap selected.
HDC CreateCompatibleDC(HDC dc) {
  auto mem = std::make_unique<DC>();
  mem->kind = DCKind::Memory;
  if (dc == HDC{}) {
    mem->caps = ScreenCaps();
    mem->deviceBits = ScreenDepth();
  } else {
    DC* src = LookupDC(dc);
    if (!src || src->kind == DCKind::Metafile || meta::IsMetafileDC(dc)) return HDC{};
    mem->caps = src->caps;
    mem->deviceBits = src->kind == DCKind::Memory ? src->deviceBits : src->colorBits;
  }
  mem->colorBits = 1;
  return NewDC(std::move(mem));
}

// Window DCs go back with ReleaseDC (and BeginPaint's with EndPaint), never here.
BOOL DeleteDC(HDC dc) {
  DC* d = LookupDC(dc);
  if (!d || d->kind == DCKind::Window) return FALSE;
  return DestroyDC(dc) ? TRUE : FALSE;
}

int SaveDC(HDC dc) {
  if (meta::Record(dc, META_SAVEDC, {})) return 1;
  DC* d = LookupDC(dc);
  if (!d) return 0;
  d->saved.push_back(d->state);
  return static_cast<int>(d->saved.size());
}

// A positive level goes back to the state that SaveDC answered it for; a negative one counts
// back from the newest saved state (-1 is the newest).
BOOL RestoreDC(HDC dc, int saved) {
  if (meta::Record(dc, META_RESTOREDC, {saved})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d || saved == 0) return FALSE;
  int levels = static_cast<int>(d->saved.size());
  int target = saved > 0 ? saved : levels + 1 + saved;
  if (target < 1 || target > levels) return FALSE;
  DCState state = d->saved[static_cast<size_t>(target - 1)];
  d->saved.resize(static_cast<size_t>(target - 1));
  ReplaceState(*d, std::move(state));
  return TRUE;
}

}  // extern "C"
