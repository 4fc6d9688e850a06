// Tab stops as word wrap asks for them (typed stops, the left indent, the default grid, in
// screen and printer pixels), and the layout comparison of two lines.
#include <gtest/gtest.h>

#include <string>

#include "core/tests/geometry_fixture.h"
#include "core/layout/line_widths.h"

using geomtest::GeometryWindow;

namespace {

class TabStops : public ::testing::Test {
 protected:
  GeometryWindow w;
  kal::WindowState* s = nullptr;
  int16_t para = 0;
  int16_t tabs = 0;
  void SetUp() override {
    s = w.s();
    ASSERT_EQ(s->pxPerInchX, 96) << "the cases are worked out at 96 pixels per inch";
    ASSERT_EQ(s->defTabWidth, 720);
    kal::ParaFormat format{};
    format.leftIndent = 1440;
    para = w.AddFormat(format);
    ASSERT_LT(s->tabTables.count, s->tabTables.capacity);
    tabs = s->tabTables.count++;
    kal::TabTable& t = s->tabTables.items[tabs];
    t = kal::TabTable{};
    t.count = 2;
    t.positions[0] = 720;
    t.types[0] = kal::kTabRight;
    t.positions[1] = 2880;
    t.types[1] = kal::kTabDecimal;
  }
  // The stop after screen x: {position, type}.
  std::pair<int16_t, int16_t> Next(int16_t x, int16_t tabId, int16_t screen = 1) const {
    int16_t position = -99, type = -99;
    EXPECT_EQ(kal::NextTabStop(s, para, tabId, x, &position, &type, screen), 1);
    return {position, type};
  }
};

// At 96 pixels per inch a pixel is 15 twips, and the x is measured one pixel on:
// x = 32 is 495 twips, 66 is 1005, 199 is 3000.
TEST_F(TabStops, TypedStopsTheIndentAndTheGrid) {
  const struct {
    const char* name;
    int16_t x;
    int16_t position, type;
  } cases[] = {
      {"before the first stop, before the indent", 32, 48, kal::kTabRight},
      {"past the first stop, before the indent: the indent", 66, 96, kal::kTabLeft},
      {"past the indent, before the second stop", 100, 192, kal::kTabDecimal},
      {"exactly at a stop goes on to the next", 191, 240, kal::kTabLeft},
      {"past the last stop: the next multiple of 720", 199, 240, kal::kTabLeft},
      {"far right", 500, 528, kal::kTabLeft},
  };
  for (const auto& c : cases) {
    const auto [position, type] = Next(c.x, tabs);
    EXPECT_EQ(position, c.position) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
  }
}

TEST_F(TabStops, WithoutStopsAndWithOtherGrids) {
  // The empty table 0: the indent first, then the grid.
  EXPECT_EQ(Next(10, 0), std::make_pair(int16_t{96}, kal::kTabLeft));
  EXPECT_EQ(Next(95, 0), std::make_pair(int16_t{144}, kal::kTabLeft));
  // A grid of 1000 twips: 3000 twips goes to 4000.
  s->defTabWidth = 1000;
  EXPECT_EQ(Next(199, tabs).first, MulDiv(4000, 96, 1440));
  // A grid never set does not divide by zero; it counts as the default.
  s->defTabWidth = 0;
  EXPECT_EQ(Next(199, tabs).first, 240);
  s->defTabWidth = 720;
  // An unknown paragraph has no indent; an unknown table no stops.
  int16_t position = 0, type = 0;
  EXPECT_EQ(kal::NextTabStop(s, 999, 999, 10, &position, &type, 1), 1);
  EXPECT_EQ(position, 48);
  EXPECT_EQ(kal::NextTabStop(s, -1, -1, 10, &position, &type, 1), 1);
  EXPECT_EQ(position, 48);
  // The outputs may be absent.
  EXPECT_EQ(kal::NextTabStop(s, para, tabs, 10, nullptr, nullptr, 1), 1);
}

TEST_F(TabStops, StopTypesAndDamagedTables) {
  kal::TabTable& t = s->tabTables.items[tabs];
  t.positions[0] = 1800;
  t.positions[1] = 2160;
  for (int16_t kind : {kal::kTabLeft, kal::kTabRight, kal::kTabCentre, kal::kTabDecimal}) {
    t.types[0] = kind;
    EXPECT_EQ(Next(100, tabs), std::make_pair(int16_t{120}, kind)) << kind;
  }
  // A type outside 0..3 is taken as a left stop.
  t.types[0] = 7;
  EXPECT_EQ(Next(100, tabs).second, kal::kTabLeft);
  t.types[0] = -2;
  EXPECT_EQ(Next(100, tabs).second, kal::kTabLeft);
  // A count beyond 20 reads only the 20 stops there are.
  for (int i = 0; i < 20; ++i) {
    t.positions[i] = static_cast<int16_t>(1440 + 144 * (i + 1));
    t.types[i] = kal::kTabCentre;
  }
  t.count = 500;
  EXPECT_EQ(Next(400, tabs), std::make_pair(int16_t{432}, kal::kTabLeft));
  // 3765 twips: the stop at 3888 (259.2 pixels).
  EXPECT_EQ(Next(250, tabs), std::make_pair(int16_t{259}, kal::kTabCentre));
  t.count = -3;
  EXPECT_EQ(Next(100, tabs), std::make_pair(int16_t{144}, kal::kTabLeft));
}

TEST_F(TabStops, PrinterPixels) {
  // With screen flag 0 the unit is the printer's: at 600 pixels per inch a pixel is 2.4
  // twips. x = 207 is 499 twips, 415 is 998, 1249 is 3000.
  s->printerPxPerInchX = 600;
  EXPECT_EQ(Next(207, tabs, 0), std::make_pair(int16_t{300}, kal::kTabRight));
  EXPECT_EQ(Next(415, tabs, 0), std::make_pair(int16_t{600}, kal::kTabLeft));
  EXPECT_EQ(Next(1249, tabs, 0), std::make_pair(int16_t{1500}, kal::kTabLeft));
  // The screen flag keeps the screen's unit.
  EXPECT_EQ(Next(32, tabs, 1).first, 48);
  // Zoomed, the screen unit is the zoomed one: 48 pixels per inch, 30 twips a pixel.
  s->pxPerInchX = 48;
  EXPECT_EQ(Next(15, tabs, 1), std::make_pair(int16_t{24}, kal::kTabRight));
}

class ParaLayout : public ::testing::Test {
 protected:
  GeometryWindow w;
  kal::WindowState* s = nullptr;
  void SetUp() override {
    s = w.s();
    w.SetLineCount(2, "text");
  }
  int16_t Same(const kal::ParaFormat& a, const kal::ParaFormat& b, int16_t cellA = 0,
               int16_t cellB = 0) {
    kal::Line(s, 0)->paraId = w.AddFormat(a);
    kal::Line(s, 1)->paraId = w.AddFormat(b);
    kal::Line(s, 0)->cellId = cellA;
    kal::Line(s, 1)->cellId = cellB;
    const int16_t answer = kal::IsSameParaLayout(s, 0, 1);
    s->paraFormats.count = static_cast<int16_t>(s->paraFormats.count - 2);
    return answer;
  }
};

kal::ParaFormat Format(uint16_t flags, int16_t left = 0, int16_t first = 0, int16_t right = 0) {
  kal::ParaFormat f{};
  f.flags = flags;
  f.leftPx = left;
  f.firstPx = first;
  f.rightPx = right;
  return f;
}

TEST_F(ParaLayout, BordersKindsIndentsAndCells) {
  const struct {
    const char* name;
    kal::ParaFormat a, b;
    int16_t cellA, cellB;
    int16_t same;
  } cases[] = {
      {"equal", Format(0x0030, 10, 5, 20), Format(0x0030, 10, 5, 20), 0, 0, 1},
      {"a border side differs", Format(0x0040), Format(0x0080), 0, 0, 0},
      {"double against single", Format(0x0050), Format(0x0150), 0, 0, 0},
      {"thick against thin", Format(0x0210), Format(0x0010), 0, 0, 0},
      {"header against body", Format(0x1000), Format(0), 0, 0, 0},
      {"header against footer", Format(0x1000), Format(0x2000), 0, 0, 0},
      {"alignment does not count", Format(0x0400 | 0x0010), Format(0x0010), 0, 0, 1},
      {"a hanging indent counts with the left", Format(0, 30, -10), Format(0, 20, 0), 0, 0, 1},
      {"a positive first-line indent does not", Format(0, 20, 15), Format(0, 20, 0), 0, 0, 1},
      {"the left indents differ", Format(0, 20), Format(0, 21), 0, 0, 0},
      {"the right indents differ", Format(0, 0, 0, 5), Format(0, 0, 0, 6), 0, 0, 0},
      {"other cells", Format(0), Format(0), 1, 2, 0},
      {"the same cell", Format(0), Format(0), 3, 3, 1},
      {"a cell against none", Format(0), Format(0), 1, 0, 0},
      {"-1 and 0 are both no cell", Format(0), Format(0), -1, 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Same(c.a, c.b, c.cellA, c.cellB), c.same) << c.name;
  // Twip indents are not compared, only their pixels.
  kal::ParaFormat a = Format(0, 10), b = Format(0, 10);
  a.leftIndent = 150;
  b.leftIndent = 151;
  EXPECT_EQ(Same(a, b), 1);
  // A line outside the document shares nothing.
  EXPECT_EQ(kal::IsSameParaLayout(s, 0, 2), 0);
  EXPECT_EQ(kal::IsSameParaLayout(s, -1, 0), 0);
}

}  // namespace
