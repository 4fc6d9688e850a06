// The program's clip region of a DC (device coordinates) and the questions about what a DC
// may draw on. The calls answer the kind of what the DC can draw on afterwards: its clip
// region within its visible part.
#include "gdi/metafile_record.h"
#include "gdi/paint.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// What a DC with no surface (an information context) is taken to cover.
const IRect kEverything{-32768, -32768, 32767, 32767};

RegionShape Reach(const DC& d) {
  if (d.surface) return DrawableArea(d);
  RegionShape all = RegionShape::FromRect(kEverything);
  return d.state.clip ? RegionShape::Combine(all, *d.state.clip, RGN_AND) : all;
}

int ClipKind(const DC& d) { return Reach(d).Complexity(); }

// Without a clip region the DC is limited by its surface and visible part only.
RegionShape Unclipped(const DC& d) {
  if (!d.surface) return RegionShape::FromRect(kEverything);
  DC copy;
  copy.kind = d.kind;
  copy.surface = d.surface;
  copy.originX = d.originX;
  copy.originY = d.originY;
  copy.visible = d.visible;
  return DrawableArea(copy);
}

int ExcludeDeviceRect(DC& d, const IRect& rect) {
  RegionShape base = d.state.clip ? *d.state.clip : Unclipped(d);
  d.state.clip = RegionShape::Combine(base, RegionShape::FromRect(rect), RGN_DIFF);
  return ClipKind(d);
}

}  // namespace

extern "C" {

// A copy of the region is selected; null removes the clip region.
int SelectClipRgn(HDC dc, HRGN region) {
  if (meta::RecordSelectClipRegion(dc, region)) return SIMPLEREGION;
  DC* d = LookupDC(dc);
  if (!d) return ERROR;
  if (region == HRGN{}) {
    d->state.clip.reset();
    return ClipKind(*d);
  }
  Region* r = LookupGdi<Region>(region, HandleKind::Region);
  if (!r) return ERROR;
  d->state.clip = r->shape;
  return ClipKind(*d);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (meta::Record(dc, META_INTERSECTCLIPRECT, {left, top, right, bottom})) return SIMPLEREGION;
  DC* d = LookupDC(dc);
  if (!d) return ERROR;
  RegionShape rect = RegionShape::FromRect(DeviceRect(*d, left, top, right, bottom));
  d->state.clip = d->state.clip ? RegionShape::Combine(*d->state.clip, rect, RGN_AND) : rect;
  return ClipKind(*d);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (meta::Record(dc, META_EXCLUDECLIPRECT, {left, top, right, bottom})) return SIMPLEREGION;
  DC* d = LookupDC(dc);
  if (!d) return ERROR;
  return ExcludeDeviceRect(*d, DeviceRect(*d, left, top, right, bottom));
}

// Takes the window's update area (client coordinates: the device units of its DCs) out of
// the DC's clip region, so drawing leaves alone what the next paint draws anyway.
int ExcludeUpdateRgn(HDC dc, HWND hwnd) {
  DC* d = LookupDC(dc);
  if (!d || !IsWindow(hwnd)) return ERROR;
  RECT update{};
  GetUpdateRect(hwnd, &update, FALSE);
  if (update.right <= update.left || update.bottom <= update.top) return ClipKind(*d);
  return ExcludeDeviceRect(*d, IRect{update.left, update.top, update.right, update.bottom});
}

// The offset is in logical units.
int OffsetClipRgn(HDC dc, int dx, int dy) {
  if (meta::Record(dc, META_OFFSETCLIPRGN, {dx, dy})) return SIMPLEREGION;
  DC* d = LookupDC(dc);
  if (!d) return ERROR;
  if (d->state.clip) d->state.clip->Offset(LogicalToDeviceX(*d, dx), LogicalToDeviceY(*d, dy));
  return ClipKind(*d);
}

// The box is the device box's corners in logical units (top above bottom on the device).
int GetClipBox(HDC dc, LPRECT rect) {
  DC* d = LookupDC(dc);
  if (!d || !rect) return ERROR;
  RegionShape reach = Reach(*d);
  if (reach.Empty()) {
    *rect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  IRect b = reach.Bounds();
  int32_t l = 0, t = 0, r = 0, bt = 0;
  DeviceToLogical(*d, b.left, b.top, &l, &t);
  DeviceToLogical(*d, b.right, b.bottom, &r, &bt);
  *rect = RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
               static_cast<int16_t>(bt)};
  return reach.Complexity();
}

BOOL PtVisible(HDC dc, int x, int y) {
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  Pt p = ToDevice(*d, x, y);
  return Reach(*d).Contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC dc, LPCRECT rect) {
  DC* d = LookupDC(dc);
  if (!d || !rect) return FALSE;
  return Reach(*d).Intersects(DeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom))
             ? TRUE
             : FALSE;
}

}  // extern "C"
