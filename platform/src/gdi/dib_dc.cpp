// DCs that draw on a caller's packed DIB (CreateDC("DIB", null, null, dib)). The DC draws on
// pixels of its own, read from the DIB when it is made; they go back into the caller's bits,
// each as its nearest colour of the DIB's table, when the DC is deleted.
#include "gdi/dib_dc.h"

#include <cmath>

#include "gdi/bitmap_object.h"
#include "gdi/dib_bitmap.h"
#include "gdi/screen.h"
#include "winbase.h"

namespace platform::gdi {

namespace {

struct DibDC : DC {
  uint8_t* target = nullptr;  // the caller's packed DIB
  bool inBlock = false;       // whether it lies in a global or local block, and which
  HGLOBAL global{};
  HLOCAL local{};
  DibFormat format;
  size_t bitsOffset = 0;
  std::vector<uint32_t> colors;

  ~DibDC() override { WriteBack(); }

  // The caller's block may be gone by now: then nothing is written.
  void WriteBack() {
    if (!target || !surface) return;
    size_t needed = bitsOffset + format.imageBytes;
    if (inBlock) {
      std::optional<size_t> extent = KnownExtent(target);
      if (GlobalHandle(target) != global || LocalHandle(target) != local || !extent ||
          *extent < needed) {
        return;
      }
    }
    ColorIndexer indexer(colors);
    EncodeDibRows(*surface, format.bitCount, format.rowBytes, 0, static_cast<UINT>(format.height),
                  indexer, target + bitsOffset);
  }
};

}  // namespace

// Uncompressed DIBs only: runs cannot be drawn on. A two-colour black and white DIB draws as
// a monochrome device; any other draws in every colour, each pixel meeting the DIB's table
// when the DC goes.
HDC CreateDibDC(const void* packedDib) {
  if (!packedDib) return HDC{};
  std::optional<size_t> extent = KnownExtent(packedDib);
  DibFormat f;
  std::optional<size_t> offset = PackedDibBitsOffset(packedDib, extent, DIB_RGB_COLORS, &f);
  if (!offset || f.compression != BI_RGB) return HDC{};
  auto dc = std::make_unique<DibDC>();
  dc->colors = DibColors(f, packedDib, DIB_RGB_COLORS, nullptr);
  DibPixels band;
  const auto* bytes = static_cast<const uint8_t*>(packedDib);
  if (!DecodeDib(f, dc->colors, bytes + *offset, f.imageBytes, 0, static_cast<UINT>(f.height),
                 &band)) {
    return HDC{};
  }
  // The bits go back as written, so the DC keeps the caller's pointer as a writable one.
  dc->target = const_cast<uint8_t*>(bytes);
  dc->inBlock = extent.has_value();
  dc->global = GlobalHandle(packedDib);
  dc->local = LocalHandle(packedDib);
  dc->format = f;
  dc->bitsOffset = *offset;
  const bool mono = IsBlackWhiteDib(f, dc->colors);
  dc->kind = DCKind::DIB;
  dc->caps = ScreenCaps();
  ApplyDepth(dc->caps, mono ? 1 : f.bitCount);
  dc->caps.technology = DT_RASDISPLAY;
  dc->caps.horzRes = f.width;
  dc->caps.vertRes = f.height;
  dc->caps.horzSize = static_cast<int>(std::lround(f.width * 25.4 / dc->caps.logPixelsX));
  dc->caps.vertSize = static_cast<int>(std::lround(f.height * 25.4 / dc->caps.logPixelsY));
  dc->colorBits = mono ? 1 : 24;
  dc->deviceBits = dc->colorBits;
  dc->surface = std::make_shared<Surface>(f.width, f.height);
  dc->surface->pixels = std::move(band.pixels);
  return NewDC(std::move(dc));
}

}  // namespace platform::gdi
