// Points, sizes and rectangles with the Windows records' 16-bit layout, so they pass
// wherever a POINT, SIZE or RECT is asked for.
#pragma once

#include "windows.h"

namespace owl {

// Adds construction, comparison and rectangle arithmetic to the Windows SIZE, POINT and RECT
// records, with no fields of its own. Constructors that take int narrow each value to int16_t, so
// a result outside -32768 to 32767 wraps: 40000 becomes -25536. The TRect methods that change the
// object build a new rectangle through such a constructor, assign it to *this and return a
// reference for chaining, while OffsetBy and InflatedBy do the same on a copy.
class TSize : public SIZE {
 public:
  TSize() : SIZE{0, 0} {}
  TSize(int w, int h) : SIZE{static_cast<int16_t>(w), static_cast<int16_t>(h)} {}
  TSize(const SIZE& s) : SIZE(s) {}
  bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
};

class TPoint : public POINT {
 public:
  TPoint() : POINT{0, 0} {}
  TPoint(int px, int py) : POINT{static_cast<int16_t>(px), static_cast<int16_t>(py)} {}
  TPoint(const POINT& p) : POINT(p) {}
  TPoint Offset(int dx, int dy) const { return TPoint(x + dx, y + dy); }
  bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const TPoint& o) const { return !(*this == o); }
};

class TRect : public RECT {
 public:
  TRect() : RECT{0, 0, 0, 0} {}
  TRect(int l, int t, int r, int b)
      : RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
             static_cast<int16_t>(b)} {}
  // The right and bottom edges lie one past the last point: corner (10, 20) with size 30 by 40
  // gives right 40 and bottom 60.
  TRect(const TPoint& topLeft, const TSize& size)
      : TRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy) {}
  TRect(const RECT& r) : RECT(r) {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TSize Size() const { return TSize(Width(), Height()); }
  TPoint TopLeft() const { return TPoint(left, top); }
  TPoint BottomRight() const { return TPoint(right, bottom); }
  // Crossed edges count as empty too, so call Normalize first on a rectangle dragged from right to
  // left.
  bool IsEmpty() const { return left >= right || top >= bottom; }
  // Edges included on the left and top, excluded on the right and bottom, as PtInRect.
  bool Contains(const TPoint& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  bool Contains(const TRect& r) const {
    return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
  }
  TRect& Offset(int dx, int dy) {
    *this = TRect(left + dx, top + dy, right + dx, bottom + dy);
    return *this;
  }
  TRect OffsetBy(int dx, int dy) const { return TRect(*this).Offset(dx, dy); }
  // Both sides move, so the width grows by twice dx. A negative dx shrinks it and can cross the
  // edges: width 10 with dx -6 gives -2.
  TRect& Inflate(int dx, int dy) {
    *this = TRect(left - dx, top - dy, right + dx, bottom + dy);
    return *this;
  }
  TRect InflatedBy(int dx, int dy) const { return TRect(*this).Inflate(dx, dy); }
  TRect& Normalize() {
    *this = TRect(left < right ? left : right, top < bottom ? top : bottom,
                  left < right ? right : left, top < bottom ? bottom : top);
    return *this;
  }
  // The common part (empty when none) and the bounding rectangle.
  TRect operator&(const TRect& o) const {
    // (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10).
    TRect r(left > o.left ? left : o.left, top > o.top ? top : o.top,
            right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom);
    // Rectangles that miss each other give touching or crossed edges; returning zeros makes every
    // such result compare equal.
    return r.IsEmpty() ? TRect() : r;
  }
  TRect operator|(const TRect& o) const {
    // An empty operand is skipped so that a union can be gathered starting from TRect() without
    // stretching to the origin.
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return TRect(left < o.left ? left : o.left, top < o.top ? top : o.top,
                 right > o.right ? right : o.right, bottom > o.bottom ? bottom : o.bottom);
  }
  bool operator==(const TRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const TRect& o) const { return !(*this == o); }
};

}  // namespace owl
