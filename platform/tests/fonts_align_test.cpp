// Where text goes: the DC's alignment places the reference point on the text's left, right
// or centre and its top, baseline or bottom; TA_UPDATECP draws from the current position and
// moves it; an escapement turns the whole cell about the reference point.
#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

struct AlignCase {
  UINT align;
  int along;  // the start is the reference point moved back by this part of the width: 0, 1 or 2
              // halves
  int down;   // 0 top, 1 baseline, 2 bottom
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

std::string AlignName(const ::testing::TestParamInfo<AlignCase>& info) {
  static const char* const kAlong[] = {"Left", "Center", "Right"};
  static const char* const kDown[] = {"Top", "Baseline", "Bottom"};
  return std::string(kAlong[info.param.along]) + kDown[info.param.down];
}

TEST_P(Alignment, PlacesTheReferencePoint) {
  const AlignCase& c = GetParam();
  HDC dc = ScreenDC();
  HFONT font = MakeFont("Arial", -20);
  SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int width = LOWORD(GetTextExtent(dc, "Align", 5));
  EXPECT_EQ(SetTextAlign(dc, c.align), static_cast<UINT>(TA_LEFT | TA_TOP));
  EXPECT_EQ(GetTextAlign(dc), c.align);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kRed);
  ASSERT_TRUE(TextOut(dc, 200, 100, "Align", 5));
  const int left = 200 - (c.along == 2 ? width : c.along == 1 ? width / 2 : 0);
  const int baseline = c.down == 0 ? 100 + tm.tmAscent : c.down == 1 ? 100 : 100 - tm.tmDescent;
  auto run = Runs(dc).back();
  EXPECT_EQ(run.x, left);
  EXPECT_EQ(run.y, baseline);
  Box cell = InkBox(dc);
  EXPECT_EQ(cell.left, left);
  EXPECT_EQ(cell.right, left + width);
  EXPECT_EQ(cell.top, baseline - tm.tmAscent);
  EXPECT_EQ(cell.bottom, baseline + tm.tmDescent);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Alignment,
    ::testing::Values(AlignCase{TA_LEFT | TA_TOP, 0, 0}, AlignCase{TA_RIGHT | TA_TOP, 2, 0},
                      AlignCase{TA_CENTER | TA_TOP, 1, 0}, AlignCase{TA_LEFT | TA_BASELINE, 0, 1},
                      AlignCase{TA_RIGHT | TA_BASELINE, 2, 1},
                      AlignCase{TA_CENTER | TA_BASELINE, 1, 1},
                      AlignCase{TA_LEFT | TA_BOTTOM, 0, 2}, AlignCase{TA_RIGHT | TA_BOTTOM, 2, 2},
                      AlignCase{TA_CENTER | TA_BOTTOM, 1, 2}),
    AlignName);

TEST(UpdateCp, DrawsFromAndMovesTheCurrentPosition) {
  HDC dc = ScreenDC();
  HFONT font = MakeFont("Times New Roman", -18);
  SelectObject(dc, font);
  const int one = LOWORD(GetTextExtent(dc, "one", 3));
  const int two = LOWORD(GetTextExtent(dc, "two", 3));
  SetTextAlign(dc, TA_UPDATECP | TA_BASELINE);
  MoveTo(dc, 30, 60);
  TextOut(dc, 500, 500, "one", 3);  // the point given is not used
  TextOut(dc, 500, 500, "two", 3);
  auto runs = Runs(dc);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].x, 30);
  EXPECT_EQ(runs[0].y, 60);
  EXPECT_EQ(runs[1].x, 30 + one);
  EXPECT_EQ(runs[1].y, 60);
  EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(30 + one + two, 60)));

  // Right-aligned text ends at the position and leaves it at the text's start; centred text
  // leaves it where it was.
  SetTextAlign(dc, TA_UPDATECP | TA_RIGHT | TA_TOP);
  MoveTo(dc, 300, 10);
  TextOut(dc, 0, 0, "two", 3);
  EXPECT_EQ(Runs(dc).back().x, 300 - two);
  EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(300 - two, 10)));
  SetTextAlign(dc, TA_UPDATECP | TA_CENTER | TA_TOP);
  TextOut(dc, 0, 0, "one", 3);
  EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(300 - two, 10)));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

// Quarter turns are exact: the cell turns about the reference point (the top-left corner),
// and the glyphs are the upright glyphs turned pixel for pixel.
struct TurnCase {
  int escapement;
  int left, top, right, bottom;  // the cell, in widths (w) and heights (h) from the point: see Cell
};

std::pair<int, int> Turn(int escapement, int x, int y) {
  switch (escapement) {
    case 900:
      return {y, -x - 1};
    case 1800:
      return {-x - 1, -y - 1};
    case 2700:
      return {-y - 1, x};
    default:
      return {x, y};
  }
}

class Escapement : public ::testing::TestWithParam<int> {};

TEST_P(Escapement, TurnsTheCellAndGlyphsExactly) {
  const int escapement = GetParam();
  HDC dc = ScreenDC();
  HFONT upright = MakeFont("Arial", -24);
  HFONT turned = MakeFont("Arial", -24, ANSI_CHARSET, 0, FW_NORMAL, escapement);
  SelectObject(dc, upright);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int w = LOWORD(GetTextExtent(dc, "Turn 9", 6));
  SetTextColor(dc, kBlack);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 20, 20, "Turn 9", 6);
  std::set<std::pair<int, int>> straight = PixelsOf(dc, 0x000000);
  Wipe(dc);

  SelectObject(dc, turned);
  TEXTMETRIC ttm{};
  GetTextMetrics(dc, &ttm);
  EXPECT_EQ(+ttm.tmHeight, +tm.tmHeight);
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "Turn 9", 6)), w);  // extents are along the baseline
  const int px = 300, py = 240;
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kRed);
  TextOut(dc, px, py, "Turn 9", 6);
  auto entry = TextEntries(dc).back();
  EXPECT_EQ(entry.escapement, escapement);
  std::set<std::pair<int, int>> expected;
  for (auto [x, y] : straight) {
    auto [dx, dy] = Turn(escapement, x - 20, y - 20);
    expected.insert({px + dx, py + dy});
  }
  EXPECT_EQ(PixelsOf(dc, 0x000000), expected);
  // The red and black cell: the upright cell [0, w) x [0, h) turned about the point.
  Box cell = InkBox(dc);
  const int h = tm.tmHeight;
  struct {
    int l, t, r, b;
  } want;
  switch (escapement) {
    case 900:
      want = {px, py - w, px + h, py};
      break;
    case 1800:
      want = {px - w, py - h, px, py};
      break;
    default:
      want = {px - h, py, px, py + w};
      break;
  }
  EXPECT_EQ(cell.left, want.l);
  EXPECT_EQ(cell.top, want.t);
  EXPECT_EQ(cell.right, want.r);
  EXPECT_EQ(cell.bottom, want.b);
  EXPECT_EQ(cell.count, w * h);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(upright);
  DeleteObject(turned);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, Escapement, ::testing::Values(900, 1800, 2700));

// Other angles turn by rotation: 45 degrees runs up and to the right, the baseline's end
// where the extent puts it.
TEST(Escapement, OtherAnglesRotate) {
  HDC dc = ScreenDC();
  HFONT font = MakeFont("Arial", -20, ANSI_CHARSET, 0, FW_NORMAL, 450);
  SelectObject(dc, font);
  SetTextAlign(dc, TA_BASELINE | TA_UPDATECP);
  MoveTo(dc, 100, 300);
  const int w = LOWORD(GetTextExtent(dc, "Diagonal", 8));
  TextOut(dc, 0, 0, "Diagonal", 8);
  DWORD cp = GetCurrentPosition(dc);
  EXPECT_NEAR(static_cast<int16_t>(LOWORD(cp)), 100 + w * 0.7071, 1.0);
  EXPECT_NEAR(static_cast<int16_t>(HIWORD(cp)), 300 - w * 0.7071, 1.0);
  Box ink = InkBox(dc, 0x000000);
  ASSERT_FALSE(ink.Empty());
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The text's "up" leans back to the upper left, its descenders to the lower right.
  const double lean = 0.7072;
  EXPECT_GE(ink.left, 100 - tm.tmAscent * lean - 1);
  EXPECT_LT(ink.left, 100);
  EXPECT_LE(ink.bottom, 300 + tm.tmDescent * lean + 1);
  EXPECT_LE(ink.right, 100 + (w + tm.tmDescent) * lean + 1);
  EXPECT_GE(ink.top, 300 - (w + tm.tmAscent) * lean - 1);
  EXPECT_LT(ink.top, 300 - w * lean + tm.tmAscent);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace
