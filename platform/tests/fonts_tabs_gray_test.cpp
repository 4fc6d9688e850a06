// TabbedTextOut and GetTabbedTextExtent move tabs to their stops; GrayString draws greyed
// text through a checkerboard of the brush's colour.
#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

class TabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = ScreenDC();
    font_ = MakeFont("Arial", -16);
    SelectObject(dc_, font_);
    GetTextMetrics(dc_, &tm_);
  }
  void TearDown() override {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  int Width(const char* s) {
    return LOWORD(GetTextExtent(dc_, s, static_cast<int>(std::strlen(s))));
  }
  // Where each piece after a tab starts, from the last run.
  std::vector<int> PieceStarts(const char* text) {
    auto run = Runs(dc_).back();
    std::vector<int> starts;
    int pen = run.x;
    for (size_t i = 0; i < run.advances.size(); ++i) {
      pen += run.advances[i];
      if (text[i] == '\t') starts.push_back(pen);
    }
    return starts;
  }
  HDC dc_{};
  HFONT font_{};
  TEXTMETRIC tm_{};
};

TEST_F(TabsTest, StopsAreDefaultsEveryIntervalOrListed) {
  const char* text = "a\tbb\tccc";
  LONG r = TabbedTextOut(dc_, 10, 10, text, 8, 0, nullptr, 10);
  const int every = 8 * tm_.tmAveCharWidth;
  EXPECT_EQ(PieceStarts(text), std::vector<int>({10 + every, 10 + 2 * every}));
  EXPECT_EQ(LOWORD(r), 2 * every + Width("ccc"));
  EXPECT_EQ(HIWORD(r), +tm_.tmHeight);

  const int one[1] = {50};
  TabbedTextOut(dc_, 10, 10, text, 8, 1, one, 0);
  EXPECT_EQ(PieceStarts(text), std::vector<int>({50, 100}));

  // Listed stops count from the tab origin; a tab past the last moves by a space.
  const int listed[2] = {30, 70};
  text = "a\tb\tc\td";
  TabbedTextOut(dc_, 5, 10, text, 7, 2, listed, 5);
  int space = 0;
  GetCharWidth(dc_, ' ', ' ', &space);
  std::vector<int> starts = PieceStarts(text);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0], 35);
  EXPECT_EQ(starts[1], 75);
  EXPECT_EQ(starts[2], 75 + Width("c") + space);

  EXPECT_EQ(GetTabbedTextExtent(dc_, "a\tbb", 4, 1, one),
            static_cast<DWORD>(MAKELONG(50 + Width("bb"), +tm_.tmHeight)));
  EXPECT_EQ(GetTabbedTextExtent(dc_, nullptr, 4, 0, nullptr), 0u);
  EXPECT_EQ(TabbedTextOut(HDC{}, 0, 0, "a", 1, 0, nullptr, 0), 0);
}

// In OPAQUE mode the tabs' gaps take the background too: one cell from start to end.
TEST_F(TabsTest, OpaqueGapsAreFilled) {
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, kRed);
  LONG r = TabbedTextOut(dc_, 20, 30, "x\ty", 3, 0, nullptr, 20);
  Box all = InkBox(dc_);
  EXPECT_EQ(all.left, 20);
  EXPECT_EQ(all.right, 20 + LOWORD(r));
  EXPECT_EQ(all.count, LOWORD(r) * tm_.tmHeight);
}

TEST_F(TabsTest, GrayStringDithersInTheBrushColour) {
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  ASSERT_TRUE(GrayString(dc_, blue, nullptr, reinterpret_cast<LPARAM>("Gray"), 0, 40, 40, 0, 0));
  auto blues = PixelsOf(dc_, 0x0000FF);
  ASSERT_FALSE(blues.empty());
  for (auto [x, y] : blues) {
    EXPECT_EQ((x + y) % 2, 0);
    EXPECT_GE(x, 40);
    EXPECT_LT(x, 40 + Width("Gray"));
    EXPECT_GE(y, 40);
    EXPECT_LT(y, 40 + tm_.tmHeight);
  }
  EXPECT_EQ(InkBox(dc_).count, static_cast<int>(blues.size()));  // nothing but the grey
  // Drawn in full, the same text has about twice the pixels.
  Wipe(dc_);
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 40, 40, "Gray", 4);
  const int full = InkBox(dc_).count;
  EXPECT_NEAR(static_cast<double>(blues.size()), full / 2.0, full / 6.0);
  EXPECT_FALSE(GrayString(dc_, blue, nullptr, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(GrayString(HDC{}, blue, nullptr, reinterpret_cast<LPARAM>("x"), 1, 0, 0, 0, 0));
  DeleteObject(blue);
}

BOOL DrawBlock(HDC dc, LPARAM data, int) {
  RECT r{0, 0, 10, 6};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  return data == 0;
}

FARPROC AsFarProc(BOOL (*f)(HDC, LPARAM, int)) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

// An output function draws on a scratch DC of the rectangle's size; what it draws black is
// greyed onto the DC. An output function that fails makes GrayString fail, drawing nothing.
TEST_F(TabsTest, GrayStringGreysWhatTheOutputFunctionDraws) {
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  ASSERT_TRUE(GrayString(dc_, blue, AsFarProc(DrawBlock), 0, 0, 100, 100, 12, 8));
  auto blues = PixelsOf(dc_, 0x0000FF);
  EXPECT_EQ(blues.size(), 30u);  // half of the 10 x 6 block
  for (auto [x, y] : blues) {
    EXPECT_EQ((x + y) % 2, 0);
    EXPECT_GE(x, 100);
    EXPECT_LT(x, 110);
    EXPECT_GE(y, 100);
    EXPECT_LT(y, 106);
  }
  Wipe(dc_);
  EXPECT_FALSE(GrayString(dc_, blue, AsFarProc(DrawBlock), 1, 0, 100, 100, 12, 8));
  EXPECT_TRUE(InkBox(dc_).Empty());
  DeleteObject(blue);
}

}  // namespace
