// USER's rectangle arithmetic. A rectangle covers left..right-1 and top..bottom-1; it is
// empty when right <= left or bottom <= top. Results are 16-bit, as the records hold them.
#include <algorithm>

#include "windows.h"

namespace {

int16_t W(int v) { return static_cast<int16_t>(v); }

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

extern "C" {

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{W(left), W(top), W(right), W(bottom)};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
  if (!rect) return FALSE;
  *rect = RECT{0, 0, 0, 0};
  return TRUE;
}

BOOL CopyRect(LPRECT dest, LPCRECT src) {
  if (!dest || !src) return FALSE;
  *dest = *src;
  return TRUE;
}

// A missing rectangle counts as empty.
BOOL IsRectEmpty(LPCRECT rect) { return !rect || Empty(*rect) ? TRUE : FALSE; }

BOOL PtInRect(LPCRECT rect, POINT p) {
  if (!rect) return FALSE;
  return p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom ? TRUE
                                                                                          : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = RECT{W(rect->left + dx), W(rect->top + dy), W(rect->right + dx), W(rect->bottom + dy)};
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = RECT{W(rect->left - dx), W(rect->top - dy), W(rect->right + dx), W(rect->bottom + dy)};
  return TRUE;
}

// No overlap empties the destination and answers FALSE.
BOOL IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b) {
  if (!dest || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (Empty(*a) || Empty(*b) || Empty(r)) {
    *dest = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dest = r;
  return TRUE;
}

// Empty rectangles take no part; two empty ones give an empty result and FALSE.
BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b) {
  if (!dest || !a || !b) return FALSE;
  bool ea = Empty(*a), eb = Empty(*b);
  if (ea && eb) {
    *dest = RECT{0, 0, 0, 0};
    return FALSE;
  }
  if (ea) {
    *dest = *b;
  } else if (eb) {
    *dest = *a;
  } else {
    *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

// a less b, when b takes a whole side off a (or all of it); otherwise a itself. Answers
// FALSE when the result is empty.
BOOL SubtractRect(LPRECT dest, LPCRECT a, LPCRECT b) {
  if (!dest || !a || !b) return FALSE;
  RECT r = *a;
  RECT cut{};
  if (!Empty(*a) && IntersectRect(&cut, a, b)) {
    bool fullWidth = cut.left == a->left && cut.right == a->right;
    bool fullHeight = cut.top == a->top && cut.bottom == a->bottom;
    if (fullWidth && fullHeight) {
      r = RECT{0, 0, 0, 0};
    } else if (fullWidth && cut.top == a->top) {
      r.top = cut.bottom;
    } else if (fullWidth && cut.bottom == a->bottom) {
      r.bottom = cut.top;
    } else if (fullHeight && cut.left == a->left) {
      r.left = cut.right;
    } else if (fullHeight && cut.right == a->right) {
      r.right = cut.left;
    }
  }
  *dest = r;
  if (Empty(r)) {
    *dest = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom
             ? TRUE
             : FALSE;
}

}  // extern "C"
