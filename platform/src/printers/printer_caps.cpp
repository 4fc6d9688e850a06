// What GetDeviceCaps answers on a printer DC: the driver's kind and resolution, the printable
// area of the paper and orientation the device mode names, and its colours.
#include "printers/printer_caps.h"

#include <cmath>

namespace platform::printers {

gdi::DeviceCaps PrinterCaps(const Driver& driver, const DEVMODE& dm) {
  const PageGeometry g = GeometryOf(driver, dm);
  gdi::DeviceCaps caps;
  caps.driverVersion = driver.version;
  caps.technology = driver.technology;
  caps.horzRes = g.horzRes;
  caps.vertRes = g.vertRes;
  caps.logPixelsX = caps.logPixelsY = g.dpi;
  caps.horzSize = static_cast<int>(std::lround(g.horzRes * 25.4 / g.dpi));
  caps.vertSize = static_cast<int>(std::lround(g.vertRes * 25.4 / g.dpi));
  // Square dots: the diagonal is the side times the square root of two.
  caps.aspectX = caps.aspectY = g.dpi;
  caps.aspectXY = static_cast<int>(std::lround(g.dpi * std::sqrt(2.0)));
  const bool color = driver.color && dm.dmColor == DMCOLOR_COLOR;
  caps.bitsPixel = color ? 24 : 1;
  caps.planes = 1;
  caps.sizePalette = 0;
  caps.numReserved = 0;
  caps.colorRes = 0;
  caps.pdeviceSize = 64 + driver.driverExtra;
  caps.clipCaps = 1;
  if (driver.technology == DT_PLOTTER) {
    // A pen plotter draws with its pens: eight colours, no raster operations of its own.
    caps.numColors = color ? 8 : 2;
    caps.numPens = caps.numColors;
    caps.numBrushes = -1;
    caps.textCaps = TC_OP_CHARACTER | TC_CP_STROKE | TC_CR_ANY | TC_SA_CONTIN | TC_SF_X_YINDEP;
    caps.rasterCaps = RC_GDI20_OUTPUT | RC_BIGFONT;
  } else {
    caps.numColors = color ? -1 : 2;
    caps.numPens = caps.numBrushes = -1;
    caps.textCaps = TC_OP_CHARACTER | TC_CR_ANY | TC_SA_CONTIN | TC_SF_X_YINDEP | TC_IA_ABLE |
                    TC_UA_ABLE | TC_SO_ABLE;
    caps.rasterCaps = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
                      RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB | RC_SCALING;
    if (driver.banding) caps.rasterCaps |= RC_BANDING;
  }
  return caps;
}

}  // namespace platform::printers
