// Rectangle arithmetic of the window core on the packed 16-bit RECT. Fields are taken by
// value (packed fields cannot bind to references) and results kept within 16 bits.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/narrowing.h"
#include "windows.h"

namespace platform::window {

using platform::Saturate16;

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
inline bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

inline RECT MakeRect(int left, int top, int right, int bottom) {
  return RECT{Saturate16(left), Saturate16(top), Saturate16(right), Saturate16(bottom)};
}

// The empty rectangle when they do not meet.
inline RECT Intersect(const RECT& a, const RECT& b) {
  int l = a.left > b.left ? a.left : b.left, t = a.top > b.top ? a.top : b.top;
  int r = a.right < b.right ? a.right : b.right, bo = a.bottom < b.bottom ? a.bottom : b.bottom;
  if (l >= r || t >= bo) return RECT{};
  return MakeRect(l, t, r, bo);
}

inline RECT Union(const RECT& a, const RECT& b) {
  return MakeRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                  a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
}

inline RECT Offset(const RECT& r, int dx, int dy) {
  return MakeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

inline bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A rectangle whose right and bottom are at least its left and top.
inline RECT Normalized(RECT r) {
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace platform::window
