// Making device-dependent bitmaps: CreateBitmap, CreateBitmapIndirect, CreateCompatibleBitmap
// and CreateDiscardableBitmap.
#include "gdi/bitmap_object.h"
#include "gdi/metafile_record.h"

using namespace platform;
using namespace platform::gdi;

extern "C" {

// One plane of 1, 4, 8, 16 or 24 bits, or planes of one depth adding up to one of those (a
// VGA-style 4 planes of 1 bit); the bitmap keeps them as one plane of the sum. A width or
// height of 0 gives a 1x1 monochrome bitmap, as Windows does. The initial bits are read in
// the layout asked for; a buffer known to be shorter than that is refused.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || planes == 0 || bitsPerPixel == 0 || planes > 24 ||
      bitsPerPixel > 24) {
    return HBITMAP{};
  }
  if (width == 0 || height == 0) return NewBitmap(1, 1, 1);
  int depth = static_cast<int>(planes * bitsPerPixel);
  if (!ValidBitmapDepth(depth) || !ValidBitmapSize(width, height)) return HBITMAP{};
  size_t size =
      DeviceBitsSize(width, height, static_cast<int>(planes), static_cast<int>(bitsPerPixel));
  if (bits && !FitsExtent(bits, size)) return HBITMAP{};
  HBITMAP handle = NewBitmap(width, height, depth);
  Bitmap* bm = FindBitmap(handle);
  if (bm && bits) {
    ReadDeviceBits(handle, *bm, static_cast<const uint8_t*>(bits), size, static_cast<int>(planes),
                   static_cast<int>(bitsPerPixel));
  }
  return handle;
}

// bmWidthBytes is not read: the rows are taken as WORD-aligned, as GetObject describes them.
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
  if (!bitmap) return HBITMAP{};
  return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel,
                      bitmap->bmBits);
}

// The depth of what the DC draws on now: a memory DC holding its first, monochrome bitmap
// makes monochrome bitmaps, as in Windows. A metafile DC has no device to be compatible with.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (meta::IsMetafileDC(dc)) return HBITMAP{};
  DC* d = LookupDC(dc);
  if (!d || d->kind == DCKind::Metafile || width < 0 || height < 0) return HBITMAP{};
  if (width == 0 || height == 0) return NewBitmap(1, 1, 1);
  return NewBitmap(width, height, d->colorBits);
}

// Bitmaps are never discarded here, so this is a compatible bitmap that stays.
HBITMAP CreateDiscardableBitmap(HDC dc, int width, int height) {
  return CreateCompatibleBitmap(dc, width, height);
}

}  // extern "C"
