// Pens and lines: a pen made ready for one call, the pixels of thin and wide lines, styled
// (dashed and dotted) thin lines, and MoveTo, LineTo, Polyline and LineDDA.
#include <algorithm>
#include <cmath>

#include "gdi/metafile_record.h"
#include "gdi/page_shapes.h"
#include "gdi/paint.h"

namespace platform::gdi {

const std::vector<int>& PenStylePattern(int style) {
  static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6},
      kDashDotDot{9, 3, 3, 3, 3, 3}, kNone{};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    default:
      return kNone;
  }
}

namespace {

struct Interval {
  bool some = false;
  double left = 0, right = 0;
  void Add(double l, double r) {
    if (!some) {
      some = true;
      left = l;
      right = r;
    } else {
      left = std::min(left, l);
      right = std::max(right, r);
    }
  }
};

void DiscRow(double cx, double cy, double r, double py, Interval& out) {
  double dy = py - cy;
  if (std::fabs(dy) >= r) return;
  double hx = std::sqrt(r * r - dy * dy);
  out.Add(cx - hx, cx + hx);
}

// The row's crossing with the band of width 2r around segment a-b (without its ends).
void BandRow(double ax, double ay, double bx, double by, double r, double py, Interval& out) {
  double len = std::hypot(bx - ax, by - ay);
  if (len == 0) return;
  double nx = -(by - ay) / len * r, ny = (bx - ax) / len * r;
  double xs[4] = {ax + nx, bx + nx, bx - nx, ax - nx};
  double ys[4] = {ay + ny, by + ny, by - ny, ay - ny};
  Interval cross;
  for (int i = 0; i < 4; ++i) {
    double x0 = xs[i], y0 = ys[i], x1 = xs[(i + 1) % 4], y1 = ys[(i + 1) % 4];
    if (y0 == y1) {
      if (py == y0) cross.Add(std::min(x0, x1), std::max(x0, x1));
      continue;
    }
    if (py < std::min(y0, y1) || py > std::max(y0, y1)) continue;
    double x = x0 + (py - y0) * (x1 - x0) / (y1 - y0);
    cross.Add(x, x);
  }
  if (cross.some) out.Add(cross.left, cross.right);
}

}  // namespace

PenPaint RealizePen(const DC& dc) {
  PenPaint pen;
  const Pen* p = LookupGdi<Pen>(dc.state.pen, HandleKind::Pen);
  if (!p || p->log.lopnStyle == PS_NULL || p->log.lopnStyle > PS_INSIDEFRAME) return pen;
  pen.none = false;
  pen.width =
      p->log.lopnWidth.x == 0 ? 1 : std::min(DeviceWidth(dc, p->log.lopnWidth.x, 1), kWidestPen);
  pen.insideFrame = p->log.lopnStyle == PS_INSIDEFRAME;
  // Only one-pixel pens are styled; wide ones draw solid.
  pen.style = (pen.width > 1 || pen.insideFrame) ? PS_SOLID : p->log.lopnStyle;
  pen.pixel = DevicePixel(dc, p->log.lopnColor);
  pen.gap = DevicePixel(dc, dc.state.bkColor);
  pen.gapDrawn = dc.state.bkMode == OPAQUE;
  return pen;
}

IRect ShapeReach(const DC& dc) {
  constexpr int margin = 2;
  RegionShape area = DrawableAreaWithoutPixels(dc);
  if (area.Empty()) return IRect{};
  IRect b = area.Bounds();
  return IRect{b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
}

// Bresenham's steps from a towards b; b itself is not part of the line. Step i of n (n the
// longer side) lies i along the longer side and floor((2 * shorter * i + n) / (2 * n)) along
// the shorter, so the steps inside `limit` are found without walking the others: a line
// costs what of it can show, however far its ends lie.
int64_t LinePixels(Pt a, Pt b, std::vector<Pt>& out, const IRect* limit,
                   std::vector<int64_t>* along, int64_t start) {
  const int64_t dx = std::llabs(int64_t(b.x) - a.x), dy = std::llabs(int64_t(b.y) - a.y);
  const int64_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  const int64_t n = std::max(dx, dy);
  if (n == 0) return 0;
  const bool xMajor = dx >= dy;
  const int64_t minorLength = xMajor ? dy : dx;
  // In 128 bits: both factors may reach 2^32.
  auto minorAt = [&](int64_t i) {
    return static_cast<int64_t>((__int128{2} * minorLength * i + n) / (2 * n));
  };
  auto at = [&](int64_t i) {
    int64_t m = minorAt(i);
    return xMajor ? Pt{static_cast<int32_t>(a.x + sx * i), static_cast<int32_t>(a.y + sy * m)}
                  : Pt{static_cast<int32_t>(a.x + sx * m), static_cast<int32_t>(a.y + sy * i)};
  };
  int64_t first = 0, last = n - 1;
  if (limit) {
    if (limit->Empty()) return n;
    // The steps whose coordinate along an axis lies in [lo, hi): the axis moves by `sign`
    // from `from`, `offset(i)` steps after step i (non-decreasing in i).
    auto cut = [&](int64_t from, int64_t sign, int64_t lo, int64_t hi, auto offset) {
      // Offsets wanted: from + sign * k in [lo, hi).
      int64_t kLo = sign > 0 ? lo - from : from - (hi - 1);
      int64_t kHi = sign > 0 ? hi - 1 - from : from - lo;
      // The first step with offset >= kLo and the last with offset <= kHi.
      int64_t l = first, h = last + 1;
      while (l < h) {
        int64_t mid = l + (h - l) / 2;
        if (offset(mid) >= kLo)
          h = mid;
        else
          l = mid + 1;
      }
      int64_t f = l;
      l = first - 1;
      h = last;
      while (l < h) {
        int64_t mid = h - (h - l) / 2;
        if (offset(mid) <= kHi)
          l = mid;
        else
          h = mid - 1;
      }
      first = f;
      last = l;
    };
    auto major = [](int64_t i) { return i; };
    if (xMajor) {
      cut(a.x, sx, limit->left, limit->right, major);
      if (first <= last) cut(a.y, sy, limit->top, limit->bottom, minorAt);
    } else {
      cut(a.y, sy, limit->top, limit->bottom, major);
      if (first <= last) cut(a.x, sx, limit->left, limit->right, minorAt);
    }
  }
  for (int64_t i = first; i <= last; ++i) {
    out.push_back(at(i));
    if (along) along->push_back(start + i);
  }
  return n;
}

// A pixel belongs when its centre lies within width/2 of the path. A path of odd width runs
// through pixel centres, one of even width along pixel corners, so that it covers exactly
// `width` rows or columns.
RegionShape WidePath(const std::vector<Pt>& points, bool closed, int width, const IRect& limit) {
  if (points.empty() || limit.Empty()) return RegionShape{};
  double r = width / 2.0;
  double shift = (width % 2) ? 0.5 : 0.0;
  std::vector<std::pair<Pt, Pt>> segments;
  for (size_t i = 0; i + 1 < points.size(); ++i) segments.emplace_back(points[i], points[i + 1]);
  if (closed && points.size() > 2) segments.emplace_back(points.back(), points.front());
  if (segments.empty()) segments.emplace_back(points[0], points[0]);
  int32_t top = INT32_MAX, bottom = INT32_MIN;
  for (const auto& [a, b] : segments) {
    top = std::min({top, a.y, b.y});
    bottom = std::max({bottom, a.y, b.y});
  }
  int extra = width / 2 + 1;
  top = static_cast<int32_t>(std::max<int64_t>(int64_t(top) - extra, limit.top));
  bottom =
      static_cast<int32_t>(std::min<int64_t>(int64_t(bottom) + extra, int64_t(limit.bottom) - 1));
  if (bottom < top) return RegionShape{};
  const double eps = 1e-9;
  std::vector<std::vector<Span>> rows(static_cast<size_t>(int64_t(bottom) - top + 1));
  for (int32_t y = top; y <= bottom; ++y) {
    double py = y + 0.5;
    auto& row = rows[static_cast<size_t>(y - top)];
    for (const auto& [a, b] : segments) {
      double ax = a.x + shift, ay = a.y + shift, bx = b.x + shift, by = b.y + shift;
      Interval in;
      DiscRow(ax, ay, r, py, in);
      DiscRow(bx, by, r, py, in);
      BandRow(ax, ay, bx, by, r, py, in);
      if (!in.some) continue;
      // Only the columns of the limit are kept, so a span's ends stay within 32 bits.
      in.left = std::max(in.left, limit.left - 1.0);
      in.right = std::min(in.right, limit.right + 1.0);
      auto first = static_cast<int32_t>(std::ceil(in.left - 0.5 + eps));
      auto last = static_cast<int32_t>(std::floor(in.right - 0.5 - eps));
      if (last >= first) row.push_back(Span{first, last + 1});
    }
  }
  return RegionShape::FromRows(top, rows);
}

void StrokePixels(DC& dc, const PenPaint& pen, const std::vector<Pt>& pixels, int rop2,
                  const std::vector<int64_t>* along) {
  if (pen.none) return;
  const std::vector<int>& pattern = PenStylePattern(pen.style);
  // A pen whose result does not depend on the destination draws its pixels as one fill (on
  // a printer page, a path).
  auto write = [&](const std::vector<Pt>& run, uint32_t pixel) {
    const uint32_t onBlack = ApplyRop2(rop2, pixel, 0);
    if (KeepsPageText(dc) && onBlack == ApplyRop2(rop2, pixel, 0xFFFFFF)) {
      if (!run.empty()) FillSpans(dc, RegionShape::FromPixels(run), onBlack);
    } else {
      WritePixels(dc, run, pixel, rop2);
    }
  };
  if (pattern.empty()) {
    write(pixels, pen.pixel);
    return;
  }
  int period = 0;
  for (int length : pattern) period += length;
  std::vector<Pt> dashes, gaps;
  for (size_t k = 0; k < pixels.size(); ++k) {
    int position = static_cast<int>((along ? (*along)[k] : static_cast<int64_t>(k)) % period);
    size_t part = 0;
    while (position >= pattern[part]) position -= pattern[part++];
    (part % 2 == 0 ? dashes : gaps).push_back(pixels[k]);
  }
  write(dashes, pen.pixel);
  if (pen.gapDrawn) write(gaps, pen.gap);
}

RegionShape StrokePolyline(DC& dc, const PenPaint& pen, const std::vector<Pt>& points, bool closed,
                           int rop2) {
  if (pen.none || points.empty()) return RegionShape{};
  // On a printer page the pen's line is a path (its pixels are what the raster draws).
  if (DrawPagePolyline(dc, pen, points, closed, rop2)) return RegionShape{};
  IRect reach = ShapeReach(dc);
  if (reach.Empty()) return RegionShape{};
  if (pen.width > 1) {
    RegionShape covered = WidePath(points, closed, pen.width, reach);
    FillRegionPixel(dc, covered, pen.pixel, rop2);
    return covered;
  }
  std::vector<Pt> pixels;
  std::vector<int64_t> along;  // each pixel's step along the whole polyline, for the style
  int64_t walked = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    walked += LinePixels(points[i], points[i + 1], pixels, &reach, &along, walked);
  if (closed && points.size() > 2)
    LinePixels(points.back(), points.front(), pixels, &reach, &along, walked);
  StrokePixels(dc, pen, pixels, rop2, &along);
  return RegionShape::FromPixels(pixels);
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

std::vector<int> Flatten(const std::vector<Pt>& points) {
  std::vector<int> args;
  for (const Pt& p : points) args.insert(args.end(), {p.x, p.y});
  return args;
}

}  // namespace

extern "C" {

DWORD MoveTo(HDC dc, int x, int y) {
  bool recorded = meta::Record(dc, META_MOVETO, {x, y});
  DC* d = LookupDC(dc);
  if (!d) return recorded ? 1 : 0;
  DWORD old = static_cast<DWORD>(
      MAKELONG(static_cast<int16_t>(d->state.currentX), static_cast<int16_t>(d->state.currentY)));
  d->state.currentX = static_cast<int16_t>(x);
  d->state.currentY = static_cast<int16_t>(y);
  return old;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  bool recorded = meta::Record(dc, META_MOVETO, {x, y});
  DC* d = LookupDC(dc);
  if (!d) return recorded ? TRUE : FALSE;
  if (previous) {
    previous->x = static_cast<int16_t>(d->state.currentX);
    previous->y = static_cast<int16_t>(d->state.currentY);
  }
  d->state.currentX = static_cast<int16_t>(x);
  d->state.currentY = static_cast<int16_t>(y);
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  if (meta::Record(dc, META_LINETO, {x, y})) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  std::vector<Pt> points{ToDevice(*d, d->state.currentX, d->state.currentY), ToDevice(*d, x, y)};
  StrokePolyline(*d, RealizePen(*d), points, false, d->state.rop2);
  d->state.currentX = static_cast<int16_t>(x);
  d->state.currentY = static_cast<int16_t>(y);
  LogCall(*d, "LineTo", Flatten(points));
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  if (meta::RecordPoints(dc, META_POLYLINE, points, count)) return TRUE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  std::vector<Pt> device;
  device.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) device.push_back(ToDevice(*d, points[i].x, points[i].y));
  StrokePolyline(*d, RealizePen(*d), device, false, d->state.rop2);
  LogCall(*d, "Polyline", Flatten(device));
  return TRUE;
}

// Calls back for every pixel of the line from (x1, y1) towards (x2, y2), the end left out,
// as LineTo draws it.
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
  if (!proc) return;
  // Win16 coordinates are 16-bit.
  std::vector<Pt> pixels;
  LinePixels(Pt{int16_t(x1), int16_t(y1)}, Pt{int16_t(x2), int16_t(y2)}, pixels);
  for (const Pt& p : pixels) proc(p.x, p.y, data);
}

}  // extern "C"
