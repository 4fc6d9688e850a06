// Objects in metafiles: the creation record an object gets the first time a metafile uses
// it (pens, brushes, fonts, palettes, regions), selecting it by its slot, and deleting it.
#include <algorithm>

#include "core/narrowing.h"
#include "gdi/gdi_objects.h"
#include "gdi/metafile_bits.h"
#include "gdi/metafile_dib.h"
#include "gdi/metafile_record.h"
#include "gdi/metafile_recorder.h"

namespace platform::gdi::meta {

namespace {


void PenRecord(const Pen& pen, WORD* function, Params& p) {
  const LOGPEN log = pen.log;
  *function = META_CREATEPENINDIRECT;
  Word(p, log.lopnStyle);
  Word(p, log.lopnWidth.x);
  Word(p, log.lopnWidth.y);
  Dword(p, log.lopnColor);
}

// Solid, hatched and hollow brushes by their LOGBRUSH; pattern brushes by their 8x8 pattern
// as a DIB (a monochrome pattern as BS_PATTERN, so that it keeps drawing in the DC's text
// and background colours).
void BrushRecord(const Brush& brush, WORD* function, Params& p) {
  const LOGBRUSH log = brush.log;
  const bool pattern = log.lbStyle == BS_PATTERN || log.lbStyle == BS_DIBPATTERN;
  if (pattern && brush.pattern) {
    *function = META_DIBCREATEPATTERNBRUSH;
    Word(p, brush.monoPattern ? BS_PATTERN : BS_DIBPATTERN);
    Word(p, DIB_RGB_COLORS);
    const Surface& s = *brush.pattern;
    p.Raw(PackDib(s, 0, 0, s.width, s.height, brush.monoPattern));
    return;
  }
  *function = META_CREATEBRUSHINDIRECT;
  Word(p, log.lbStyle);
  Dword(p, log.lbColor);
  Word(p, log.lbHatch);
}

void FontRecord(const Font& font, WORD* function, Params& p) {
  const LOGFONT log = font.log;
  *function = META_CREATEFONTINDIRECT;
  Word(p, log.lfHeight);
  Word(p, log.lfWidth);
  Word(p, log.lfEscapement);
  Word(p, log.lfOrientation);
  Word(p, log.lfWeight);
  for (BYTE b : {log.lfItalic, log.lfUnderline, log.lfStrikeOut, log.lfCharSet, log.lfOutPrecision,
                 log.lfClipPrecision, log.lfQuality, log.lfPitchAndFamily}) {
    p.U8(b);
  }
  p.Raw(reinterpret_cast<const uint8_t*>(log.lfFaceName), LF_FACESIZE);
}

void PaletteRecord(const Palette& palette, WORD* function, Params& p) {
  *function = META_CREATEPALETTE;
  const size_t count = std::min<size_t>(palette.entries.size(), 0xFFFF);
  Word(p, 0x300);
  Word(p, static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) {
    const PALETTEENTRY e = palette.entries[i];
    p.U8(e.peRed);
    p.U8(e.peGreen);
    p.U8(e.peBlue);
    p.U8(e.peFlags);
  }
}

// A region as Windows stores one: a small header (next in chain, object type 6, object
// count, size in bytes, scan count, largest scan, bounding box) and its scans, each the
// count of x values, top, bottom, the left/right pairs and the count again.
void RegionRecord(const Region& region, WORD* function, Params& p) {
  *function = META_CREATEREGION;
  const std::vector<IRect>& rects = region.shape.Rects();
  struct Scan {
    int32_t top, bottom;
    std::vector<std::pair<int32_t, int32_t>> spans;
  };
  std::vector<Scan> scans;
  for (const IRect& r : rects) {
    if (scans.empty() || scans.back().top != r.top || scans.back().bottom != r.bottom) {
      scans.push_back(Scan{r.top, r.bottom, {}});
    }
    scans.back().spans.emplace_back(r.left, r.right);
  }
  size_t bytes = 22, maxScan = 0;
  for (const Scan& s : scans) {
    bytes += 8 + 4 * s.spans.size();
    maxScan = std::max(maxScan, 2 * s.spans.size());
  }
  const IRect box = region.shape.Bounds();
  Word(p, 0);
  Word(p, 6);
  Dword(p, 0);
  Word(p, static_cast<int>(std::min<size_t>(bytes, 0xFFFF)));
  Word(p, static_cast<int>(std::min<size_t>(scans.size(), 0xFFFF)));
  Word(p, static_cast<int>(std::min<size_t>(maxScan, 0xFFFF)));
  for (int32_t v : {box.left, box.top, box.right, box.bottom}) Word(p, Saturate16(v));
  for (size_t i = 0; i < scans.size() && i < 0xFFFF; ++i) {
    const Scan& s = scans[i];
    const int count = static_cast<int>(std::min<size_t>(2 * s.spans.size(), 0xFFFE));
    Word(p, count);
    Word(p, Saturate16(s.top));
    Word(p, Saturate16(s.bottom));
    for (int k = 0; k < count / 2; ++k) {
      Word(p, Saturate16(s.spans[static_cast<size_t>(k)].first));
      Word(p, Saturate16(s.spans[static_cast<size_t>(k)].second));
    }
    Word(p, count);
  }
}

// The creation record of an object; false for an object a metafile cannot hold.
bool CreationRecord(HGDIOBJ object, WORD* function, Params& p) {
  switch (GdiKindOf(object)) {
    case HandleKind::Pen:
      PenRecord(*LookupGdi<Pen>(object, HandleKind::Pen), function, p);
      return true;
    case HandleKind::Brush:
      BrushRecord(*LookupGdi<Brush>(object, HandleKind::Brush), function, p);
      return true;
    case HandleKind::Font:
      FontRecord(*LookupGdi<Font>(object, HandleKind::Font), function, p);
      return true;
    case HandleKind::Palette:
      PaletteRecord(*LookupGdi<Palette>(object, HandleKind::Palette), function, p);
      return true;
    case HandleKind::Region:
      RegionRecord(*LookupGdi<Region>(object, HandleKind::Region), function, p);
      return true;
    default:
      return false;
  }
}

bool RecordSlot(HDC dc, WORD function, HGDIOBJ object) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  const int slot = ObjectSlot(*recorder, object);
  if (slot < 0) return false;
  Params p;
  Word(p, slot);
  recorder->Append(function, p.Take());
  if (function == META_SELECTOBJECT) recorder->Selected(object);
  return true;
}

}  // namespace

int ObjectSlot(MetafileRecorder& recorder, HGDIOBJ object) {
  const int slot = recorder.SlotOf(object);
  if (slot >= 0) return slot;
  WORD function = 0;
  Params p;
  if (!CreationRecord(object, &function, p)) return -1;
  return recorder.AddObject(object, function, p.Take());
}

// Pens, brushes and fonts; a region is the clip region's selection. A bitmap cannot go into
// a metafile DC, and a palette goes with SelectPalette: both are refused.
bool RecordSelectObject(HDC dc, HGDIOBJ object) {
  switch (GdiKindOf(object)) {
    case HandleKind::Pen:
    case HandleKind::Brush:
    case HandleKind::Font:
      return RecordSlot(dc, META_SELECTOBJECT, object);
    case HandleKind::Region:
      return RecordSlot(dc, META_SELECTCLIPREGION, object);
    default:
      return false;
  }
}

bool RecordSelectPalette(HDC dc, HPALETTE palette) {
  if (GdiKindOf(static_cast<HGDIOBJ>(palette)) != HandleKind::Palette) return false;
  return RecordSlot(dc, META_SELECTPALETTE, static_cast<HGDIOBJ>(palette));
}

// Removing the clip region (a null region) has no object to name: the record holds the
// slot number 0xFFFF, which no object table reaches, and the player takes it as "none".
bool RecordSelectClipRegion(HDC dc, HRGN region) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  if (region == HRGN{}) {
    Params p;
    Word(p, kNoRegionSlot);
    recorder->Append(META_SELECTCLIPREGION, p.Take());
    return true;
  }
  // A dead handle is left to SelectClipRgn, which answers ERROR for it.
  return RecordSlot(dc, META_SELECTCLIPREGION, static_cast<HGDIOBJ>(region));
}

void ObjectDeleted(HGDIOBJ object) { MetafileRecorder::ObjectDeletedEverywhere(object); }

HGDIOBJ SelectedInMetafile(HDC dc, HandleKind kind) {
  MetafileRecorder* recorder = RecorderOf(dc);
  return recorder ? recorder->SelectedOf(kind) : HGDIOBJ{};
}

}  // namespace platform::gdi::meta
