// Reading DIB headers and colour tables, checked against the caller's buffers.
#include "gdi/dib_format.h"

#include <cstring>

#include "gdi/bitmap_object.h"
#include "gdi/system_palette.h"

namespace platform::gdi {

namespace {

// Checks a caller's DIB header and works out the sizes that the decoding and drawing code relies
// on. ReadDibFormat does the main work: PackedDibBitsOffset calls it and then checks the bits, and
// DibColors reads the table by the format it filled in. ReadDibSize is a separate, lighter check
// of the dimensions. An extent of nullopt skips the length checks, as the buffer's size is not
// known.
constexpr uint32_t kCoreHeaderSize = sizeof(BITMAPCOREHEADER);
constexpr uint32_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

// Copied bytewise because the caller's pointer need not be aligned for a 32-bit read.
uint32_t Read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool ValidBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

// Falls back to the default palette when there is no DC, its palette is not found or it has no
// entries. The result can still be null, so DibColors tests it.
const Palette* PaletteOf(const DC* dc) {
  const Palette* p = dc ? LookupGdi<Palette>(dc->state.palette, HandleKind::Palette) : nullptr;
  if (!p || p->entries.empty())
    p = LookupGdi<Palette>(StockObject(DEFAULT_PALETTE), HandleKind::Palette);
  return p;
}

}  // namespace

bool ReadDibFormat(const void* info, std::optional<size_t> extent, UINT usage, DibFormat* out) {
  if (!info || !out || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return false;
  const auto* p = static_cast<const uint8_t*>(info);
  // The size field must be readable before it can tell which header follows.
  if (extent && *extent < sizeof(DWORD)) return false;
  // Filled in locally and copied out at the very end, so a refused DIB leaves the caller's struct
  // untouched.
  DibFormat f;
  f.headerSize = Read32(p);
  uint32_t clrUsed = 0, sizeImage = 0;
  // A core header has no compression, colour count or image size, so those keep their defaults:
  // BI_RGB, a full table and a computed size.
  if (f.headerSize == kCoreHeaderSize) {
    if (extent && *extent < kCoreHeaderSize) return false;
    BITMAPCOREHEADER h;
    std::memcpy(&h, p, sizeof h);
    if (h.bcPlanes != 1) return false;
    f.core = true;
    f.width = h.bcWidth;
    f.height = h.bcHeight;
    f.bitCount = h.bcBitCount;
  } else if (f.headerSize == kInfoHeaderSize) {
    if (extent && *extent < kInfoHeaderSize) return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, p, sizeof h);
    if (h.biPlanes != 1) return false;
    // A negative height would be a top-down DIB, which Windows 3.1 does not know.
    if (h.biWidth <= 0 || h.biHeight <= 0 || h.biWidth > kMaxBitmapSide ||
        h.biHeight > kMaxBitmapSide) {
      return false;
    }
    f.width = h.biWidth;
    f.height = h.biHeight;
    f.bitCount = h.biBitCount;
    f.compression = h.biCompression;
    clrUsed = h.biClrUsed;
    sizeImage = h.biSizeImage;
  } else {
    return false;
  }
  if (!ValidBitCount(f.bitCount) || !ValidBitmapSize(f.width, f.height)) return false;
  switch (f.compression) {
    case BI_RGB:
      break;
    case BI_RLE8:
      if (f.bitCount != 8) return false;
      break;
    case BI_RLE4:
      if (f.bitCount != 4) return false;
      break;
    default:
      return false;
  }
  uint32_t maxColors = f.bitCount <= 8 ? (1u << f.bitCount) : 0;
  if (f.bitCount <= 8) {
    if (clrUsed > maxColors) return false;
    // A count of 0 means a full table: 2, 16 or 256 entries for 1, 4 or 8 bits.
    f.colors = clrUsed ? clrUsed : maxColors;
  } else {
    // A 24-bit DIB may carry a table of colours to prefer; its pixels never index it.
    if (clrUsed > 256) return false;
    f.colors = clrUsed;
  }
  // The same 16 colours take 32 bytes as palette indexes, 48 as RGBTRIPLE and 64 as RGBQUAD, so
  // the usage decides where the bits of a packed DIB begin.
  size_t entry = usage == DIB_PAL_COLORS ? sizeof(WORD)
                 : f.core                ? sizeof(RGBTRIPLE)
                                         : sizeof(RGBQUAD);
  f.tableBytes = size_t{f.colors} * entry;
  // Rounds the row up to whole 32-bit units: 5 pixels at 4 bits are 20 bits, (20 + 31) / 32 = 1
  // unit, so 4 bytes.
  f.rowBytes = (static_cast<size_t>(f.width) * static_cast<size_t>(f.bitCount) + 31) / 32 * 4;
  size_t rows = f.rowBytes * static_cast<size_t>(f.height);
  if (f.compression == BI_RGB) {
    // 0 means the size was not given. A larger size is accepted, but imageBytes still counts only
    // the rows.
    if (sizeImage != 0 && sizeImage < rows) return false;
    f.imageBytes = rows;
  } else {
    if (sizeImage == 0) return false;  // runs have no size of their own
    f.imageBytes = sizeImage;
  }
  if (extent && f.InfoBytes() > *extent) return false;
  *out = f;
  return true;
}

// Planes, bit count, compression and colour table are not looked at, so success here does not mean
// ReadDibFormat would accept the header.
bool ReadDibSize(const void* header, std::optional<size_t> extent, int* width, int* height) {
  if (!header || (extent && *extent < sizeof(DWORD))) return false;
  const auto* p = static_cast<const uint8_t*>(header);
  uint32_t size = Read32(p);
  int w = 0, h = 0;
  if (size == kCoreHeaderSize) {
    if (extent && *extent < kCoreHeaderSize) return false;
    BITMAPCOREHEADER c;
    std::memcpy(&c, p, sizeof c);
    w = c.bcWidth;
    h = c.bcHeight;
  } else if (size == kInfoHeaderSize) {
    if (extent && *extent < kInfoHeaderSize) return false;
    BITMAPINFOHEADER i;
    std::memcpy(&i, p, sizeof i);
    if (i.biWidth <= 0 || i.biHeight <= 0 || i.biWidth > kMaxBitmapSide ||
        i.biHeight > kMaxBitmapSide) {
      return false;
    }
    w = i.biWidth;
    h = i.biHeight;
  } else {
    return false;
  }
  if (!ValidBitmapSize(w, h)) return false;
  *width = w;
  *height = h;
  return true;
}

// Needs a format that ReadDibFormat accepted for this same info and usage: the table is read here
// with no extent check, and another usage would give entries of another size.
std::vector<uint32_t> DibColors(const DibFormat& f, const void* info, UINT usage, const DC* dc) {
  std::vector<uint32_t> colors;
  if (!info) return colors;
  colors.reserve(f.colors);
  const auto* table = static_cast<const uint8_t*>(info) + f.headerSize;
  if (usage == DIB_PAL_COLORS) {
    const Palette* palette = PaletteOf(dc);
    for (uint32_t i = 0; i < f.colors; ++i) {
      WORD index;
      std::memcpy(&index, table + i * sizeof(WORD), sizeof index);
      // An index past the palette's end takes its first entry.
      if (!palette || palette->entries.empty()) {
        // Black is still pushed for each entry, so the result keeps one colour per table entry.
        colors.push_back(0);
      } else {
        colors.push_back(PixelOf(palette->entries[index < palette->entries.size() ? index : 0]));
      }
    }
    return colors;
  }
  size_t entry = f.core ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
  for (uint32_t i = 0; i < f.colors; ++i) {
    const uint8_t* e = table + i * entry;  // blue, green, red
    // The bytes 10 20 30 (hex) become 0x302010; the fourth byte of an RGBQUAD is ignored.
    colors.push_back((uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0]);
  }
  return colors;
}

std::optional<size_t> PackedDibBitsOffset(const void* packed, std::optional<size_t> size,
                                          UINT usage, DibFormat* out) {
  DibFormat f;
  if (!ReadDibFormat(packed, size, usage, &f)) return std::nullopt;
  size_t offset = f.InfoBytes();
  // The offset is tested first so that the subtraction cannot wrap below zero. An 8-bit DIB with a
  // 40-byte header and 256 RGBQUADs has its bits at 1064, so a 4 by 4 image needs 1080 bytes in
  // all.
  if (size && (offset > *size || f.imageBytes > *size - offset)) return std::nullopt;
  if (out) *out = f;
  return offset;
}

}  // namespace platform::gdi
