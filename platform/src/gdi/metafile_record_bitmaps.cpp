// Bitmap drawing in metafiles: the pixels go into the record as a packed DIB. StretchDIBits
// and SetDIBitsToDevice keep the caller's DIB; BitBlt and StretchBlt take the source DC's
// pixels (META_DIBBITBLT, META_DIBSTRETCHBLT), or no bitmap at all for a raster operation
// that reads no source.
#include <algorithm>
#include <climits>

#include "gdi/bitmap_object.h"
#include "gdi/dc.h"
#include "gdi/metafile_dib.h"
#include "gdi/metafile_record.h"
#include "gdi/metafile_recorder.h"

namespace platform::gdi::meta {

namespace {

// The caller's header and colour table, and `imageBytes` of its bits. Where they lie in a
// global or local block, the block's end bounds them (KnownExtent).
void DibBytes(Params& p, const BITMAPINFO* info, const DibFormat& format, const void* bits,
              size_t imageBytes) {
  p.Raw(reinterpret_cast<const uint8_t*>(info), format.InfoBytes());
  p.Raw(static_cast<const uint8_t*>(bits), imageBytes);
}

}  // namespace

// rop, usage, source height, width, y, x, destination height, width, y, x, the DIB.
bool RecordStretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                         int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                         UINT usage, DWORD rop) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  DibFormat format;
  if (!ReadDibFormat(info, KnownExtent(info), usage, &format)) return true;
  if (bits && !FitsExtent(bits, format.imageBytes)) return true;
  if (!bits) {
    // No bits are read by a raster operation without a source: the pattern fill it is.
    if (!Rop3UsesSource(rop)) {
      return Record(dc, META_PATBLT, {x, y, width, height, HIWORD(rop), LOWORD(rop)});
    }
    return true;
  }
  Params p;
  Dword(p, rop);
  Word(p, static_cast<int>(usage));
  for (int v : {srcHeight, srcWidth, srcY, srcX, height, width, y, x}) Word(p, v);
  DibBytes(p, info, format, bits, format.imageBytes);
  recorder->Append(META_STRETCHDIB, p.Take());
  return true;
}

// usage, scan lines, first line, source y, x, height, width, destination y, x, the DIB with
// the rows given.
bool RecordSetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                             UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                             UINT usage) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  DibFormat format;
  if (!bits || !ReadDibFormat(info, KnownExtent(info), usage, &format)) return true;
  // Only the rows the DIB has from the first line on are drawn, and kept.
  const UINT height32 = static_cast<UINT>(format.height);
  if (format.compression == BI_RGB) {
    lines = start >= height32 ? 0 : std::min(lines, height32 - start);
  }
  std::optional<size_t> image = RecordedImageBytes(format, lines);
  if (lines == 0 || !image || !FitsExtent(bits, *image)) return true;
  Params p;
  Word(p, static_cast<int>(usage));
  Word(p, static_cast<int>(lines));
  Word(p, static_cast<int>(start));
  for (int v : {srcY, srcX, height, width, y, x}) Word(p, v);
  DibBytes(p, info, format, bits, *image);
  recorder->Append(META_SETDIBTODEV, p.Take());
  return true;
}

// BitBlt passes its own width and height as the source's. The source area is taken in the
// source DC's device pixels (mirrored ones packed mirrored), clipped to its surface for a
// one-to-one copy; the record's source rectangle is then the whole DIB.
bool RecordBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
               int srcWidth, int srcHeight, DWORD rop) {
  MetafileRecorder* recorder = RecorderOf(dest);
  if (!recorder) return false;
  const bool stretch = srcWidth != width || srcHeight != height;
  if (!Rop3UsesSource(rop)) {
    // The form without a bitmap keeps a word where the source DC was.
    Params p;
    Dword(p, rop);
    if (stretch) {
      Word(p, srcHeight);
      Word(p, srcWidth);
    }
    for (int v : {srcY, srcX, 0, height, width, y, x}) Word(p, v);
    recorder->Append(stretch ? META_DIBSTRETCHBLT : META_DIBBITBLT, p.Take());
    return true;
  }
  DC* s = LookupDC(src);
  if (!s || s->kind == DCKind::Metafile || !s->surface) return true;
  int32_t dx = 0, dy = 0;
  LogicalToDevice(*s, srcX, srcY, &dx, &dy);
  const int32_t dw = LogicalToDeviceX(*s, srcWidth), dh = LogicalToDeviceY(*s, srcHeight);
  int64_t left = std::min<int64_t>(dx, int64_t(dx) + dw) + s->originX;
  int64_t top = std::min<int64_t>(dy, int64_t(dy) + dh) + s->originY;
  int64_t right = left + std::abs(int64_t(dw)), bottom = top + std::abs(int64_t(dh));
  if (!stretch && dw == width && dh == height) {
    // One to one: what lies outside the source surface is not copied.
    const Surface& surface = *s->surface;
    const int64_t cl = std::max<int64_t>(left, 0), ct = std::max<int64_t>(top, 0);
    const int64_t cr = std::min<int64_t>(right, surface.width);
    const int64_t cb = std::min<int64_t>(bottom, surface.height);
    if (cr <= cl || cb <= ct) return true;
    x += static_cast<int>(cl - left);
    y += static_cast<int>(ct - top);
    width = static_cast<int>(cr - cl);
    height = static_cast<int>(cb - ct);
    left = cl;
    top = ct;
    right = cr;
    bottom = cb;
  }
  const int64_t w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0 || w > 0x7FFF || h > 0x7FFF || left < INT_MIN || top < INT_MIN ||
      left > INT_MAX || top > INT_MAX) {
    return true;
  }
  std::vector<uint8_t> dib =
      PackDib(*s->surface, static_cast<int>(left), static_cast<int>(top), static_cast<int>(w),
              static_cast<int>(h), s->colorBits == 1, dw < 0, dh < 0);
  Params p;
  Dword(p, rop);
  if (!stretch && w == width && h == height) {
    for (int v : {0, 0, static_cast<int>(h), static_cast<int>(w), y, x}) Word(p, v);
    p.Raw(dib);
    recorder->Append(META_DIBBITBLT, p.Take());
    return true;
  }
  for (int v : {static_cast<int>(h), static_cast<int>(w), 0, 0, height, width, y, x}) Word(p, v);
  p.Raw(dib);
  recorder->Append(META_DIBSTRETCHBLT, p.Take());
  return true;
}

}  // namespace platform::gdi::meta
