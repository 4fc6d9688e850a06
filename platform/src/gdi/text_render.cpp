// Text runs. A run is laid along its baseline (turned by the font's escapement). On pixels its
// cell background, glyphs and strokes cover the part of the surface the DC may touch, written
// by spans (text ignores the DC's ROP2, as on Windows); a printer page keeps the run as text
// and its background and strokes as paths instead. Quarter turns are exact: their directions
// are whole numbers.
#include "gdi/text_render.h"

#include <algorithm>
#include <cmath>

#include "gdi/paint.h"
#include "gdi/text_layout.h"

namespace platform::gdi::text {

namespace {

// The baseline direction u and the "down" direction v of the text, in device pixels (y down).
struct Frame {
  double ux = 1, uy = 0, vx = 0, vy = 1;
};

Frame FrameOf(const RealizedFont& f) {
  Frame fr;
  switch (f.escapement) {
    case 0:
      break;
    case 900:
      fr = {0, -1, 1, 0};
      break;
    case 1800:
      fr = {-1, 0, 0, -1};
      break;
    case 2700:
      fr = {0, 1, -1, 0};
      break;
    default: {
      double a = f.escapement * M_PI / 1800.0;
      fr = {std::cos(a), -std::sin(a), std::sin(a), std::cos(a)};
    }
  }
  return fr;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

IRect Intersect(const IRect& a, const IRect& b) {
  IRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  if (r.Empty()) return IRect{};
  return r;
}

IRect Union(const IRect& a, const IRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return IRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

// A box of the run's own space (s along the baseline, t down from it) from a start point.
struct Box {
  double s0, s1, t0, t1;
};

IRect BoundsOf(const Frame& fr, int ox, int oy, const Box& b) {
  double xs[4], ys[4];
  const double ss[2] = {b.s0, b.s1}, ts[2] = {b.t0, b.t1};
  for (int i = 0; i < 4; ++i) {
    double s = ss[i & 1], t = ts[i >> 1];
    xs[i] = ox + s * fr.ux + t * fr.vx;
    ys[i] = oy + s * fr.uy + t * fr.vy;
  }
  IRect r;
  r.left = static_cast<int32_t>(std::floor(*std::min_element(xs, xs + 4)));
  r.top = static_cast<int32_t>(std::floor(*std::min_element(ys, ys + 4)));
  r.right = static_cast<int32_t>(std::ceil(*std::max_element(xs, xs + 4)));
  r.bottom = static_cast<int32_t>(std::ceil(*std::max_element(ys, ys + 4)));
  return r;
}

class Canvas {
 public:
  explicit Canvas(const IRect& area)
      : area_(area),
        bits_(static_cast<size_t>(area.right - area.left) * (area.bottom - area.top), 0) {}

  void Glyph(const fonts::GlyphMask& g, int penX, int penY) {
    const int gx = penX + g.left, gy = penY + g.top;
    IRect r = Intersect(area_, IRect{gx, gy, gx + g.width, gy + g.height});
    for (int y = r.top; y < r.bottom; ++y) {
      const uint8_t* src = g.bits.data() + static_cast<size_t>(y - gy) * g.width;
      uint8_t* dst = Row(y);
      for (int x = r.left; x < r.right; ++x)
        if (src[x - gx]) dst[x - area_.left] = 1;
    }
  }

  // Every pixel whose centre lies in the box.
  void Fill(const Frame& fr, int ox, int oy, const Box& b) {
    IRect r = Intersect(area_, BoundsOf(fr, ox, oy, b));
    for (int y = r.top; y < r.bottom; ++y) {
      uint8_t* dst = Row(y);
      const double dy = y + 0.5 - oy;
      for (int x = r.left; x < r.right; ++x) {
        const double dx = x + 0.5 - ox;
        const double s = dx * fr.ux + dy * fr.uy;
        const double t = dx * fr.vx + dy * fr.vy;
        if (s >= b.s0 && s < b.s1 && t >= b.t0 && t < b.t1) dst[x - area_.left] = 1;
      }
    }
  }

  // Keeps every other pixel, in a checkerboard fixed to the device.
  void Dither() {
    for (int y = area_.top; y < area_.bottom; ++y) {
      uint8_t* dst = Row(y);
      for (int x = area_.left; x < area_.right; ++x)
        if ((x + y) & 1) dst[x - area_.left] = 0;
    }
  }

  void Put(DC& dc, uint32_t pixel) {
    if (area_.Empty()) return;
    if (std::find(bits_.begin(), bits_.end(), 1) == bits_.end()) return;
    const int w = area_.right - area_.left;
    PutMask(dc, area_.left, area_.top, w, area_.bottom - area_.top, bits_.data(), w, pixel,
            R2_COPYPEN);
  }

 private:
  uint8_t* Row(int y) {
    return bits_.data() + static_cast<size_t>(y - area_.top) * (area_.right - area_.left);
  }
  IRect area_;
  std::vector<uint8_t> bits_;
};

bool Hidden(const Run& run, size_t i) { return i < run.hidden.size() && run.hidden[i]; }

// Pieces of the run without hidden bytes go to the printed page as text.
void RecordPieces(DC& dc, const Run& run, const std::vector<int>& pos) {
  const size_t n = run.text.size();
  size_t i = 0;
  while (i < n) {
    if (Hidden(run, i)) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && !Hidden(run, j)) ++j;
    DevicePoint p = AlongBaseline(*run.font, run.x, run.y, pos[i]);
    std::vector<int> adv(run.advances.begin() + static_cast<ptrdiff_t>(i),
                         run.advances.begin() + static_cast<ptrdiff_t>(j));
    RecordPageText(dc, p.x, p.y, run.text.substr(i, j - i), adv, dc.state.textColor,
                   run.font->escapement,
                   run.rect && (run.options & ETO_CLIPPED) ? &*run.rect : nullptr);
    i = j;
  }
}

}  // namespace

DevicePoint AlongBaseline(const RealizedFont& f, int x, int y, int distance) {
  Frame fr = FrameOf(f);
  return DevicePoint{x + Round(distance * fr.ux), y + Round(distance * fr.uy)};
}

DevicePoint AlignedStart(const RealizedFont& f, int refX, int refY, int width, UINT align) {
  Frame fr = FrameOf(f);
  double along = 0;
  switch (align & (TA_CENTER)) {
    case TA_RIGHT:
      along = width;
      break;
    case TA_CENTER:
      along = width / 2;
      break;
    default:
      break;
  }
  double down = 0;
  switch (align & TA_BASELINE) {
    case TA_BASELINE:
      down = 0;
      break;
    case TA_BOTTOM:
      down = -f.metrics.tmDescent;
      break;
    default:
      down = f.metrics.tmAscent;
      break;
  }
  return DevicePoint{refX + Round(-along * fr.ux + down * fr.vx),
                     refY + Round(-along * fr.uy + down * fr.vy)};
}

void FillDeviceRect(DC& dc, const IRect& rect, uint32_t pixel) {
  if (rect.Empty()) return;
  FillSpans(dc, RegionShape::FromRect(rect), pixel);
}

void DrawRun(DC& dc, const Run& run, const char* call) {
  const RealizedFont& f = *run.font;
  const Frame fr = FrameOf(f);
  const size_t n = run.text.size();
  std::vector<int> pos(n + 1, 0);  // distance of each character from the start
  for (size_t i = 0; i < n; ++i)
    pos[i + 1] = pos[i] + (i < run.advances.size() ? run.advances[i] : 0);
  const int width = pos[n];
  const double s0 = std::min(0, width), s1 = std::max(0, width);

  const bool clipped = run.rect && (run.options & ETO_CLIPPED);
  const uint32_t ink = DevicePixel(dc, dc.state.textColor);
  const uint32_t paper = DevicePixel(dc, dc.state.bkColor);

  std::vector<Box> strokes;
  const double ul0 = f.underlineTop, ul1 = f.underlineTop + f.underlineThickness;
  if (f.request.lfUnderline && width != 0) strokes.push_back({s0, s1, ul0, ul1});
  if (f.request.lfStrikeOut && width != 0)
    strokes.push_back({s0, s1, static_cast<double>(f.strikeoutTop),
                       static_cast<double>(f.strikeoutTop + f.strikeoutThickness)});
  for (const auto& m : run.marks)
    if (m.second > m.first)
      strokes.push_back({static_cast<double>(m.first), static_cast<double>(m.second), ul0, ul1});
  const Box cell{s0, s1, -static_cast<double>(f.metrics.tmAscent),
                 static_cast<double>(f.metrics.tmDescent)};

  if (KeepsPageText(dc) && !run.grayInk) {
    // A printer page keeps the run as text and paths, in the order they are drawn.
    RegionShape area = DrawableAreaWithoutPixels(dc);
    if (run.rect && (run.options & ETO_OPAQUE) && !run.rect->Empty()) {
      const IRect& r = *run.rect;
      RecordPageFill(dc,
                     {double(r.left), double(r.top), double(r.right), double(r.top),
                      double(r.right), double(r.bottom), double(r.left), double(r.bottom)},
                     paper, area);
    }
    if (clipped) area = RegionShape::Combine(area, RegionShape::FromRect(*run.rect), RGN_AND);
    auto corners = [&](const Box& b) {
      std::vector<double> xy;
      for (auto [s, t] : {std::pair{b.s0, b.t0}, {b.s1, b.t0}, {b.s1, b.t1}, {b.s0, b.t1}}) {
        xy.push_back(run.x + s * fr.ux + t * fr.vx);
        xy.push_back(run.y + s * fr.uy + t * fr.vy);
      }
      return xy;
    };
    if (run.opaqueCell && width != 0) RecordPageFill(dc, corners(cell), paper, area);
    if (n > 0) RecordPieces(dc, run, pos);
    for (const Box& b : strokes) RecordPageFill(dc, corners(b), ink, area);
  } else {
    IRect limit = DrawableArea(dc).Bounds();
    if (clipped) limit = Intersect(limit, *run.rect);
    if (run.rect && (run.options & ETO_OPAQUE)) FillDeviceRect(dc, *run.rect, paper);

    if (run.opaqueCell && width != 0 && f.escapement == 0) {
      // Upright, the cell is a whole-pixel rectangle: the pixels whose centres lie in it.
      IRect r{run.x + static_cast<int>(s0), run.y - f.metrics.tmAscent,
              run.x + static_cast<int>(s1), run.y + f.metrics.tmDescent};
      if (clipped) r = Intersect(r, *run.rect);
      // A cell within the opaque rectangle has its paper already (a logged DC still counts
      // its pixels).
      const bool covered =
          run.rect && (run.options & ETO_OPAQUE) && !dc.logging && Intersect(r, *run.rect) == r;
      if (!covered) FillDeviceRect(dc, r, paper);
    } else if (run.opaqueCell && width != 0) {
      Canvas back(Intersect(limit, BoundsOf(fr, run.x, run.y, cell)));
      back.Fill(fr, run.x, run.y, cell);
      back.Put(dc, paper);
    }

    // Glyphs and strokes.
    std::vector<const fonts::GlyphMask*> glyphs(n);
    if (n > 0) f.Glyphs(run.text.data(), n, glyphs.data());
    std::vector<DevicePoint> pens(n);
    IRect area{};
    for (size_t i = 0; i < n; ++i) {
      if (Hidden(run, i)) {
        glyphs[i] = nullptr;
        continue;
      }
      pens[i] = AlongBaseline(f, run.x, run.y, pos[i]);
      const fonts::GlyphMask& g = *glyphs[i];
      if (g.width > 0 && g.height > 0)
        area = Union(area, IRect{pens[i].x + g.left, pens[i].y + g.top,
                                 pens[i].x + g.left + g.width, pens[i].y + g.top + g.height});
    }
    if (!dc.logging && !run.grayInk) {
      // Each glyph's mask straight onto the surface (the same pixels as through a canvas;
      // a logged DC goes the canvas way, which counts a pixel two glyphs share once).
      RegionShape where = DrawableArea(dc);
      if (clipped) where = RegionShape::Combine(where, RegionShape::FromRect(*run.rect), RGN_AND);
      for (size_t i = 0; i < n; ++i) {
        if (!glyphs[i] || glyphs[i]->width <= 0 || glyphs[i]->height <= 0) continue;
        const fonts::GlyphMask& g = *glyphs[i];
        FillMaskSpans(dc, where, pens[i].x + g.left, pens[i].y + g.top, g.width, g.height,
                      g.bits.data(), g.width, ink);
      }
      glyphs.assign(n, nullptr);
      area = IRect{};
    }
    for (const Box& b : strokes) area = Union(area, BoundsOf(fr, run.x, run.y, b));
    area = Intersect(area, limit);
    if (!area.Empty()) {
      Canvas front(area);
      for (size_t i = 0; i < n; ++i)
        if (glyphs[i]) front.Glyph(*glyphs[i], pens[i].x, pens[i].y);
      for (const Box& b : strokes) front.Fill(fr, run.x, run.y, b);
      if (run.grayInk) front.Dither();
      front.Put(dc, run.grayInk.value_or(ink));
    }
    // A printer page keeps gray text as text too, over its pixels.
    if (dc.kind == DCKind::Printer && n > 0) RecordPieces(dc, run, pos);
  }

  if (!dc.logging) {
    dc.pixelsSinceLog = 0;  // as LogCall leaves it
    return;
  }
  std::vector<int> args{run.x, run.y, static_cast<int>(run.options), run.rect ? 1 : 0};
  IRect r = run.rect.value_or(IRect{});
  args.insert(args.end(), {r.left, r.top, r.right, r.bottom, static_cast<int>(n)});
  args.insert(args.end(), run.advances.begin(), run.advances.end());
  if (DrawLogEntry* e = LogCall(dc, call, std::move(args), run.text)) {
    e->face = f.face;
    e->fontHeight = f.metrics.tmHeight;
    e->escapement = f.escapement;
  }
}

IRect TextDeviceRect(const DC& dc, const RECT& r) {
  POINT a = LogicalToDevice(dc, r.left, r.top);
  POINT b = LogicalToDevice(dc, r.right, r.bottom);
  return IRect{std::min<int32_t>(a.x, b.x), std::min<int32_t>(a.y, b.y),
               std::max<int32_t>(a.x, b.x), std::max<int32_t>(a.y, b.y)};
}

}  // namespace platform::gdi::text
