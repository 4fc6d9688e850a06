// Mapping modes: the fixed scales of the metric and English modes at 96 dpi, isotropic and
// anisotropic extents, rounding, and the Win16 packing of the answers.
#include <gtest/gtest.h>

#include "windows.h"

namespace {

struct Mapped {
  int x, y;
};

Mapped ToDevice(HDC dc, int x, int y) {
  POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  EXPECT_TRUE(LPtoDP(dc, &p, 1));
  return {p.x, p.y};
}

Mapped ToLogical(HDC dc, int x, int y) {
  POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  EXPECT_TRUE(DPtoLP(dc, &p, 1));
  return {p.x, p.y};
}

class Mapping : public ::testing::Test {
 protected:
  void SetUp() override { dc_ = CreateCompatibleDC(HDC{}); }
  void TearDown() override { DeleteDC(dc_); }
  HDC dc_{};
};

struct FixedCase {
  int mode;
  int lx, ly;  // logical point
  int dx, dy;  // device point at viewport origin (0, 0)
};

// Each fixed mode measures from the 96-pixel logical inch, y up.
TEST_F(Mapping, FixedModesScaleFromTheLogicalInch) {
  const FixedCase cases[] = {
      {MM_LOMETRIC, 254, 254, 96, -96},
      {MM_LOMETRIC, 100, -50, 38, 19},
      {MM_HIMETRIC, 2540, -1270, 96, 48},
      {MM_LOENGLISH, 100, -100, 96, 96},
      {MM_HIENGLISH, 500, -250, 48, 24},
      {MM_TWIPS, 1440, -720, 96, 48},
      {MM_TWIPS, 8, -7, 1, 0},
      {MM_TWIPS, -8, 7, -1, 0},
      {MM_TEXT, 13, -4, 13, -4},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " (" << c.lx << ", " << c.ly << ")");
    SetMapMode(dc_, c.mode);
    Mapped d = ToDevice(dc_, c.lx, c.ly);
    EXPECT_EQ(d.x, c.dx);
    EXPECT_EQ(d.y, c.dy);
  }
}

TEST_F(Mapping, FixedModesIgnoreExtentsButTakeOrigins) {
  EXPECT_EQ(SetMapMode(dc_, MM_LOMETRIC), MM_TEXT);
  EXPECT_EQ(GetWindowExt(dc_), static_cast<DWORD>(MAKELONG(254, 254)));
  EXPECT_EQ(GetViewportExt(dc_), static_cast<DWORD>(MAKELONG(96, -96)));
  // Ignored: the extent in force is answered and stays.
  EXPECT_EQ(SetWindowExt(dc_, 10, 10), static_cast<DWORD>(MAKELONG(254, 254)));
  EXPECT_EQ(GetWindowExt(dc_), static_cast<DWORD>(MAKELONG(254, 254)));
  SetWindowOrg(dc_, 100, -100);
  SetViewportOrg(dc_, 10, 200);
  Mapped d = ToDevice(dc_, 354, -354);
  EXPECT_EQ(d.x, 10 + 96);
  EXPECT_EQ(d.y, 200 + 96);
  // Device to logical rounds to nearest too, so the trip back need not be exact.
  Mapped l = ToLogical(dc_, 10 + 38, 200 + 19);
  EXPECT_EQ(l.x, 100 + 101);
  EXPECT_EQ(l.y, -100 - 50);
}

// MM_ISOTROPIC shrinks the viewport extent of the axis that would measure larger, keeping
// its sign; it starts from MM_LOMETRIC's extents.
TEST_F(Mapping, IsotropicKeepsTheAspect) {
  SetMapMode(dc_, MM_ISOTROPIC);
  EXPECT_EQ(GetWindowExt(dc_), static_cast<DWORD>(MAKELONG(254, 254)));
  SetWindowExt(dc_, 1000, 500);
  EXPECT_EQ(GetViewportExt(dc_), static_cast<DWORD>(MAKELONG(96, -48)));
  SetViewportExt(dc_, 400, -400);
  EXPECT_EQ(GetViewportExt(dc_), static_cast<DWORD>(MAKELONG(400, -200)));
  Mapped d = ToDevice(dc_, 1000, 500);
  EXPECT_EQ(d.x, 400);
  EXPECT_EQ(d.y, -200);
  SetViewportExt(dc_, -100, 900);  // now the x axis is the smaller one
  EXPECT_EQ(GetViewportExt(dc_), static_cast<DWORD>(MAKELONG(-100, 50)));
  Mapped l = ToLogical(dc_, -100, 50);
  EXPECT_EQ(l.x, 1000);
  EXPECT_EQ(l.y, 500);
}

TEST_F(Mapping, AnisotropicScalesEachAxisWithSignsAndRounds) {
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExt(dc_, 200, 100);
  SetViewportExt(dc_, -400, 300);
  SetViewportOrg(dc_, 640, 0);
  Mapped d = ToDevice(dc_, 50, 10);
  EXPECT_EQ(d.x, 540);
  EXPECT_EQ(d.y, 30);
  Mapped l = ToLogical(dc_, 540, 30);
  EXPECT_EQ(l.x, 50);
  EXPECT_EQ(l.y, 10);

  // Halves round away from zero on both sides.
  SetViewportOrg(dc_, 0, 0);
  SetWindowExt(dc_, 2, 2);
  SetViewportExt(dc_, 1, -1);
  const int in[][2] = {{1, 1}, {3, -3}, {-1, 5}};
  const int out[][2] = {{1, -1}, {2, 2}, {-1, -3}};
  for (int i = 0; i < 3; ++i) {
    Mapped m = ToDevice(dc_, in[i][0], in[i][1]);
    EXPECT_EQ(m.x, out[i][0]) << i;
    EXPECT_EQ(m.y, out[i][1]) << i;
  }
}

TEST_F(Mapping, Win16AnswersPackThePreviousValue) {
  EXPECT_EQ(SetViewportOrg(dc_, -5, -7), static_cast<DWORD>(MAKELONG(0, 0)));
  EXPECT_EQ(SetViewportOrg(dc_, 1, 2), 0xFFF9FFFBu);
  EXPECT_EQ(OffsetViewportOrg(dc_, 10, 20), static_cast<DWORD>(MAKELONG(1, 2)));
  EXPECT_EQ(GetViewportOrg(dc_), static_cast<DWORD>(MAKELONG(11, 22)));
  EXPECT_EQ(OffsetWindowOrg(dc_, -3, 4), 0u);
  EXPECT_EQ(GetWindowOrg(dc_), static_cast<DWORD>(MAKELONG(-3, 4)));

  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExt(dc_, 200, 100);
  EXPECT_EQ(ScaleWindowExt(dc_, 3, 2, 1, 4), static_cast<DWORD>(MAKELONG(200, 100)));
  EXPECT_EQ(GetWindowExt(dc_), static_cast<DWORD>(MAKELONG(300, 25)));
  EXPECT_EQ(ScaleViewportExt(dc_, 1, 0, 1, 1), 0u);  // a zero denominator is refused
  EXPECT_EQ(SetWindowExt(dc_, 0, 5), 0u);            // so is a zero extent
  EXPECT_EQ(GetWindowExt(dc_), static_cast<DWORD>(MAKELONG(300, 25)));

  EXPECT_EQ(SetMapMode(dc_, 99), 0);
  EXPECT_EQ(GetMapMode(dc_), MM_ANISOTROPIC);
  EXPECT_EQ(SetMapMode(dc_, MM_TEXT), MM_ANISOTROPIC);
  EXPECT_EQ(GetWindowExt(dc_), static_cast<DWORD>(MAKELONG(1, 1)));
}

TEST_F(Mapping, BadArgumentsAnswerFailure) {
  EXPECT_FALSE(LPtoDP(dc_, nullptr, 2));
  EXPECT_FALSE(DPtoLP(HDC{}, nullptr, 0));
  EXPECT_EQ(SetWindowOrg(HDC{}, 1, 1), 0u);
  EXPECT_EQ(GetMapMode(static_cast<HDC>(0x1234)), 0);
  POINT p{3, 4};
  EXPECT_TRUE(LPtoDP(dc_, &p, 0));
  EXPECT_EQ(p.x, 3);
}

TEST_F(Mapping, CurrentPositionBrushOriginAndDeviceOrigin) {
  MoveTo(dc_, 12, -34);
  EXPECT_EQ(GetCurrentPosition(dc_), static_cast<DWORD>(MAKELONG(12, -34)));
  POINT before{};
  EXPECT_TRUE(MoveToEx(dc_, 5, 6, &before));
  EXPECT_EQ(before.x, 12);
  EXPECT_EQ(before.y, -34);
  EXPECT_EQ(SetBrushOrg(dc_, 3, 5), 0u);
  EXPECT_EQ(GetBrushOrg(dc_), static_cast<DWORD>(MAKELONG(3, 5)));
  EXPECT_EQ(GetDCOrg(dc_), 0u);
}

}  // namespace
