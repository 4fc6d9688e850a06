// Text metrics of every face: the cell adds up, leading and widths make sense, the pitch,
// TrueType and character-set fields say what the face is, and all of it follows the DC's
// resolution and mapping mode.
#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

struct FaceCase {
  const char* face;
  BYTE charSet;
  bool trueType;
  bool fixed;
  BYTE family;
};

constexpr FaceCase kFaces[] = {
    {"Arial", ANSI_CHARSET, true, false, FF_SWISS},
    {"Times New Roman", ANSI_CHARSET, true, false, FF_ROMAN},
    {"Courier New", ANSI_CHARSET, true, true, FF_MODERN},
    {"Symbol", SYMBOL_CHARSET, true, false, FF_ROMAN},
    {"MS Sans Serif", ANSI_CHARSET, false, false, FF_SWISS},
    {"MS Serif", ANSI_CHARSET, false, false, FF_ROMAN},
    {"System", ANSI_CHARSET, false, false, FF_SWISS},
    {"Courier", ANSI_CHARSET, false, true, FF_MODERN},
    {"Small Fonts", ANSI_CHARSET, false, false, FF_SWISS},
    {"Terminal", OEM_CHARSET, false, true, FF_MODERN},
    {"Fixedsys", ANSI_CHARSET, false, true, FF_MODERN},
};

class FaceMetrics : public ::testing::TestWithParam<std::tuple<FaceCase, int, int>> {};

TEST_P(FaceMetrics, AreConsistent) {
  const auto& [c, height, dpi] = GetParam();
  HDC dc = ScreenDC(dpi);
  HFONT font = MakeFont(c.face, MulDiv(height, dpi, 96), c.charSet);
  SelectObject(dc, font);
  ASSERT_EQ(FaceOf(dc), c.face);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, +tm.tmHeight);
  EXPECT_GE(+tm.tmInternalLeading, 0);
  EXPECT_LT(+tm.tmInternalLeading, +tm.tmHeight);
  EXPECT_GE(+tm.tmExternalLeading, 0);
  EXPECT_GT(+tm.tmAveCharWidth, 0);
  EXPECT_GE(+tm.tmMaxCharWidth, +tm.tmAveCharWidth);
  if (c.trueType && height < 0) {
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -MulDiv(height, dpi, 96));
  }
  EXPECT_EQ(+tm.tmCharSet, c.charSet);
  EXPECT_EQ(+tm.tmPitchAndFamily & 0xF0, c.family);
  // The low bit is set for variable pitch.
  EXPECT_EQ((+tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed);
  EXPECT_EQ((+tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0, c.trueType);
  EXPECT_EQ((+tm.tmPitchAndFamily & TMPF_VECTOR) != 0, c.trueType);
  EXPECT_EQ(+tm.tmDigitizedAspectX, dpi);
  EXPECT_EQ(+tm.tmDigitizedAspectY, dpi);
  EXPECT_LE(+tm.tmFirstChar, 0x20);
  EXPECT_EQ(+tm.tmLastChar, 0xFF);
  EXPECT_EQ(+tm.tmBreakChar, ' ');
  EXPECT_EQ(+tm.tmOverhang, 0);

  int widths[256] = {};
  ASSERT_TRUE(GetCharWidth(dc, 0, 255, widths));
  int widest = 0;
  for (int ch = tm.tmFirstChar; ch <= 255; ++ch) widest = std::max(widest, widths[ch]);
  EXPECT_EQ(widest, +tm.tmMaxCharWidth);
  if (c.fixed) {
    for (int ch = 'A'; ch <= 'z'; ++ch)
      EXPECT_EQ(widths[ch], +tm.tmAveCharWidth) << c.face << " " << ch;
  } else {
    EXPECT_LT(widths['i'], widths['W']) << c.face;
  }
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(All, FaceMetrics,
                         ::testing::Combine(::testing::ValuesIn(kFaces),
                                            ::testing::Values(-16, -13, 24, -40),
                                            ::testing::Values(96, 300)),
                         [](const auto& info) {
                           return NamePart(std::get<0>(info.param).face) + "_" +
                                  NamePart(std::to_string(std::get<1>(info.param))) + "_" +
                                  std::to_string(std::get<2>(info.param)) + "dpi";
                         });

// The cell of a TrueType face is its Windows ascent and descent at the size: Arial (whose
// metrics Liberation Sans shares) at 16 pixels is 14 + 3 high with 1 pixel of line gap, its
// average width the weighted average of the lower-case letters; a positive height is the
// cell itself.
TEST(TrueTypeMetrics, FollowTheFaceTables) {
  HDC dc = ScreenDC();
  HFONT arial = MakeFont("Arial", -16);
  SelectObject(dc, arial);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmAscent, 14);
  EXPECT_EQ(+tm.tmDescent, 3);
  EXPECT_EQ(+tm.tmInternalLeading, 1);
  EXPECT_EQ(+tm.tmExternalLeading, 1);
  EXPECT_EQ(+tm.tmAveCharWidth, 7);  // 904 units of 2048 at 16 pixels
  EXPECT_EQ(+tm.tmWeight, FW_NORMAL);
  EXPECT_EQ(+tm.tmFirstChar, 0x1E);
  EXPECT_EQ(+tm.tmDefaultChar, 0x1F);

  HFONT cell = MakeFont("Arial", 30);
  SelectObject(dc, cell);
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmHeight, 30);

  // A width asks for that average width; the glyphs stretch with it.
  LOGFONT lf = Describe("Arial", -16);
  lf.lfWidth = 14;
  HFONT wide = CreateFontIndirect(&lf);
  SelectObject(dc, wide);
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmAveCharWidth, 14);
  EXPECT_EQ(+tm.tmHeight, 17);
  int w = 0;
  ASSERT_TRUE(GetCharWidth(dc, 'n', 'n', &w));
  EXPECT_GE(w, 13);

  HFONT bold = MakeFont("Times New Roman", -20, ANSI_CHARSET, 0, FW_BOLD);
  SelectObject(dc, bold);
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmWeight, FW_BOLD);
  LOGFONT il = Describe("Times New Roman", -20);
  il.lfItalic = 1;
  il.lfUnderline = 1;
  il.lfStrikeOut = 1;
  HFONT italic = CreateFontIndirect(&il);
  SelectObject(dc, italic);
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_NE(+tm.tmItalic, 0);
  EXPECT_NE(+tm.tmUnderlined, 0);
  EXPECT_NE(+tm.tmStruckOut, 0);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : {arial, cell, wide, bold, italic}) EXPECT_TRUE(DeleteObject(f));
  DeleteDC(dc);
}

// MS Sans Serif keeps the average widths its dialogs were laid out with, at every size.
TEST(RasterMetrics, SansSerifSizes) {
  HDC dc = ScreenDC();
  struct Size {
    int cell, ascent, internal, average;
  };
  for (const Size& s : {Size{13, 11, 2, 6}, Size{16, 13, 3, 7}, Size{20, 16, 4, 8},
                        Size{24, 19, 5, 10}, Size{29, 23, 5, 12}, Size{37, 29, 5, 16}}) {
    HFONT font = MakeFont("MS Sans Serif", s.cell, ANSI_CHARSET);
    SelectObject(dc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(+tm.tmHeight, s.cell);
    EXPECT_EQ(+tm.tmAscent, s.ascent);
    EXPECT_EQ(+tm.tmInternalLeading, s.internal);
    EXPECT_EQ(+tm.tmAveCharWidth, s.average) << s.cell;
    EXPECT_EQ(+tm.tmDefaultChar, 0x80);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  // Bold is the face's own bold; a raster face does not turn.
  HFONT bold = MakeFont("MS Sans Serif", 13, ANSI_CHARSET, 0, FW_BOLD, 900);
  SelectObject(dc, bold);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmWeight, FW_BOLD);
  TextOut(dc, 10, 10, "Hi", 2);
  EXPECT_EQ(TextEntries(dc).back().escapement, 0);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(bold);
  DeleteDC(dc);
}

// Metrics are in logical units: in MM_TWIPS a 96 dpi pixel is 15 twips, and a font asked
// 240 twips high is 16 pixels high.
TEST(Metrics, FollowTheMappingMode) {
  HDC dc = ScreenDC();
  SetMapMode(dc, MM_TWIPS);
  HFONT font = MakeFont("Arial", -240);
  SelectObject(dc, font);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmAscent, 14 * 15);
  EXPECT_EQ(+tm.tmDescent, 3 * 15);
  EXPECT_EQ(+tm.tmHeight, 17 * 15);
  EXPECT_EQ(+tm.tmAveCharWidth, 7 * 15);
  DWORD extent = GetTextExtent(dc, "Hello", 5);
  EXPECT_EQ(HIWORD(extent), 17 * 15);
  // The same LOGFONT in MM_TEXT asks 240 pixels; a 16-pixel font measures what the twips
  // font measured.
  SetMapMode(dc, MM_TEXT);
  TEXTMETRIC big{};
  GetTextMetrics(dc, &big);
  EXPECT_EQ(+big.tmHeight, 217 + 51);
  HFONT pixels = MakeFont("Arial", -16);
  SelectObject(dc, pixels);
  EXPECT_EQ(LOWORD(extent), LOWORD(GetTextExtent(dc, "Hello", 5)) * 15);
  DeleteObject(font);
  font = pixels;
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

// A metafile DC has no device: it cannot measure.
TEST(Metrics, MetafileDcCannotMeasure) {
  auto d = std::make_unique<platform::gdi::DC>();
  d->kind = platform::gdi::DCKind::Metafile;
  HDC meta = platform::gdi::NewDC(std::move(d));
  ASSERT_NE(meta, HDC{});
  TEXTMETRIC tm{};
  EXPECT_FALSE(GetTextMetrics(meta, &tm));
  EXPECT_EQ(GetTextExtent(meta, "abc", 3), 0u);
  int w = 0;
  EXPECT_FALSE(GetCharWidth(meta, 'a', 'a', &w));
  EXPECT_EQ(GetTabbedTextExtent(meta, "a\tb", 3, 0, nullptr), 0u);
  platform::gdi::DestroyDC(meta);
}

}  // namespace
