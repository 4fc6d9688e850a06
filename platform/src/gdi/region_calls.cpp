// Region objects: creating them from shapes, their algebra, and questions about them.
#include <algorithm>

#include "gdi/gdi_objects.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Gives null when the handle does not name a region; the calls below test for that before they
// touch a shape.
Region* Find(HRGN region) { return LookupGdi<Region>(region, HandleKind::Region); }

// An empty shape still gets a region and a handle, so a null handle from the creators means bad
// arguments, not an empty area.
HRGN NewRegion(RegionShape shape) {
  auto region = std::make_unique<Region>();
  region->shape = std::move(shape);
  return NewHandle<HRGN>(HandleKind::Region, std::move(region));
}

// Accepts corners in either order: (10, 20, 4, 8) becomes (4, 8, 10, 20). Equal edges stay equal,
// which leaves the rectangle empty.
IRect Sorted(int left, int top, int right, int bottom) {
  return IRect{std::min(left, right), std::min(top, bottom), std::max(left, right),
               std::max(top, bottom)};
}

// Polygons of at least two points each; counts are checked before any point is read.
HRGN PolygonRegion(const POINT* points, const int* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons < 1 || (fillMode != ALTERNATE && fillMode != WINDING)) {
    return HRGN{};
  }
  std::vector<std::vector<POINT>> shapes;
  const POINT* p = points;
  for (int i = 0; i < polygons; ++i) {
    // Returning here leaves nothing to release, since the region is made only after the last
    // polygon.
    if (counts[i] < 2) return HRGN{};
    shapes.emplace_back(p, p + counts[i]);
    // The points of all polygons follow each other in one array: with counts 3 and 4, the second
    // polygon takes points 3 to 6.
    p += counts[i];
  }
  return NewRegion(RegionShape::FromPolygons(shapes, fillMode));
}

}  // namespace

extern "C" {

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(RegionShape::FromRect(Sorted(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(LPCRECT rect) {
  if (!rect) return HRGN{};
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return NewRegion(RegionShape::FromEllipse(Sorted(left, top, right, bottom)));
}

HRGN CreateEllipticRgnIndirect(LPCRECT rect) {
  if (!rect) return HRGN{};
  return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The ellipse size may be negative or too large: FromRoundRect takes its absolute value and limits
// it to the rectangle, and below 1 the corners stay square.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseW, int ellipseH) {
  return NewRegion(
      RegionShape::FromRoundRect(Sorted(left, top, right, bottom), ellipseW, ellipseH));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  return PolygonRegion(points, &count, 1, fillMode);
}

HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode) {
  return PolygonRegion(points, counts, polygons, fillMode);
}

void SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  // The shape is replaced inside the existing object, so the handle stays the same. A bad handle
  // is ignored without any answer.
  if (Region* r = Find(region)) r->shape = RegionShape::FromRect(Sorted(left, top, right, bottom));
}

// The destination may be one of the sources. Answers the kind of the result, ERROR for a
// bad handle or mode (the destination then stays as it was).
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  Region* d = Find(dest);
  Region* ra = Find(a);
  if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  // Handled before b is looked up, because a copy ignores b and callers may pass a null handle
  // there.
  if (mode == RGN_COPY) {
    d->shape = ra->shape;
    return d->shape.Complexity();
  }
  Region* rb = Find(b);
  if (!rb) return ERROR;
  // Combine builds a separate result before the assignment, which is what lets dest be a or b.
  // Taking (0, 0, 4, 10) from (0, 0, 10, 10) leaves (4, 0, 10, 10), a SIMPLEREGION.
  d->shape = RegionShape::Combine(ra->shape, rb->shape, mode);
  return d->shape.Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  Region* ra = Find(a);
  Region* rb = Find(b);
  if (!ra || !rb) return FALSE;
  return ra->shape == rb->shape ? TRUE : FALSE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* r = Find(region);
  if (!r) return ERROR;
  r->shape.Offset(dx, dy);
  return r->shape.Complexity();
}

// An empty region answers NULLREGION and an all-zero box.
int GetRgnBox(HRGN region, LPRECT rect) {
  Region* r = Find(region);
  if (!r || !rect) return ERROR;
  // Shapes hold 32-bit edges but RECT only 16, so an edge moved out to 40000 comes back as -25536.
  IRect b = r->shape.Bounds();
  *rect = RECT{static_cast<int16_t>(b.left), static_cast<int16_t>(b.top),
               static_cast<int16_t>(b.right), static_cast<int16_t>(b.bottom)};
  return r->shape.Complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  Region* r = Find(region);
  return r && r->shape.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, LPCRECT rect) {
  Region* r = Find(region);
  if (!r || !rect) return FALSE;
  // Sharing only an edge does not count, nor does an empty rectangle.
  return r->shape.Intersects(Sorted(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE
                                                                                       : FALSE;
}

}  // extern "C"
