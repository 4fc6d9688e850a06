// Banded regions: building them from rectangles, rows of runs and shapes, and their algebra.
// Every shape is kept canonical (bands sorted top to bottom, runs merged, equal neighbouring
// bands joined), so two regions cover the same pixels exactly when their rectangles match.
#include "gdi/region_shape.h"

#include <algorithm>
#include <cmath>

#include "wingdi.h"

namespace platform::gdi {

namespace {

struct Band {
  int32_t top = 0, bottom = 0;
  std::vector<Span> spans;  // sorted, disjoint, not touching
};

std::vector<Band> ToBands(const std::vector<IRect>& rects) {
  std::vector<Band> bands;
  for (const IRect& r : rects) {
    if (bands.empty() || bands.back().top != r.top) bands.push_back(Band{r.top, r.bottom, {}});
    bands.back().spans.push_back(Span{r.left, r.right});
  }
  return bands;
}

bool SameSpans(const std::vector<Span>& a, const std::vector<Span>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].right != b[i].right) return false;
  }
  return true;
}

// Sorts and merges runs that overlap or touch.
void NormalizeSpans(std::vector<Span>& spans) {
  spans.erase(
      std::remove_if(spans.begin(), spans.end(), [](const Span& s) { return s.right <= s.left; }),
      spans.end());
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!merged.empty() && s.left <= merged.back().right) {
      merged.back().right = std::max(merged.back().right, s.right);
    } else {
      merged.push_back(s);
    }
  }
  spans.swap(merged);
}

// Appends a band, joining it to the previous one when they touch and hold the same runs.
void PushBand(std::vector<Band>& bands, Band band) {
  if (band.spans.empty() || band.bottom <= band.top) return;
  if (!bands.empty() && bands.back().bottom == band.top &&
      SameSpans(bands.back().spans, band.spans)) {
    bands.back().bottom = band.bottom;
    return;
  }
  bands.push_back(std::move(band));
}

std::vector<IRect> FromBands(const std::vector<Band>& bands) {
  std::vector<IRect> rects;
  for (const Band& b : bands) {
    for (const Span& s : b.spans) rects.push_back(IRect{s.left, b.top, s.right, b.bottom});
  }
  return rects;
}

bool Inside(bool a, bool b, int mode) {
  switch (mode) {
    case RGN_AND:
      return a && b;
    case RGN_OR:
      return a || b;
    case RGN_XOR:
      return a != b;
    case RGN_DIFF:
      return a && !b;
    default:
      return a;  // RGN_COPY
  }
}

// Combines two runs lists of one row.
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode) {
  std::vector<int32_t> xs;
  xs.reserve((a.size() + b.size()) * 2);
  for (const Span& s : a) xs.insert(xs.end(), {s.left, s.right});
  for (const Span& s : b) xs.insert(xs.end(), {s.left, s.right});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Span> out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    int32_t x = xs[i];
    while (ia < a.size() && a[ia].right <= x) ++ia;
    while (ib < b.size() && b[ib].right <= x) ++ib;
    bool inA = ia < a.size() && a[ia].left <= x;
    bool inB = ib < b.size() && b[ib].left <= x;
    if (!Inside(inA, inB, mode)) continue;
    if (!out.empty() && out.back().right == x) {
      out.back().right = xs[i + 1];
    } else {
      out.push_back(Span{x, xs[i + 1]});
    }
  }
  return out;
}

// The runs of a row whose pixel centres lie inside a shape given by its horizontal extent
// at the row's centre line: pixels x with left <= x + 0.5 <= right.
void PushCentredSpan(std::vector<Span>& row, double left, double right) {
  const double eps = 1e-9;
  auto first = static_cast<int32_t>(std::ceil(left - 0.5 - eps));
  auto last = static_cast<int32_t>(std::floor(right - 0.5 + eps));
  if (last >= first) row.push_back(Span{first, last + 1});
}

}  // namespace

RegionShape RegionShape::FromRect(const IRect& r) {
  RegionShape shape;
  if (!r.Empty()) shape.rects_.push_back(r);
  return shape;
}

RegionShape RegionShape::FromRows(int32_t top, const std::vector<std::vector<Span>>& rows) {
  std::vector<Band> bands;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<Span> spans = rows[i];
    NormalizeSpans(spans);
    int32_t y = top + static_cast<int32_t>(i);
    PushBand(bands, Band{y, y + 1, std::move(spans)});
  }
  RegionShape shape;
  shape.rects_ = FromBands(bands);
  return shape;
}

RegionShape RegionShape::FromPixels(std::vector<Pt> pixels) {
  RegionShape shape;
  if (pixels.empty()) return shape;
  std::sort(pixels.begin(), pixels.end(),
            [](const Pt& a, const Pt& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  int32_t top = pixels.front().y;
  std::vector<std::vector<Span>> rows(static_cast<size_t>(pixels.back().y - top + 1));
  for (const Pt& p : pixels) rows[static_cast<size_t>(p.y - top)].push_back(Span{p.x, p.x + 1});
  return FromRows(top, rows);
}

RegionShape RegionShape::FromPolygons(const std::vector<std::vector<POINT>>& polygons,
                                      int fillMode) {
  std::vector<std::vector<Pt>> wide;
  for (const auto& poly : polygons) {
    std::vector<Pt> pts;
    for (const POINT& p : poly) pts.push_back(Pt{p.x, p.y});
    wide.push_back(std::move(pts));
  }
  return FromPolygons(wide, fillMode);
}

// Vertices lie on pixel corners and each pixel is sampled at its centre, so a pixel on a
// right or bottom edge is left out; edges are taken top inclusive, bottom exclusive.
RegionShape RegionShape::FromPolygons(const std::vector<std::vector<Pt>>& polygons, int fillMode,
                                      Rows limit) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  int32_t top = INT32_MAX, bottom = INT32_MIN;
  for (const auto& poly : polygons) {
    if (poly.size() < 2) continue;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Pt& a = poly[i];
      const Pt& b = poly[(i + 1) % poly.size()];
      if (a.y == b.y) continue;
      edges.push_back(Edge{double(a.x), double(a.y), double(b.x), double(b.y), b.y > a.y ? 1 : -1});
      top = std::min({top, a.y, b.y});
      bottom = std::max({bottom, a.y, b.y});
    }
  }
  RegionShape shape;
  top = std::max(top, limit.first);
  bottom = std::min(bottom, limit.end);
  if (edges.empty() || bottom <= top) return shape;
  std::vector<std::vector<Span>> rows(static_cast<size_t>(int64_t(bottom) - top));
  std::vector<std::pair<double, int>> crossings;
  for (int32_t y = top; y < bottom; ++y) {
    double py = y + 0.5;
    crossings.clear();
    for (const Edge& e : edges) {
      double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
      if (py < lo || py >= hi) continue;
      double x = e.x0 + (py - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
      crossings.emplace_back(x, e.dir);
    }
    std::sort(crossings.begin(), crossings.end());
    auto& row = rows[static_cast<size_t>(y - top)];
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
      if (!inside) continue;
      // Pixels whose centre lies in [left, right).
      double left = crossings[i].first, right = crossings[i + 1].first;
      auto first = static_cast<int32_t>(std::ceil(left - 0.5));
      auto end = static_cast<int32_t>(std::ceil(right - 0.5));
      if (end > first) row.push_back(Span{first, end});
    }
  }
  return FromRows(top, rows);
}

// The pixels whose centres lie inside the ellipse inscribed in the rectangle: it touches
// all four sides, so its bounding box is the rectangle itself.
RegionShape RegionShape::FromEllipse(const IRect& b, Rows limit) {
  RegionShape shape;
  int32_t top = std::max(b.top, limit.first), bottom = std::min(b.bottom, limit.end);
  if (b.Empty() || bottom <= top) return shape;
  double cx = (double(b.left) + b.right) / 2, cy = (double(b.top) + b.bottom) / 2;
  double rx = (double(b.right) - b.left) / 2, ry = (double(b.bottom) - b.top) / 2;
  std::vector<std::vector<Span>> rows(static_cast<size_t>(int64_t(bottom) - top));
  for (int32_t y = top; y < bottom; ++y) {
    double dy = (y + 0.5 - cy) / ry;
    double k = 1 - dy * dy;
    if (k < 0) continue;
    double hx = rx * std::sqrt(k);
    PushCentredSpan(rows[static_cast<size_t>(y - top)], cx - hx, cx + hx);
  }
  return FromRows(top, rows);
}

// A rectangle whose corners are quarters of an ellipse of the given size (at most the
// rectangle's own), placed in each corner of the rectangle.
RegionShape RegionShape::FromRoundRect(const IRect& b, int ellipseW, int ellipseH, Rows limit) {
  RegionShape shape;
  int32_t top = std::max(b.top, limit.first), bottom = std::min(b.bottom, limit.end);
  if (b.Empty() || bottom <= top) return shape;
  double ew = std::min<double>(std::abs(ellipseW), double(b.right) - b.left);
  double eh = std::min<double>(std::abs(ellipseH), double(b.bottom) - b.top);
  if (ew < 1 || eh < 1) return FromRect(IRect{b.left, top, b.right, bottom});
  double rx = ew / 2, ry = eh / 2;
  double topCy = b.top + ry, bottomCy = b.bottom - ry;
  std::vector<std::vector<Span>> rows(static_cast<size_t>(int64_t(bottom) - top));
  for (int32_t y = top; y < bottom; ++y) {
    double py = y + 0.5;
    double inset = 0;
    double dy = py < topCy ? topCy - py : (py > bottomCy ? py - bottomCy : 0);
    if (dy > 0) {
      double k = 1 - (dy / ry) * (dy / ry);
      if (k < 0) continue;
      inset = rx - rx * std::sqrt(k);
    }
    PushCentredSpan(rows[static_cast<size_t>(y - top)], b.left + inset, b.right - inset);
  }
  return FromRows(top, rows);
}

RegionShape RegionShape::Combine(const RegionShape& a, const RegionShape& b, int mode) {
  if (mode == RGN_COPY) return a;
  if (mode == RGN_AND) {
    // What nearly every drawing call asks: one rectangle within another (or nothing).
    if (a.rects_.empty() || b.rects_.empty()) return RegionShape{};
    if (a.rects_.size() == 1 && b.rects_.size() == 1) return FromRect(a.rects_[0].And(b.rects_[0]));
  }
  std::vector<Band> ba = ToBands(a.rects_), bb = ToBands(b.rects_);
  std::vector<int32_t> ys;
  for (const Band& x : ba) ys.insert(ys.end(), {x.top, x.bottom});
  for (const Band& x : bb) ys.insert(ys.end(), {x.top, x.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  static const std::vector<Span> kNone;
  std::vector<Band> out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int32_t y = ys[i];
    while (ia < ba.size() && ba[ia].bottom <= y) ++ia;
    while (ib < bb.size() && bb[ib].bottom <= y) ++ib;
    const auto& sa = (ia < ba.size() && ba[ia].top <= y) ? ba[ia].spans : kNone;
    const auto& sb = (ib < bb.size() && bb[ib].top <= y) ? bb[ib].spans : kNone;
    PushBand(out, Band{y, ys[i + 1], CombineSpans(sa, sb, mode)});
  }
  RegionShape shape;
  shape.rects_ = FromBands(out);
  return shape;
}

void RegionShape::Offset(int dx, int dy) {
  for (IRect& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

// A pixel is inside when its four neighbours are in the region, so the boundary is one
// pixel wide and joined at the corners.
RegionShape RegionShape::Boundary() const {
  RegionShape inner = *this;
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& s : steps) {
    RegionShape moved = *this;
    moved.Offset(s[0], s[1]);
    inner = Combine(inner, moved, RGN_AND);
  }
  return Combine(*this, inner, RGN_DIFF);
}

RegionShape RegionShape::Shrunk(int dx, int dy) const {
  dx = std::max(dx, 0);
  dy = std::max(dy, 0);
  // Across: every run loses dx pixels at each end.
  std::vector<Band> bands;
  for (Band b : ToBands(rects_)) {
    std::vector<Span> spans;
    for (const Span& s : b.spans) {
      if (s.right - s.left > 2 * dx) spans.push_back(Span{s.left + dx, s.right - dx});
    }
    b.spans = std::move(spans);
    PushBand(bands, std::move(b));
  }
  RegionShape across;
  across.rects_ = FromBands(bands);
  // Down: a pixel stays when the pixels dy above and below it are in the region too.
  RegionShape result = across;
  for (int k = 1; k <= dy && !result.Empty(); ++k) {
    RegionShape up = across, down = across;
    up.Offset(0, -k);
    down.Offset(0, k);
    result = Combine(Combine(result, up, RGN_AND), down, RGN_AND);
  }
  return result;
}

bool RegionShape::Contains(int x, int y) const {
  auto it = std::upper_bound(rects_.begin(), rects_.end(), y,
                             [](int v, const IRect& r) { return v < r.bottom; });
  for (; it != rects_.end() && it->top <= y; ++it) {
    if (x < it->left) return false;
    if (x < it->right) return true;
  }
  return false;
}

bool RegionShape::Intersects(const IRect& r) const {
  if (r.Empty()) return false;
  for (const IRect& q : rects_) {
    if (q.top >= r.bottom) break;
    if (q.left < r.right && r.left < q.right && q.top < r.bottom && r.top < q.bottom) return true;
  }
  return false;
}

IRect RegionShape::Bounds() const {
  if (rects_.empty()) return IRect{};
  IRect b = rects_.front();
  for (const IRect& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

int RegionShape::Complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool RegionShape::operator==(const RegionShape& other) const { return rects_ == other.rects_; }

}  // namespace platform::gdi
