// A device bitmap's pixels as a DIB: GetDIBits.
#include <algorithm>
#include <cstring>

#include "gdi/bitmap_object.h"
#include "gdi/dib_format.h"
#include "gdi/system_palette.h"

namespace platform::gdi {

namespace {

bool ValidBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

// The colours a DIB of this bit count describes the bitmap in: the bitmap's own colour table
// when it fits, else black and white, the 16 VGA colours or the system palette.
std::vector<uint32_t> OutputColors(const Bitmap& bm, int bitCount) {
  size_t n = size_t{1} << bitCount;
  if (!bm.colorTable.empty() && bm.colorTable.size() <= n) return bm.colorTable;
  if (n == 2) return {0x000000, 0xFFFFFF};
  if (n == 16) return std::vector<uint32_t>(VgaPixels(), VgaPixels() + 16);
  PALETTEENTRY entries[kSystemPaletteSize];
  CopySystemEntries(0, kSystemPaletteSize, entries);
  std::vector<uint32_t> colors;
  for (const PALETTEENTRY& e : entries) colors.push_back(PixelOf(e));
  return colors;
}

// DIB_PAL_COLORS: the table holds the indexes 0, 1, 2 ... and the bits index the DC's
// palette's entries.
std::vector<uint32_t> PaletteColors(const DC& dc, size_t n) {
  const Palette* p = LookupGdi<Palette>(dc.state.palette, HandleKind::Palette);
  if (!p || p->entries.empty())
    p = LookupGdi<Palette>(StockObject(DEFAULT_PALETTE), HandleKind::Palette);
  std::vector<uint32_t> colors;
  if (!p) return colors;
  for (size_t i = 0; i < p->entries.size() && i < n; ++i) colors.push_back(PixelOf(p->entries[i]));
  return colors;
}

void WriteTable(uint8_t* table, bool core, UINT usage, size_t n,
                const std::vector<uint32_t>& colors) {
  if (usage == DIB_PAL_COLORS) {
    for (size_t i = 0; i < n; ++i) {
      WORD index = static_cast<WORD>(i);
      std::memcpy(table + i * sizeof(WORD), &index, sizeof index);
    }
    return;
  }
  size_t entry = core ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
  std::memset(table, 0, n * entry);
  for (size_t i = 0; i < n && i < colors.size(); ++i) {
    uint8_t* e = table + i * entry;
    e[0] = static_cast<uint8_t>(colors[i]);
    e[1] = static_cast<uint8_t>(colors[i] >> 8);
    e[2] = static_cast<uint8_t>(colors[i] >> 16);
  }
}

}  // namespace

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

extern "C" {

// The caller's header gives its form (info or core), the bit count (1, 4, 8 or 24) and no
// compression; the call fills in the size, the image size and the colour table. With no bits
// it stops there and answers the bitmap's height; else it copies scan lines start ..
// start+lines-1 and answers how many it copied. A buffer known to be too short is refused.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  DC* d = LookupDC(dc);
  Bitmap* bm = FindBitmap(bitmap);
  if (!d || !bm || !bm->surface || !info || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
    return 0;
  }
  std::optional<size_t> extent = KnownExtent(info);
  if (extent && *extent < sizeof(DWORD)) return 0;
  auto* p = reinterpret_cast<uint8_t*>(info);
  DWORD headerSize;
  std::memcpy(&headerSize, p, sizeof headerSize);
  const bool core = headerSize == sizeof(BITMAPCOREHEADER);
  if (!core && headerSize != sizeof(BITMAPINFOHEADER)) return 0;
  if (extent && *extent < headerSize) return 0;
  int bitCount = 0;
  const int w = bm->Width(), h = bm->Height();
  if (core) {
    BITMAPCOREHEADER c;
    std::memcpy(&c, p, sizeof c);
    bitCount = c.bcBitCount;
  } else {
    BITMAPINFOHEADER i;
    std::memcpy(&i, p, sizeof i);
    if (i.biCompression != BI_RGB) return 0;
    bitCount = i.biBitCount;
  }
  if (!ValidBitCount(bitCount)) return 0;
  const size_t n = bitCount <= 8 ? size_t{1} << bitCount : 0;
  const size_t entry = usage == DIB_PAL_COLORS ? sizeof(WORD)
                       : core                  ? sizeof(RGBTRIPLE)
                                               : sizeof(RGBQUAD);
  if (extent && headerSize + n * entry > *extent) return 0;
  const size_t rowBytes = (static_cast<size_t>(w) * static_cast<size_t>(bitCount) + 31) / 32 * 4;

  if (core) {
    BITMAPCOREHEADER c{};
    c.bcSize = headerSize;
    c.bcWidth = static_cast<WORD>(w);
    c.bcHeight = static_cast<WORD>(h);
    c.bcPlanes = 1;
    c.bcBitCount = static_cast<WORD>(bitCount);
    std::memcpy(p, &c, sizeof c);
  } else {
    BITMAPINFOHEADER i{};
    i.biSize = headerSize;
    i.biWidth = w;
    i.biHeight = h;
    i.biPlanes = 1;
    i.biBitCount = static_cast<WORD>(bitCount);
    i.biCompression = BI_RGB;
    i.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<size_t>(h));
    std::memcpy(p, &i, sizeof i);
  }
  std::vector<uint32_t> colors;
  if (n > 0) {
    colors = usage == DIB_PAL_COLORS ? PaletteColors(*d, n) : OutputColors(*bm, bitCount);
    WriteTable(p + headerSize, core, usage, n, colors);
  }
  if (!bits) return h;

  if (start >= static_cast<UINT>(h)) return 0;
  UINT count = std::min(lines, static_cast<UINT>(h) - start);
  if (count == 0 || !FitsExtent(bits, rowBytes * count)) return 0;
  ColorIndexer indexer(std::move(colors));
  EncodeDibRows(*bm->surface, bitCount, rowBytes, start, count, indexer,
                static_cast<uint8_t*>(bits));
  return static_cast<int>(count);
}

}  // extern "C"
