// Drawing DIBs straight onto a DC: SetDIBitsToDevice and StretchDIBits. Source rectangles
// are in DIB pixels with the origin at the DIB's bottom-left corner.
#include <algorithm>

#include "gdi/bitmap_object.h"
#include "gdi/blt_transfer.h"
#include "gdi/dib_format.h"
#include "gdi/metafile_record.h"
#include "gdi/paint.h"

using namespace platform;
using namespace platform::gdi;

namespace {

bool Draws(const DC& dc) { return dc.kind != DCKind::Info && dc.kind != DCKind::Metafile; }

BltSource SourceOf(const DibPixels& band) {
  BltSource s;
  s.kind = SourceKind::Colors;
  s.bounds = IRect{0, band.top, band.width, band.top + band.rows};
  s.pixels = band.pixels.data();
  s.present = band.present.data();
  return s;
}

// Scan lines of the DIB that lie within rows y .. y+height (either way round).
int LinesWithin(const DibFormat& f, int y, int height) {
  int64_t lo = std::min<int64_t>(y, int64_t{y} + height),
          hi = std::max<int64_t>(y, int64_t{y} + height);
  lo = std::clamp<int64_t>(lo, 0, f.height);
  hi = std::clamp<int64_t>(hi, 0, f.height);
  return static_cast<int>(hi - lo);
}

}  // namespace

extern "C" {

// The DIB's pixels one for one onto the device rectangle whose top-left is the logical point
// (x, y). The bits hold scan lines start .. start+lines-1 (an RLE DIB: all of them); only
// those are drawn. Answers the scan lines given, 0 for a refused DIB.
int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int srcX, int srcY, UINT start,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  DibFormat f;
  if (!bits || !ReadDibFormat(info, KnownExtent(info), usage, &f)) return 0;
  UINT height32 = static_cast<UINT>(f.height);
  int given = f.compression != BI_RGB
                  ? f.height
                  : static_cast<int>(start >= height32 ? 0 : std::min(lines, height32 - start));
  if (meta::RecordSetDIBitsToDevice(dc, x, y, width, height, srcX, srcY, start, lines, bits, info,
                                    usage)) {
    return given;
  }
  DC* d = LookupDC(dc);
  if (!d || !Draws(*d)) return 0;
  DibPixels band;
  if (!DecodeDib(f, DibColors(f, info, usage, d), bits, KnownExtent(bits), start, lines, &band))
    return 0;
  Pt a = BltPoint(ToDevice(*d, BltCoord(x), BltCoord(y)));
  if (width > 0 && height > 0 && band.rows > 0) {
    BltSource source = SourceOf(band);
    Pt b{BltCoord(int64_t{a.x} + width), BltCoord(int64_t{a.y} + height)};
    Pt sa{BltCoord(srcX), BltCoord(int64_t{f.height} - srcY - height)};
    Pt sb{BltCoord(int64_t{srcX} + width), BltCoord(int64_t{f.height} - srcY)};
    Transfer(*d, a, b, &source, sa, sb, SRCCOPY, COLORONCOLOR);
  }
  LogCall(*d, "SetDIBitsToDevice",
          {a.x, a.y, width, height, srcX, srcY, static_cast<int>(start), static_cast<int>(lines)});
  return given;
}

// The source rectangle of the DIB stretched onto the logical destination rectangle by the
// DC's stretch mode, combined by the ROP code. Answers the scan lines the source rectangle
// covers, 0 for a refused DIB.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DibFormat f;
  if (!ReadDibFormat(info, KnownExtent(info), usage, &f)) return 0;
  const bool usesSource = Rop3UsesSource(rop);
  if (usesSource && !bits) return 0;
  int covered = LinesWithin(f, srcY, srcHeight);
  if (meta::RecordStretchDIBits(dc, x, y, width, height, srcX, srcY, srcWidth, srcHeight, bits,
                                info, usage, rop)) {
    return covered;
  }
  DC* d = LookupDC(dc);
  if (!d || !Draws(*d)) return 0;
  DibPixels band;
  if (usesSource && !DecodeDib(f, DibColors(f, info, usage, d), bits, KnownExtent(bits), 0,
                               static_cast<UINT>(f.height), &band)) {
    return 0;
  }
  Pt a = BltPoint(ToDevice(*d, BltCoord(x), BltCoord(y)));
  Pt b = BltPoint(ToDevice(*d, BltCoord(int64_t{x} + width), BltCoord(int64_t{y} + height)));
  BltSource source = SourceOf(band);
  Pt sa{BltCoord(srcX), BltCoord(int64_t{f.height} - srcY - srcHeight)};
  Pt sb{BltCoord(int64_t{srcX} + srcWidth), BltCoord(int64_t{f.height} - srcY)};
  Transfer(*d, a, b, usesSource ? &source : nullptr, sa, sb, rop, d->state.stretchMode);
  LogCall(*d, "StretchDIBits",
          {a.x, a.y, b.x - a.x, b.y - a.y, srcX, srcY, srcWidth, srcHeight, static_cast<int>(rop)});
  return covered;
}

}  // extern "C"
