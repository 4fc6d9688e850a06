// Device bitmaps from DIBs: SetDIBits and CreateDIBitmap.
#include <algorithm>

#include "gdi/bitmap_object.h"
#include "gdi/dib_bitmap.h"
#include "gdi/metafile_record.h"
#include "gdi/screen.h"

namespace platform::gdi {

bool IsBlackWhiteDib(const DibFormat& f, const std::vector<uint32_t>& colors) {
  if (f.bitCount != 1 || colors.size() != 2) return false;
  return (colors[0] == 0x000000 && colors[1] == 0xFFFFFF) ||
         (colors[0] == 0xFFFFFF && colors[1] == 0x000000);
}

int SetBitmapFromDib(HBITMAP handle, Bitmap& bm, const DC* dc, UINT start, UINT lines,
                     const void* bits, const BITMAPINFO* info, UINT usage) {
  if (!bits || !info || !bm.surface) return 0;
  DibFormat f;
  if (!ReadDibFormat(info, KnownExtent(info), usage, &f)) return 0;
  std::vector<uint32_t> colors = DibColors(f, info, usage, dc);
  DibPixels band;
  if (!DecodeDib(f, colors, bits, KnownExtent(bits), start, lines, &band) || band.rows == 0)
    return 0;
  bool whole =
      band.top == 0 && band.rows == f.height && f.width >= bm.Width() && f.height >= bm.Height();
  if (whole && (bm.bitsPixel == 4 || bm.bitsPixel == 8) && f.bitCount <= 8 && !colors.empty() &&
      colors.size() <= (size_t{1} << bm.bitsPixel)) {
    bm.colorTable = colors;
  }
  BitmapColors mapper(handle, bm);
  const int w = std::min(band.width, bm.Width());
  for (int i = 0; i < band.rows; ++i) {
    int y = band.top + i;
    if (y >= bm.Height()) break;
    size_t at = static_cast<size_t>(i) * static_cast<size_t>(band.width);
    uint32_t* out = bm.surface->Row(y);
    for (int x = 0; x < w; ++x) {
      if (band.present[at + x]) out[x] = mapper.Map(band.pixels[at + x]);
    }
  }
  return band.rows;
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

extern "C" {

// The DC is needed only for DIB_PAL_COLORS (its palette); a null one stands for the default
// palette, a dead one fails the call.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  Bitmap* bm = FindBitmap(bitmap);
  if (!bm) return 0;
  const DC* d = nullptr;
  if (dc != HDC{} && !(d = LookupDC(dc))) return 0;
  return SetBitmapFromDib(bitmap, *bm, d, start, lines, bits, info, usage);
}

// A bitmap of the header's size compatible with the DC (a memory DC holding a monochrome
// bitmap gives a monochrome one, as in Windows; a null DC stands for the screen), set from
// the DIB with CBM_INIT. A DIB that cannot be set fails the call.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (meta::IsMetafileDC(dc)) return HBITMAP{};
  const DC* d = nullptr;
  if (dc != HDC{} && !(d = LookupDC(dc))) return HBITMAP{};
  if (d && d->kind == DCKind::Metafile) return HBITMAP{};
  int width = 0, height = 0;
  if (!ReadDibSize(header, KnownExtent(header), &width, &height)) return HBITMAP{};
  HBITMAP handle = NewBitmap(width, height, d ? d->colorBits : ScreenDepth());
  Bitmap* bm = FindBitmap(handle);
  if (!bm) return HBITMAP{};
  if (init & CBM_INIT) {
    if (SetBitmapFromDib(handle, *bm, d, 0, static_cast<UINT>(kMaxBitmapSide), bits, info, usage) ==
        0) {
      DeleteObject(static_cast<HGDIOBJ>(handle));
      return HBITMAP{};
    }
  }
  return handle;
}

}  // extern "C"
