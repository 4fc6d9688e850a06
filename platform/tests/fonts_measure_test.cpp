// Text measured is text drawn: for every face, at screen and printer resolutions, the extent,
// the sum of the character widths, the logged advances and the pixels written agree exactly.
#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

// One row of the table: a face, the character set to ask for it with, and the text to measure and
// draw.
struct Case {
  const char* face;
  BYTE charSet;
  const char* text;
};

// The character set has to suit the face, because the mapper weighs it more than the name: Symbol
// asked with ANSI_CHARSET comes back as Arial. The Symbol text ends in a code above 0x7F, so the
// upper half of the width table is used too.
constexpr Case kCases[] = {
    {"Arial", ANSI_CHARSET, "Hello World 123"},
    {"Times New Roman", ANSI_CHARSET, "Hello World 123"},
    {"Courier New", ANSI_CHARSET, "Hello World 123"},
    {"Symbol", SYMBOL_CHARSET, "abc ABC \xB7"},
    {"MS Sans Serif", ANSI_CHARSET, "Hello World 123"},
    {"MS Serif", ANSI_CHARSET, "Hello World 123"},
    {"System", ANSI_CHARSET, "Hello World 123"},
    {"Courier", ANSI_CHARSET, "Hello World 123"},
    {"Small Fonts", ANSI_CHARSET, "Hello World 123"},
    {"Terminal", OEM_CHARSET, "Hello World 123"},
    {"Fixedsys", ANSI_CHARSET, "Hello World 123"},
};

class MeasuredIsDrawn : public ::testing::TestWithParam<std::tuple<Case, int>> {};

// Takes the width from four sources (the extent calls, the summed GetCharWidth table, the logged
// run, the pixels) and holds each against the same extent.
TEST_P(MeasuredIsDrawn, AtEveryResolution) {
  const auto& [c, dpi] = GetParam();
  HDC dc = ScreenDC(dpi);
  // Scales the height with the resolution so the point size stays the same: -16 at 96 dpi, -50 at
  // 300 dpi.
  HFONT font = MakeFont(c.face, MulDiv(-16, dpi, 96), c.charSet);
  SelectObject(dc, font);
  // Stops here if the mapper substituted another face, since the rest would then pass or fail for
  // the wrong font.
  ASSERT_EQ(FaceOf(dc), c.face);
  const int n = static_cast<int>(std::strlen(c.text));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  DWORD extent = GetTextExtent(dc, c.text, n);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint(dc, c.text, n, &size));
  EXPECT_EQ(size.cx, LOWORD(extent));
  EXPECT_EQ(size.cy, HIWORD(extent));
  EXPECT_EQ(HIWORD(extent), +tm.tmHeight);
  int widths[256] = {};
  ASSERT_TRUE(GetCharWidth(dc, 0, 255, widths));
  int sum = 0;
  // The cast matters for codes such as 0xB7: where char is signed they are negative and would
  // index before the table.
  for (int i = 0; i < n; ++i) sum += widths[static_cast<unsigned char>(c.text[i])];
  EXPECT_EQ(sum, LOWORD(extent));

  // Red cell and black glyphs let the two InkBox calls below tell background from text.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kRed);
  SetTextColor(dc, kBlack);
  ASSERT_TRUE(TextOut(dc, 10, 20, c.text, n));
  std::vector<platform::gdi::TextLogRun> runs = Runs(dc);
  ASSERT_EQ(runs.size(), 1u);
  const platform::gdi::TextLogRun& run = runs[0];
  EXPECT_EQ(run.x, 10);
  // The log holds the baseline, while TextOut was given the top of the cell, so the ascent is
  // added.
  EXPECT_EQ(run.y, 20 + tm.tmAscent);
  ASSERT_EQ(run.advances.size(), static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(run.advances[i], widths[static_cast<unsigned char>(c.text[i])]) << i;
  EXPECT_EQ(run.Width(), LOWORD(extent));
  auto entry = TextEntries(dc).back();
  EXPECT_EQ(entry.face, c.face);
  EXPECT_EQ(entry.fontHeight, +tm.tmHeight);
  EXPECT_EQ(entry.text, c.text);

  // The background fills the text cell and nothing else; the glyphs lie inside it.
  Box all = InkBox(dc);
  // Right and bottom are exclusive: a cell of width w drawn at 10 ends at 10 + w.
  EXPECT_EQ(all.left, 10);
  EXPECT_EQ(all.top, 20);
  EXPECT_EQ(all.right, 10 + LOWORD(extent));
  EXPECT_EQ(all.bottom, 20 + tm.tmHeight);
  Box ink = InkBox(dc, 0x000000);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + LOWORD(extent));
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.bottom, 20 + tm.tmHeight);
  // The box edges alone would not show a gap inside the cell; the pixel count does.
  EXPECT_EQ(all.count, LOWORD(extent) * tm.tmHeight);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

// Eleven faces at two resolutions make 22 tests; the dpi in the name keeps the two runs of a face
// apart.
INSTANTIATE_TEST_SUITE_P(Faces, MeasuredIsDrawn,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(96, 300)),
                         [](const auto& info) {
                           return NamePart(std::get<0>(info.param).face) + "_" +
                                  std::to_string(std::get<1>(info.param)) + "dpi";
                         });

// The character extra widens every character, in the extent and in the drawing alike, and
// GetCharWidth leaves it out.
TEST(CharacterExtra, CountsInExtentAndDrawing) {
  HDC dc = ScreenDC();
  HFONT font = MakeFont("Arial", -16);
  SelectObject(dc, font);
  const DWORD plain = GetTextExtent(dc, "abcd", 4);
  // The setter returns the previous extra, which is 0 on a new DC.
  EXPECT_EQ(SetTextCharacterExtra(dc, 3), 0);
  EXPECT_EQ(GetTextCharacterExtra(dc), 3);
  // Four characters at 3 each add 12, so the last character gets its extra as well.
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "abcd", 4)), LOWORD(plain) + 12);
  int w = 0, wExtra = 0;
  // Measures the same letter with the extra off and then on; it is left at 3 for the drawing
  // below.
  SetTextCharacterExtra(dc, 0);
  GetCharWidth(dc, 'a', 'a', &w);
  SetTextCharacterExtra(dc, 3);
  GetCharWidth(dc, 'a', 'a', &wExtra);
  EXPECT_EQ(w, wExtra);
  TextOut(dc, 0, 0, "abcd", 4);
  EXPECT_EQ(Runs(dc).back().advances[0], w + 3);
  EXPECT_EQ(Runs(dc).back().Width(), LOWORD(plain) + 12);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

// Every code has a width; codes the face lacks measure as its missing-glyph box.
TEST(CharWidths, CoverEveryCode) {
  HDC dc = ScreenDC();
  HFONT font = MakeFont("Arial", -16);
  SelectObject(dc, font);
  int widths[256] = {};
  ASSERT_TRUE(GetCharWidth(dc, 0, 255, widths));
  for (int ch = 0; ch < 256; ++ch) EXPECT_GT(widths[ch], 0) << ch;
  EXPECT_EQ(widths[0x81], widths[0x01]);  // both unassigned in Windows-1252
  int part[3] = {};
  ASSERT_TRUE(GetCharWidth(dc, 'a', 'c', part));
  EXPECT_EQ(part[0], widths['a']);
  EXPECT_EQ(part[2], widths['c']);
  // A reversed range, a code above 255 and a null buffer are each refused.
  EXPECT_FALSE(GetCharWidth(dc, 'c', 'a', part));
  EXPECT_FALSE(GetCharWidth(dc, 250, 256, part));
  EXPECT_FALSE(GetCharWidth(dc, 'a', 'a', nullptr));
  // A null string and a negative count give 0 for the whole DWORD, the same answer as a bad DC.
  EXPECT_EQ(GetTextExtent(dc, nullptr, 3), 0u);
  EXPECT_EQ(GetTextExtent(dc, "abc", -1), 0u);
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "", 0)), 0);
  // An empty string is no failure: its width is 0, but the height is still the cell of Arial at 16
  // pixels, 14 + 3.
  EXPECT_EQ(HIWORD(GetTextExtent(dc, "", 0)), 17);
  EXPECT_EQ(GetTextExtent(HDC{}, "abc", 3), 0u);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace
