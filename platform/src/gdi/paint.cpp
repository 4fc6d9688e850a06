// Brushes made ready for drawing, and the region and pixel writers.
#include "gdi/paint.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "gdi/page_shapes.h"

namespace platform::gdi {

namespace {

// The six hatches as 8x8 cells, row by row, bit 7 the leftmost pixel; row 0 and column 0
// lie on the brush origin.
constexpr uint8_t kHatches[6][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL: down to the right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL: up to the right
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// C++ `%` keeps the sign of the dividend, so -3 % 8 is -3 and is moved up to 5. Coordinates left
// of or above the brush origin thus still land on a cell from 0 to m - 1. The divisor must be
// positive.
int Mod(int v, int m) {
  int r = v % m;
  return r < 0 ? r + m : r;
}

}  // namespace

// `empty_` stays true until a case has completed, so a failed lookup, BS_NULL or an unusable
// pattern returns early and leaves a brush that paints nothing. Colours are mapped from the DC's
// state here, once; a later change of text or background colour does not reach this object.
BrushPaint::BrushPaint(const DC& dc, HBRUSH handle) {
  const Brush* b = LookupGdi<Brush>(BrushFromArgument(handle), HandleKind::Brush);
  if (!b) return;
  orgX_ = dc.state.brushOrgX;
  orgY_ = dc.state.brushOrgY;
  switch (b->log.lbStyle) {
    case BS_SOLID:
      empty_ = false;
      solid_ = true;
      color_ = DevicePixel(dc, b->log.lbColor);
      return;
    case BS_HATCHED: {
      int hatch = b->log.lbHatch;
      // The index selects a row of `kHatches`, so one outside the table falls back to horizontal
      // lines.
      if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) hatch = HS_HORIZONTAL;
      uint32_t fore = DevicePixel(dc, b->log.lbColor);
      uint32_t back = DevicePixel(dc, dc.state.bkColor);
      bool opaque = dc.state.bkMode == OPAQUE;
      hatch_ = hatch;
      color_ = fore;
      back_ = back;
      opaque_ = opaque;
      width_ = height_ = 8;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // Column 0 is bit 7: in row 0x40, x = 1 shifts by 6 and finds the ink.
          bool ink = (kHatches[hatch][y] >> (7 - x)) & 1;
          pixels_.push_back(ink ? fore : back);
          // `drawn_` runs parallel to `pixels_`, one entry per cell. A transparent gap still
          // stores the background pixel but is marked 0, which makes `At` refuse it.
          drawn_.push_back(ink || opaque ? 1 : 0);
        }
      }
      empty_ = false;
      return;
    }
    case BS_PATTERN:
    case BS_DIBPATTERN: {
      // Rejecting a pattern without area also keeps a zero divisor out of `Mod` when `At` looks up
      // a cell.
      if (!b->pattern || b->pattern->width <= 0 || b->pattern->height <= 0) return;
      width_ = b->pattern->width;
      height_ = b->pattern->height;
      // A monochrome pattern paints its black pixels in the text colour and its white ones
      // in the background colour.
      uint32_t text = DevicePixel(dc, dc.state.textColor);
      uint32_t back = DevicePixel(dc, dc.state.bkColor);
      for (uint32_t p : b->pattern->pixels) {
        // The mask ignores the top byte; anything but pure black counts as white.
        if (b->monoPattern) {
          pixels_.push_back((p & 0xFFFFFF) == 0 ? text : back);
        } else {
          pixels_.push_back(MapColor(dc, p));
        }
        drawn_.push_back(1);
      }
      empty_ = false;
      return;
    }
    default:
      return;  // BS_NULL and styles no device draws
  }
}

// Leaves `*pixel` untouched when it answers false, so callers must test the answer before using
// the value.
bool BrushPaint::At(int x, int y, uint32_t* pixel) const {
  if (empty_) return false;
  if (solid_) {
    *pixel = color_;
    return true;
  }
  // With the origin at 0, 0 and an 8x8 pattern, pixel (-1, 9) falls in column 7 of row 1, which is
  // cell 15.
  size_t cell = static_cast<size_t>(Mod(y - orgY_, height_) * width_ + Mod(x - orgX_, width_));
  if (!drawn_[cell]) return false;
  *pixel = pixels_[cell];
  return true;
}

namespace {

template <class F>
void EachPixel(DC& dc, const RegionShape& area, F&& paint) {
  // Clipping comes first because the loops below index the surface without further checks. `paint`
  // receives DC coordinates and a reference to the surface pixel, and answers whether it wrote, so
  // skipped pixels are not counted.
  RegionShape clipped = RegionShape::Combine(area, DrawableArea(dc), RGN_AND);
  for (const IRect& r : clipped.Rects()) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      uint32_t* row = dc.surface->Row(y + dc.originY) + dc.originX;
      for (int32_t x = r.left; x < r.right; ++x) {
        if (paint(x, y, row[x])) dc.pixelsSinceLog++;
      }
    }
  }
}

// Whether an operation gives every destination the same value (its result does not depend
// on the destination, bit by bit: pixels are 24-bit and the operations bitwise); that value.
template <class Op>
std::optional<uint32_t> Constant(Op&& op) {
  // All zeros and all ones try both values of every destination bit, so two probes settle it.
  // R2_COPYPEN gives the pen twice; R2_XORPEN with pen 0x0000FF gives 0x0000FF and 0xFFFF00, hence
  // no constant.
  uint32_t onBlack = op(0u), onWhite = op(0xFFFFFFu);
  if (onBlack != onWhite) return std::nullopt;
  return onBlack;
}

}  // namespace

void FillSpans(DC& dc, const RegionShape& area, uint32_t value) {
  if (KeepsPageText(dc)) {
    // On a printer page one value over a region is a filled path, its pixels' edges the
    // path's, clipped where the DC can draw: the page's pixels are not needed for it.
    RegionShape clipped = RegionShape::Combine(area, DrawableAreaWithoutPixels(dc), RGN_AND);
    if (clipped.Empty()) return;
    const IRect b = clipped.Bounds();
    // The path is only the bounding box; the clip region passed with it cuts the box to the real
    // shape, such as an L made of two rectangles.
    RecordPageFill(dc,
                   {double(b.left), double(b.top), double(b.right), double(b.top), double(b.right),
                    double(b.bottom), double(b.left), double(b.bottom)},
                   value, clipped);
    for (const IRect& r : clipped.Rects())
      dc.pixelsSinceLog += (r.right - r.left) * (r.bottom - r.top);
    return;
  }
  RegionShape clipped = RegionShape::Combine(area, DrawableArea(dc), RGN_AND);
  for (const IRect& r : clipped.Rects()) {
    for (int32_t y = r.top; y < r.bottom; ++y)
      std::fill_n(dc.surface->Row(y + dc.originY) + dc.originX + r.left, r.right - r.left, value);
    dc.pixelsSinceLog += (r.right - r.left) * (r.bottom - r.top);
  }
}

void FillRegion(DC& dc, const RegionShape& area, const BrushPaint& brush, int rop2) {
  if (brush.Empty()) return;
  // Solid brushes leave here, so the page and pixel routes below see only patterns and hatches.
  if (std::optional<uint32_t> colour = brush.Solid()) {
    FillRegionPixel(dc, area, *colour, rop2);
    return;
  }
  if (FillPageRegion(dc, area, brush,
                     [rop2](uint32_t p, uint32_t dest) { return ApplyRop2(rop2, p, dest); }))
    return;
  EachPixel(dc, area, [&](int x, int y, uint32_t& dest) {
    uint32_t p = 0;
    // A transparent hatch gap keeps the destination as it was, whatever the ROP2.
    if (!brush.At(x, y, &p)) return false;
    dest = ApplyRop2(rop2, p, dest);
    return true;
  });
}

void FillRegionPixel(DC& dc, const RegionShape& area, uint32_t pixel, int rop2) {
  // The test depends on pixel and operation together: R2_MASKPEN usually reads the destination,
  // but with a black pen it always yields black and can go through `FillSpans`.
  if (auto value = Constant([&](uint32_t dest) { return ApplyRop2(rop2, pixel, dest); })) {
    FillSpans(dc, area, *value);
    return;
  }
  EachPixel(dc, area, [&](int, int, uint32_t& dest) {
    dest = ApplyRop2(rop2, pixel, dest);
    return true;
  });
}

void PatternFill(DC& dc, const RegionShape& area, const BrushPaint& brush, DWORD rop) {
  bool usesPattern = Rop3UsesPattern(rop);
  // A code that ignores the pattern, such as BLACKNESS or DSTINVERT, must still draw when the
  // brush is null, so emptiness matters only if the pattern is used.
  if (usesPattern && brush.Empty()) return;
  // An unused pattern is replaced by 0, which lets BLACKNESS and WHITENESS take the constant route
  // as a solid brush would.
  std::optional<uint32_t> colour = usesPattern ? brush.Solid() : std::optional<uint32_t>(0);
  if (colour) {
    if (auto value = Constant([&](uint32_t dest) { return ApplyRop3(rop, *colour, 0, dest); })) {
      FillSpans(dc, area, *value);
      return;
    }
  }
  if (usesPattern && !colour && FillPageRegion(dc, area, brush, [rop](uint32_t p, uint32_t dest) {
        return ApplyRop3(rop, p, 0, dest);
      }))
    return;
  // Reached when the result depends on the destination, or when a pattern could not be put on the
  // page as a path. The source operand is fixed at 0 throughout.
  EachPixel(dc, area, [&](int x, int y, uint32_t& dest) {
    uint32_t p = 0;
    if (usesPattern && !brush.At(x, y, &p)) return false;
    dest = ApplyRop3(rop, p, 0, dest);
    return true;
  });
}

void WritePixels(DC& dc, const std::vector<Pt>& pixels, uint32_t pixel, int rop2) {
  if (pixels.empty()) return;
  // The area is built once for the whole list, and its box rejects far pixels before the costlier
  // region test. A pixel listed twice is combined twice: under R2_XORPEN the second write undoes
  // the first.
  RegionShape area = DrawableArea(dc);
  if (area.Empty()) return;
  IRect box = area.Bounds();
  for (const Pt& p : pixels) {
    if (p.x < box.left || p.x >= box.right || p.y < box.top || p.y >= box.bottom) continue;
    if (!area.Contains(p.x, p.y)) continue;
    uint32_t& dest = dc.surface->Row(p.y + dc.originY)[p.x + dc.originX];
    dest = ApplyRop2(rop2, pixel, dest);
    dc.pixelsSinceLog++;
  }
}

Pt ToDevice(const DC& dc, int x, int y) {
  Pt p;
  LogicalToDevice(dc, x, y, &p.x, &p.y);
  return p;
}

IRect DeviceRect(const DC& dc, int left, int top, int right, int bottom) {
  Pt a = ToDevice(dc, left, top), b = ToDevice(dc, right, bottom);
  // An axis that the mapping flips swaps the corners, so each edge is chosen by value.
  return IRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RegionShape RegionToDevice(const DC& dc, const RegionShape& logical) {
  const DCState& s = dc.state;
  // Equal extents mean a scale of 1, so moving the region is enough: viewport origin 10 and window
  // origin 4 shift it by 6. Other mappings convert and join the rectangles one by one.
  if (s.viewportExtX == s.windowExtX && s.viewportExtY == s.windowExtY) {
    RegionShape moved = logical;
    moved.Offset(s.viewportOrgX - s.windowOrgX, s.viewportOrgY - s.windowOrgY);
    return moved;
  }
  RegionShape device;
  for (const IRect& r : logical.Rects()) {
    device = RegionShape::Combine(
        device, RegionShape::FromRect(DeviceRect(dc, r.left, r.top, r.right, r.bottom)), RGN_OR);
  }
  return device;
}

int DeviceWidth(const DC& dc, int logical, int minimum) {
  // The absolute value drops the sign a flipped axis gives; a length that scales to 0 comes out as
  // `minimum`.
  return std::max(minimum, std::abs(LogicalToDeviceX(dc, logical)));
}

int DeviceHeight(const DC& dc, int logical, int minimum) {
  return std::max(minimum, std::abs(LogicalToDeviceY(dc, logical)));
}

}  // namespace platform::gdi
