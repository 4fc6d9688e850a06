// ExtTextOut: an opaque rectangle, clipping to the rectangle, the caller's advances, and the same
// pixels whether or not the drawing is logged.
#include "fonts_test_support.h"
#include "vlplatform/modules.h"

using namespace fonts_test;

namespace {

class ExtTextOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = ScreenDC();
    font_ = MakeFont("Arial", -20);
    SelectObject(dc_, font_);
    GetTextMetrics(dc_, &tm_);
    SetTextColor(dc_, kBlack);
    SetBkColor(dc_, kRed);
  }
  void TearDown() override {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  HDC dc_{};
  HFONT font_{};
  TEXTMETRIC tm_{};
};

// ETO_OPAQUE fills the rectangle with the background colour even in TRANSPARENT mode, with
// or without text.
TEST_F(ExtTextOutTest, OpaqueFillsTheRectangle) {
  SetBkMode(dc_, TRANSPARENT);
  RECT r{50, 40, 150, 90};
  ASSERT_TRUE(ExtTextOut(dc_, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  Box red = InkBox(dc_, 0xFF0000);
  EXPECT_EQ(red.left, 50);
  EXPECT_EQ(red.top, 40);
  EXPECT_EQ(red.right, 150);
  EXPECT_EQ(red.bottom, 90);
  EXPECT_EQ(red.count, 100 * 50);
  auto run = Runs(dc_).back();
  EXPECT_EQ(run.options, static_cast<UINT>(ETO_OPAQUE));
  EXPECT_TRUE(run.hasRect);
  EXPECT_EQ(run.right, 150);
  EXPECT_TRUE(run.advances.empty());

  Wipe(dc_);
  ASSERT_TRUE(ExtTextOut(dc_, 60, 50, ETO_OPAQUE, &r, "Hi", 2, nullptr));
  red = InkBox(dc_);
  EXPECT_EQ(red.left, 50);
  EXPECT_EQ(red.bottom, 90);
  EXPECT_FALSE(InkBox(dc_, 0x000000).Empty());
}

// ETO_CLIPPED keeps every pixel of the text, its background cell included, inside the
// rectangle.
TEST_F(ExtTextOutTest, ClippedStaysInTheRectangle) {
  SetBkMode(dc_, OPAQUE);
  RECT r{100, 100, 130, 110};
  ASSERT_TRUE(ExtTextOut(dc_, 90, 95, ETO_CLIPPED, &r, "Clipped text", 12, nullptr));
  Box all = InkBox(dc_);
  ASSERT_FALSE(all.Empty());
  EXPECT_EQ(all.left, 100);
  EXPECT_EQ(all.top, 100);
  EXPECT_EQ(all.right, 130);
  EXPECT_EQ(all.bottom, 110);
  EXPECT_EQ(all.count, 30 * 10);  // the cell covers the whole rectangle
  // Without the flag the rectangle does not clip.
  Wipe(dc_);
  ASSERT_TRUE(ExtTextOut(dc_, 90, 95, 0, &r, "Clipped text", 12, nullptr));
  all = InkBox(dc_);
  EXPECT_EQ(all.left, 90);
  EXPECT_EQ(all.top, 95);
  EXPECT_EQ(all.bottom, 95 + tm_.tmHeight);
}

// An advance array places each character: the drawing follows it (each glyph is the same
// glyph, moved), the log keeps it, and the character extra and justification do not apply.
TEST_F(ExtTextOutTest, AdvanceArrayPlacesTheCharacters) {
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 10, 10, "A", 1);
  std::set<std::pair<int, int>> glyphA = PixelsOf(dc_, 0);
  Wipe(dc_);
  SetTextCharacterExtra(dc_, 5);
  SetTextJustification(dc_, 20, 1);
  const int dx[3] = {40, 25, 7};
  ASSERT_TRUE(ExtTextOut(dc_, 10, 10, 0, nullptr, "A A", 3, dx));
  auto run = Runs(dc_).back();
  EXPECT_EQ(run.advances, std::vector<int>({40, 25, 7}));
  std::set<std::pair<int, int>> both = PixelsOf(dc_, 0);
  std::set<std::pair<int, int>> want = glyphA;
  for (auto [x, y] : glyphA) want.insert({x + 65, y});
  EXPECT_EQ(both, want);
  // With TA_RIGHT the advances' sum is the width placed.
  Wipe(dc_);
  SetTextAlign(dc_, TA_RIGHT | TA_TOP);
  ExtTextOut(dc_, 200, 10, 0, nullptr, "A A", 3, dx);
  EXPECT_EQ(Runs(dc_).back().x, 200 - 72);
}

// Advances in logical units map to device pixels from their running sum, so rounding never
// adds up: 10 twips a character at 96 dpi (2/3 pixel) puts the ninth character at pixel 6.
TEST_F(ExtTextOutTest, LogicalAdvancesMapWithoutDrift) {
  SetMapMode(dc_, MM_TWIPS);
  int dx[9];
  for (int& d : dx) d = 10;
  ASSERT_TRUE(ExtTextOut(dc_, 0, 0, 0, nullptr, "abcdefghi", 9, dx));
  auto run = Runs(dc_).back();
  int sum = 0;
  for (int i = 0; i < 9; ++i) {
    sum += run.advances[static_cast<size_t>(i)];
    EXPECT_EQ(sum, MulDiv(10 * (i + 1), 96, 1440)) << i;
  }
}

TEST_F(ExtTextOutTest, BadArgumentsFail) {
  EXPECT_FALSE(ExtTextOut(dc_, 0, 0, 0, nullptr, nullptr, 3, nullptr));
  EXPECT_FALSE(ExtTextOut(HDC{}, 0, 0, 0, nullptr, "abc", 3, nullptr));
  EXPECT_FALSE(TextOut(dc_, 0, 0, "abc", -1));
  EXPECT_FALSE(TextOut(dc_, 0, 0, nullptr, 2));
  EXPECT_TRUE(TextOut(dc_, 0, 0, nullptr, 0));
  EXPECT_FALSE(TextOut(static_cast<HDC>(0x7777), 0, 0, "abc", 3));
  // Underline and strike-out: strokes across the whole run at the face's positions.
  LOGFONT lf = Describe("Arial", -20);
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  HFONT lined = CreateFontIndirect(&lf);
  SelectObject(dc_, lined);
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 10, 10, "  ", 2);  // spaces: only the strokes
  Box ink = InkBox(dc_, 0);
  const int w = LOWORD(GetTextExtent(dc_, "  ", 2));
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.right, 10 + w);
  EXPECT_GT(ink.bottom, 10 + tm_.tmAscent);  // the underline below the baseline
  EXPECT_LT(ink.top, 10 + tm_.tmAscent);     // the strike-out above it
  EXPECT_LE(ink.bottom, 10 + tm_.tmHeight);
  SelectObject(dc_, font_);
  DeleteObject(lined);
}

}  // namespace

// A window whose drawing is logged and one whose drawing is not get the same pixels from
// ExtTextOut: text in an opaque rectangle that holds its cell or only part of it, clipped or
// not, in either background mode, and calls without text, also within a clip region.
TEST(ExtTextOutPixels, LoggingChangesNoPixel) {
  struct Case {
    const char* what;
    UINT options;
    RECT rect;
    const char* text;
    int bkMode;
    bool clipRegion;
  };
  const Case cases[] = {
      {"the cell inside the rectangle", ETO_OPAQUE, {5, 2, 190, 60}, "Typed text", OPAQUE, false},
      {"the cell clipped to the rectangle", ETO_OPAQUE | ETO_CLIPPED, {30, 15, 80, 25}, "Typed text",
       OPAQUE, false},
      {"the cell reaching out of the rectangle", ETO_OPAQUE, {30, 15, 80, 25}, "Typed text", OPAQUE,
       false},
      {"transparent text in a rectangle", ETO_OPAQUE, {5, 2, 190, 60}, "Typed text", TRANSPARENT,
       false},
      {"a fill", ETO_OPAQUE, {40, 10, 120, 50}, "", OPAQUE, false},
      {"a fill within a clip region", ETO_OPAQUE, {40, 10, 120, 50}, "", OPAQUE, true},
      {"no text and no fill", ETO_CLIPPED, {40, 10, 120, 50}, "", OPAQUE, false},
  };
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "EtoPixelsWindow";
  RegisterClass(&wc);
  HFONT font = MakeFont("Arial", -20);
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels[2];
    for (int logged = 0; logged < 2; ++logged) {
      HWND hwnd = CreateWindow("EtoPixelsWindow", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 80,
                               HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
      ASSERT_NE(hwnd, HWND{});
      if (logged) platform::gdi::StartWindowLog(hwnd);
      HDC dc = GetDC(hwnd);
      PatBlt(dc, 0, 0, 200, 80, WHITENESS);
      SelectObject(dc, font);
      SetTextColor(dc, kBlack);
      SetBkColor(dc, kRed);
      SetBkMode(dc, c.bkMode);
      if (c.clipRegion) IntersectClipRect(dc, 60, 0, 100, 30);
      ASSERT_TRUE(ExtTextOut(dc, 20, 10, c.options, &c.rect, c.text,
                             static_cast<UINT>(std::strlen(c.text)), nullptr));
      const platform::gdi::Surface& s = *platform::gdi::LookupDC(dc)->surface;
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) pixels[logged].push_back(s.Get(x, y) & 0xFFFFFF);
      SelectObject(dc, GetStockObject(SYSTEM_FONT));
      ReleaseDC(hwnd, dc);
      DestroyWindow(hwnd);
    }
    EXPECT_FALSE(pixels[0].empty()) << c.what;
    EXPECT_TRUE(pixels[0] == pixels[1]) << c.what;
  }
  DeleteObject(font);
}
