// Pattern brushes: the top-left 8x8 pixels of a bitmap or a packed DIB, copied when the brush
// is made (the bitmap or block may go afterwards). The brush code aligns them to the brush
// origin when it paints.
#include <algorithm>

#include "gdi/bitmap_object.h"
#include "gdi/dib_format.h"
#include "winbase.h"

using namespace platform;
using namespace platform::gdi;

namespace {

constexpr int kPatternSide = 8;

HBRUSH NewPatternBrush(WORD style, COLORREF color, uint16_t source,
                       std::shared_ptr<Surface> pattern, bool mono) {
  auto brush = std::make_unique<Brush>();
  brush->log.lbStyle = style;
  brush->log.lbColor = color;
  brush->log.lbHatch = static_cast<int16_t>(source);
  brush->pattern = std::move(pattern);
  brush->monoPattern = mono;
  return NewHandle<HBRUSH>(HandleKind::Brush, std::move(brush));
}

}  // namespace

extern "C" {

// A monochrome bitmap gives a monochrome pattern, drawn in the DC's text and background
// colours; a smaller bitmap than 8x8 repeats at its own size.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  Bitmap* bm = FindBitmap(bitmap);
  if (!bm || !bm->surface || bm->Width() <= 0 || bm->Height() <= 0) return HBRUSH{};
  int w = std::min(kPatternSide, bm->Width()), h = std::min(kPatternSide, bm->Height());
  auto pattern = std::make_shared<Surface>(w, h);
  for (int y = 0; y < h; ++y) {
    std::copy_n(bm->surface->Row(y), w, pattern->Row(y));
  }
  return NewPatternBrush(BS_PATTERN, 0, HandleValue(bitmap), std::move(pattern),
                         bm->bitsPixel == 1);
}

// The DIB's own colours are the pattern's, even for a two-colour DIB. DIB_PAL_COLORS indexes
// are taken in the default palette, as the brush belongs to no DC when it is made.
HBRUSH CreateDIBPatternBrush(HGLOBAL packedDib, UINT usage) {
  const void* p = GlobalLock(packedDib);
  if (!p) return HBRUSH{};
  size_t size = GlobalSize(packedDib);
  DibFormat f;
  std::optional<size_t> offset = PackedDibBitsOffset(p, size, usage, &f);
  DibPixels band;
  bool ok = offset &&
            DecodeDib(f, DibColors(f, p, usage, nullptr), static_cast<const uint8_t*>(p) + *offset,
                      size - *offset, 0, static_cast<UINT>(f.height), &band);
  GlobalUnlock(packedDib);
  if (!ok || band.rows <= 0 || band.top != 0) return HBRUSH{};
  int w = std::min(kPatternSide, band.width), h = std::min(kPatternSide, band.rows);
  auto pattern = std::make_shared<Surface>(w, h, 0x000000);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t at = static_cast<size_t>(y) * static_cast<size_t>(band.width) + static_cast<size_t>(x);
      if (band.present[at]) pattern->Set(x, y, band.pixels[at]);
    }
  }
  return NewPatternBrush(BS_DIBPATTERN, usage, HandleValue(packedDib), std::move(pattern), false);
}

}  // extern "C"
