// CF_DIB and CF_BITMAP made from each other, through GetDIBits and CreateDIBitmap on a
// screen DC.
#include <cstring>

#include "clipboard/format_conversions.h"
#include "gdi/dib_format.h"
#include "wingdi.h"

namespace platform::clipboard {

namespace {

// The DIB depth that keeps every colour of a bitmap of this depth.
int DibBitCount(int depth) {
  // Depths in between round up: 2 becomes 4 and 16 becomes 24.
  if (depth <= 1) return 1;
  if (depth <= 4) return 4;
  if (depth <= 8) return 8;
  return 24;
}

}  // namespace

// Builds one block of header, colour table and pixel rows. The caller owns the block returned; 0
// means failure, with nothing left allocated.
uint16_t DibFromBitmap(uint16_t bitmapValue) {
  HBITMAP bitmap = static_cast<HBITMAP>(bitmapValue);
  BITMAP info{};
  if (GetObject(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return 0;
  const int bitCount = DibBitCount(info.bmBitsPixel * info.bmPlanes);
  // Up to 8 bits there is one table entry for each possible value, so 8 bits take 256 * 4 = 1024
  // bytes; 24-bit pixels need no table.
  const size_t tableBytes = bitCount <= 8 ? (size_t{1} << bitCount) * sizeof(RGBQUAD) : 0;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8, so 32
  // bytes.
  const size_t rowBytes =
      (static_cast<size_t>(info.bmWidth) * static_cast<size_t>(bitCount) + 31) / 32 * 4;
  const size_t bitsOffset = sizeof(BITMAPINFOHEADER) + tableBytes;
  const size_t total = bitsOffset + rowBytes * static_cast<size_t>(info.bmHeight);
  HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(total));
  auto* p = block != HGLOBAL{} ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr;
  if (!p) {
    if (block != HGLOBAL{}) GlobalFree(block);
    return 0;
  }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = info.bmWidth;
  header.biHeight = info.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitCount);
  header.biCompression = BI_RGB;
  // GetDIBits reads the wanted format from this header, so it must be in place before the call,
  // which fills in the colour table and rows behind it.
  std::memcpy(p, &header, sizeof header);
  HDC screen = GetDC(HWND{});
  const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), p + bitsOffset,
                              reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
  ReleaseDC(HWND{}, screen);
  GlobalUnlock(block);
  // A partial copy is thrown away rather than handed out.
  if (lines != info.bmHeight) {
    GlobalFree(block);
    return 0;
  }
  return HandleValue(block);
}

// The DIB block stays the caller's; it is only locked and read.
uint16_t BitmapFromDib(uint16_t dibBlock) {
  HGLOBAL block = static_cast<HGLOBAL>(dibBlock);
  const DWORD size = GlobalSize(block);
  const auto* p = static_cast<const uint8_t*>(GlobalLock(block));
  if (!p) return 0;
  gdi::DibFormat format;
  std::optional<size_t> bitsOffset = gdi::PackedDibBitsOffset(p, size, DIB_RGB_COLORS, &format);
  HBITMAP bitmap{};
  // Without a usable offset to the pixels no bitmap is made, and the null handle is returned.
  if (bitsOffset) {
    HDC screen = GetDC(HWND{});
    bitmap =
        CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(p), CBM_INIT,
                       p + *bitsOffset, reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS);
    ReleaseDC(HWND{}, screen);
  }
  GlobalUnlock(block);
  return HandleValue(bitmap);
}

}  // namespace platform::clipboard
