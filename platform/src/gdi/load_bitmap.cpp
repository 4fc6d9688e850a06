// LoadBitmap: a module's RT_BITMAP resource (a packed DIB) as a device bitmap.
#include "gdi/bitmap_object.h"
#include "gdi/dib_bitmap.h"
#include "gdi/screen.h"
#include "winbase.h"

using namespace platform;
using namespace platform::gdi;

extern "C" {

// A two-colour black and white resource becomes a monochrome bitmap, any other one a bitmap
// of the screen's depth. The system's own OBM_ bitmaps are resources of module 0 like any
// other, found only when registered. A resource that is no sound DIB loads nothing.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  if (!name) return HBITMAP{};
  HRSRC resource = FindResource(instance, name, RT_BITMAP);
  if (resource == HRSRC{}) return HBITMAP{};
  HGLOBAL block = LoadResource(instance, resource);
  const auto* p = static_cast<const uint8_t*>(LockResource(block));
  if (!p) {
    FreeResource(block);
    return HBITMAP{};
  }
  HBITMAP bitmap{};
  DibFormat f;
  std::optional<size_t> offset = PackedDibBitsOffset(p, GlobalSize(block), DIB_RGB_COLORS, &f);
  if (offset) {
    bool mono = IsBlackWhiteDib(f, DibColors(f, p, DIB_RGB_COLORS, nullptr));
    bitmap = NewBitmap(f.width, f.height, mono ? 1 : ScreenDepth());
    Bitmap* bm = FindBitmap(bitmap);
    if (bm && SetBitmapFromDib(bitmap, *bm, nullptr, 0, static_cast<UINT>(f.height), p + *offset,
                               reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS) == 0) {
      DeleteObject(static_cast<HGDIOBJ>(bitmap));
      bitmap = HBITMAP{};
    }
  }
  GlobalUnlock(block);
  FreeResource(block);
  return bitmap;
}

}  // extern "C"
