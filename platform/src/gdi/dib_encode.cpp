// Pixels to uncompressed DIB rows.
#include <cstring>

#include "gdi/bitmap_object.h"
#include "gdi/dib_format.h"

namespace platform::gdi {

// Packs surface pixels into DIB rows, bottom row first, with `out` starting at scan line `start`:
// for a height of 10 and a start of 2, the first row written comes from surface row 7.
void EncodeDibRows(const Surface& s, int bitCount, size_t rowBytes, UINT start, UINT count,
                   ColorIndexer& indexer, uint8_t* out) {
  for (UINT line = 0; line < count; ++line) {
    uint8_t* row = out + static_cast<size_t>(line) * rowBytes;
    // The 1- and 4-bit cases OR their pixels in, so the row must start at zero; this also clears
    // the padding.
    std::memset(row, 0, rowBytes);
    const uint32_t* in = s.Row(s.height - 1 - static_cast<int>(start + line));
    for (int x = 0; x < s.width; ++x) {
      uint32_t p = in[x] & 0xFFFFFF;
      switch (bitCount) {
        case 1:
          // The leftmost pixel takes the highest bit: x = 10 lands in byte 1, bit 5.
          row[x / 8] |= static_cast<uint8_t>((indexer.Index(p) & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<uint8_t>((indexer.Index(p) & 0xF) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = static_cast<uint8_t>(indexer.Index(p));
          break;
        default: {
          uint8_t* q = row + static_cast<size_t>(x) * 3;
          q[0] = static_cast<uint8_t>(p);
          q[1] = static_cast<uint8_t>(p >> 8);
          q[2] = static_cast<uint8_t>(p >> 16);
          break;
        }
      }
    }
  }
}

}  // namespace platform::gdi
