// SetTextJustification: the break extra spread over the break characters (the spaces), the
// remainder one pixel at a time by a running error that later calls carry on.
#include <numeric>

#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

class Justification : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = ScreenDC();
    font_ = MakeFont("Arial", -16);
    SelectObject(dc_, font_);
    GetCharWidth(dc_, ' ', ' ', &space_);
  }
  void TearDown() override {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  // What each space of the last run got beyond its own width.
  std::vector<int> Extras(const char* text) {
    std::vector<int> out;
    auto run = Runs(dc_).back();
    for (size_t i = 0; i < run.advances.size(); ++i)
      if (text[i] == ' ') out.push_back(run.advances[i] - space_);
    return out;
  }
  HDC dc_{};
  HFONT font_{};
  int space_ = 0;
};

struct SpreadCase {
  int extra, breaks;
  std::vector<int> spread;
};

class Spread : public Justification, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(Spread, AddsExactlyTheExtra) {
  const SpreadCase& c = GetParam();
  std::string text = "a";
  for (int i = 0; i < c.breaks; ++i) text += " b";
  const int n = static_cast<int>(text.size());
  const int plain = LOWORD(GetTextExtent(dc_, text.c_str(), n));
  ASSERT_TRUE(SetTextJustification(dc_, c.extra, c.breaks));
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, text.c_str(), n)), plain + c.extra);
  ASSERT_TRUE(TextOut(dc_, 0, 0, text.c_str(), n));
  EXPECT_EQ(Runs(dc_).back().Width(), plain + c.extra);
  EXPECT_EQ(Extras(text.c_str()), c.spread);
}

INSTANTIATE_TEST_SUITE_P(Cases, Spread,
                         ::testing::Values(SpreadCase{10, 4, {2, 3, 2, 3}},
                                           SpreadCase{8, 4, {2, 2, 2, 2}},
                                           SpreadCase{5, 3, {2, 1, 2}}, SpreadCase{1, 3, {0, 1, 0}},
                                           SpreadCase{7, 1, {7}}, SpreadCase{-4, 2, {-2, -2}},
                                           SpreadCase{-5, 2, {-2, -3}}),
                         [](const ::testing::TestParamInfo<SpreadCase>& info) {
                           return NamePart(std::to_string(info.param.extra)) + "_over_" +
                                  std::to_string(info.param.breaks);
                         });

// A line drawn in two calls gets the same spread as in one: the error carries on.
TEST_F(Justification, ErrorCarriesAcrossCalls) {
  SetTextJustification(dc_, 10, 4);
  TextOut(dc_, 0, 0, "a b c", 5);
  std::vector<int> first = Extras("a b c");
  TextOut(dc_, 100, 0, " d e", 4);
  std::vector<int> second = Extras(" d e");
  first.insert(first.end(), second.begin(), second.end());
  EXPECT_EQ(first, std::vector<int>({2, 3, 2, 3}));
  // Measuring does not move the error on.
  SetTextJustification(dc_, 10, 4);
  GetTextExtent(dc_, "a b c", 5);
  TextOut(dc_, 0, 20, "a b c d e", 9);
  EXPECT_EQ(Extras("a b c d e"), std::vector<int>({2, 3, 2, 3}));
  // A count of 0 ends justification.
  SetTextJustification(dc_, 0, 0);
  TextOut(dc_, 0, 40, "a b", 3);
  EXPECT_EQ(Extras("a b"), std::vector<int>({0}));
  EXPECT_FALSE(SetTextJustification(HDC{}, 5, 1));
}

// The extra is logical: in MM_TWIPS 150 twips are 10 pixels.
TEST_F(Justification, ExtraIsInLogicalUnits) {
  SetMapMode(dc_, MM_TWIPS);
  HFONT twips = MakeFont("Arial", -240);  // the same 16 pixels
  SelectObject(dc_, twips);
  SetTextJustification(dc_, 150, 2);
  TextOut(dc_, 0, 0, "a b c", 5);
  EXPECT_EQ(Extras("a b c"), std::vector<int>({5, 5}));
  SelectObject(dc_, font_);
  DeleteObject(twips);
}

}  // namespace
