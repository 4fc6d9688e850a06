// Closed shapes: Rectangle, RoundRect, Ellipse, Arc, Pie, Chord, Polygon and PolyPolygon.
// Each is split into an edge drawn with the pen and an interior filled with the brush, the two
// never overlapping, so a ROP2 touches every pixel once.
//
// A box shape in device units covers left..right-1 and top..bottom-1: a one-pixel pen draws
// the outermost pixels and the brush the rest. With no pen the interior is one pixel smaller
// across and down, as GDI fills it. A wide pen is centred on that edge (width/2 outside,
// the rest inside); PS_INSIDEFRAME keeps it inside the box.
#include <algorithm>
#include <cmath>
#include <functional>

#include "gdi/metafile_record.h"
#include "gdi/page_shapes.h"
#include "gdi/paint.h"

namespace platform::gdi {

namespace {

// Turns the closed-shape calls into pixel regions and paints them on a DC. Each call is first
// offered to the metafile recorder, which takes the logical coordinates as given; otherwise the DC
// is looked up, the coordinates become device units, and the page drawing gets its chance before
// any region is built. Box shapes then go through SplitShape, which yields an interior for the
// brush and an edge for the pen, while polygons build the two from their points. The parts must
// stay disjoint up to the painting, since both are combined with the DC's ROP2.
constexpr double kPi = 3.14159265358979323846;

// Builds a shape in a box; `inset` is how far the box was shrunk for a wide pen, `rows` the
// rows worth building.
using MakeShape = std::function<RegionShape(const IRect&, int inset, Rows rows)>;

struct Parts {
  RegionShape edge;      // drawn with the pen
  RegionShape interior;  // filled with the brush
};

// Negative amounts grow the box, which is how SplitShape gets the outer box of a wide pen.
IRect Inset(const IRect& r, int left, int top, int right, int bottom) {
  return IRect{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

// Builds the outer shape, then takes the edge as its boundary (one-pixel pen) or as the outer
// shape less a smaller inner one (wide pen). When the DC can reach nothing, both parts come back
// empty and the callers paint nothing.
Parts SplitShape(const DC& d, const IRect& box, const PenPaint& pen, const MakeShape& make) {
  Parts parts;
  // Rows a little past what the DC can reach, so that cutting the shape there makes no edge
  // that could show.
  IRect reach = ShapeReach(d);
  if (reach.Empty()) return parts;
  Rows rows = RowsOf(reach);
  if (pen.none) {
    // A box of 10..20 becomes 10..19 here, so the brush covers pixels 10 to 18.
    parts.interior = make(Inset(box, 0, 0, 1, 1), 0, rows);
    return parts;
  }
  RegionShape outer, inner;
  if (pen.width == 1) {
    outer = make(box, 0, rows);
    parts.edge = outer.Boundary();
    // The interior is what the boundary leaves, so the two cannot share a pixel whatever the
    // shape.
    parts.interior = RegionShape::Combine(outer, parts.edge, RGN_DIFF);
    return parts;
  }
  int w = pen.width;
  // An even width puts its odd pixel to the left and above. With width 4 a box of 10..20 grows to
  // 8..21 and the inner box is 12..17, so the pen covers pixels 8-11 and 17-20 around the
  // outermost pixels 10 and 19.
  IRect outerBox =
      pen.insideFrame ? box : Inset(box, -(w / 2), -(w / 2), -((w - 1) / 2), -((w - 1) / 2));
  outer = make(outerBox, 0, rows);
  // The inset passed along is the full pen width, because the inner box lies that far inside the
  // outer one; RoundRect shrinks its corners by it.
  inner = make(Inset(outerBox, w, w, w, w), w, rows);
  parts.edge = RegionShape::Combine(outer, inner, RGN_DIFF);
  parts.interior = inner;
  return parts;
}

// The region's pixels that pass a test, as a region again.
RegionShape Filter(const RegionShape& region, const std::function<bool(int, int)>& keep) {
  if (region.Empty()) return region;
  IRect b = region.Bounds();
  // One list of spans for each row of the bounds, indexed from b.top, so that rows without a kept
  // pixel stay in place as empty lists.
  std::vector<std::vector<Span>> rows(static_cast<size_t>(b.bottom - b.top));
  for (const IRect& r : region.Rects()) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      auto& row = rows[static_cast<size_t>(y - b.top)];
      for (int32_t x = r.left; x < r.right; ++x) {
        if (!keep(x, y)) continue;
        // Neighbouring pixels grow one half-open span: keeping x = 3, 4 and 6 gives {3,5} and
        // {6,7}. This joins spans across two rectangles as well when they touch and come left to
        // right.
        if (!row.empty() && row.back().right == x) {
          row.back().right = x + 1;
        } else {
          row.push_back(Span{x, x + 1});
        }
      }
    }
  }
  return RegionShape::FromRows(b.top, rows);
}

// A region's pixels ordered by their angle around a centre, counter-clockwise on the device
// from angle `from`, for a styled pen to run along.
std::vector<Pt> AroundCentre(const RegionShape& region, double cx, double cy, double from) {
  std::vector<std::pair<double, Pt>> sorted;
  for (const IRect& r : region.Rects()) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      for (int32_t x = r.left; x < r.right; ++x) {
        // Angles are taken at pixel centres, hence the 0.5, and y is negated because device rows
        // grow downwards while angles grow counter-clockwise.
        double a = std::atan2(-(y + 0.5 - cy), x + 0.5 - cx);
        // Both angles lie within -pi..pi, so adding 4 pi keeps the operand of fmod positive and
        // the result in 0..2 pi. An angle of -pi/2 measured from 0 becomes 3.5 pi, then 1.5 pi.
        sorted.emplace_back(std::fmod(a - from + 4 * kPi, 2 * kPi), Pt{x, y});
      }
    }
  }
  // The stable sort leaves pixels of equal angle in region order, so the same shape gets the same
  // pattern each time.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Pt> out;
  out.reserve(sorted.size());
  for (const auto& [angle, p] : sorted) out.push_back(p);
  return out;
}

// A solid or wide pen needs no order and fills the edge as a region. A one-pixel styled pen needs
// its pixels in sequence for the pattern to run, so they are sorted around the centre first.
void PaintEdge(DC& d, const PenPaint& pen, const RegionShape& edge, double cx, double cy,
               double from) {
  if (pen.none) return;
  if (pen.style == PS_SOLID || pen.width > 1) {
    FillRegionPixel(d, edge, pen.pixel, d.state.rop2);
  } else {
    StrokePixels(d, pen, AroundCentre(edge, cx, cy, from), d.state.rop2);
  }
}

// The inset goes unused: the ellipse follows from the shrunken box alone.
RegionShape EllipseShape(const IRect& r, int, Rows rows) {
  return RegionShape::FromEllipse(r, rows);
}
// Cuts the rectangle to the wanted rows itself. The cut makes a false top or bottom edge, which is
// harmless only because the rows reach past what the DC shows.
RegionShape RectShape(const IRect& r, int, Rows rows) {
  return RegionShape::FromRect(
      IRect{r.left, std::max(r.top, rows.first), r.right, std::min(r.bottom, rows.end)});
}

std::vector<int> Args(const IRect& r) { return {r.left, r.top, r.right, r.bottom}; }

PageShape Boxed(PageShapeKind kind, const IRect& box, int ellipseW = 0, int ellipseH = 0) {
  PageShape shape;
  shape.kind = kind;
  shape.box = box;
  shape.ellipseW = ellipseW;
  shape.ellipseH = ellipseH;
  return shape;
}

// Arc, Pie and Chord: which part of the ellipse they take.
enum class ArcKind { Arc, Pie, Chord };

// Works in angles around the box centre: the edge and interior of the whole ellipse are built
// first, then cut down to the sweep that runs counter-clockwise from the first radial to the
// second. The box must not be empty, which ArcCall sees to.
void DrawArc(DC& d, const IRect& box, Pt p1, Pt p2, ArcKind kind) {
  PenPaint pen = RealizePen(d);
  double cx = (double(box.left) + box.right) / 2, cy = (double(box.top) + box.bottom) / 2;
  double rx = (double(box.right) - box.left) / 2, ry = (double(box.bottom) - box.top) / 2;
  auto angleOf = [&](double x, double y) { return std::atan2(-(y - cy), x - cx); };
  double a1 = angleOf(p1.x + 0.5, p1.y + 0.5), a2 = angleOf(p2.x + 0.5, p2.y + 0.5);
  // The sweep is brought into 0..2 pi: from pi/2 to 0 it is 1.5 pi, the long way round by the left
  // and bottom.
  double sweep = std::fmod(a2 - a1 + 4 * kPi, 2 * kPi);
  if (sweep == 0) sweep = 2 * kPi;  // the same radial twice: the whole ellipse
  auto inSweep = [&](int x, int y) {
    double a = std::fmod(angleOf(x + 0.5, y + 0.5) - a1 + 4 * kPi, 2 * kPi);
    // The small tolerance keeps pixels on the closing radial that rounding would put just past it.
    return a <= sweep + 1e-12;
  };
  // Where a radial meets the ellipse, as a pixel of the box.
  auto onEllipse = [&](double angle) {
    double ex = cx + rx * std::cos(angle), ey = cy - ry * std::sin(angle);
    Pt p{static_cast<int32_t>(std::floor(ex)), static_cast<int32_t>(std::floor(ey))};
    // The right and bottom limits are exclusive: in a box 0..10, angle 0 gives x = 10, which is
    // drawn back to 9. The inner max keeps the bounds of std::clamp in order.
    p.x = std::clamp(p.x, box.left, std::max(box.left, box.right - 1));
    p.y = std::clamp(p.y, box.top, std::max(box.top, box.bottom - 1));
    return p;
  };
  Pt e1 = onEllipse(a1), e2 = onEllipse(a1 + sweep);
  Pt centre{static_cast<int32_t>(std::floor(cx)), static_cast<int32_t>(std::floor(cy))};
  PageShape page;
  page.kind = kind == ArcKind::Arc
                  ? PageShapeKind::Arc
                  : (kind == ArcKind::Pie ? PageShapeKind::Pie : PageShapeKind::Chord);
  page.box = box;
  page.from = a1;
  page.sweep = sweep;
  page.e1 = e1;
  page.e2 = e2;
  page.centre = centre;
  if (DrawPageShape(d, page)) return;

  Parts parts = SplitShape(d, box, pen, EllipseShape);
  // Only pixels the DC can draw are tested against the sweep, however large the ellipse.
  RegionShape reach = RegionShape::FromRect(DrawableAreaWithoutPixels(d).Bounds());
  // The filters below call a function for each pixel, so both parts are cut to the drawable bounds
  // before them, not after.
  parts.edge = RegionShape::Combine(parts.edge, reach, RGN_AND);
  parts.interior = RegionShape::Combine(parts.interior, reach, RGN_AND);
  RegionShape arcEdge = Filter(parts.edge, inSweep);
  RegionShape interior;
  std::vector<Pt> lines;  // the straight edges: two radials (Pie) or the chord
  if (kind == ArcKind::Pie) {
    interior = Filter(parts.interior, inSweep);
    lines = {e1, centre, e2};
  } else if (kind == ArcKind::Chord) {
    // The middle of the arc decides which side of the chord is inside; the sign of the cross
    // product with e1-e2 tells the sides apart.
    double mid = a1 + sweep / 2;
    double mx = cx + rx * std::cos(mid), my = cy - ry * std::sin(mid);
    double ux = e2.x - e1.x, uy = e2.y - e1.y;
    // The arc's middle is an exact position while e1 is a pixel, so half a pixel is taken off to
    // compare them at e1's centre. With e1 (10,5), e2 (5,0) and the middle near (9.4,1.6), side is
    // about 13.9; pixel (9,2) gives 10 and is kept, (5,5) gives -25 and is dropped.
    double side = ux * (my - e1.y - 0.5) - uy * (mx - e1.x - 0.5);
    // For a full sweep e1 and e2 are the same pixel and there is no chord to test against, so the
    // whole interior is taken.
    interior = sweep >= 2 * kPi ? parts.interior : Filter(parts.interior, [&](int x, int y) {
      double s = ux * (y - e1.y) - uy * (x - e1.x);
      return s * side >= 0;
    });
    if (sweep < 2 * kPi) {
      // The edge is held to the same side of the chord as the interior, so a wide arc does not
      // stick out past its straight line.
      arcEdge = Filter(
          arcEdge, [&](int x, int y) { return (ux * (y - e1.y) - uy * (x - e1.x)) * side >= 0; });
    }
    lines = {e1, e2};
  }
  RegionShape lineEdge;
  // An Arc has no entries in lines and a full sweep has no straight edge, so lineEdge stays empty
  // for both.
  if (!pen.none && lines.size() >= 2 && sweep < 2 * kPi) {
    IRect lineReach = ShapeReach(d);
    if (pen.width > 1) {
      lineEdge = WidePath(lines, false, pen.width, lineReach);
    } else {
      std::vector<Pt> pixels;
      for (size_t i = 0; i + 1 < lines.size(); ++i)
        LinePixels(lines[i], lines[i + 1], pixels, &lineReach);
      // The path is open, so its last point is added by itself.
      pixels.push_back(lines.back());
      lineEdge = RegionShape::FromPixels(pixels);
    }
  }
  if (kind != ArcKind::Arc) {
    // The brush gets only what neither pen part covers.
    RegionShape taken = RegionShape::Combine(arcEdge, lineEdge, RGN_OR);
    FillRegion(d, RegionShape::Combine(interior, taken, RGN_DIFF), BrushPaint(d, d.state.brush),
               d.state.rop2);
    // Where the line meets the arc the pixels belong to the arc alone. Painted twice with
    // R2_XORPEN they would return to their old colour.
    lineEdge = RegionShape::Combine(lineEdge, arcEdge, RGN_DIFF);
  }
  PaintEdge(d, pen, arcEdge, cx, cy, a1);
  if (kind != ArcKind::Arc && !pen.none) FillRegionPixel(d, lineEdge, pen.pixel, d.state.rop2);
}

// A polygon's fill leaves out the pixels its edge takes.
void DrawPolygons(DC& d, const std::vector<std::vector<Pt>>& polygons) {
  if (DrawPagePolygons(d, polygons)) return;
  PenPaint pen = RealizePen(d);
  IRect reach = ShapeReach(d);
  if (reach.Empty()) return;
  // All polygons go into one fill, so the fill mode also rules where they overlap: under ALTERNATE
  // an area inside two of them stays open.
  RegionShape fill = RegionShape::FromPolygons(polygons, d.state.polyFillMode, RowsOf(reach));
  RegionShape edges;
  if (!pen.none) {
    for (const auto& poly : polygons) {
      if (pen.width > 1) {
        edges = RegionShape::Combine(edges, WidePath(poly, true, pen.width, reach), RGN_OR);
      } else {
        std::vector<Pt> pixels;
        for (size_t i = 0; i + 1 < poly.size(); ++i)
          LinePixels(poly[i], poly[i + 1], pixels, &reach);
        // With two points the closing line would only run back over the first.
        if (poly.size() > 2) LinePixels(poly.back(), poly.front(), pixels, &reach);
        edges = RegionShape::Combine(edges, RegionShape::FromPixels(pixels), RGN_OR);
      }
    }
  }
  FillRegion(d, RegionShape::Combine(fill, edges, RGN_DIFF), BrushPaint(d, d.state.brush),
             d.state.rop2);
  // The strokes must cover the pixels gathered in edges, or gaps and doubly painted pixels would
  // show beside the fill. Keep both on the same closed path and pen width.
  for (const auto& poly : polygons) StrokePolyline(d, pen, poly, true, d.state.rop2);
}

// The points of all polygons run together in the log; where one ends is not recorded.
std::vector<int> Flatten(const std::vector<std::vector<Pt>>& polygons) {
  std::vector<int> args;
  for (const auto& poly : polygons) {
    for (const Pt& p : poly) args.insert(args.end(), {p.x, p.y});
  }
  return args;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (meta::Record(dc, META_RECTANGLE, {left, top, right, bottom})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  IRect box = DeviceRect(*d, left, top, right, bottom);
  if (DrawPageShape(*d, Boxed(PageShapeKind::Rectangle, box))) {
    LogCall(*d, "Rectangle", Args(box));
    return TRUE;
  }
  PenPaint pen = RealizePen(*d);
  Parts parts = SplitShape(*d, box, pen, RectShape);
  FillRegion(*d, parts.interior, BrushPaint(*d, d->state.brush), d->state.rop2);
  // A styled one-pixel pen walks the four corners from the top left, so its pattern follows the
  // sides instead of the angle order PaintEdge would use. An empty box has no corners to walk and
  // takes the other branch.
  if (!pen.none && pen.width == 1 && pen.style != PS_SOLID && !box.Empty()) {
    std::vector<Pt> corners{{box.left, box.top},
                            {box.right - 1, box.top},
                            {box.right - 1, box.bottom - 1},
                            {box.left, box.bottom - 1}};
    StrokePolyline(*d, pen, corners, true, d->state.rop2);
  } else if (!pen.none) {
    FillRegionPixel(*d, parts.edge, pen.pixel, d->state.rop2);
  }
  LogCall(*d, "Rectangle", Args(box));
  return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseW, int ellipseH) {
  if (meta::Record(dc, META_ROUNDRECT, {left, top, right, bottom, ellipseW, ellipseH})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  IRect box = DeviceRect(*d, left, top, right, bottom);
  int ew = DeviceWidth(*d, ellipseW, 0), eh = DeviceHeight(*d, ellipseH, 0);
  std::vector<int> args = Args(box);
  args.insert(args.end(), {ew, eh});
  if (DrawPageShape(*d, Boxed(PageShapeKind::RoundRect, box, ew, eh))) {
    LogCall(*d, "RoundRect", args);
    return TRUE;
  }
  PenPaint pen = RealizePen(*d);
  Parts parts = SplitShape(*d, box, pen, [&](const IRect& r, int inset, Rows rows) {
    // The corner ellipse loses the pen width on both sides so that the edge keeps its thickness
    // round the corner: 20 across with a pen of 3 leaves 14. A pen too wide for it stops at 0.
    return RegionShape::FromRoundRect(r, std::max(0, ew - 2 * inset), std::max(0, eh - 2 * inset),
                                      rows);
  });
  FillRegion(*d, parts.interior, BrushPaint(*d, d->state.brush), d->state.rop2);
  // A styled pattern starts at angle 0, the middle of the right side.
  PaintEdge(*d, pen, parts.edge, (double(box.left) + box.right) / 2,
            (double(box.top) + box.bottom) / 2, 0);
  LogCall(*d, "RoundRect", args);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (meta::Record(dc, META_ELLIPSE, {left, top, right, bottom})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  IRect box = DeviceRect(*d, left, top, right, bottom);
  if (DrawPageShape(*d, Boxed(PageShapeKind::Ellipse, box))) {
    LogCall(*d, "Ellipse", Args(box));
    return TRUE;
  }
  PenPaint pen = RealizePen(*d);
  Parts parts = SplitShape(*d, box, pen, EllipseShape);
  FillRegion(*d, parts.interior, BrushPaint(*d, d->state.brush), d->state.rop2);
  PaintEdge(*d, pen, parts.edge, (double(box.left) + box.right) / 2,
            (double(box.top) + box.bottom) / 2, 0);
  LogCall(*d, "Ellipse", Args(box));
  return TRUE;
}

namespace {

// Shared body of Arc, Pie and Chord, which differ only in record type, kind and log name. The
// radial points are mapped like the box, so angles are measured in device units.
BOOL ArcCall(HDC dc, WORD function, ArcKind kind, const char* name, int left, int top, int right,
             int bottom, int x1, int y1, int x2, int y2) {
  if (meta::Record(dc, function, {left, top, right, bottom, x1, y1, x2, y2})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  IRect box = DeviceRect(*d, left, top, right, bottom);
  Pt p1 = ToDevice(*d, x1, y1), p2 = ToDevice(*d, x2, y2);
  // An empty box draws nothing, yet the call is logged and succeeds.
  if (!box.Empty()) DrawArc(*d, box, p1, p2, kind);
  std::vector<int> args = Args(box);
  args.insert(args.end(), {p1.x, p1.y, p2.x, p2.y});
  LogCall(*d, name, args);
  return TRUE;
}

}  // namespace

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ArcCall(dc, META_ARC, ArcKind::Arc, "Arc", left, top, right, bottom, x1, y1, x2, y2);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ArcCall(dc, META_PIE, ArcKind::Pie, "Pie", left, top, right, bottom, x1, y1, x2, y2);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ArcCall(dc, META_CHORD, ArcKind::Chord, "Chord", left, top, right, bottom, x1, y1, x2, y2);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  // Checked ahead of recording, so a bad call fails on a metafile DC too.
  if (!points || count < 2) return FALSE;
  if (meta::RecordPoints(dc, META_POLYGON, points, count)) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  std::vector<std::vector<Pt>> polygons(1);
  for (int i = 0; i < count; ++i) polygons[0].push_back(ToDevice(*d, points[i].x, points[i].y));
  DrawPolygons(*d, polygons);
  LogCall(*d, "Polygon", Flatten(polygons));
  return TRUE;
}

BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons) {
  if (!points || !counts || polygons < 1) return FALSE;
  // Every count is checked before anything is recorded or drawn, so one bad polygon rejects the
  // whole call.
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) return FALSE;
  }
  if (meta::RecordPolyPolygon(dc, points, counts, polygons)) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  std::vector<std::vector<Pt>> device;
  // The points lie in one array and this cursor runs on from polygon to polygon: counts of 3 and 4
  // read points 0-2, then 3-6.
  const POINT* p = points;
  for (int i = 0; i < polygons; ++i) {
    device.emplace_back();
    for (int k = 0; k < counts[i]; ++k, ++p) device.back().push_back(ToDevice(*d, p->x, p->y));
  }
  DrawPolygons(*d, device);
  LogCall(*d, "PolyPolygon", Flatten(device));
  return TRUE;
}

}  // extern "C"
