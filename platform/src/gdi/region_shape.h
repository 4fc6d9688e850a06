// An area of pixels as GDI regions hold it: non-overlapping rectangles in bands. Used by
// region objects, clipping and window update regions. Coordinates are device pixels; a
// rectangle covers left..right-1 and top..bottom-1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "windows.h"

namespace platform::gdi {

struct IRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const IRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  // The part both rectangles cover (empty when none).
  IRect And(const IRect& o) const {
    return IRect{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                 std::min(bottom, o.bottom)};
  }
};

// A device point with room beyond 16 bits.
struct Pt {
  int32_t x = 0, y = 0;
};

// The rows a shape is built for (first..end-1): drawing builds only the rows a DC can
// reach, however far a shape's coordinates go.
struct Rows {
  int32_t first = INT32_MIN, end = INT32_MAX;
};

// A run of pixels left..right-1 on one row.
struct Span {
  int32_t left = 0, right = 0;
};

class RegionShape {
 public:
  RegionShape() = default;
  static RegionShape FromRect(const IRect& r);
  // Scan-converted as GDI fills polygons: a pixel belongs when its centre lies inside
  // (ALTERNATE or WINDING), right and bottom edges excluded.
  static RegionShape FromPolygons(const std::vector<std::vector<POINT>>& polygons, int fillMode);
  static RegionShape FromPolygons(const std::vector<std::vector<Pt>>& polygons, int fillMode,
                                  Rows rows = {});
  static RegionShape FromEllipse(const IRect& bounds, Rows rows = {});
  static RegionShape FromRoundRect(const IRect& bounds, int ellipseW, int ellipseH, Rows rows = {});
  // From the runs of each row: rows[i] holds the runs of row top + i, in any order (they
  // may overlap).
  static RegionShape FromRows(int32_t top, const std::vector<std::vector<Span>>& rows);
  // Single pixels, in any order, repeats allowed.
  static RegionShape FromPixels(std::vector<Pt> pixels);

  // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY.
  static RegionShape Combine(const RegionShape& a, const RegionShape& b, int mode);
  void Offset(int dx, int dy);
  // The pixels of the region that have a neighbour (left, right, above or below) outside it.
  RegionShape Boundary() const;
  // The region shrunk by dx on the left and right and dy at the top and bottom of every part.
  RegionShape Shrunk(int dx, int dy) const;

  bool Empty() const { return rects_.empty(); }
  bool Contains(int x, int y) const;
  bool Intersects(const IRect& r) const;
  IRect Bounds() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  const std::vector<IRect>& Rects() const { return rects_; }
  bool operator==(const RegionShape& other) const;

 private:
  std::vector<IRect> rects_;  // sorted by top, then left; bands do not overlap
};

}  // namespace platform::gdi
