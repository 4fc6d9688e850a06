// The screen's settings and GetDeviceCaps.
#include <atomic>
#include <cmath>
#include <mutex>

#include "gdi/screen.h"
#include "user/window_internal.h"
#include "vlplatform/gdi.h"

namespace platform::gdi {

namespace {

// Holds the screen's colour depth and its one shared surface, and answers capability queries.
// ScreenCaps builds a new set from the window core's size and the current depth, while
// GetDeviceCaps reads the set stored in the DC it is given. The depth is atomic and the surface
// has a lock, since they are shared by the whole process.
std::atomic<int> g_depth{8};

struct ScreenPixels {
  std::mutex lock;
  std::shared_ptr<Surface> surface;
};

// Made on first use and never deleted, so it can still be used while other static objects are
// being destroyed at exit.
ScreenPixels& screen() {
  static ScreenPixels* s = new ScreenPixels;
  return *s;
}

}  // namespace

void SetScreenDepth(int bitsPerPixel) {
  // Any other depth, 32 for instance, is ignored and the current one stays.
  if (bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24) {
    g_depth.store(bitsPerPixel);
  }
}

// The window core keeps the screen's size (the desktop window covers it).
void SetScreenSize(int width, int height) { window::SetScreenSize(width, height); }

int ScreenDepth() { return g_depth.load(); }

void ApplyDepth(DeviceCaps& caps, int bits) {
  // Every depth is kept in one plane: a 4-bit screen answers 4 bits per pixel and 1 plane.
  caps.bitsPixel = bits;
  caps.planes = 1;
  // The palette fields are cleared first because caps may already be set for another depth:
  // CreateDibDC applies a DIB's depth over ScreenCaps, and a 24-bit DIB on an 8-bit screen would
  // otherwise keep RC_PALETTE and 256 entries.
  caps.rasterCaps &= ~RC_PALETTE;
  caps.sizePalette = 0;
  caps.numReserved = 0;
  switch (bits) {
    case 1:
      caps.numColors = 2;
      caps.colorRes = 0;
      break;
    case 4:
      caps.numColors = 16;
      caps.colorRes = 0;
      break;
    case 8:
      caps.numColors = 20;
      caps.sizePalette = 256;
      caps.numReserved = 20;
      caps.colorRes = 18;
      caps.rasterCaps |= RC_PALETTE;
      break;
    default:
      caps.numColors = -1;
      caps.colorRes = bits;
      break;  // no palette: every colour
  }
}

DeviceCaps ScreenCaps() {
  DeviceCaps caps;
  caps.technology = DT_RASDISPLAY;
  caps.horzRes = window::ScreenWidth();
  caps.vertRes = window::ScreenHeight();
  caps.logPixelsX = caps.logPixelsY = 96;
  // The physical size agrees with the logical inch, so that the metric and English mapping
  // modes measure what LOGPIXELS says.
  caps.horzSize = static_cast<int>(std::lround(caps.horzRes * 25.4 / caps.logPixelsX));
  // For example, 768 rows at 96 to the inch give 768 * 25.4 / 96 = 203.2, rounded to 203 mm.
  caps.vertSize = static_cast<int>(std::lround(caps.vertRes * 25.4 / caps.logPixelsY));
  caps.pdeviceSize = 32;
  caps.textCaps = TC_CP_STROKE | TC_RA_ABLE;
  caps.rasterCaps = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
                    RC_BIGFONT | RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB;
  // This has to follow the rasterCaps assignment, which would wipe out the RC_PALETTE bit set
  // here.
  ApplyDepth(caps, ScreenDepth());
  return caps;
}

// The lock covers both the size check and the replacement, so two threads cannot each make a
// surface. A caller that holds the old surface across a size change keeps it alive, but it is no
// longer the screen's.
std::shared_ptr<Surface> ScreenSurface() {
  ScreenPixels& s = screen();
  std::lock_guard<std::mutex> g(s.lock);
  int w = window::ScreenWidth(), h = window::ScreenHeight();
  if (!SurfaceFits(w, h)) w = h = 0;  // a screen too large to hold draws nothing
  // A new size starts again with a white surface; the old pixels are not carried over.
  if (!s.surface || s.surface->width != w || s.surface->height != h) {
    s.surface = std::make_shared<Surface>(w, h, 0xFFFFFF);
  }
  return s.surface;
}

}  // namespace platform::gdi

extern "C" {

int GetDeviceCaps(HDC dc, int index) {
  using platform::gdi::DC;
  DC* d = platform::gdi::LookupDC(dc);
  // An unknown DC answers 0, as an unknown index does, so the caller cannot tell them apart.
  if (!d) return 0;
  const platform::gdi::DeviceCaps& c = d->caps;
  switch (index) {
    case DRIVERVERSION:
      return c.driverVersion;
    case TECHNOLOGY:
      return c.technology;
    case HORZSIZE:
      return c.horzSize;
    case VERTSIZE:
      return c.vertSize;
    case HORZRES:
      return c.horzRes;
    case VERTRES:
      return c.vertRes;
    case BITSPIXEL:
      return c.bitsPixel;
    case PLANES:
      return c.planes;
    case NUMBRUSHES:
      return c.numBrushes;
    case NUMPENS:
      return c.numPens;
    case NUMMARKERS:
      return c.numMarkers;
    case NUMFONTS:
      return c.numFonts;
    case NUMCOLORS:
      return c.numColors;
    case PDEVICESIZE:
      return c.pdeviceSize;
    case CURVECAPS:
      return c.curveCaps;
    case LINECAPS:
      return c.lineCaps;
    case POLYGONALCAPS:
      return c.polygonalCaps;
    case TEXTCAPS:
      return c.textCaps;
    case CLIPCAPS:
      return c.clipCaps;
    case RASTERCAPS:
      return c.rasterCaps;
    case ASPECTX:
      return c.aspectX;
    case ASPECTY:
      return c.aspectY;
    case ASPECTXY:
      return c.aspectXY;
    case LOGPIXELSX:
      return c.logPixelsX;
    case LOGPIXELSY:
      return c.logPixelsY;
    case SIZEPALETTE:
      return c.sizePalette;
    case NUMRESERVED:
      return c.numReserved;
    case COLORRES:
      return c.colorRes;
    default:
      return 0;
  }
}

}  // extern "C"
