// The font a DC draws with: its selected font's LOGFONT, heights and widths mapped from
// logical units to the DC's device pixels, realized at the DC's resolution.
#include "gdi/dc.h"
#include "gdi/font_engine.h"

namespace platform::gdi::fonts {

namespace {

LOGFONT LogFontOf(HFONT font) {
  const Font* f = Lookup<Font>(font, HandleKind::Font);
  if (!f) f = Lookup<Font>(GetStockObject(SYSTEM_FONT), HandleKind::Font);
  return f ? f->log : LOGFONT{};
}

// A mapped length keeps the sign of the request and at least one pixel when one was asked.
int16_t Mapped(int32_t logical, int32_t device) {
  if (logical == 0) return 0;
  int32_t d = device < 0 ? -device : device;
  if (d == 0) d = 1;
  if (d > 0x7FFF) d = 0x7FFF;
  return static_cast<int16_t>(logical < 0 ? -d : d);
}

}  // namespace

std::shared_ptr<const RealizedFont> FontOfDC(const DC& dc) {
  LOGFONT lf = LogFontOf(dc.state.font);
  lf.lfHeight = Mapped(lf.lfHeight, LogicalToDeviceY(dc, lf.lfHeight));
  lf.lfWidth = Mapped(lf.lfWidth, LogicalToDeviceX(dc, lf.lfWidth));
  return Realize(lf, dc.caps.logPixelsX, dc.caps.logPixelsY);
}

std::shared_ptr<const RealizedFont> FontOfHandle(HFONT font, int dpiX, int dpiY) {
  return Realize(LogFontOf(font), dpiX, dpiY);
}

}  // namespace platform::gdi::fonts
