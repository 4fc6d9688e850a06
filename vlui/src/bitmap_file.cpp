// Reading a .BMP file into a bitmap with its palette. Every size, count and offset the file
// gives is checked against the bytes really read before it is used; the memory is sized from
// the file's real length, never from its header.
#include <cstring>
#include <vector>

#include "vlos/vlos.h"
#include "vlui/bitmap.h"

namespace {

constexpr uint16_t kChunk = 32768;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kShortestInfoHeader = 16;

struct GlobalBlock {
  HGLOBAL handle{};
  uint8_t* bytes = nullptr;
  ~GlobalBlock() {
    if (bytes) GlobalUnlock(handle);
    if (handle != HGLOBAL{}) GlobalFree(handle);
  }
};

uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

int UIQMBitmap::ReadFromDisk(char* path) {
  VLFile file;
  if (!path || file.Open(path, kVLFileBinary | kVLFileRead, OF_SHARE_EXCLUSIVE) != 0)
    return kBmpReadError;
  uint8_t fileHeader[14];
  uint16_t got = 0;
  if (file.Read(fileHeader, sizeof fileHeader, &got) != 0 || got != sizeof fileHeader)
    return kBmpReadError;
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') return kBmpNotUsable;
  const uint32_t offBits = Read32(fileHeader + 10);

  const int32_t length = file.Length();
  if (length <= static_cast<int32_t>(sizeof fileHeader)) return kBmpNotUsable;
  const uint32_t dataSize = static_cast<uint32_t>(length) - sizeof fileHeader;
  GlobalBlock block;
  block.handle = GlobalAlloc(GMEM_MOVEABLE, dataSize);
  if (block.handle == HGLOBAL{}) return kBmpNoMemory;
  block.bytes = static_cast<uint8_t*>(GlobalLock(block.handle));
  if (!block.bytes) return kBmpNoMemory;
  for (uint32_t at = 0; at < dataSize;) {
    uint16_t want = static_cast<uint16_t>(dataSize - at < kChunk ? dataSize - at : kChunk);
    if (file.Read(block.bytes + at, want, &got) != 0 || got != want) return kBmpReadError;
    at += want;
  }
  file.Close();
  const uint8_t* data = block.bytes;

  // The information header: the 12-byte core header or the longer ones.
  if (dataSize < 4) return kBmpNotUsable;
  const uint32_t headerSize = Read32(data);
  if (headerSize != kCoreHeaderSize && headerSize < kShortestInfoHeader) return kBmpNotUsable;
  if (headerSize > dataSize) return kBmpNotUsable;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  uint32_t colourEntrySize = 4;
  if (headerSize == kCoreHeaderSize) {
    info.biWidth = Read16(data + 4);
    info.biHeight = Read16(data + 6);
    info.biPlanes = Read16(data + 8);
    info.biBitCount = Read16(data + 10);
    colourEntrySize = 3;
  } else {
    std::memcpy(&info, data, headerSize < sizeof info ? headerSize : sizeof info);
    info.biSize = sizeof info;
    if (headerSize < 36) info.biClrUsed = 0;  // the header has no used-colour count
  }
  int colours = 0;
  switch (info.biBitCount) {
    case 1: colours = 2; break;
    case 4: colours = 16; break;
    case 8:
    case 24: colours = 256; break;
    default: return kBmpNotUsable;
  }
  if (info.biClrUsed != 0) {
    if (info.biClrUsed > 256) return kBmpNotUsable;
    colours = static_cast<int>(info.biClrUsed);
  }
  if (info.biWidth <= 0 || info.biHeight == 0 || info.biPlanes != 1) return kBmpNotUsable;
  if (info.biCompression != BI_RGB) return kBmpNotUsable;

  // The colour entries that follow the header, the pixel offset and the image must all lie
  // inside the file.
  const uint64_t coloursEnd = uint64_t(headerSize) + uint64_t(colours) * colourEntrySize;
  if (coloursEnd > dataSize) return kBmpNotUsable;
  if (offBits < sizeof fileHeader + headerSize || offBits - sizeof fileHeader > dataSize)
    return kBmpNotUsable;
  const uint32_t pixelsAt = offBits - sizeof fileHeader;
  const uint64_t rows = info.biHeight < 0 ? -int64_t(info.biHeight) : info.biHeight;
  const uint64_t stride = (uint64_t(info.biWidth) * info.biBitCount + 31) / 32 * 4;
  if (stride * rows > dataSize - pixelsAt) return kBmpNotUsable;
  info.biSizeImage = static_cast<DWORD>(stride * rows);
  info.biClrUsed = info.biBitCount <= 8 ? static_cast<DWORD>(colours) : 0;

  // The palette, and the colour table the bitmap is made with, in RGBQUAD order.
  std::vector<RGBQUAD> quads(static_cast<size_t>(colours));
  for (int i = 0; i < colours; ++i) {
    const uint8_t* e = data + headerSize + size_t(i) * colourEntrySize;
    quads[static_cast<size_t>(i)] = RGBQUAD{e[0], e[1], e[2], 0};
  }
  HPALETTE palette =
      mgr_ ? mgr_->RegisterPalette(reinterpret_cast<PALETTEENTRY*>(quads.data()), colours, 1)
           : HPALETTE{};
  auto dropPalette = [&] {
    if (palette != HPALETTE{} && mgr_) mgr_->UnregisterPalette(palette);
  };

  std::vector<uint8_t> bmi(sizeof info + (info.biBitCount <= 8 ? quads.size() * 4 : 0));
  std::memcpy(bmi.data(), &info, sizeof info);
  if (info.biBitCount <= 8) std::memcpy(bmi.data() + sizeof info, quads.data(), quads.size() * 4);

  HDC screen = GetDC(HWND{});
  if (screen == HDC{}) {
    dropPalette();
    return kBmpNoMemory;
  }
  HPALETTE previous = mgr_ ? mgr_->Realize(screen, palette) : HPALETTE{};
  HBITMAP made = CreateDIBitmap(screen, &info, CBM_INIT, data + pixelsAt,
                                reinterpret_cast<const BITMAPINFO*>(bmi.data()), DIB_RGB_COLORS);
  if (mgr_) SelectPalette(screen, previous, TRUE);
  ReleaseDC(HWND{}, screen);
  if (made == HBITMAP{}) {
    dropPalette();
    return kBmpNotUsable;
  }
  if (bitmap_ != HBITMAP{}) DeleteObject(bitmap_);
  if (palette_ != HPALETTE{} && mgr_) mgr_->UnregisterPalette(palette_);
  bitmap_ = made;
  palette_ = palette;
  return 0;
}
