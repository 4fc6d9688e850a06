// Filling and inverting areas: FillRect, FrameRect, InvertRect, DrawFocusRect, PatBlt, the
// region fills, pixels and flood fills. USER's rectangle calls and the region fills paint
// with PATCOPY whatever the ROP2; PaintRgn uses the DC's brush and ROP2.
#include <vector>

#include "gdi/metafile_record.h"
#include "gdi/paint.h"

using namespace platform;
using namespace platform::gdi;

namespace {

int High(DWORD v) { return HIWORD(v); }
int Low(DWORD v) { return LOWORD(v); }

std::vector<int> Args(const IRect& r) { return {r.left, r.top, r.right, r.bottom}; }

Region* FindRegion(HRGN region) { return LookupGdi<Region>(region, HandleKind::Region); }

// The frame of a rectangle, `across` pixels wide at the sides and `down` at top and bottom.
RegionShape Frame(const IRect& box, int across, int down) {
  RegionShape outer = RegionShape::FromRect(box);
  return RegionShape::Combine(outer, outer.Shrunk(across, down), RGN_DIFF);
}

// A metafile holds FillRect as the brush's selection and a PATCOPY PatBlt.
bool RecordRectFill(HDC dc, LPCRECT rect, HBRUSH brush, DWORD rop) {
  if (!meta::IsMetafileDC(dc)) return false;
  // The fill brush is selected for the fill only (a COLOR_ index + 1 stands for the system
  // colour's brush), then the metafile's own brush again, so later records draw as before.
  HBRUSH fill = brush != HBRUSH{} ? BrushFromArgument(brush) : HBRUSH{};
  HGDIOBJ before = meta::SelectedInMetafile(dc, HandleKind::Brush);
  if (fill != HBRUSH{}) meta::RecordSelectObject(dc, static_cast<HGDIOBJ>(fill));
  meta::Record(dc, META_PATBLT,
               {rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                High(rop), Low(rop)});
  if (fill != HBRUSH{} && before != HGDIOBJ{}) meta::RecordSelectObject(dc, before);
  return true;
}

BOOL Flood(HDC dc, int x, int y, COLORREF color, UINT type) {
  DC* d = LookupDC(dc);
  if (!d || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE)) return FALSE;
  RegionShape area = DrawableArea(*d);
  Pt start = ToDevice(*d, x, y);
  if (!area.Contains(start.x, start.y)) return FALSE;
  uint32_t target = DevicePixel(*d, color);
  auto pixelAt = [&](int px, int py) { return d->surface->Row(py + d->originY)[px + d->originX]; };
  auto fills = [&](int px, int py) {
    uint32_t p = pixelAt(px, py);
    return type == FLOODFILLBORDER ? p != target : p == target;
  };
  if (!fills(start.x, start.y)) return FALSE;
  IRect box = area.Bounds();
  int w = box.right - box.left, h = box.bottom - box.top;
  std::vector<uint8_t> seen(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  std::vector<Pt> todo{start}, filled;
  seen[static_cast<size_t>(start.y - box.top) * w + (start.x - box.left)] = 1;
  while (!todo.empty()) {
    Pt p = todo.back();
    todo.pop_back();
    filled.push_back(p);
    const Pt next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (const Pt& n : next) {
      if (n.x < box.left || n.x >= box.right || n.y < box.top || n.y >= box.bottom) continue;
      uint8_t& s = seen[static_cast<size_t>(n.y - box.top) * w + (n.x - box.left)];
      if (s) continue;
      s = 1;
      if (area.Contains(n.x, n.y) && fills(n.x, n.y)) todo.push_back(n);
    }
  }
  // The pixels are all found before any changes, so the brush's own colour stops nothing.
  FillRegion(*d, RegionShape::FromPixels(std::move(filled)), BrushPaint(*d, d->state.brush),
             R2_COPYPEN);
  LogCall(*d, type == FLOODFILLBORDER ? "FloodFill" : "ExtFloodFill", {start.x, start.y});
  return TRUE;
}

}  // namespace

extern "C" {

int FillRect(HDC dc, LPCRECT rect, HBRUSH brush) {
  if (!rect) return 0;
  if (RecordRectFill(dc, rect, brush, PATCOPY)) return 1;
  DC* d = LookupDC(dc);
  if (!d) return 0;
  IRect box = DeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
  PatternFill(*d, RegionShape::FromRect(box), BrushPaint(*d, brush), PATCOPY);
  LogCall(*d, "FillRect", Args(box));
  return 1;
}

// The border is one logical unit wide and high.
int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush) {
  if (!rect) return 0;
  DC* d = LookupDC(dc);
  if (!d) return 0;
  IRect box = DeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
  PatternFill(*d, Frame(box, DeviceWidth(*d, 1, 1), DeviceHeight(*d, 1, 1)), BrushPaint(*d, brush),
              PATCOPY);
  LogCall(*d, "FrameRect", Args(box));
  return 1;
}

void InvertRect(HDC dc, LPCRECT rect) {
  if (!rect) return;
  if (RecordRectFill(dc, rect, HBRUSH{}, DSTINVERT)) return;
  DC* d = LookupDC(dc);
  if (!d) return;
  IRect box = DeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
  PatternFill(*d, RegionShape::FromRect(box), BrushPaint(*d, HBRUSH{}), DSTINVERT);
  LogCall(*d, "InvertRect", Args(box));
}

// Every other pixel of the rectangle's one-pixel border is inverted (a dotted XOR frame), so
// drawing it again takes it away.
void DrawFocusRect(HDC dc, LPCRECT rect) {
  if (!rect) return;
  DC* d = LookupDC(dc);
  if (!d) return;
  IRect box = DeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
  std::vector<Pt> dots;
  RegionShape frame = Frame(box, 1, 1);
  for (const IRect& r : frame.Rects()) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      for (int32_t x = r.left; x < r.right; ++x) {
        if (((x + y) & 1) == 0) dots.push_back(Pt{x, y});
      }
    }
  }
  WritePixels(*d, dots, 0xFFFFFF, R2_XORPEN);
  LogCall(*d, "DrawFocusRect", Args(box));
}

// The brush and destination operations only: a ROP that reads a source is refused.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (Rop3UsesSource(rop)) return FALSE;
  if (meta::Record(dc, META_PATBLT, {x, y, width, height, High(rop), Low(rop)})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  IRect box = DeviceRect(*d, x, y, x + width, y + height);
  PatternFill(*d, RegionShape::FromRect(box), BrushPaint(*d, d->state.brush), rop);
  std::vector<int> args = Args(box);
  args.push_back(static_cast<int>(rop));
  LogCall(*d, "PatBlt", args);
  return TRUE;
}

// Answers the colour the pixel took; CLR_INVALID outside the clipping region. The ROP2 does
// not apply.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (meta::Record(dc, META_SETPIXEL, {x, y, High(color), Low(color)})) return color;
  DC* d = LookupDC(dc);
  if (!d) return CLR_INVALID;
  Pt p = ToDevice(*d, x, y);
  if (!DrawableArea(*d).Contains(p.x, p.y)) return CLR_INVALID;
  uint32_t pixel = DevicePixel(*d, color);
  WritePixels(*d, {p}, pixel, R2_COPYPEN);
  LogCall(*d, "SetPixel", {p.x, p.y});
  return ColorFromPixel(pixel);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DC* d = LookupDC(dc);
  if (!d) return CLR_INVALID;
  Pt p = ToDevice(*d, x, y);
  if (!DrawableArea(*d).Contains(p.x, p.y)) return CLR_INVALID;
  return ColorFromPixel(d->surface->Row(p.y + d->originY)[p.x + d->originX]);
}

// Fills with the DC's brush outwards from the point, up to pixels of the border colour.
BOOL FloodFill(HDC dc, int x, int y, COLORREF border) {
  if (meta::Record(dc, META_FLOODFILL, {x, y, High(border), Low(border)})) return TRUE;
  return Flood(dc, x, y, border, FLOODFILLBORDER);
}

// FLOODFILLBORDER as FloodFill; FLOODFILLSURFACE fills the pixels of that colour connected to
// the point.
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type) {
  if (meta::Record(dc, META_EXTFLOODFILL,
                   {x, y, High(color), Low(color), static_cast<int>(type)})) {
    return TRUE;
  }
  return Flood(dc, x, y, color, type);
}

// The region fills take the region in logical units. A metafile gets the object handles; the
// metafile code puts their indexes in its object table into the record.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  Region* r = FindRegion(region);
  if (!r) return FALSE;
  if (meta::Record(dc, META_FILLREGION, {HandleValue(region), HandleValue(brush)})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  RegionShape area = RegionToDevice(*d, r->shape);
  PatternFill(*d, area, BrushPaint(*d, brush), PATCOPY);
  LogCall(*d, "FillRgn", Args(area.Bounds()));
  return TRUE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  Region* r = FindRegion(region);
  if (!r) return FALSE;
  if (meta::Record(dc, META_FRAMEREGION,
                   {HandleValue(region), HandleValue(brush), width, height})) {
    return TRUE;
  }
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  RegionShape area = RegionToDevice(*d, r->shape);
  RegionShape frame = RegionShape::Combine(
      area, area.Shrunk(DeviceWidth(*d, width, 1), DeviceHeight(*d, height, 1)), RGN_DIFF);
  PatternFill(*d, frame, BrushPaint(*d, brush), PATCOPY);
  LogCall(*d, "FrameRgn", Args(area.Bounds()));
  return TRUE;
}

BOOL InvertRgn(HDC dc, HRGN region) {
  Region* r = FindRegion(region);
  if (!r) return FALSE;
  if (meta::Record(dc, META_INVERTREGION, {HandleValue(region)})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  RegionShape area = RegionToDevice(*d, r->shape);
  PatternFill(*d, area, BrushPaint(*d, HBRUSH{}), DSTINVERT);
  LogCall(*d, "InvertRgn", Args(area.Bounds()));
  return TRUE;
}

BOOL PaintRgn(HDC dc, HRGN region) {
  Region* r = FindRegion(region);
  if (!r) return FALSE;
  if (meta::Record(dc, META_PAINTREGION, {HandleValue(region)})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  RegionShape area = RegionToDevice(*d, r->shape);
  FillRegion(*d, area, BrushPaint(*d, d->state.brush), d->state.rop2);
  LogCall(*d, "PaintRgn", Args(area.Bounds()));
  return TRUE;
}

}  // extern "C"
