// Bitmap objects: making them and the colours they hold.
#include "gdi/bitmap_object.h"

#include "gdi/system_palette.h"
#include "winbase.h"

namespace platform::gdi {

bool ValidBitmapDepth(int bitsPixel) {
  return bitsPixel == 1 || bitsPixel == 4 || bitsPixel == 8 || bitsPixel == 16 || bitsPixel == 24;
}

bool ValidBitmapSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
  return int64_t{width} * height <= kMaxBitmapPixels;
}

HBITMAP NewBitmap(int width, int height, int bitsPixel) {
  // CreateCompatibleBitmap hands over its size and the DC's depth without checking their upper
  // limits, so this test is what refuses them, before any pixels are allocated.
  if (!ValidBitmapDepth(bitsPixel) || !ValidBitmapSize(width, height)) return HBITMAP{};
  auto bm = std::make_unique<Bitmap>();
  bm->planes = 1;
  bm->bitsPixel = bitsPixel;
  bm->surface = std::make_shared<Surface>(width, height, 0x000000);
  return NewHandle<HBITMAP>(HandleKind::Bitmap, std::move(bm));
}

Bitmap* FindBitmap(HBITMAP bitmap) { return LookupGdi<Bitmap>(bitmap, HandleKind::Bitmap); }

size_t DeviceRowBytes(int width, int bitsPixel) {
  if (width <= 0 || bitsPixel <= 0) return 0;
  // Rounds the bits up to whole 16-bit words, then counts bytes: 17 pixels of 1 bit give (17 + 15)
  // / 16 * 2 = 4 bytes.
  return (static_cast<size_t>(width) * static_cast<size_t>(bitsPixel) + 15) / 16 * 2;
}

BitmapColors::BitmapColors(HBITMAP handle, const Bitmap& bitmap) {
  standIn_.kind = DCKind::Memory;
  standIn_.colorBits = bitmap.bitsPixel;
  standIn_.deviceBits = bitmap.bitsPixel;
  standIn_.state.bitmap = handle;
  exact_ = bitmap.bitsPixel == 24;
}

uint32_t BitmapColors::Map(uint32_t pixel) {
  // The top byte is dropped first, so pixels differing only there share one remembered answer.
  pixel &= 0xFFFFFF;
  if (exact_) return pixel;
  auto it = memo_.find(pixel);
  if (it != memo_.end()) return it->second;
  uint32_t mapped = MapColor(standIn_, pixel);
  memo_.emplace(pixel, mapped);
  return mapped;
}

std::vector<uint32_t> DeviceIndexColors(const Bitmap& bitmap) {
  if (bitmap.bitsPixel != 4 && bitmap.bitsPixel != 8) return {};
  // The bitmap's own table wins and may hold fewer colours than the depth can index, so
  // ReadDeviceBits checks each index against the size.
  if (!bitmap.colorTable.empty()) return bitmap.colorTable;
  if (bitmap.bitsPixel == 4) return std::vector<uint32_t>(VgaPixels(), VgaPixels() + 16);
  PALETTEENTRY entries[kSystemPaletteSize];
  // The palette is copied as it is now; later changes do not reach the returned list.
  CopySystemEntries(0, kSystemPaletteSize, entries);
  std::vector<uint32_t> colors;
  colors.reserve(kSystemPaletteSize);
  for (const PALETTEENTRY& e : entries) colors.push_back(PixelOf(e));
  return colors;
}

ColorIndexer::ColorIndexer(std::vector<uint32_t> colors) : colors_(std::move(colors)) {
  // Runs from the last colour down so that the lowest index is written last and wins: for A, B, A
  // the entry for A goes from 2 to 0.
  for (size_t i = colors_.size(); i-- > 0;) memo_[colors_[i] & 0xFFFFFF] = static_cast<int>(i);
}

int ColorIndexer::Index(uint32_t pixel) {
  pixel &= 0xFFFFFF;
  if (colors_.empty()) return 0;
  auto it = memo_.find(pixel);
  if (it != memo_.end()) return it->second;
  int index = NearestIndex(colors_.data(), static_cast<int>(colors_.size()), pixel);
  memo_.emplace(pixel, index);
  return index;
}

}  // namespace platform::gdi
