// The neighbours of a cell over tables a host built: column index and edges, the cell above
// and below by index and by right edge with the 60-twip tolerance, whether adjacent rows
// line up, and damaged chains that must not be followed for ever.
#include <gtest/gtest.h>

#include <vector>

#include "format/tables/table_geometry.h"
#include "format/tests/cells_fixture.h"

namespace {

using cells::HtmlHost;

// Three rows: right edges 1000 2000 3000 / 1500 3000 / 2059 3000.
class Geometry : public ::testing::Test {
 protected:
  HtmlHost host;
  kal::WindowState* s = host.s();
  std::vector<int16_t> r1, r2, r3;

  void SetUp() override {
    r1 = host.Row({{1000}, {1000}, {1000}});
    r2 = host.Row({{1500}, {1500}}, r1.back());
    r3 = host.Row({{2059}, {941}}, r2.back());
    ASSERT_EQ(r1.size() + r2.size() + r3.size(), 7u);
  }
};

TEST_F(Geometry, IndexAndEdgesOfACell) {
  EXPECT_EQ(kal::CellColumnIndex(s, r1[0]), 0);
  EXPECT_EQ(kal::CellColumnIndex(s, r1[2]), 2);
  EXPECT_EQ(kal::CellLeftX(s, r1[2]), 2000);
  EXPECT_EQ(kal::CellRightX(s, r1[2]), 3000);
  EXPECT_EQ(kal::CellRightX(s, r3[0]), 2059);
  for (int16_t bad : {int16_t(-1), int16_t(0), int16_t(30000)}) {
    EXPECT_EQ(kal::CellColumnIndex(s, bad), 0) << bad;
    EXPECT_EQ(kal::CellRightX(s, bad), 0) << bad;
    EXPECT_EQ(kal::CellLeftX(s, bad), 0) << bad;
    EXPECT_EQ(kal::CellAbove(s, bad, 0), -1) << bad;
    EXPECT_EQ(kal::CellAboveByPos(s, bad), -1) << bad;
    EXPECT_EQ(kal::IsSameRowLayout(s, bad, 0), 0) << bad;
  }
}

TEST_F(Geometry, AboveAndBelowByColumnIndex) {
  EXPECT_EQ(kal::CellAbove(s, r1[0], 0), -1) << "the first row has none";
  EXPECT_EQ(kal::CellBelow(s, r3[0], 0), -1) << "the last row has none";
  EXPECT_EQ(kal::CellAbove(s, r2[1], 0), r1[1]);
  EXPECT_EQ(kal::CellBelow(s, r1[2], 0), r2[1]) << "a shorter row: its last cell";
  // The check wants cellX and width each within 60 twips.
  EXPECT_EQ(kal::CellAbove(s, r2[1], 1), -1);
  EXPECT_EQ(kal::CellBelow(s, r2[1], 1), -1) << "cellX 1500 against 2059";
}

TEST_F(Geometry, AboveAndBelowByRightEdgeSkipRowsWithoutOne) {
  // 2059 lies 59 from row 1's 2000 and finds it past row 2, which has no edge near it.
  EXPECT_EQ(kal::CellAboveByPos(s, r3[0]), r1[1]);
  EXPECT_EQ(kal::CellBelowByPos(s, r1[1]), r3[0]);
  EXPECT_EQ(kal::CellAboveByPos(s, r3[1]), r2[1]) << "the nearest row first";
  EXPECT_EQ(kal::CellBelowByPos(s, r1[0]), -1) << "1000 has no edge below";
  // One twip further is out of reach.
  host.s()->cells.items[r3[0]].width = 2060;
  EXPECT_EQ(kal::CellAboveByPos(s, r3[0]), -1);
}

TEST_F(Geometry, RowsLineUpWithinTheTolerance) {
  HtmlHost other;
  kal::WindowState* t = other.s();
  const auto a = other.Row({{1000}, {2000}});
  const auto b = other.Row({{1060}, {1940}}, a.back());
  const auto c = other.Row({{939}, {2061}}, b.back());
  const auto d = other.Row({{1000}, {1000}, {1000}}, c.back(), 1);
  EXPECT_EQ(kal::IsSameRowLayout(t, a[1], 1), b[1]);
  EXPECT_EQ(kal::IsSameRowLayout(t, b[0], 0), a[0]);
  EXPECT_EQ(kal::IsSameRowLayout(t, b[0], 1), 0) << "the running sums differ by 121";
  EXPECT_EQ(kal::IsSameRowLayout(t, a[0], 0), 0) << "no row above";
  EXPECT_EQ(kal::IsSameRowLayout(t, d[0], 0), 0) << "centred against left";
}

TEST_F(Geometry, DamagedChainsEnd) {
  // A row whose last cell points back at its first, and a row chain that loops.
  kal::CellRecord& last = s->cells.items[r1[2]];
  last.nextCell = r1[0];
  kal::RowRecord& row3 = s->rows.items[host.RowOf(r3[0])];
  row3.nextRow = host.RowOf(r1[0]);
  EXPECT_EQ(kal::CellColumnIndex(s, r1[2]), 2);
  EXPECT_EQ(kal::CellBelowByPos(s, r3[1]), r1[2]) << "the row after the last is the first";
  EXPECT_EQ(kal::IsSameRowLayout(s, r1[0], 1), 0);
  EXPECT_EQ(KALADJUSTHTMLTABLE(host.hwnd()), 1);
  int16_t widths = 0;
  EXPECT_EQ(KALGETROWINFO(host.hwnd(), -r1[0], nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, &widths),
            1);
  // Ids out of range in the records are no way out of the tables either.
  last.nextCell = 30000;
  last.row = -5;
  row3.prevRow = 30000;
  EXPECT_EQ(kal::CellAbove(s, r3[0], 0), -1);
  EXPECT_EQ(kal::CellRightX(s, r1[2]), 0);
  EXPECT_EQ(KALADJUSTHTMLTABLE(host.hwnd()), 1);
  EXPECT_EQ(KALEQUATEHTMLTABLE(host.hwnd(), r1[0], 5), 1);
}

}  // namespace
