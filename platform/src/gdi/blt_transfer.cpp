// Block transfers on the surfaces' pixels: the source read (and converted to the
// destination's colours) before anything is written, so a copy within one surface behaves as
// if made through a copy; then each destination pixel combined by the ROP3 code.
#include "gdi/blt_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "gdi/paint.h"

namespace platform::gdi {

namespace {

// One axis of a blit: which source pixels [first, last) each destination pixel (counted
// from the rectangle's low side) takes, worked out as each is drawn.
class Axis {
 public:
  Axis(int dA, int dB, int sA, int sB, bool combine)
      : d_(std::abs(int64_t{dB} - dA)),
        s_(std::abs(int64_t{sB} - sA)),
        destLow_(std::min(dA, dB)),
        srcLow_(std::min(sA, sB)),
        mirror_((dB < dA) != (sB < sA)),
        combine_(combine) {
    if (s_ == 0) d_ = 0;
  }
  int DestLow() const { return destLow_; }
  int64_t Count() const { return d_; }
  void Range(int64_t k, int* first, int* last) const {
    int64_t a, b;
    if (d_ >= s_) {
      a = k * s_ / d_;  // growing (or the same size): each source pixel repeated
      b = a + 1;
    } else {
      a = (k * s_ + d_ - 1) / d_;  // shrinking: the source pixels that fall on this one
      b = combine_ ? ((k + 1) * s_ + d_ - 1) / d_ : a + 1;
    }
    if (mirror_) {
      int64_t t = a;
      a = s_ - b;
      b = s_ - t;
    }
    *first = static_cast<int>(srcLow_ + a);
    *last = static_cast<int>(srcLow_ + b);
  }

 private:
  int64_t d_, s_;
  int destLow_;
  int64_t srcLow_;
  bool mirror_, combine_;
};

// The source converted to the destination's colours, over the part of it the blit reads.
class SourceView {
 public:
  SourceView(const DC& dest, const BltSource& src, const IRect& wanted) {
    area_ =
        IRect{std::max(wanted.left, src.bounds.left), std::max(wanted.top, src.bounds.top),
              std::min(wanted.right, src.bounds.right), std::min(wanted.bottom, src.bounds.bottom)};
    if (area_.Empty() || !src.pixels) {
      area_ = IRect{};
      return;
    }
    const bool destMono = dest.colorBits == 1;
    const uint32_t text = DevicePixel(dest, dest.state.textColor);
    const uint32_t back = DevicePixel(dest, dest.state.bkColor);
    std::unordered_map<uint32_t, uint32_t> mapped;
    auto nearest = [&](uint32_t p) {
      auto it = mapped.find(p);
      if (it != mapped.end()) return it->second;
      uint32_t m = MapColor(dest, p);
      mapped.emplace(p, m);
      return m;
    };
    const int w = area_.right - area_.left, h = area_.bottom - area_.top;
    const size_t stride = static_cast<size_t>(src.bounds.right - src.bounds.left);
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    present_.assign(pixels_.size(), 1);
    for (int y = 0; y < h; ++y) {
      size_t from = static_cast<size_t>(y + area_.top - src.bounds.top) * stride +
                    static_cast<size_t>(area_.left - src.bounds.left);
      for (int x = 0; x < w; ++x) {
        size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (src.present && !src.present[from + static_cast<size_t>(x)]) {
          present_[at] = 0;
          continue;
        }
        uint32_t p = src.pixels[from + static_cast<size_t>(x)] & 0xFFFFFF;
        switch (src.kind) {
          case SourceKind::Device:
            p = destMono ? (p == (src.background & 0xFFFFFF) ? 0xFFFFFF : 0x000000) : nearest(p);
            break;
          case SourceKind::Monochrome:
            if (!destMono) p = p == 0 ? text : back;
            break;
          case SourceKind::Colors:
            p = nearest(p);
            break;
        }
        pixels_[at] = p;
      }
    }
  }

  // Combines the source pixels of [x0, x1) x [y0, y1) that are there: AND, OR or the first.
  bool Value(int x0, int x1, int y0, int y1, int mode, uint32_t* out) const {
    x0 = std::max(x0, area_.left);
    y0 = std::max(y0, area_.top);
    x1 = std::min(x1, area_.right);
    y1 = std::min(y1, area_.bottom);
    bool any = false;
    uint32_t v = 0;
    const size_t w = static_cast<size_t>(area_.right - area_.left);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        size_t at = static_cast<size_t>(y - area_.top) * w + static_cast<size_t>(x - area_.left);
        if (!present_[at]) continue;
        uint32_t p = pixels_[at];
        if (!any) {
          v = p;
          any = true;
          if (mode != BLACKONWHITE && mode != WHITEONBLACK) {
            *out = v;
            return true;
          }
        } else {
          v = mode == BLACKONWHITE ? (v & p) : (v | p);
        }
      }
    }
    *out = v;
    return any;
  }

 private:
  IRect area_;
  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> present_;
};

}  // namespace

void Transfer(DC& dest, Pt destA, Pt destB, const BltSource* source, Pt srcA, Pt srcB, DWORD rop,
              int stretchMode) {
  if (!dest.surface) return;
  const bool usesSource = Rop3UsesSource(rop);
  const bool usesPattern = Rop3UsesPattern(rop);
  if (usesSource && !source) return;
  const bool combine = stretchMode == BLACKONWHITE || stretchMode == WHITEONBLACK;
  // Without a source the destination rectangle alone matters.
  Axis xs(destA.x, destB.x, usesSource ? srcA.x : destA.x, usesSource ? srcB.x : destB.x, combine);
  Axis ys(destA.y, destB.y, usesSource ? srcA.y : destA.y, usesSource ? srcB.y : destB.y, combine);
  if (xs.Count() == 0 || ys.Count() == 0) return;
  IRect box{xs.DestLow(), ys.DestLow(), static_cast<int32_t>(xs.DestLow() + xs.Count()),
            static_cast<int32_t>(ys.DestLow() + ys.Count())};
  // On a printer page what does not read the destination (a copied bitmap) is an image of
  // its own; the page's pixels are not needed for it.
  const bool image = KeepsPageText(dest) && !Rop3UsesDest(rop);
  RegionShape area =
      RegionShape::Combine(RegionShape::FromRect(box),
                           image ? DrawableAreaWithoutPixels(dest) : DrawableArea(dest), RGN_AND);
  if (area.Empty()) return;
  BrushPaint brush(dest, usesPattern ? dest.state.brush : HBRUSH{});
  if (usesPattern && brush.Empty()) return;

  std::optional<SourceView> view;
  if (usesSource) {
    IRect wanted{std::min(srcA.x, srcB.x), std::min(srcA.y, srcB.y), std::max(srcA.x, srcB.x),
                 std::max(srcA.y, srcB.y)};
    view.emplace(dest, *source, wanted);
  }
  const IRect drawn = area.Bounds();
  const int drawnWidth = drawn.right - drawn.left;
  Surface own;
  std::vector<uint8_t> shown;
  if (image) {
    own = Surface(drawnWidth, drawn.bottom - drawn.top);
    shown.assign(own.pixels.size(), 0);
  }
  for (const IRect& r : area.Rects()) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      int y0 = 0, y1 = 0;
      ys.Range(y - box.top, &y0, &y1);
      // Pixels of this row and the first column they start at.
      uint32_t* row = image ? own.Row(y - drawn.top) : dest.surface->Row(y + dest.originY);
      const int32_t column = image ? -drawn.left : dest.originX;
      uint8_t* put =
          image ? shown.data() + static_cast<size_t>(y - drawn.top) * drawnWidth : nullptr;
      for (int32_t x = r.left; x < r.right; ++x) {
        uint32_t s = 0, p = 0;
        if (view) {
          int x0 = 0, x1 = 0;
          xs.Range(x - box.left, &x0, &x1);
          if (!view->Value(x0, x1, y0, y1, stretchMode, &s)) continue;
        }
        if (usesPattern && !brush.At(x, y, &p)) continue;
        uint32_t& d = row[x + column];
        d = ApplyRop3(rop, p, s, d);
        if (put) put[x + column] = 1;
        dest.pixelsSinceLog++;
      }
    }
  }
  if (image) RecordPagePixels(dest, drawn, std::move(own), std::move(shown));
}

}  // namespace platform::gdi
