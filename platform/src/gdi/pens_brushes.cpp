// Creating pens and brushes.
#include "gdi/gdi_objects.h"

using namespace platform;
using namespace platform::gdi;

extern "C" {

// Widths are logical units; 0 (and a negative width, taken as its size) gives the thinnest
// line the device draws.
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return HPEN{};
  auto pen = std::make_unique<Pen>();
  pen->log.lopnStyle = static_cast<WORD>(style);
  pen->log.lopnWidth.x = static_cast<int16_t>(width < 0 ? -width : width);
  pen->log.lopnColor = color;
  return NewHandle<HPEN>(HandleKind::Pen, std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return HPEN{};
  return CreatePen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<Brush>();
  brush->log.lbStyle = BS_SOLID;
  brush->log.lbColor = color;
  return NewHandle<HBRUSH>(HandleKind::Brush, std::move(brush));
}

HBRUSH CreateHatchBrush(int style, COLORREF color) {
  if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return HBRUSH{};
  auto brush = std::make_unique<Brush>();
  brush->log.lbStyle = BS_HATCHED;
  brush->log.lbColor = color;
  brush->log.lbHatch = static_cast<int16_t>(style);
  return NewHandle<HBRUSH>(HandleKind::Brush, std::move(brush));
}

// Pattern brushes are made by the bitmap code: BS_PATTERN from the bitmap whose handle is in
// lbHatch, BS_DIBPATTERN from the packed DIB block in lbHatch with lbColor its usage.
HBRUSH CreateBrushIndirect(const LOGBRUSH* log) {
  if (!log) return HBRUSH{};
  switch (log->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(log->lbColor);
    case BS_HATCHED:
      return CreateHatchBrush(log->lbHatch, log->lbColor);
    case BS_NULL: {
      auto brush = std::make_unique<Brush>();
      brush->log.lbStyle = BS_NULL;
      return NewHandle<HBRUSH>(HandleKind::Brush, std::move(brush));
    }
    case BS_PATTERN:
      return CreatePatternBrush(static_cast<HBITMAP>(static_cast<uint16_t>(log->lbHatch)));
    case BS_DIBPATTERN:
      return CreateDIBPatternBrush(static_cast<HGLOBAL>(static_cast<uint16_t>(log->lbHatch)),
                                   static_cast<UINT>(log->lbColor & 0xFFFF));
    default:
      return HBRUSH{};
  }
}

}  // extern "C"
