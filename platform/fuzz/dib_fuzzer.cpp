// Device-independent bitmaps from outside (files, the clipboard, metafiles): a header with its
// colours in one global block and the bits in another, through every call that reads them.
// The input is a flags byte, the header block's length (two bytes, low first), the header
// block and then the bits.
#include <algorithm>

#include "fuzz_blocks.h"
#include "vlplatform/gdi.h"

namespace {

// A bitmap of the given depth drawn on and read back with GetDIBits: a header and bits the
// platform writes itself.
vlfuzz::Bytes Written(int bitCount, int width, int height) {
  HDC screen = GetDC(HWND{});
  HBITMAP bitmap = CreateBitmap(width, height, 1, bitCount, nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP old = static_cast<HBITMAP>(SelectObject(mem, bitmap));
  Ellipse(mem, 0, 0, width, height);
  SelectObject(mem, old);
  DeleteDC(mem);
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
  bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), nullptr, bi, DIB_RGB_COLORS);
  std::vector<uint8_t> bits(std::max<DWORD>(bi->bmiHeader.biSizeImage, 1));
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bits.data(), bi, DIB_RGB_COLORS);
  ReleaseDC(HWND{}, screen);
  DeleteObject(bitmap);
  size_t colors = bitCount <= 8 ? (size_t{1} << bitCount) : 0;
  info.resize(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
  vlfuzz::Bytes seed{0, static_cast<uint8_t>(info.size() & 0xFF),
                     static_cast<uint8_t>(info.size() >> 8)};
  seed.insert(seed.end(), info.begin(), info.end());
  seed.insert(seed.end(), bits.begin(), bits.end());
  return seed;
}

// The same bitmap with a core (OS/2) header and palette-index colours.
vlfuzz::Bytes Core() {
  struct {
    BITMAPCOREHEADER h;
    RGBTRIPLE colors[2];
  } info{{sizeof(BITMAPCOREHEADER), 8, 8, 1, 1}, {{0, 0, 0}, {255, 255, 255}}};
  vlfuzz::Bytes seed{0, sizeof info, 0};
  const auto* p = reinterpret_cast<const uint8_t*>(&info);
  seed.insert(seed.end(), p, p + sizeof info);
  for (int row = 0; row < 8; ++row) seed.insert(seed.end(), {0x3C, 0, 0, 0});
  return seed;
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  platform::gdi::SetScreenDepth(24);
  return {Written(1, 13, 7), Written(4, 9, 5), Written(8, 16, 3), Written(24, 5, 6), Core()};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    platform::gdi::SetScreenDepth(24);
    return true;
  }();
  (void)ready;
  if (size < 3) return 0;
  const uint8_t flags = data[0];
  const size_t headerBytes = std::min<size_t>(size - 3, data[1] | (data[2] << 8));
  const uint8_t* header = data + 3;
  const uint8_t* rest = header + headerBytes;
  const size_t restBytes = size - 3 - headerBytes;
  if (headerBytes == 0 || restBytes == 0) return 0;  // an empty block cannot be locked
  const UINT usage = (flags & 1) ? DIB_PAL_COLORS : DIB_RGB_COLORS;
  HGLOBAL infoBlock = platformfuzz::Block(header, headerBytes);
  HGLOBAL bitsBlock = platformfuzz::Block(rest, restBytes);
  // The packed form: header, colours and bits in one block.
  HGLOBAL packed = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size - 3));
  if (infoBlock == HGLOBAL{} || bitsBlock == HGLOBAL{} || packed == HGLOBAL{}) {
    GlobalFree(infoBlock);
    GlobalFree(bitsBlock);
    GlobalFree(packed);
    return 0;
  }
  std::memcpy(GlobalLock(packed), header, size - 3);
  GlobalUnlock(packed);
  const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(infoBlock));
  const void* bits = GlobalLock(bitsBlock);

  HDC screen = GetDC(HWND{});
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 24, 24);
  HBITMAP old = static_cast<HBITMAP>(SelectObject(dc, canvas));
  const int x = static_cast<int8_t>(flags) >> 1;
  HBITMAP made = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, usage);
  DeleteObject(made);
  SetDIBits(dc, canvas, 0, 24, bits, info, usage);
  SetDIBitsToDevice(dc, x, 0, 20, 20, 0, 0, 0, 30, bits, info, usage);
  StretchDIBits(dc, 0, x, 30, 10, 1, 1, 7, 9, bits, info, usage, SRCCOPY);
  StretchDIBits(dc, 0, 0, -5, 40, 0, 0, 300, 3, bits, info, usage, SRCINVERT);
  HBRUSH brush = CreateDIBPatternBrush(packed, usage);
  if (brush != HBRUSH{}) {
    HBRUSH was = static_cast<HBRUSH>(SelectObject(dc, brush));
    PatBlt(dc, 0, 0, 24, 24, PATCOPY);
    SelectObject(dc, was);
    DeleteObject(brush);
  }
  // A DC drawing on the packed bitmap itself.
  void* packedBits = GlobalLock(packed);
  if (HDC dibDC = CreateDC("DIB", nullptr, nullptr, packedBits); dibDC != HDC{}) {
    Rectangle(dibDC, -1, -1, 5, 5);
    BitBlt(dc, 0, 0, 24, 24, dibDC, 0, 0, SRCCOPY);
    DeleteDC(dibDC);
  }
  GlobalUnlock(packed);
  // And read back in the header's own form, into a block of the header's size.
  HGLOBAL outInfo = platformfuzz::Block(header, headerBytes);
  auto* out = static_cast<BITMAPINFO*>(GlobalLock(outInfo));
  if (GetDIBits(screen, canvas, 0, 24, nullptr, out, usage) > 0 && headerBytes >= 40) {
    std::vector<uint8_t> back(static_cast<size_t>(24) * 24 * 4);
    HGLOBAL backBlock = platformfuzz::Block(back.data(), back.size());
    GetDIBits(screen, canvas, 0, 24, GlobalLock(backBlock), out, usage);
    GlobalUnlock(backBlock);
    GlobalFree(backBlock);
  }
  GlobalUnlock(outInfo);
  GlobalFree(outInfo);

  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  ReleaseDC(HWND{}, screen);
  GlobalUnlock(infoBlock);
  GlobalUnlock(bitsBlock);
  GlobalFree(infoBlock);
  GlobalFree(bitsBlock);
  GlobalFree(packed);
  return 0;
}
