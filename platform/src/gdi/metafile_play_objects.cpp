// Playing the object records: creating pens, brushes, fonts, palettes and regions into the
// object table, selecting and deleting them, the palette changes and the region fills.
// A creation record whose object cannot be made (too short, refused by the call) still
// takes its slot, with the stock object of its kind, so that every later object lands in
// the slot its records name; stock objects are never deleted.
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "gdi/gdi_objects.h"
#include "gdi/metafile_player.h"

namespace platform::gdi::meta {

namespace {

HGDIOBJ Stock(int index) { return GetStockObject(index); }

HGDIOBJ OrStock(HGDIOBJ made, int stockIndex) {
  return made != HGDIOBJ{} ? made : Stock(stockIndex);
}

// The palette a palette record changes: the one selected in the target DC, unless that is
// a stock palette (or the DC records rather than draws).
HPALETTE CurrentPalette(HDC dc) {
  DC* d = LookupDC(dc);
  if (!d || d->kind == DCKind::Metafile) return HPALETTE{};
  const Palette* p = LookupGdi<Palette>(d->state.palette, HandleKind::Palette);
  return p && !p->stock ? d->state.palette : HPALETTE{};
}

bool ReadEntries(const RecordParams& p, size_t first, size_t count,
                 std::vector<PALETTEENTRY>* out) {
  if (count == 0 || p.BytesFrom(first) < 4 * count) return false;
  out->resize(count);
  std::memcpy(out->data(), p.BytesAt(first), 4 * count);
  return true;
}

// The union of many rectangles, merged pairwise so that large regions stay quick.
RegionShape UnionOf(const std::vector<IRect>& rects, size_t begin, size_t end) {
  if (end - begin == 1) return RegionShape::FromRect(rects[begin]);
  const size_t mid = begin + (end - begin) / 2;
  return RegionShape::Combine(UnionOf(rects, begin, mid), UnionOf(rects, mid, end), RGN_OR);
}

// The scans of a region record (see the recorder for the layout); false when they do not fit
// the record.
bool ReadScans(const RecordParams& p, std::vector<IRect>* rects) {
  if (p.Words() < 11) return false;
  const size_t scans = p.U(5);
  size_t at = 11;
  for (size_t i = 0; i < scans; ++i) {
    if (p.Words() < at + 3) return false;
    const size_t count = p.U(at);
    if (count % 2 || p.Words() < at + 3 + count + 1) return false;
    const int32_t top = p.S(at + 1), bottom = p.S(at + 2);
    for (size_t k = 0; k < count; k += 2) {
      IRect r{p.S(at + 3 + k), top, p.S(at + 4 + k), bottom};
      if (!r.Empty()) rects->push_back(r);
    }
    at += 3 + count + 1;
  }
  return true;
}

}  // namespace

void ReleaseFromDC(HDC dc, HGDIOBJ object) {
  DC* d = LookupDC(dc);
  if (!d || d->kind == DCKind::Metafile || object == HGDIOBJ{}) return;
  if (static_cast<HGDIOBJ>(d->state.pen) == object) SelectObject(dc, Stock(BLACK_PEN));
  if (static_cast<HGDIOBJ>(d->state.brush) == object) SelectObject(dc, Stock(WHITE_BRUSH));
  if (static_cast<HGDIOBJ>(d->state.font) == object) SelectObject(dc, Stock(SYSTEM_FONT));
  if (static_cast<HGDIOBJ>(d->state.palette) == object) {
    SelectPalette(dc, static_cast<HPALETTE>(Stock(DEFAULT_PALETTE)), FALSE);
  }
}

// style, width x, width y, colour.
void PlayCreatePen(HDC, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ made{};
  if (p.Words() >= 5) {
    LOGPEN log{};
    log.lopnStyle = p.U(0);
    log.lopnWidth.x = static_cast<int16_t>(p.S(1));
    log.lopnWidth.y = static_cast<int16_t>(p.S(2));
    log.lopnColor = p.D(3);
    made = static_cast<HGDIOBJ>(CreatePenIndirect(&log));
  }
  objects.Place(OrStock(made, BLACK_PEN));
}

// style, colour, hatch. A pattern style would name a bitmap or block by a handle value
// from the data: never followed.
void PlayCreateBrush(HDC, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ made{};
  if (p.Words() >= 4) {
    LOGBRUSH log{};
    log.lbStyle = p.U(0);
    log.lbColor = p.D(1);
    log.lbHatch = static_cast<int16_t>(p.S(3));
    if (log.lbStyle == BS_SOLID || log.lbStyle == BS_NULL || log.lbStyle == BS_HATCHED) {
      made = static_cast<HGDIOBJ>(CreateBrushIndirect(&log));
    }
  }
  objects.Place(OrStock(made, WHITE_BRUSH));
}

// The LOGFONT: five words, eight bytes, and the face name (as much of it as is there).
void PlayCreateFont(HDC, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ made{};
  if (p.Words() >= 9) {
    LOGFONT log{};
    log.lfHeight = static_cast<int16_t>(p.S(0));
    log.lfWidth = static_cast<int16_t>(p.S(1));
    log.lfEscapement = static_cast<int16_t>(p.S(2));
    log.lfOrientation = static_cast<int16_t>(p.S(3));
    log.lfWeight = static_cast<int16_t>(p.S(4));
    const uint8_t* b = p.BytesAt(5);
    log.lfItalic = b[0];
    log.lfUnderline = b[1];
    log.lfStrikeOut = b[2];
    log.lfCharSet = b[3];
    log.lfOutPrecision = b[4];
    log.lfClipPrecision = b[5];
    log.lfQuality = b[6];
    log.lfPitchAndFamily = b[7];
    size_t face = p.BytesFrom(9);
    if (face > LF_FACESIZE - 1) face = LF_FACESIZE - 1;
    std::memcpy(log.lfFaceName, p.BytesAt(9), face);
    made = static_cast<HGDIOBJ>(CreateFontIndirect(&log));
  }
  objects.Place(OrStock(made, SYSTEM_FONT));
}

// version, count, the entries.
void PlayCreatePalette(HDC, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ made{};
  std::vector<PALETTEENTRY> entries;
  if (p.Words() >= 2 && ReadEntries(p, 2, p.U(1), &entries)) {
    std::vector<uint8_t> log(4 + 4 * entries.size());
    log[0] = static_cast<uint8_t>(p.U(0));
    log[1] = static_cast<uint8_t>(p.U(0) >> 8);
    log[2] = static_cast<uint8_t>(entries.size());
    log[3] = static_cast<uint8_t>(entries.size() >> 8);
    std::memcpy(log.data() + 4, entries.data(), 4 * entries.size());
    made = static_cast<HGDIOBJ>(CreatePalette(reinterpret_cast<const LOGPALETTE*>(log.data())));
  }
  objects.Place(OrStock(made, DEFAULT_PALETTE));
}

// A region that cannot be read holds its slot with a stock brush: the region calls refuse
// it, so nothing is clipped or filled by a region the data do not give.
void PlayCreateRegion(HDC, ObjectTable& objects, const RecordParams& p) {
  std::vector<IRect> rects;
  HGDIOBJ made{};
  if (ReadScans(p, &rects)) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (Region* r = LookupGdi<Region>(region, HandleKind::Region)) {
      if (!rects.empty()) r->shape = UnionOf(rects, 0, rects.size());
      made = static_cast<HGDIOBJ>(region);
    }
  }
  objects.Place(OrStock(made, NULL_BRUSH));
}

// The old form with a device bitmap: the bitmap's header (type, width, height, bytes a row,
// planes, bits a pixel, a pointer), 18 bytes left unused, then the bits. Only monochrome
// bitmaps mean the same on every device.
void PlayCreatePatternBrush(HDC, ObjectTable& objects, const RecordParams& p) {
  constexpr size_t kBits = 16;  // words before the bits
  HGDIOBJ made{};
  if (p.Words() >= kBits) {
    const int width = p.S(1), height = p.S(2);
    const size_t rowBytes = p.U(3);
    const uint8_t planes = p.BytesAt(4)[0], bitsPixel = p.BytesAt(4)[1];
    if (planes == 1 && bitsPixel == 1 && width > 0 && height > 0 &&
        rowBytes == static_cast<size_t>((width + 15) / 16 * 2) &&
        p.BytesFrom(kBits) >= rowBytes * static_cast<size_t>(height)) {
      HBITMAP bitmap = CreateBitmap(width, height, 1, 1, p.BytesAt(kBits));
      if (bitmap != HBITMAP{}) {
        made = static_cast<HGDIOBJ>(CreatePatternBrush(bitmap));
        DeleteObject(bitmap);
      }
    }
  }
  objects.Place(OrStock(made, WHITE_BRUSH));
}

void PlayDeleteObject(HDC dc, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ object = objects.At(p.U(0));
  if (object == HGDIOBJ{}) return;
  ReleaseFromDC(dc, object);
  objects.Take(p.U(0));
  DeleteObject(object);
}

void PlaySelectObject(HDC dc, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ object = objects.At(p.U(0));
  if (object != HGDIOBJ{}) SelectObject(dc, object);
}

void PlaySelectClipRegion(HDC dc, ObjectTable& objects, const RecordParams& p) {
  if (p.U(0) == kNoRegionSlot) {
    SelectClipRgn(dc, HRGN{});
    return;
  }
  HGDIOBJ object = objects.At(p.U(0));
  if (object != HGDIOBJ{}) SelectClipRgn(dc, static_cast<HRGN>(object));
}

// The metafile does not keep the background flag: a palette plays in the foreground.
void PlaySelectPalette(HDC dc, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ object = objects.At(p.U(0));
  if (object != HGDIOBJ{}) SelectPalette(dc, static_cast<HPALETTE>(object), FALSE);
}

// first entry, count, the entries.
void PlaySetPalEntries(HDC dc, ObjectTable&, const RecordParams& p) {
  std::vector<PALETTEENTRY> entries;
  HPALETTE palette = CurrentPalette(dc);
  if (palette != HPALETTE{} && ReadEntries(p, 2, p.U(1), &entries)) {
    SetPaletteEntries(palette, p.U(0), static_cast<UINT>(entries.size()), entries.data());
  }
}

void PlayAnimatePalette(HDC dc, ObjectTable&, const RecordParams& p) {
  std::vector<PALETTEENTRY> entries;
  HPALETTE palette = CurrentPalette(dc);
  if (palette != HPALETTE{} && ReadEntries(p, 2, p.U(1), &entries)) {
    AnimatePalette(palette, p.U(0), static_cast<UINT>(entries.size()), entries.data());
  }
}

void PlayResizePalette(HDC dc, ObjectTable&, const RecordParams& p) {
  HPALETTE palette = CurrentPalette(dc);
  if (palette != HPALETTE{}) ResizePalette(palette, p.U(0));
}

// brush, region.
void PlayFillRegion(HDC dc, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ region = objects.At(p.U(1)), brush = objects.At(p.U(0));
  if (region != HGDIOBJ{} && brush != HGDIOBJ{}) {
    FillRgn(dc, static_cast<HRGN>(region), static_cast<HBRUSH>(brush));
  }
}

// height, width, brush, region.
void PlayFrameRegion(HDC dc, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ region = objects.At(p.U(3)), brush = objects.At(p.U(2));
  if (region != HGDIOBJ{} && brush != HGDIOBJ{}) {
    FrameRgn(dc, static_cast<HRGN>(region), static_cast<HBRUSH>(brush), p.S(1), p.S(0));
  }
}

void PlayInvertRegion(HDC dc, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ region = objects.At(p.U(0));
  if (region != HGDIOBJ{}) InvertRgn(dc, static_cast<HRGN>(region));
}

void PlayPaintRegion(HDC dc, ObjectTable& objects, const RecordParams& p) {
  HGDIOBJ region = objects.At(p.U(0));
  if (region != HGDIOBJ{}) PaintRgn(dc, static_cast<HRGN>(region));
}

}  // namespace platform::gdi::meta
