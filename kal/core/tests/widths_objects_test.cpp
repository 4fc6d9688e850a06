// The two ends of a line drawing object: stored from two points, read back from the
// paragraph frame in twips and from the page frame that shows it in pixels.
#include <gtest/gtest.h>

#include <array>

#include "core/tests/geometry_fixture.h"
#include "core/layout/line_objects.h"

using geomtest::GeometryWindow;
using geomtest::TextFrame;

namespace {

using Ends = std::array<int16_t, 4>;

class LineObjects : public ::testing::Test {
 protected:
  GeometryWindow w{[] {
    wndproc::Options o;
    o.kalStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE;
    return o;
  }()};
  kal::WindowState* s = nullptr;
  void SetUp() override {
    s = w.s();
    w.SetLineCount(4, "text");
    ASSERT_GE(s->paraFrames.capacity, 4);
    s->paraFrames.count = 4;
    for (int16_t i = 1; i < 4; ++i) s->paraFrames.items[i] = kal::ParaFrame{};
    s->paraFrames.items[1].inUse = 1;
    s->paraFrames.items[1].frameFlags = kal::kLineObjectFlag | 0x0400;
    // Frame 2 is a rectangle drawing object, frame 3 a text frame.
    s->paraFrames.items[2].inUse = 1;
    s->paraFrames.items[2].frameFlags = 0x0200;
    s->paraFrames.items[3].inUse = 1;
  }
  kal::ParaFrame& F(int16_t id) { return s->paraFrames.items[id]; }
  Ends Twips(int16_t id) {
    Ends e{-1, -1, -1, -1};
    EXPECT_EQ(kal::GetLineObjectEnds(s, id, &e[0], &e[1], &e[2], &e[3]), 1);
    return e;
  }
  Ends Pixels(int16_t frame) {
    Ends e{-1, -1, -1, -1};
    EXPECT_EQ(kal::GetFrameLineEnds(s, frame, &e[0], &e[1], &e[2], &e[3]), 1);
    return e;
  }
};

TEST_F(LineObjects, SetStoresTheRectangleAndDirection) {
  const struct {
    const char* name;
    Ends given;
    int16_t x, y, width, height, direction;
    Ends back;  // as GetLineObjectEnds gives them again
  } cases[] = {
      {"falling", {100, 200, 400, 600}, 100, 200, 300, 400, 3, {100, 200, 400, 600}},
      {"falling, given right to left",
       {400, 600, 100, 200},
       100,
       200,
       300,
       400,
       3,
       {100, 200, 400, 600}},
      {"rising", {100, 600, 400, 200}, 100, 200, 300, 400, 2, {100, 600, 400, 200}},
      {"rising, given right to left",
       {400, 200, 100, 600},
       100,
       200,
       300,
       400,
       2,
       {100, 600, 400, 200}},
      {"horizontal", {100, 300, 500, 300}, 100, 300, 400, 0, 0, {100, 300, 500, 300}},
      {"vertical", {250, 100, 250, 700}, 250, 100, 0, 600, 1, {250, 100, 250, 700}},
      {"vertical, given bottom to top",
       {250, 700, 250, 100},
       250,
       100,
       0,
       600,
       1,
       {250, 100, 250, 700}},
      {"a point: the vertical test wins",
       {250, 300, 250, 300},
       250,
       300,
       0,
       0,
       1,
       {250, 300, 250, 300}},
      {"negative positions",
       {-100, -50, 100, -200},
       -100,
       -200,
       200,
       150,
       2,
       {-100, -50, 100, -200}},
  };
  for (const auto& c : cases) {
    F(1).heightOnPage = -7;
    EXPECT_EQ(kal::SetLineObjectRect(s, 1, c.given[0], c.given[1], c.given[2], c.given[3]), 1)
        << c.name;
    EXPECT_EQ(F(1).x, c.x) << c.name;
    EXPECT_EQ(F(1).y, c.y) << c.name;
    EXPECT_EQ(F(1).width, c.width) << c.name;
    EXPECT_EQ(F(1).height, c.height) << c.name;
    EXPECT_EQ(F(1).heightOnPage, c.height) << c.name << ": the second height word";
    EXPECT_EQ(F(1).lineDirection, c.direction) << c.name;
    EXPECT_EQ(Twips(1), c.back) << c.name;
  }
  // Ends further apart than the size words hold keep the largest size.
  EXPECT_EQ(kal::SetLineObjectRect(s, 1, -30000, 0, 30000, 10), 1);
  EXPECT_EQ(F(1).width, 32767);
  EXPECT_GE(F(1).height, 0);
}

TEST_F(LineObjects, EndsForTheFourDirections) {
  F(1).x = 100;
  F(1).y = 200;
  F(1).width = 300;
  F(1).height = 400;
  kal::PageFrame shown = TextFrame(0, 0, 40, 60, 30, 50);
  shown.paraFrameId = 1;
  shown.flags = 8;
  w.SetFrames({TextFrame(0, 3, 0, 0, 500, 500), shown});
  const struct {
    int16_t direction;
    Ends twips, pixels;
  } cases[] = {
      {0, {100, 200, 400, 200}, {40, 60, 70, 60}},
      {1, {100, 200, 100, 600}, {40, 60, 40, 110}},
      {2, {100, 600, 400, 200}, {40, 110, 70, 60}},
      {3, {100, 200, 400, 600}, {40, 60, 70, 110}},
  };
  for (const auto& c : cases) {
    F(1).lineDirection = c.direction;
    EXPECT_EQ(Twips(1), c.twips) << c.direction;
    EXPECT_EQ(Pixels(1), c.pixels) << c.direction;
    // Stored again from its own ends, the object keeps its rectangle and direction.
    const Ends e = Twips(1);
    kal::SetLineObjectRect(s, 1, e[0], e[1], e[2], e[3]);
    EXPECT_EQ(Twips(1), c.twips) << c.direction;
    EXPECT_EQ(F(1).lineDirection, c.direction) << c.direction;
    F(1).x = 100;
    F(1).y = 200;
    F(1).width = 300;
    F(1).height = 400;
  }
  // The outputs may be absent.
  EXPECT_EQ(kal::GetLineObjectEnds(s, 1, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(kal::GetFrameLineEnds(s, 1, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(LineObjects, FramesThatAreNoLineObjectChangeNothing) {
  const Ends untouched{-1, -1, -1, -1};
  for (int16_t id : {int16_t{0}, int16_t{2}, int16_t{3}, int16_t{4}, int16_t{-1}, int16_t{999}}) {
    const kal::ParaFrame before = id >= 0 && id < 4 ? F(id) : kal::ParaFrame{};
    EXPECT_EQ(kal::SetLineObjectRect(s, id, 1, 2, 3, 4), 1) << id;
    if (id >= 0 && id < 4) {
      EXPECT_EQ(F(id).x, before.x) << id;
      EXPECT_EQ(F(id).width, before.width) << id;
      EXPECT_EQ(F(id).lineDirection, before.lineDirection) << id;
    }
    EXPECT_EQ(Twips(id), untouched) << id;
  }
  // Page frames: a skipped one, one with no paragraph frame, one showing a rectangle object,
  // one naming a frame outside the table, and an index outside the laid-out frames.
  kal::PageFrame skipped = TextFrame(0, 0, 40, 60, 30, 50);
  skipped.paraFrameId = 1;
  skipped.kind = 1;
  kal::PageFrame rectangle = TextFrame(0, 0, 40, 60, 30, 50);
  rectangle.paraFrameId = 2;
  kal::PageFrame outside = TextFrame(0, 0, 40, 60, 30, 50);
  outside.paraFrameId = 300;
  w.SetFrames({TextFrame(0, 3, 0, 0, 500, 500), skipped, rectangle, outside});
  for (int16_t frame : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{3}, int16_t{4}, int16_t{-2}})
    EXPECT_EQ(Pixels(frame), untouched) << frame;
  // Without any table nothing is read.
  s->paraFrames.count = 0;
  EXPECT_EQ(Twips(1), untouched);
}

}  // namespace
