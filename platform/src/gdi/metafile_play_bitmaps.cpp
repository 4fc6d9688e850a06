// Playing the bitmap records: the DIB blits through StretchDIBits and SetDIBitsToDevice,
// their forms without a bitmap (a raster operation reading no source) through PatBlt, and
// the DIB pattern brush. Each DIB is checked to lie within its record before it is drawn.
#include <cstring>

#include "gdi/dc.h"
#include "gdi/metafile_dib.h"
#include "gdi/metafile_player.h"
#include "winbase.h"

namespace platform::gdi::meta {

namespace {

// The blits record their form without a bitmap with exactly the words the function's high
// byte gives: the raster operation, the source's position (and size), a word where the
// source DC was, and the destination.
bool WithoutBitmap(WORD function, const RecordParams& p) { return p.Words() == (function >> 8); }

// The no-bitmap form: the destination is the last four words.
void PatternOnly(HDC dc, const RecordParams& p) {
  const size_t n = p.Words();
  const DWORD rop = p.D(0);
  if (Rop3UsesSource(rop)) return;
  PatBlt(dc, p.S(n - 1), p.S(n - 2), p.S(n - 3), p.S(n - 4), rop);
}

struct RecordedDib {
  const BITMAPINFO* info = nullptr;
  const void* bits = nullptr;
};

bool DibAt(const RecordParams& p, size_t word, UINT usage, UINT lines, RecordedDib* dib) {
  DibFormat format;
  std::optional<size_t> offset =
      RecordDib(p.BytesAt(word), p.BytesFrom(word), usage, lines, &format);
  if (!offset) return false;
  dib->info = reinterpret_cast<const BITMAPINFO*>(p.BytesAt(word));
  dib->bits = p.BytesAt(word) + *offset;
  return true;
}

}  // namespace

// rop, source y, x, height, width, destination y, x, the DIB.
void PlayDibBitBlt(HDC dc, ObjectTable&, const RecordParams& p) {
  if (WithoutBitmap(META_DIBBITBLT, p)) return PatternOnly(dc, p);
  RecordedDib dib;
  if (!DibAt(p, 8, DIB_RGB_COLORS, 0, &dib)) return;
  const int height = p.S(4), width = p.S(5);
  StretchDIBits(dc, p.S(7), p.S(6), width, height, p.S(3), p.S(2), width, height, dib.bits,
                dib.info, DIB_RGB_COLORS, p.D(0));
}

// rop, source height, width, y, x, destination height, width, y, x, the DIB.
void PlayDibStretchBlt(HDC dc, ObjectTable&, const RecordParams& p) {
  if (WithoutBitmap(META_DIBSTRETCHBLT, p)) return PatternOnly(dc, p);
  RecordedDib dib;
  if (!DibAt(p, 10, DIB_RGB_COLORS, 0, &dib)) return;
  StretchDIBits(dc, p.S(9), p.S(8), p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.S(2), dib.bits,
                dib.info, DIB_RGB_COLORS, p.D(0));
}

// rop, usage, source height, width, y, x, destination height, width, y, x, the DIB.
void PlayStretchDib(HDC dc, ObjectTable&, const RecordParams& p) {
  const UINT usage = p.U(2);
  RecordedDib dib;
  if (!DibAt(p, 11, usage, 0, &dib)) return;
  StretchDIBits(dc, p.S(10), p.S(9), p.S(8), p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), dib.bits,
                dib.info, usage, p.D(0));
}

// usage, scan lines, first line, source y, x, height, width, destination y, x, the DIB with
// those lines.
void PlaySetDibToDev(HDC dc, ObjectTable&, const RecordParams& p) {
  const UINT usage = p.U(0), lines = p.U(1);
  RecordedDib dib;
  if (lines == 0 || !DibAt(p, 9, usage, lines, &dib)) return;
  SetDIBitsToDevice(dc, p.S(8), p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.U(2), lines, dib.bits,
                    dib.info, usage);
}

// The device-bitmap blits of old metafiles: only their forms without a bitmap mean the same
// on every device; the others are passed over.
void PlayBitBlt(HDC dc, ObjectTable&, const RecordParams& p) {
  if (WithoutBitmap(META_BITBLT, p)) PatternOnly(dc, p);
}

void PlayStretchBlt(HDC dc, ObjectTable&, const RecordParams& p) {
  if (WithoutBitmap(META_STRETCHBLT, p)) PatternOnly(dc, p);
}

// style, usage, the DIB. BS_PATTERN is a monochrome pattern (drawn in the DC's text and
// background colours), made through a monochrome bitmap; BS_DIBPATTERN keeps the DIB's
// colours. A brush that cannot be made holds its slot with the stock white brush.
void PlayDibCreatePatternBrush(HDC, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ made{};
  if (p.Words() >= 2) {
    const WORD style = p.U(0);
    const UINT usage = style == BS_PATTERN ? DIB_RGB_COLORS : p.U(1);
    DibFormat format;
    std::optional<size_t> offset = RecordDib(p.BytesAt(2), p.BytesFrom(2), usage, 0, &format);
    if (offset && style == BS_PATTERN) {
      HBITMAP mono = CreateBitmap(format.width, format.height, 1, 1, nullptr);
      if (mono != HBITMAP{} &&
          SetDIBits(HDC{}, mono, 0, static_cast<UINT>(format.height), p.BytesAt(2) + *offset,
                    reinterpret_cast<const BITMAPINFO*>(p.BytesAt(2)), DIB_RGB_COLORS) > 0) {
        made = static_cast<HGDIOBJ>(CreatePatternBrush(mono));
      }
      if (mono != HBITMAP{}) DeleteObject(mono);
    } else if (offset) {
      const size_t bytes = *offset + RecordedImageBytes(format, 0).value_or(0);
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes));
      if (void* q = GlobalLock(block)) {
        std::memcpy(q, p.BytesAt(2), bytes);
        GlobalUnlock(block);
        made = static_cast<HGDIOBJ>(CreateDIBPatternBrush(block, usage));
      }
      if (block != HGLOBAL{}) GlobalFree(block);
    }
  }
  objects.Place(made != HGDIOBJ{} ? made : GetStockObject(WHITE_BRUSH));
}

}  // namespace platform::gdi::meta
