// Painting with the DC's brushes and pens: a brush or pen made ready for one call (colours
// mapped for the device, patterns aligned to the brush origin), and the writers that put
// regions and pixel runs on the surface through the drawable area.
#pragma once

#include <optional>
#include <vector>

#include "gdi/dc.h"

namespace platform::gdi {

class BrushPaint {
 public:
  BrushPaint(const DC& dc, HBRUSH brush);
  // A null or hollow brush (or a dead handle) paints nothing.
  bool Empty() const { return empty_; }
  // Whether the brush paints device pixel (x, y), and the pixel it gives there.
  bool At(int x, int y, uint32_t* pixel) const;
  // The one pixel a solid brush paints everywhere (none for patterns and hatches).
  std::optional<uint32_t> Solid() const {
    return solid_ && !empty_ ? std::optional<uint32_t>(color_) : std::nullopt;
  }
  // A hatch brush: its HS_ index (-1 for other brushes), its lines' pixel, its gaps' pixel
  // and whether the gaps are painted (OPAQUE).
  int Hatch() const { return empty_ ? -1 : hatch_; }
  uint32_t HatchPixel() const { return color_; }
  uint32_t GapPixel() const { return back_; }
  bool GapsDrawn() const { return opaque_; }
  // The pattern's cells (hatches and pattern brushes), row by row, and the brush origin.
  int CellWidth() const { return width_; }
  int CellHeight() const { return height_; }
  const std::vector<uint32_t>& Cells() const { return pixels_; }
  int OriginX() const { return orgX_; }
  int OriginY() const { return orgY_; }

 private:
  bool empty_ = true;
  bool solid_ = false;
  uint32_t color_ = 0;
  int hatch_ = -1;
  uint32_t back_ = 0;
  bool opaque_ = false;
  int width_ = 0, height_ = 0, orgX_ = 0, orgY_ = 0;
  std::vector<uint32_t> pixels_;  // pattern cells, row by row
  std::vector<uint8_t> drawn_;    // whether each cell paints (a transparent hatch gap does not)
};

// Writes one value over a region (device coordinates) within the drawable area, a row span
// at a time: what every fill comes to when its result does not depend on the destination.
void FillSpans(DC& dc, const RegionShape& area, uint32_t value);
// Fills a region given in device coordinates of the DC with a brush through a ROP2.
void FillRegion(DC& dc, const RegionShape& area, const BrushPaint& brush, int rop2);
// The same with one pixel value.
void FillRegionPixel(DC& dc, const RegionShape& area, uint32_t pixel, int rop2);
// Combines a region with the brush as pattern by a ROP3 code (PatBlt).
void PatternFill(DC& dc, const RegionShape& area, const BrushPaint& brush, DWORD rop);
// Writes pixels (device coordinates; each should appear once) in one value.
void WritePixels(DC& dc, const std::vector<Pt>& pixels, uint32_t pixel, int rop2);

// The widest pen in device pixels. A wider one (a mapping can stretch a pen's width to
// thousands of millions of pixels) is drawn this wide: it still covers any surface from a
// path millions of pixels away, and arithmetic on its edges cannot overflow.
constexpr int kWidestPen = 1 << 24;

struct PenPaint {
  bool none = true;  // PS_NULL, or no pen
  int style = PS_SOLID;
  int width = 1;  // device pixels, 1..kWidestPen
  uint32_t pixel = 0;
  bool gapDrawn = false;  // OPAQUE: the gaps of a styled line take the background colour
  uint32_t gap = 0;
  bool insideFrame = false;
};
PenPaint RealizePen(const DC& dc);
// A thin pen style's dash and gap lengths in device pixels, starting with a dash (empty for
// solid pens).
const std::vector<int>& PenStylePattern(int style);

// The pixels of a one-pixel line from a to b, b left out (the same steps as LineDDA), only
// those within `limit` when given; their steps from a go to `along` (when given) counted
// from `start`. Answers the line's length in steps; the cost is what lies within the limit.
int64_t LinePixels(Pt a, Pt b, std::vector<Pt>& out, const IRect* limit = nullptr,
                   std::vector<int64_t>* along = nullptr, int64_t start = 0);
// The pixels a pen of this width covers along a polyline (round ends and joins), within
// `limit`: the cost follows the limit's rows, whatever the pen's width or the points' reach.
RegionShape WidePath(const std::vector<Pt>& points, bool closed, int width, const IRect& limit);
// The part of the device a drawing call need build shapes for: the drawable area's box grown
// by a couple of pixels, so that a shape cut there shows no edge (empty when nothing can be
// drawn). Wide pens take no more: what lies beyond cannot show.
IRect ShapeReach(const DC& dc);
inline Rows RowsOf(const IRect& r) { return Rows{r.top, r.bottom}; }
// Draws a polyline (device points) with the pen; `closed` adds the closing segment. Answers
// the pixels it covered (for a fill to leave out; none on a printer page, where the line is
// a path).
RegionShape StrokePolyline(DC& dc, const PenPaint& pen, const std::vector<Pt>& points, bool closed,
                           int rop2);
// Draws pixels given in drawing order with a thin pen, its style pattern running along: the
// k-th pixel is `along[k]` steps along the line (k itself without `along`).
void StrokePixels(DC& dc, const PenPaint& pen, const std::vector<Pt>& pixels, int rop2,
                  const std::vector<int64_t>* along = nullptr);

// Logical to device, as points with room beyond 16 bits.
Pt ToDevice(const DC& dc, int x, int y);
// A logical rectangle in device coordinates, sorted so that left <= right, top <= bottom.
IRect DeviceRect(const DC& dc, int left, int top, int right, int bottom);
// A region given in logical units (FillRgn and its kin), in device units.
RegionShape RegionToDevice(const DC& dc, const RegionShape& logical);
// A logical length in device pixels across (its size, at least `minimum`).
int DeviceWidth(const DC& dc, int logical, int minimum);
int DeviceHeight(const DC& dc, int logical, int minimum);

}  // namespace platform::gdi
