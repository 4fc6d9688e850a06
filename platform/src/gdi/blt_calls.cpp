// BitBlt and StretchBlt between any two DCs that have pixels (window, memory, display, DIB
// and printer pages).
#include "gdi/blt_transfer.h"
#include "gdi/metafile_record.h"
#include "gdi/paint.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// A DC's surface as a blit source, in device coordinates of the DC.
bool SourceOf(const DC& src, BltSource* out) {
  if (!src.surface || src.kind == DCKind::Info || src.kind == DCKind::Metafile) return false;
  PreparePagePixels(src);
  if (src.surface->pixels.size() !=
      static_cast<size_t>(src.surface->width) * static_cast<size_t>(src.surface->height))
    return false;
  out->kind = src.colorBits == 1 ? SourceKind::Monochrome : SourceKind::Device;
  out->background = DevicePixel(src, src.state.bkColor);
  out->bounds = IRect{-src.originX, -src.originY, src.surface->width - src.originX,
                      src.surface->height - src.originY};
  out->pixels = src.surface->pixels.data();
  out->present = nullptr;
  return true;
}

bool Draws(const DC& dc) { return dc.kind != DCKind::Info && dc.kind != DCKind::Metafile; }

// The source extents are the source DC's logical units. BitBlt is the case of equal logical
// extents: between DCs whose mapping modes differ it stretches too, as in Windows.
BOOL Blt(const char* name, bool stretch, HDC dest, int x, int y, int width, int height, HDC src,
         int srcX, int srcY, int srcWidth, int srcHeight, DWORD rop) {
  if (meta::RecordBlt(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop))
    return TRUE;
  DC* d = LookupDC(dest);
  if (!d || !Draws(*d)) return FALSE;
  BltSource source;
  const DC* s = nullptr;
  if (Rop3UsesSource(rop)) {
    s = LookupDC(src);
    if (!s || !SourceOf(*s, &source)) return FALSE;
  }
  Pt a = BltPoint(ToDevice(*d, BltCoord(x), BltCoord(y)));
  Pt b = BltPoint(ToDevice(*d, BltCoord(int64_t{x} + width), BltCoord(int64_t{y} + height)));
  Pt sa = a, sb = b;
  if (s) {
    sa = BltPoint(ToDevice(*s, BltCoord(srcX), BltCoord(srcY)));
    sb = BltPoint(
        ToDevice(*s, BltCoord(int64_t{srcX} + srcWidth), BltCoord(int64_t{srcY} + srcHeight)));
  }
  Transfer(*d, a, b, s ? &source : nullptr, sa, sb, rop, d->state.stretchMode);
  if (stretch) {
    LogCall(*d, name,
            {a.x, a.y, b.x - a.x, b.y - a.y, sa.x, sa.y, sb.x - sa.x, sb.y - sa.y,
             static_cast<int>(rop)});
  } else {
    LogCall(*d, name, {a.x, a.y, b.x - a.x, b.y - a.y, sa.x, sa.y, static_cast<int>(rop)});
  }
  return TRUE;
}

}  // namespace

extern "C" {

// A ROP code that reads no source (PATCOPY, DSTINVERT ...) needs no source DC.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return Blt("BitBlt", false, dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

// Widths or heights of opposite signs (in device units) mirror the picture.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  return Blt("StretchBlt", true, dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight,
             rop);
}

}  // extern "C"
