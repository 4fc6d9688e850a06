// The drawable area of a DC and the pixel writers every drawing call ends in.
#include <algorithm>

#include "gdi/dc.h"

namespace platform::gdi {

RegionShape DrawableArea(const DC& dc) {
  // An empty region makes the writers here do nothing, so they need no surface check of their own.
  if (!dc.surface || dc.kind == DCKind::Info || dc.kind == DCKind::Metafile) return RegionShape{};
  // The surface's bounds in DC coordinates: origin 10 on a surface 100 wide gives -10 to 90.
  // Adding the origin back therefore always yields a valid column or row.
  RegionShape area = RegionShape::FromRect(IRect{
      -dc.originX, -dc.originY, dc.surface->width - dc.originX, dc.surface->height - dc.originY});
  if (dc.visible) area = RegionShape::Combine(area, *dc.visible, RGN_AND);
  if (dc.state.clip) area = RegionShape::Combine(area, *dc.state.clip, RGN_AND);
  return area;
}

// Builds the drawable area again on each call, which is costly for long runs of pixels.
void PutPixel(DC& dc, int x, int y, uint32_t pixel, int rop2) {
  if (!DrawableArea(dc).Contains(x, y)) return;
  uint32_t* p = dc.surface->Row(y + dc.originY) + (x + dc.originX);
  *p = ApplyRop2(rop2, pixel, *p);
  dc.pixelsSinceLog++;
}

void PutMask(DC& dc, int x, int y, int width, int height, const uint8_t* mask, int stride,
             uint32_t pixel, int rop2) {
  if (!mask || width <= 0 || height <= 0 || stride < width) return;
  IRect box{x, y, x + width, y + height};
  // Cutting to the mask's box as well keeps every mask index below within its width and height.
  RegionShape area = RegionShape::Combine(DrawableArea(dc), RegionShape::FromRect(box), RGN_AND);
  // Where the operation's result does not depend on the destination (R2_COPYPEN above all,
  // as text draws), each run of set mask pixels is filled at once.
  const uint32_t onBlack = ApplyRop2(rop2, pixel, 0), onWhite = ApplyRop2(rop2, pixel, 0xFFFFFF);
  if (onBlack == onWhite) {
    for (const IRect& r : area.Rects()) {
      for (int32_t py = r.top; py < r.bottom; ++py) {
        const uint8_t* m = mask + static_cast<size_t>(py - y) * static_cast<size_t>(stride) - x;
        uint32_t* row = dc.surface->Row(py + dc.originY) + dc.originX;
        for (int32_t px = r.left; px < r.right;) {
          if (!m[px]) {
            ++px;
            continue;
          }
          // For mask bytes 0 1 1 1 0 the run starts at 1 and `end` stops at 4, so three pixels are
          // filled together.
          int32_t end = px + 1;
          while (end < r.right && m[end]) ++end;
          std::fill_n(row + px, end - px, onBlack);
          dc.pixelsSinceLog += end - px;
          px = end;
        }
      }
    }
    return;
  }
  // Here each result depends on the pixel already there, so pixels are combined singly. A mask
  // byte only selects: any nonzero value counts as fully set.
  for (const IRect& r : area.Rects()) {
    for (int32_t py = r.top; py < r.bottom; ++py) {
      const uint8_t* m = mask + static_cast<size_t>(py - y) * static_cast<size_t>(stride);
      uint32_t* row = dc.surface->Row(py + dc.originY) + dc.originX;
      for (int32_t px = r.left; px < r.right; ++px) {
        if (!m[px - x]) continue;
        row[px] = ApplyRop2(rop2, pixel, row[px]);
        dc.pixelsSinceLog++;
      }
    }
  }
}

}  // namespace platform::gdi
