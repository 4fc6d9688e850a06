// The colour a pixel of a DC really takes: what each depth of surface can hold, and how
// palette-relative colours pass through the DC's palette.
#include "gdi/dc.h"
#include "gdi/system_palette.h"

namespace platform::gdi {

namespace {

// Monochrome surfaces take white for light colours, black for dark ones.
uint32_t Monochrome(uint32_t pixel) {
  uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFF : 0x000000;
}

// 5 bits of red and blue, 6 of green, widened back to 8 bits each.
uint32_t HighColor(uint32_t pixel) {
  uint32_t r = (pixel >> 19) & 0x1F, g = (pixel >> 10) & 0x3F, b = (pixel >> 3) & 0x1F;
  r = (r << 3) | (r >> 2);
  g = (g << 2) | (g >> 4);
  b = (b << 3) | (b >> 2);
  return (r << 16) | (g << 8) | b;
}

const Bitmap* SelectedBitmap(const DC& dc) {
  if (dc.kind != DCKind::Memory) return nullptr;
  return LookupGdi<Bitmap>(dc.state.bitmap, HandleKind::Bitmap);
}

const Palette* SelectedPalette(const DC& dc) {
  const Palette* p = LookupGdi<Palette>(dc.state.palette, HandleKind::Palette);
  if (!p || p->entries.empty()) {
    p = LookupGdi<Palette>(StockObject(DEFAULT_PALETTE), HandleKind::Palette);
  }
  return p;
}

}  // namespace

uint32_t MapColor(const DC& dc, uint32_t pixel) {
  pixel &= 0xFFFFFF;
  if (const Bitmap* bm = SelectedBitmap(dc); bm && !bm->colorTable.empty() && dc.colorBits <= 8) {
    return bm->colorTable[static_cast<size_t>(
        NearestIndex(bm->colorTable.data(), static_cast<int>(bm->colorTable.size()), pixel))];
  }
  switch (dc.colorBits) {
    case 1:
      return Monochrome(pixel);
    case 4:
      return VgaPixels()[NearestIndex(VgaPixels(), 16, pixel)];
    case 8:
      return NearestSystemPixel(pixel);
    case 16:
      return HighColor(pixel);
    default:
      return pixel;
  }
}

// A palette device shows an explicit RGB colour as the nearest static colour; a colour
// meant to use a logical palette says so with PALETTERGB or PALETTEINDEX. Other devices take
// the colour itself (PALETTEINDEX: the entry's colour).
uint32_t DevicePixel(const DC& dc, COLORREF color) {
  uint32_t kind = color >> 24;
  uint32_t pixel = PixelFromColor(color & 0xFFFFFF);
  const Palette* palette = SelectedPalette(dc);
  if (kind == 1 && palette) {
    size_t index = color & 0xFFFF;
    if (index >= palette->entries.size()) index = 0;
    pixel = PixelOf(palette->entries[index]);
  } else if (kind == 2 && palette && dc.colorBits == 8) {
    pixel = PixelOf(palette->entries[static_cast<size_t>(NearestEntry(palette->entries, pixel))]);
  } else if (dc.colorBits == 8) {
    const Bitmap* bm = SelectedBitmap(dc);
    if (!bm || bm->colorTable.empty()) return NearestStaticPixel(pixel);
  }
  return MapColor(dc, pixel);
}

}  // namespace platform::gdi
