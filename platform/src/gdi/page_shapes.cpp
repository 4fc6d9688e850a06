// Lines, shapes and brush fills on printer pages as paths. The geometry is the raster
// code's: a box shape covers left..right-1; a one-pixel pen takes the shape's outermost
// pixels, a wide one the band between the shape grown by half its width and the shape
// shrunk by the rest; the brush fills what lies inside the pen. Here the same outlines are
// curves (ellipses and their arcs as Bezier quarters) filled on the page, so a shape costs
// its outline whatever its size, and prints smooth at any resolution.
#include "gdi/page_shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace platform::gdi {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A one-pixel pen's line on the page: half a device pixel along the centres of the pixels the
// raster line takes, so that a renderer taking every pixel a path touches takes those and
// not their neighbours (a page's own pixels take it a pixel wide).
constexpr double kThinPen = 0.5;
// How far from the page a path may reach, in device pixels (metres of paper): cairo holds
// path coordinates in fixed point, and flattens curves into more pieces the larger they are.
// A shape reaching further (a mapping can throw coordinates millions of pixels out) is drawn
// by the raster code, which builds only the part that can be seen.
constexpr double kPathReach = 1 << 16;
bool Within(double v) { return std::fabs(v) <= kPathReach; }
bool Within(const std::vector<Pt>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](const Pt& p) { return Within(p.x) && Within(p.y); });
}

// ---- Paths in device pixels ---------------------------------------------------------------

void PathMove(PagePath& p, double x, double y) {
  p.verbs.push_back(PagePath::kMove);
  p.xy.insert(p.xy.end(), {x, y});
}
void PathLine(PagePath& p, double x, double y) {
  p.verbs.push_back(PagePath::kLine);
  p.xy.insert(p.xy.end(), {x, y});
}
void PathClose(PagePath& p) { p.verbs.push_back(PagePath::kClose); }

// The part of the ellipse around (cx, cy) from parameter t0 to t1 (counter-clockwise on the
// device when t1 > t0), as Bezier curves of at most a quarter turn each; `join` draws a line
// to its start, else the arc begins a new subpath.
void AddArc(PagePath& p, double cx, double cy, double rx, double ry, double t0, double t1,
            bool join) {
  auto at = [&](double t) { return std::make_pair(cx + rx * std::cos(t), cy - ry * std::sin(t)); };
  auto [sx, sy] = at(t0);
  if (join)
    PathLine(p, sx, sy);
  else
    PathMove(p, sx, sy);
  const int pieces =
      std::max(1, static_cast<int>(std::ceil(std::fabs(t1 - t0) / (kPi / 2) - 1e-9)));
  const double step = (t1 - t0) / pieces;
  const double h = 4.0 / 3.0 * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    const double a = t0 + i * step, b = a + step;
    auto [ax, ay] = at(a);
    auto [bx, by] = at(b);
    p.verbs.push_back(PagePath::kCurve);
    p.xy.insert(p.xy.end(), {ax - h * rx * std::sin(a), ay - h * ry * std::cos(a),
                             bx + h * rx * std::sin(b), by + h * ry * std::cos(b), bx, by});
  }
}

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};
Box BoxOf(const IRect& r) {
  return Box{double(r.left), double(r.top), double(r.right), double(r.bottom)};
}
Box Grown(const Box& b, double left, double top, double right, double bottom) {
  return Box{b.left - left, b.top - top, b.right + right, b.bottom + bottom};
}

// A shape in a box, starting at its rightmost point on the centre line and running
// counter-clockwise (where a styled pen's pattern starts); `inset` is how far the box was
// shrunk from the shape's own.
using MakePath = std::function<void(PagePath&, const Box&, double inset)>;

void RectPath(PagePath& p, const Box& b, double) {
  const double cy = (b.top + b.bottom) / 2;
  PathMove(p, b.right, cy);
  PathLine(p, b.right, b.top);
  PathLine(p, b.left, b.top);
  PathLine(p, b.left, b.bottom);
  PathLine(p, b.right, b.bottom);
  PathClose(p);
}

void EllipsePath(PagePath& p, const Box& b, double) {
  AddArc(p, (b.left + b.right) / 2, (b.top + b.bottom) / 2, (b.right - b.left) / 2,
         (b.bottom - b.top) / 2, 0, 2 * kPi, false);
  PathClose(p);
}

// Corners that are quarters of an ellipse of the given size, at most the box's own.
void RoundRectPath(PagePath& p, const Box& b, double ellipseW, double ellipseH) {
  const double ew = std::min(std::fabs(ellipseW), b.right - b.left);
  const double eh = std::min(std::fabs(ellipseH), b.bottom - b.top);
  if (ew < 1 || eh < 1) {
    RectPath(p, b, 0);
    return;
  }
  const double rx = ew / 2, ry = eh / 2;
  PathMove(p, b.right, (b.top + b.bottom) / 2);
  AddArc(p, b.right - rx, b.top + ry, rx, ry, 0, kPi / 2, true);
  AddArc(p, b.left + rx, b.top + ry, rx, ry, kPi / 2, kPi, true);
  AddArc(p, b.left + rx, b.bottom - ry, rx, ry, kPi, 1.5 * kPi, true);
  AddArc(p, b.right - rx, b.bottom - ry, rx, ry, 1.5 * kPi, 2 * kPi, true);
  PathClose(p);
}

void Append(PagePath& to, const PagePath& from) {
  to.verbs.insert(to.verbs.end(), from.verbs.begin(), from.verbs.end());
  to.xy.insert(to.xy.end(), from.xy.begin(), from.xy.end());
}

// The area a path encloses (its curves counted by their control points): what the drawing
// log counts as the pixels a path covers.
double AreaOf(const PagePath& p) {
  double sum = 0, fx = 0, fy = 0, lx = 0, ly = 0;
  size_t k = 0;
  auto edge = [&](double x, double y) {
    sum += lx * y - x * ly;
    lx = x;
    ly = y;
  };
  for (uint8_t verb : p.verbs) {
    if (verb == PagePath::kMove) {
      edge(fx, fy);
      fx = lx = p.xy[k];
      fy = ly = p.xy[k + 1];
      k += 2;
    } else if (verb == PagePath::kLine) {
      edge(p.xy[k], p.xy[k + 1]);
      k += 2;
    } else if (verb == PagePath::kCurve) {
      for (int i = 0; i < 3; ++i) edge(p.xy[k + 2 * i], p.xy[k + 2 * i + 1]);
      k += 6;
    }
  }
  edge(fx, fy);
  return std::fabs(sum) / 2;
}

// ---- What a brush or pen does to the page -------------------------------------------------

enum class Effect { Nothing, Paints, ReadsPage };

// The value an operation gives every page pixel, when it gives all the same one (pixels are
// 24-bit and the operations bitwise, so black and white pages tell).
std::optional<uint32_t> Fixed(const PageOp& op, uint32_t pixel) {
  const uint32_t onBlack = op(pixel, 0), onWhite = op(pixel, 0xFFFFFF);
  if (onBlack != onWhite) return std::nullopt;
  return onBlack;
}
bool Keeps(const PageOp& op, uint32_t pixel) {
  return op(pixel, 0) == 0 && op(pixel, 0xFFFFFF) == 0xFFFFFF;
}

Effect BrushOnPage(const BrushPaint& b, const PageOp& op, PageBrush* out) {
  if (b.Empty()) return Effect::Nothing;
  out->originX = b.OriginX();
  out->originY = b.OriginY();
  if (std::optional<uint32_t> solid = b.Solid()) {
    if (Keeps(op, *solid)) return Effect::Nothing;
    std::optional<uint32_t> v = Fixed(op, *solid);
    if (!v) return Effect::ReadsPage;
    out->kind = PageBrush::Kind::Solid;
    out->rgb = *v;
    return Effect::Paints;
  }
  if (b.Hatch() >= 0 && !b.GapsDrawn()) {
    // Lines over the page; an opaque hatch paints its whole cell, as a pattern brush does.
    if (Keeps(op, b.HatchPixel())) return Effect::Nothing;
    std::optional<uint32_t> ink = Fixed(op, b.HatchPixel());
    if (!ink) return Effect::ReadsPage;
    out->kind = PageBrush::Kind::Hatch;
    out->hatch = b.Hatch();
    out->rgb = *ink;
    return Effect::Paints;
  }
  auto cell = std::make_shared<std::vector<uint32_t>>();
  cell->reserve(b.Cells().size());
  for (uint32_t p : b.Cells()) {
    std::optional<uint32_t> v = Fixed(op, p);
    if (!v) return Effect::ReadsPage;
    cell->push_back(*v);
  }
  out->kind = PageBrush::Kind::Pattern;
  out->cellWidth = b.CellWidth();
  out->cellHeight = b.CellHeight();
  out->cell = std::move(cell);
  return Effect::Paints;
}

// A pen's line and (styled, OPAQUE) gap colours on the page; none where they keep the page.
struct PenInk {
  Effect effect = Effect::Nothing;
  std::optional<uint32_t> line, gap;
};

PenInk PenOnPage(const PenPaint& pen, int rop2) {
  PenInk ink;
  if (pen.none) return ink;
  PageOp op = [rop2](uint32_t p, uint32_t dest) { return ApplyRop2(rop2, p, dest); };
  auto one = [&](uint32_t pixel, std::optional<uint32_t>& out) {
    if (Keeps(op, pixel)) return true;
    out = Fixed(op, pixel);
    return out.has_value();
  };
  const bool styled = pen.width == 1 && pen.style != PS_SOLID;
  if (!one(pen.pixel, ink.line) || (styled && pen.gapDrawn && !one(pen.gap, ink.gap))) {
    ink.effect = Effect::ReadsPage;
    return ink;
  }
  ink.effect = ink.line || ink.gap ? Effect::Paints : Effect::Nothing;
  return ink;
}

// Counts about the pixels a path covers for the drawing log: at most what the DC can reach.
void Count(DC& d, double pixels) {
  const IRect reach = DrawableAreaWithoutPixels(d).Bounds();
  const double most = double(reach.right - reach.left) * double(reach.bottom - reach.top);
  const double total = d.pixelsSinceLog + std::clamp(pixels, 0.0, most);
  d.pixelsSinceLog = static_cast<int>(std::min(total, double(INT32_MAX)));
}

void Fill(DC& d, const PagePath& path, bool winding, const PageBrush& brush,
          const std::vector<PagePath>& clips, double area) {
  RecordPagePath(d, path, winding, brush, clips);
  Count(d, area);
}

void FillColour(DC& d, const PagePath& path, bool winding, uint32_t rgb,
                const std::vector<PagePath>& clips, double area) {
  PageBrush brush;
  brush.rgb = rgb;
  Fill(d, path, winding, brush, clips, area);
}

void Stroke(DC& d, const PagePath& path, double width, bool round, uint32_t rgb,
            const std::vector<PagePath>& clips, double length,
            const std::vector<double>& dashes = {}, double offset = 0) {
  printers::PathStroke s;
  s.path = path;
  s.width = width;
  s.round = round;
  s.rgb = rgb;
  s.dashes = dashes;
  s.dashOffset = offset;
  s.clipPaths = clips;
  RecordPageStroke(d, std::move(s));
  Count(d, length * std::max(width, 1.0));
}

// ---- Pen lines ----------------------------------------------------------------------------

double PixelCentre(int32_t v) { return v + 0.5; }

// The points with repeats next to each other left out (a segment of no length draws nothing).
std::vector<Pt> Distinct(const std::vector<Pt>& points) {
  std::vector<Pt> out;
  for (const Pt& p : points) {
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  }
  return out;
}

// One step of a one-pixel line from a towards b: a pixel along its longer side.
std::pair<double, double> Step(const Pt& a, const Pt& b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double n = std::max(std::fabs(dx), std::fabs(dy));
  return n == 0 ? std::make_pair(0.0, 0.0) : std::make_pair(dx / n, dy / n);
}

// A one-pixel line through the pixels' centres, from the whole first pixel to the last one
// (`last`) or to where the last pixel begins (LineTo leaves the end out).
PagePath ThinPath(const std::vector<Pt>& points, bool closed, bool last) {
  PagePath p;
  if (points.size() < 2) return p;
  auto [fx, fy] = Step(points[0], points[1]);
  PathMove(p, PixelCentre(points[0].x) - (closed ? 0 : fx / 2),
           PixelCentre(points[0].y) - (closed ? 0 : fy / 2));
  for (size_t i = 1; i + 1 < points.size(); ++i)
    PathLine(p, PixelCentre(points[i].x), PixelCentre(points[i].y));
  const Pt& end = points.back();
  if (closed) {
    PathLine(p, PixelCentre(end.x), PixelCentre(end.y));
    PathClose(p);
  } else {
    auto [lx, ly] = Step(points[points.size() - 2], end);
    const double k = last ? 0.5 : -0.5;
    PathLine(p, PixelCentre(end.x) + k * lx, PixelCentre(end.y) + k * ly);
  }
  return p;
}

double PolylineLength(const std::vector<Pt>& points, bool closed) {
  double sum = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    sum += std::hypot(double(points[i + 1].x) - points[i].x, double(points[i + 1].y) - points[i].y);
  if (closed && points.size() > 2)
    sum += std::hypot(double(points[0].x) - points.back().x, double(points[0].y) - points.back().y);
  return sum;
}

// A wide pen's line: the pixels whose centres lie within width/2 of the path, which runs
// through pixel centres for odd widths and along pixel corners for even ones, with round
// ends and joins.
PagePath WidePagePath(const std::vector<Pt>& points, bool closed, int width) {
  PagePath p;
  const double shift = (width % 2) ? 0.5 : 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      PathMove(p, points[i].x + shift, points[i].y + shift);
    else
      PathLine(p, points[i].x + shift, points[i].y + shift);
  }
  if (points.size() == 1) PathLine(p, points[0].x + shift, points[0].y + shift);
  if (closed && points.size() > 2) PathClose(p);
  return p;
}

// A styled one-pixel pen along a polyline: each segment dashes by its steps along its longer
// side (as the raster line counts them), the pattern running on from segment to segment.
void StyledLines(DC& d, const PenPaint& pen, const PenInk& ink, const std::vector<Pt>& points,
                 bool closed) {
  std::vector<Pt> path = points;
  if (closed && path.size() > 2) path.push_back(path.front());
  const std::vector<int>& pattern = PenStylePattern(pen.style);
  int period = 0;
  for (int length : pattern) period += length;
  int64_t walked = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Pt& a = path[i];
    const Pt& b = path[i + 1];
    const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    const int64_t steps = std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y));
    if (steps == 0) continue;
    const double scale = len / double(steps);
    PagePath segment = ThinPath({a, b}, false, false);
    if (ink.gap) Stroke(d, segment, kThinPen, false, *ink.gap, {}, len);
    if (ink.line) {
      std::vector<double> dashes;
      for (int length : pattern) dashes.push_back(length * scale);
      Stroke(d, segment, kThinPen, false, *ink.line, {}, len / 2, dashes,
             double(walked % period) * scale);
    }
    walked += steps;
  }
}

// A styled one-pixel pen around a closed outline. The raster code runs the pattern over the
// outline's pixels in order, one pixel a step, and an outline has one pixel per step along
// its steeper axis; so each piece of the outline (a line, or a curve of a few degrees) dashes
// with its lengths stretched by how far a step goes along it, the pattern running on.
void StyledOutline(DC& d, const PagePath& outline, const PenPaint& pen, const PenInk& ink,
                   const std::vector<PagePath>& clips, double around) {
  if (ink.gap) Stroke(d, outline, kThinPen, false, *ink.gap, clips, around);
  if (!ink.line) return;
  const std::vector<int>& pattern = PenStylePattern(pen.style);
  int period = 0;
  for (int length : pattern) period += length;
  double walked = 0, fx = 0, fy = 0, x = 0, y = 0;
  size_t k = 0;
  auto piece = [&](const double* xy, bool curve) {
    const double ex = curve ? xy[4] : xy[0], ey = curve ? xy[5] : xy[1];
    double dx = ex - x, dy = ey - y;
    double len = std::hypot(dx, dy);
    if (curve) {
      const double poly = std::hypot(xy[0] - x, xy[1] - y) +
                          std::hypot(xy[2] - xy[0], xy[3] - xy[1]) +
                          std::hypot(ex - xy[2], ey - xy[3]);
      len = (len + poly) / 2;
    }
    const double chord = std::hypot(dx, dy);
    if (len > 0 && chord > 0) {
      const double scale = chord / std::max(std::fabs(dx), std::fabs(dy));
      PagePath one;
      PathMove(one, x, y);
      one.verbs.push_back(curve ? PagePath::kCurve : PagePath::kLine);
      one.xy.insert(one.xy.end(), xy, xy + (curve ? 6 : 2));
      std::vector<double> dashes;
      for (int length : pattern) dashes.push_back(length * scale);
      Stroke(d, one, kThinPen, false, *ink.line, clips, len / 2, dashes,
             std::fmod(walked, period) * scale);
      walked += len / scale;
    }
    x = ex;
    y = ey;
  };
  for (uint8_t verb : outline.verbs) {
    if (verb == PagePath::kMove) {
      fx = x = outline.xy[k];
      fy = y = outline.xy[k + 1];
      k += 2;
    } else if (verb == PagePath::kLine) {
      piece(&outline.xy[k], false);
      k += 2;
    } else if (verb == PagePath::kCurve) {
      piece(&outline.xy[k], true);
      k += 6;
    } else {
      const double back[2] = {fx, fy};
      piece(back, false);
    }
  }
}

// The same path with each curve split in eight (the pieces a styled pen dashes by).
PagePath Refined(const PagePath& path) {
  PagePath out;
  size_t k = 0;
  double x = 0, y = 0;
  for (uint8_t verb : path.verbs) {
    if (verb == PagePath::kCurve) {
      // de Casteljau, t from 0 to 1 in eighths: each piece is the curve between two steps.
      const double* c = &path.xy[k];
      const double px[4] = {x, c[0], c[2], c[4]}, py[4] = {y, c[1], c[3], c[5]};
      auto point = [&](double t, int order, double* ox, double* oy) {
        double ax[4], ay[4];
        std::copy(px, px + 4, ax);
        std::copy(py, py + 4, ay);
        for (int n = 3; n > 3 - order; --n)
          for (int i = 0; i < n; ++i) {
            ax[i] = ax[i] + t * (ax[i + 1] - ax[i]);
            ay[i] = ay[i] + t * (ay[i + 1] - ay[i]);
          }
        *ox = ax[0];
        *oy = ay[0];
      };
      // The derivative of the cubic at t, for the control points of each piece.
      auto tangent = [&](double t, double* tx, double* ty) {
        const double u = 1 - t;
        *tx = 3 * (u * u * (px[1] - px[0]) + 2 * u * t * (px[2] - px[1]) + t * t * (px[3] - px[2]));
        *ty = 3 * (u * u * (py[1] - py[0]) + 2 * u * t * (py[2] - py[1]) + t * t * (py[3] - py[2]));
      };
      constexpr int kPieces = 8;
      for (int i = 0; i < kPieces; ++i) {
        const double a = double(i) / kPieces, b = double(i + 1) / kPieces, h = (b - a) / 3;
        double ax, ay, bx, by, tax, tay, tbx, tby;
        point(a, 3, &ax, &ay);
        point(b, 3, &bx, &by);
        tangent(a, &tax, &tay);
        tangent(b, &tbx, &tby);
        out.verbs.push_back(PagePath::kCurve);
        out.xy.insert(out.xy.end(),
                      {ax + h * tax, ay + h * tay, bx - h * tbx, by - h * tby, bx, by});
      }
      x = c[4];
      y = c[5];
      k += 6;
      continue;
    }
    out.verbs.push_back(verb);
    if (verb == PagePath::kMove || verb == PagePath::kLine) {
      x = path.xy[k];
      y = path.xy[k + 1];
      out.xy.insert(out.xy.end(), {x, y});
      k += 2;
    }
  }
  return out;
}

// A pen along device points on the page, as the raster code draws it.
void PenLines(DC& d, const PenPaint& pen, const PenInk& ink, const std::vector<Pt>& given,
              bool closed, bool last) {
  std::vector<Pt> points = Distinct(given);
  if (closed && points.size() > 1 && points.front().x == points.back().x &&
      points.front().y == points.back().y)
    points.pop_back();
  if (points.empty()) return;
  if (pen.width > 1) {
    if (ink.line)
      Stroke(d, WidePagePath(points, closed, pen.width), pen.width, true, *ink.line, {},
             PolylineLength(points, closed));
    return;
  }
  if (points.size() == 1) {
    // A line of no length draws nothing, unless its last pixel is drawn.
    if (last && ink.line) {
      PagePath dot;
      RectPath(dot,
               Box{double(points[0].x), double(points[0].y), points[0].x + 1.0, points[0].y + 1.0},
               0);
      FillColour(d, dot, true, *ink.line, {}, 1);
    }
    return;
  }
  if (pen.style != PS_SOLID) {
    StyledLines(d, pen, ink, points, closed && points.size() > 2);
    return;
  }
  if (ink.line)
    Stroke(d, ThinPath(points, closed && points.size() > 2, last), kThinPen, false, *ink.line, {},
           PolylineLength(points, closed));
}

// ---- Closed shapes ------------------------------------------------------------------------

// The part of the plane from angle `from` through `sweep` around (cx, cy), reaching `reach`
// pixels out.
PagePath Wedge(double cx, double cy, double reach, double from, double sweep) {
  PagePath p;
  PathMove(p, cx, cy);
  const int pieces = std::max(2, static_cast<int>(std::ceil(sweep / (kPi / 4))));
  // Corners this far out keep the polygon's sides beyond the reach.
  const double r = reach / std::cos(sweep / pieces / 2);
  for (int i = 0; i <= pieces; ++i) {
    const double a = from + sweep * i / pieces;
    PathLine(p, cx + r * std::cos(a), cy - r * std::sin(a));
  }
  PathClose(p);
  return p;
}

// The side of the line through pixel a's centre along (ux, uy) that `side` names.
PagePath HalfPlane(const Pt& a, double ux, double uy, double side, double reach) {
  PagePath p;
  const double len = std::hypot(ux, uy);
  if (len == 0) return p;
  ux = ux / len * reach;
  uy = uy / len * reach;
  // (-uy, ux) points to where the raster test's sign is positive.
  double nx = -uy, ny = ux;
  if (side < 0) {
    nx = -nx;
    ny = -ny;
  }
  const double px = PixelCentre(a.x), py = PixelCentre(a.y);
  PathMove(p, px - ux, py - uy);
  PathLine(p, px + ux, py + uy);
  PathLine(p, px + ux + nx, py + uy + ny);
  PathLine(p, px - ux + nx, py - uy + ny);
  PathClose(p);
  return p;
}

// The parameter of the ellipse point that lies at polar angle `angle` from its centre.
double ParameterAt(double rx, double ry, double angle) {
  return std::atan2(rx * std::sin(angle), ry * std::cos(angle));
}

}  // namespace

bool DrawPageShape(DC& d, const PageShape& shape) {
  if (!KeepsPageText(d)) return false;
  const int rop2 = d.state.rop2;
  const PenPaint pen = RealizePen(d);
  const PenInk ink = PenOnPage(pen, rop2);
  PageBrush brush;
  const bool filled = shape.kind != PageShapeKind::Arc;
  const Effect fill =
      filled ? BrushOnPage(
                   BrushPaint(d, d.state.brush),
                   [rop2](uint32_t p, uint32_t dest) { return ApplyRop2(rop2, p, dest); }, &brush)
             : Effect::Nothing;
  if (fill == Effect::ReadsPage || ink.effect == Effect::ReadsPage) return false;

  MakePath make;
  switch (shape.kind) {
    case PageShapeKind::Rectangle:
      make = RectPath;
      break;
    case PageShapeKind::RoundRect:
      make = [&](PagePath& p, const Box& b, double inset) {
        RoundRectPath(p, b, std::max(0.0, shape.ellipseW - 2 * inset),
                      std::max(0.0, shape.ellipseH - 2 * inset));
      };
      break;
    default:
      make = EllipsePath;
      break;
  }
  // An empty box shows nothing, unless a wide pen's band around it does.
  if (shape.box.Empty() && (pen.none || pen.width == 1)) return true;
  const Box box = BoxOf(shape.box);
  const double w = pen.width;
  if (!Within(box.left - w) || !Within(box.top - w) || !Within(box.right + w) ||
      !Within(box.bottom + w))
    return false;
  Box outer = box, inner = Grown(box, 0, 0, -1, -1);
  double innerInset = 0;
  if (!pen.none && pen.width == 1) {
    inner = Grown(box, -1, -1, -1, -1);
    innerInset = 1;
  } else if (!pen.none) {
    if (!pen.insideFrame)
      outer = Grown(box, pen.width / 2, pen.width / 2, (pen.width - 1) / 2, (pen.width - 1) / 2);
    inner = Grown(outer, -w, -w, -w, -w);
    innerInset = w;
  }

  // What arcs, pies and chords take of the ellipse.
  const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const bool part = shape.kind == PageShapeKind::Arc || shape.kind == PageShapeKind::Pie ||
                    shape.kind == PageShapeKind::Chord;
  const bool whole = !part || shape.sweep >= 2 * kPi;
  std::vector<PagePath> interiorClip, edgeClip;
  std::vector<Pt> lines;
  if (part && !whole) {
    const double reach = 2 * (outer.right - outer.left + outer.bottom - outer.top) + 8;
    PagePath wedge = Wedge(cx, cy, reach, shape.from, shape.sweep);
    edgeClip.push_back(wedge);
    if (shape.kind == PageShapeKind::Pie) {
      interiorClip.push_back(wedge);
      lines = {shape.e1, shape.centre, shape.e2};
    } else if (shape.kind == PageShapeKind::Chord) {
      const double mid = shape.from + shape.sweep / 2;
      const double rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
      const double mx = cx + rx * std::cos(mid), my = cy - ry * std::sin(mid);
      const double ux = double(shape.e2.x) - shape.e1.x, uy = double(shape.e2.y) - shape.e1.y;
      const double side = ux * (my - shape.e1.y - 0.5) - uy * (mx - shape.e1.x - 0.5);
      if (side != 0 && (ux != 0 || uy != 0)) {
        PagePath half = HalfPlane(shape.e1, ux, uy, side, reach);
        interiorClip.push_back(half);
        edgeClip.push_back(half);
      }
      lines = {shape.e1, shape.e2};
    }
  }

  // The brush inside the pen.
  if (fill == Effect::Paints && !inner.Empty()) {
    PagePath p;
    make(p, inner, innerInset);
    Fill(d, p, true, brush, interiorClip, AreaOf(p));
  }
  if (pen.none || ink.effect == Effect::Nothing) return true;
  // The pen: a one-pixel line through the centres of the outermost pixels (styled or solid),
  // or the band between two outlines.
  if (pen.width == 1) {
    PagePath mid;
    const Box centres = Grown(box, -0.5, -0.5, -0.5, -0.5);
    if (shape.kind == PageShapeKind::Rectangle) {
      // The pattern starts at the top-left corner and runs clockwise, as the raster
      // rectangle's polyline does.
      PathMove(mid, centres.left, centres.top);
      PathLine(mid, centres.right, centres.top);
      PathLine(mid, centres.right, centres.bottom);
      PathLine(mid, centres.left, centres.bottom);
      PathClose(mid);
    } else if (part || shape.kind == PageShapeKind::Ellipse) {
      const double rx = (centres.right - centres.left) / 2, ry = (centres.bottom - centres.top) / 2;
      const double t = ParameterAt(rx, ry, part ? shape.from : 0);
      AddArc(mid, cx, cy, rx, ry, t, t + 2 * kPi, false);
    } else {
      make(mid, centres, 0.5);
    }
    const double around = 2 * (centres.right - centres.left + centres.bottom - centres.top);
    if (pen.style == PS_SOLID) {
      Stroke(d, mid, kThinPen, false, *ink.line, edgeClip, around);
    } else {
      StyledOutline(d, Refined(mid), pen, ink, edgeClip, around);
    }
  } else if (ink.line) {
    PagePath band;
    make(band, outer, 0);
    const double outerArea = AreaOf(band);
    double innerArea = 0;
    if (!inner.Empty()) {
      PagePath hole;
      make(hole, inner, innerInset);
      innerArea = AreaOf(hole);
      Append(band, hole);
    }
    FillColour(d, band, false, *ink.line, edgeClip, std::max(0.0, outerArea - innerArea));
  }
  // The straight edges of pies and chords: lines of the pen, solid whatever its style.
  if (!lines.empty() && ink.line) {
    PenPaint solid = pen;
    solid.style = PS_SOLID;
    PenInk lineInk;
    lineInk.line = ink.line;
    PenLines(d, solid, lineInk, lines, false, true);
  }
  return true;
}

bool DrawPagePolygons(DC& d, const std::vector<std::vector<Pt>>& polygons) {
  if (!KeepsPageText(d)) return false;
  if (!std::all_of(polygons.begin(), polygons.end(),
                   [](const std::vector<Pt>& poly) { return Within(poly); }))
    return false;
  const int rop2 = d.state.rop2;
  const PenPaint pen = RealizePen(d);
  const PenInk ink = PenOnPage(pen, rop2);
  PageBrush brush;
  const Effect fill = BrushOnPage(
      BrushPaint(d, d.state.brush),
      [rop2](uint32_t p, uint32_t dest) { return ApplyRop2(rop2, p, dest); }, &brush);
  if (fill == Effect::ReadsPage || ink.effect == Effect::ReadsPage) return false;
  if (fill == Effect::Paints) {
    // Vertices as given: a pixel is filled when its centre lies inside.
    PagePath p;
    double area = 0;
    for (const auto& poly : polygons) {
      if (poly.empty()) continue;
      PagePath one;
      PathMove(one, poly[0].x, poly[0].y);
      for (size_t i = 1; i < poly.size(); ++i) PathLine(one, poly[i].x, poly[i].y);
      PathClose(one);
      area += AreaOf(one);
      Append(p, one);
    }
    if (!p.verbs.empty()) Fill(d, p, d.state.polyFillMode == WINDING, brush, {}, area);
  }
  if (ink.effect == Effect::Paints) {
    for (const auto& poly : polygons) PenLines(d, pen, ink, poly, true, false);
  }
  return true;
}

bool DrawPagePolyline(DC& d, const PenPaint& pen, const std::vector<Pt>& points, bool closed,
                      int rop2) {
  if (!KeepsPageText(d) || !Within(points) || !Within(pen.width)) return false;
  const PenInk ink = PenOnPage(pen, rop2);
  if (ink.effect == Effect::ReadsPage) return false;
  if (ink.effect == Effect::Paints) PenLines(d, pen, ink, points, closed, false);
  return true;
}

bool FillPageRegion(DC& d, const RegionShape& area, const BrushPaint& b, const PageOp& op) {
  if (!KeepsPageText(d)) return false;
  PageBrush brush;
  const Effect effect = BrushOnPage(b, op, &brush);
  if (effect == Effect::ReadsPage) return false;
  const RegionShape clipped = RegionShape::Combine(area, DrawableAreaWithoutPixels(d), RGN_AND);
  if (effect == Effect::Nothing || clipped.Empty()) return true;
  PagePath p;
  RectPath(p, BoxOf(clipped.Bounds()), 0);
  RecordPagePath(d, p, true, brush, {}, &clipped);
  double pixels = 0;
  for (const IRect& q : clipped.Rects()) pixels += double(q.right - q.left) * (q.bottom - q.top);
  Count(d, pixels);
  return true;
}

}  // namespace platform::gdi
