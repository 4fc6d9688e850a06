// Measuring and packing the DIBs of metafile records.
#include "gdi/metafile_dib.h"

#include <algorithm>
#include <cstdint>

#include "gdi/metafile_recorder.h"

namespace platform::gdi::meta {

namespace {

// Sizes the DIBs inside metafile records and builds new ones from surface pixels. RecordDib takes
// the format from ReadDibFormat and the image length from RecordedImageBytes, and accepts the DIB
// when both parts fit the record. PackDib appends header, colour table and rows to one Params
// buffer, each row padded to four bytes: 3 pixels of 24 bits are 72 bits, so 12 bytes.
size_t Stride(size_t width, unsigned bits) { return (width * bits + 31) / 32 * 4; }

}  // namespace

std::optional<size_t> RecordedImageBytes(const DibFormat& format, UINT lines) {
  // Runs hold the whole picture whatever the lines asked.
  if (lines == 0 || format.compression != BI_RGB) return format.imageBytes;
  if (lines > static_cast<UINT>(format.height)) return std::nullopt;
  return format.rowBytes * lines;
}

std::optional<size_t> RecordDib(const uint8_t* data, size_t size, UINT usage, UINT lines,
                                DibFormat* format) {
  DibFormat f;
  if (!ReadDibFormat(data, size, usage, &f)) return std::nullopt;
  std::optional<size_t> image = RecordedImageBytes(f, lines);
  const size_t offset = f.InfoBytes();
  // The offset is tested before the subtraction, which is unsigned and would wrap to a huge room
  // if the headers were longer than the data.
  if (!image || offset > size || *image > size - offset) return std::nullopt;
  *format = f;
  return offset;
}

std::vector<uint8_t> PackDib(const Surface& surface, int left, int top, int width, int height,
                             bool mono, bool flipX, bool flipY) {
  if (width <= 0 || height <= 0) return {};
  const unsigned bits = mono ? 1 : 24;
  const size_t stride = Stride(static_cast<size_t>(width), bits);
  Params p;
  Dword(p, sizeof(BITMAPINFOHEADER));
  Dword(p, static_cast<DWORD>(width));
  Dword(p, static_cast<DWORD>(height));
  Word(p, 1);
  Word(p, static_cast<int>(bits));
  Dword(p, BI_RGB);
  Dword(p, static_cast<DWORD>(stride * static_cast<size_t>(height)));
  Dword(p, 0);
  Dword(p, 0);
  Dword(p, mono ? 2 : 0);
  Dword(p, 0);
  if (mono) {
    Dword(p, 0x000000);
    Dword(p, 0xFFFFFF);
  }
  std::vector<uint8_t> row(stride);
  // Rows bottom first.
  for (int j = height - 1; j >= 0; --j) {
    // With top 10 and height 4 the first row written reads y 13, or y 10 when flipped.
    const int y = top + (flipY ? height - 1 - j : j);
    // The row buffer is reused and mono pixels are ORed in, so bits of the previous row would show
    // through without this.
    std::fill(row.begin(), row.end(), 0);
    for (int i = 0; i < width; ++i) {
      const int x = left + (flipX ? width - 1 - i : i);
      const uint32_t pixel = surface.Contains(x, y) ? surface.Get(x, y) : 0xFFFFFF;
      if (mono) {
        // Only pure white sets a bit; other colours become black. The leftmost pixel is the high
        // bit: pixel 10 sets 0x20 in byte 1.
        if (pixel == 0xFFFFFF)
          row[static_cast<size_t>(i) / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
      } else {
        uint8_t* cell = row.data() + static_cast<size_t>(i) * 3;
        cell[0] = static_cast<uint8_t>(pixel);        // blue
        cell[1] = static_cast<uint8_t>(pixel >> 8);   // green
        cell[2] = static_cast<uint8_t>(pixel >> 16);  // red
      }
    }
    p.Raw(row);
  }
  return p.Take();
}

}  // namespace platform::gdi::meta
