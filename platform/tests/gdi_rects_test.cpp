// USER's rectangle arithmetic.
#include <gtest/gtest.h>

#include "windows.h"

namespace {

// Checks the rectangle calls by their return value and by the rectangle they write, using tables
// for intersection, union and subtraction and a running sequence for the simpler calls. Right and
// bottom edges are exclusive throughout, so rectangles that only touch do not intersect.
// Coordinates are 16-bit: this helper narrows its int arguments explicitly, because brace
// initialisation would reject the implicit conversion.
RECT R(int l, int t, int r, int b) {
  return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
              static_cast<int16_t>(b)};
}

// Compares the fields directly, so checks made with it do not depend on EqualRect.
bool Is(const RECT& r, int l, int t, int rr, int b) {
  return r.left == l && r.top == t && r.right == rr && r.bottom == b;
}

// The BOOL members are the expected return values. When one is FALSE, its rectangle is still
// checked and must be all zeros.
struct PairCase {
  RECT a, b;
  BOOL intersects;
  RECT intersection;
  BOOL unites;
  RECT unionRect;
};

TEST(GdiRects, IntersectAndUnion) {
  // Touching at x = 10 gives no intersection, yet the union spans 0 to 20. An empty operand adds
  // nothing to a union, and two empty ones make it fail. In the last row the intersection takes
  // the larger left and top (-2, -5) and the smaller right and bottom (2, 5).
  const PairCase cases[] = {
      {R(0, 0, 10, 10), R(5, 5, 15, 15), TRUE, R(5, 5, 10, 10), TRUE, R(0, 0, 15, 15)},
      {R(0, 0, 10, 10), R(10, 0, 20, 10), FALSE, R(0, 0, 0, 0), TRUE, R(0, 0, 20, 10)},
      {R(0, 0, 10, 10), R(3, 3, 3, 8), FALSE, R(0, 0, 0, 0), TRUE, R(0, 0, 10, 10)},
      {R(4, 4, 4, 4), R(2, 2, 1, 1), FALSE, R(0, 0, 0, 0), FALSE, R(0, 0, 0, 0)},
      {R(-5, -5, 5, 5), R(-2, -8, 2, 8), TRUE, R(-2, -5, 2, 5), TRUE, R(-5, -8, 5, 8)},
  };
  for (const PairCase& c : cases) {
    // The 99s match no expected result, so a call that leaves its output unwritten is caught, even
    // when it returns FALSE.
    RECT out = R(99, 99, 99, 99);
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
    EXPECT_TRUE(EqualRect(&out, &c.intersection));
    out = R(99, 99, 99, 99);
    EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.unites);
    EXPECT_TRUE(EqualRect(&out, &c.unionRect));
  }
}

struct SubtractCase {
  RECT a, b;
  BOOL nonEmpty;
  RECT result;
};

// Only a cut across a whole side changes the rectangle.
TEST(GdiRects, SubtractTakesOffWholeSides) {
  // A cut of full width down to y = 4 moves the top to 4. Edges that coincide count as covering
  // the side, as in the cut from 7 to 10. A hole in the middle would not leave a rectangle, so the
  // result stays whole.
  const SubtractCase cases[] = {
      {R(0, 0, 10, 10), R(-1, -1, 11, 4), TRUE, R(0, 4, 10, 10)},
      {R(0, 0, 10, 10), R(-1, 6, 11, 12), TRUE, R(0, 0, 10, 6)},
      {R(0, 0, 10, 10), R(-1, -1, 3, 11), TRUE, R(3, 0, 10, 10)},
      {R(0, 0, 10, 10), R(7, 0, 10, 10), TRUE, R(0, 0, 7, 10)},
      {R(0, 0, 10, 10), R(2, 2, 5, 5), TRUE, R(0, 0, 10, 10)},
      {R(0, 0, 10, 10), R(20, 20, 30, 30), TRUE, R(0, 0, 10, 10)},
      {R(0, 0, 10, 10), R(-5, -5, 15, 15), FALSE, R(0, 0, 0, 0)},
  };
  for (const SubtractCase& c : cases) {
    RECT out{};
    EXPECT_EQ(SubtractRect(&out, &c.a, &c.b), c.nonEmpty);
    EXPECT_TRUE(EqualRect(&out, &c.result))
        << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
}

TEST(GdiRects, SimpleCallsAndNullPointers) {
  RECT r{};
  EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
  EXPECT_TRUE(Is(r, 1, 2, 3, 4));
  EXPECT_TRUE(OffsetRect(&r, 10, -2));
  EXPECT_TRUE(Is(r, 11, 0, 13, 2));
  // Inflating moves opposite edges apart: 11 - 1 and 13 + 1 across, 0 - 2 and 2 + 2 down.
  EXPECT_TRUE(InflateRect(&r, 1, 2));
  EXPECT_TRUE(Is(r, 10, -2, 14, 4));
  EXPECT_TRUE(PtInRect(&r, POINT{10, -2}));
  EXPECT_FALSE(PtInRect(&r, POINT{14, 0}));  // the right edge is outside
  EXPECT_FALSE(PtInRect(&r, POINT{12, 4}));
  RECT copy{};
  // The copy is taken before r is emptied and serves as the valid operand in the null checks
  // below.
  EXPECT_TRUE(CopyRect(&copy, &r));
  EXPECT_TRUE(EqualRect(&copy, &r));
  EXPECT_FALSE(IsRectEmpty(&r));
  EXPECT_TRUE(SetRectEmpty(&r));
  EXPECT_TRUE(IsRectEmpty(&r));
  // Null counts as empty and gives TRUE, while the other calls here answer null with FALSE.
  EXPECT_TRUE(IsRectEmpty(nullptr));
  // 16-bit coordinates wrap as the records hold them.
  SetRect(&r, 32767, 0, 32767, 0);
  // 32767 + 1 does not fit in 16 bits and comes back as -32768.
  OffsetRect(&r, 1, 0);
  EXPECT_EQ(r.left, -32768);
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(CopyRect(&r, nullptr));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
  EXPECT_FALSE(InflateRect(nullptr, 1, 1));
  EXPECT_FALSE(IntersectRect(&r, nullptr, &copy));
  EXPECT_FALSE(UnionRect(nullptr, &r, &copy));
  EXPECT_FALSE(SubtractRect(&r, &copy, nullptr));
  EXPECT_FALSE(EqualRect(&r, nullptr));
  EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

}  // namespace
