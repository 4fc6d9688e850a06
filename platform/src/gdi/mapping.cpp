// Mapping modes, window and viewport origins and extents, and the logical-device
// conversions every drawing call goes through. Device = (logical - window origin) x viewport
// extent / window extent + viewport origin, rounded to nearest (halves away from zero).
#include <cstdlib>

#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "gdi/window_surfaces.h"

namespace platform::gdi {

namespace {

DWORD Pack(int32_t x, int32_t y) {
  return static_cast<DWORD>(MAKELONG(static_cast<int16_t>(x), static_cast<int16_t>(y)));
}

int32_t Word(int v) { return static_cast<int16_t>(v); }

bool Scalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// The fixed modes measure from the device's logical inch: window extents in the mode's units
// per inch, viewport extents in pixels per inch with y up.
int UnitsPerInch(int mode) {
  switch (mode) {
    case MM_LOMETRIC:
      return 254;
    case MM_HIMETRIC:
      return 2540;
    case MM_LOENGLISH:
      return 100;
    case MM_HIENGLISH:
      return 1000;
    case MM_TWIPS:
      return 1440;
    default:
      return 0;
  }
}

void SetFixedExtents(DC& d, int unitsPerInch) {
  d.state.windowExtX = d.state.windowExtY = unitsPerInch;
  d.state.viewportExtX = d.caps.logPixelsX;
  d.state.viewportExtY = -d.caps.logPixelsY;
}

int32_t Sign(int32_t v) { return v < 0 ? -1 : 1; }

// MM_ISOTROPIC: one logical unit measures the same across and down; the viewport extent of
// the axis that would come out larger is shrunk, its sign kept.
void FixIsotropic(DC& d) {
  DCState& s = d.state;
  int64_t lpx = d.caps.logPixelsX > 0 ? d.caps.logPixelsX : 1;
  int64_t lpy = d.caps.logPixelsY > 0 ? d.caps.logPixelsY : 1;
  int64_t vx = std::llabs(s.viewportExtX), vy = std::llabs(s.viewportExtY);
  int64_t wx = std::llabs(s.windowExtX), wy = std::llabs(s.windowExtY);
  // Inches per logical unit across is vx / (wx * lpx), down vy / (wy * lpy).
  int64_t across = vx * wy * lpy, down = vy * wx * lpx;
  if (across > down) {
    int64_t num = vy * wx * lpx, den = wy * lpy;
    int64_t v = (num + den / 2) / den;
    s.viewportExtX = static_cast<int32_t>(Sign(s.viewportExtX) * (v < 1 ? 1 : v));
  } else if (down > across) {
    int64_t num = vx * wy * lpy, den = wx * lpx;
    int64_t v = (num + den / 2) / den;
    s.viewportExtY = static_cast<int32_t>(Sign(s.viewportExtY) * (v < 1 ? 1 : v));
  }
}

}  // namespace

void LogicalToDevice(const DC& dc, int32_t x, int32_t y, int32_t* dx, int32_t* dy) {
  const DCState& s = dc.state;
  *dx = MulDiv(x - s.windowOrgX, s.viewportExtX, s.windowExtX) + s.viewportOrgX;
  *dy = MulDiv(y - s.windowOrgY, s.viewportExtY, s.windowExtY) + s.viewportOrgY;
}

POINT LogicalToDevice(const DC& dc, int32_t x, int32_t y) {
  int32_t dx = 0, dy = 0;
  LogicalToDevice(dc, x, y, &dx, &dy);
  return POINT{static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
}

void DeviceToLogical(const DC& dc, int32_t x, int32_t y, int32_t* lx, int32_t* ly) {
  const DCState& s = dc.state;
  *lx = MulDiv(x - s.viewportOrgX, s.windowExtX, s.viewportExtX) + s.windowOrgX;
  *ly = MulDiv(y - s.viewportOrgY, s.windowExtY, s.viewportExtY) + s.windowOrgY;
}

int32_t LogicalToDeviceX(const DC& dc, int32_t dx) {
  return MulDiv(dx, dc.state.viewportExtX, dc.state.windowExtX);
}

int32_t LogicalToDeviceY(const DC& dc, int32_t dy) {
  return MulDiv(dy, dc.state.viewportExtY, dc.state.windowExtY);
}

namespace {

// The Win16 setters record into a metafile DC and answer the DC's previous value.
template <class F>
DWORD Setter(HDC dc, WORD function, std::initializer_list<int> args, F&& apply) {
  bool recorded = meta::Record(dc, function, args);
  DC* d = LookupDC(dc);
  if (!d) return recorded ? 1 : 0;
  return apply(*d);
}

}  // namespace

namespace {

// new = old x num / denom, truncated as Windows divides; a zero denominator or a result of
// zero is refused.
DWORD ScaleExtents(DC& d, int32_t& extX, int32_t& extY, int xNum, int xDenom, int yNum,
                   int yDenom) {
  DWORD old = Pack(extX, extY);
  if (!Scalable(d.state.mapMode)) return old;
  if (xDenom == 0 || yDenom == 0) return 0;
  int64_t nx = int64_t(extX) * xNum / xDenom, ny = int64_t(extY) * yNum / yDenom;
  if (static_cast<int16_t>(nx) == 0 || static_cast<int16_t>(ny) == 0) return 0;
  extX = static_cast<int16_t>(nx);
  extY = static_cast<int16_t>(ny);
  if (d.state.mapMode == MM_ISOTROPIC) FixIsotropic(d);
  return old;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

// Entering MM_ISOTROPIC starts from the MM_LOMETRIC extents; MM_ANISOTROPIC keeps the
// extents of the mode before it.
int SetMapMode(HDC dc, int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  bool recorded = meta::Record(dc, META_SETMAPMODE, {mode});
  DC* d = LookupDC(dc);
  if (!d) return recorded ? 1 : 0;
  int previous = d->state.mapMode;
  if (mode == MM_TEXT) {
    d->state.windowExtX = d->state.windowExtY = d->state.viewportExtX = d->state.viewportExtY = 1;
  } else if (int units = UnitsPerInch(mode)) {
    SetFixedExtents(*d, units);
  } else if (mode == MM_ISOTROPIC) {
    SetFixedExtents(*d, UnitsPerInch(MM_LOMETRIC));
    FixIsotropic(*d);
  }
  d->state.mapMode = mode;
  return previous;
}

int GetMapMode(HDC dc) {
  DC* d = LookupDC(dc);
  return d ? d->state.mapMode : 0;
}

DWORD SetWindowOrg(HDC dc, int x, int y) {
  return Setter(dc, META_SETWINDOWORG, {x, y}, [&](DC& d) {
    DWORD old = Pack(d.state.windowOrgX, d.state.windowOrgY);
    d.state.windowOrgX = Word(x);
    d.state.windowOrgY = Word(y);
    return old;
  });
}

DWORD GetWindowOrg(HDC dc) {
  DC* d = LookupDC(dc);
  return d ? Pack(d->state.windowOrgX, d->state.windowOrgY) : 0;
}

DWORD OffsetWindowOrg(HDC dc, int dx, int dy) {
  return Setter(dc, META_OFFSETWINDOWORG, {dx, dy}, [&](DC& d) {
    DWORD old = Pack(d.state.windowOrgX, d.state.windowOrgY);
    d.state.windowOrgX = Word(d.state.windowOrgX + dx);
    d.state.windowOrgY = Word(d.state.windowOrgY + dy);
    return old;
  });
}

DWORD SetViewportOrg(HDC dc, int x, int y) {
  return Setter(dc, META_SETVIEWPORTORG, {x, y}, [&](DC& d) {
    DWORD old = Pack(d.state.viewportOrgX, d.state.viewportOrgY);
    d.state.viewportOrgX = Word(x);
    d.state.viewportOrgY = Word(y);
    return old;
  });
}

DWORD GetViewportOrg(HDC dc) {
  DC* d = LookupDC(dc);
  return d ? Pack(d->state.viewportOrgX, d->state.viewportOrgY) : 0;
}

DWORD OffsetViewportOrg(HDC dc, int dx, int dy) {
  return Setter(dc, META_OFFSETVIEWPORTORG, {dx, dy}, [&](DC& d) {
    DWORD old = Pack(d.state.viewportOrgX, d.state.viewportOrgY);
    d.state.viewportOrgX = Word(d.state.viewportOrgX + dx);
    d.state.viewportOrgY = Word(d.state.viewportOrgY + dy);
    return old;
  });
}

// Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC; elsewhere the call is ignored and
// answers the extent in force. A zero extent is refused (0).
DWORD SetWindowExt(HDC dc, int x, int y) {
  return Setter(dc, META_SETWINDOWEXT, {x, y}, [&](DC& d) -> DWORD {
    DWORD old = Pack(d.state.windowExtX, d.state.windowExtY);
    if (!Scalable(d.state.mapMode)) return old;
    if (Word(x) == 0 || Word(y) == 0) return 0;
    d.state.windowExtX = Word(x);
    d.state.windowExtY = Word(y);
    if (d.state.mapMode == MM_ISOTROPIC) FixIsotropic(d);
    return old;
  });
}

DWORD GetWindowExt(HDC dc) {
  DC* d = LookupDC(dc);
  return d ? Pack(d->state.windowExtX, d->state.windowExtY) : 0;
}

DWORD SetViewportExt(HDC dc, int x, int y) {
  return Setter(dc, META_SETVIEWPORTEXT, {x, y}, [&](DC& d) -> DWORD {
    DWORD old = Pack(d.state.viewportExtX, d.state.viewportExtY);
    if (!Scalable(d.state.mapMode)) return old;
    if (Word(x) == 0 || Word(y) == 0) return 0;
    d.state.viewportExtX = Word(x);
    d.state.viewportExtY = Word(y);
    if (d.state.mapMode == MM_ISOTROPIC) FixIsotropic(d);
    return old;
  });
}

DWORD GetViewportExt(HDC dc) {
  DC* d = LookupDC(dc);
  return d ? Pack(d->state.viewportExtX, d->state.viewportExtY) : 0;
}

DWORD ScaleWindowExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom) {
  return Setter(dc, META_SCALEWINDOWEXT, {xNum, xDenom, yNum, yDenom}, [&](DC& d) {
    return ScaleExtents(d, d.state.windowExtX, d.state.windowExtY, xNum, xDenom, yNum, yDenom);
  });
}

DWORD ScaleViewportExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom) {
  return Setter(dc, META_SCALEVIEWPORTEXT, {xNum, xDenom, yNum, yDenom}, [&](DC& d) {
    return ScaleExtents(d, d.state.viewportExtX, d.state.viewportExtY, xNum, xDenom, yNum, yDenom);
  });
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
  DC* d = LookupDC(dc);
  if (!d || count < 0 || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = LogicalToDevice(*d, points[i].x, points[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
  DC* d = LookupDC(dc);
  if (!d || count < 0 || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) {
    int32_t x = 0, y = 0;
    DeviceToLogical(*d, points[i].x, points[i].y, &x, &y);
    points[i] = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  }
  return TRUE;
}

// Brush origins are in device units.
DWORD SetBrushOrg(HDC dc, int x, int y) {
  DC* d = LookupDC(dc);
  if (!d) return 0;
  DWORD old = Pack(d->state.brushOrgX, d->state.brushOrgY);
  d->state.brushOrgX = Word(x);
  d->state.brushOrgY = Word(y);
  return old;
}

DWORD GetBrushOrg(HDC dc) {
  DC* d = LookupDC(dc);
  return d ? Pack(d->state.brushOrgX, d->state.brushOrgY) : 0;
}

DWORD GetCurrentPosition(HDC dc) {
  DC* d = LookupDC(dc);
  return d ? Pack(d->state.currentX, d->state.currentY) : 0;
}

// Where the DC's device point (0, 0) lies on the screen: a window DC's client area (or
// window, for GetWindowDC); other DCs answer (0, 0).
DWORD GetDCOrg(HDC dc) {
  DC* d = LookupDC(dc);
  if (!d) return 0;
  if (d->kind != DCKind::Window) return Pack(0, 0);
  WindowGeometry g = GeometryOf(d->window);
  return d->nonClient ? Pack(g.screenX, g.screenY)
                      : Pack(g.screenX + g.clientX, g.screenY + g.clientY);
}

}  // extern "C"
