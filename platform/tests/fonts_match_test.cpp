// The font mapper: which face and size a LOGFONT gets, as GetTextFace and GetTextMetrics
// report it, and the fonts a DC starts with.
#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

struct MatchCase {
  const char* asked;
  int height;
  BYTE charSet;
  BYTE pitchAndFamily;
  BYTE outPrecision;
  const char* face;
  bool trueType;
};

class FontMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FontMatch, PicksTheFaceWindowsWould) {
  const MatchCase& c = GetParam();
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  LOGFONT lf = Describe(c.asked, c.height, c.charSet, c.pitchAndFamily);
  lf.lfOutPrecision = c.outPrecision;
  HFONT font = CreateFontIndirect(&lf);
  ASSERT_NE(font, HFONT{});
  HFONT old = SelectObject(dc, font);
  EXPECT_EQ(FaceOf(dc), c.face);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ((+tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0, c.trueType);
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(font));
  DeleteDC(dc);
}

constexpr BYTE kAnsi = ANSI_CHARSET;
constexpr BYTE kAny = DEFAULT_CHARSET;

INSTANTIATE_TEST_SUITE_P(
    Faces, FontMatch,
    ::testing::Values(
        MatchCase{"Arial", -16, kAnsi, 0, 0, "Arial", true},
        MatchCase{"arial", -16, kAny, 0, 0, "Arial", true},
        MatchCase{"Times New Roman", -16, kAnsi, 0, 0, "Times New Roman", true},
        MatchCase{"Courier New", -16, kAnsi, 0, 0, "Courier New", true},
        MatchCase{"Symbol", -16, SYMBOL_CHARSET, 0, 0, "Symbol", true},
        MatchCase{"MS Sans Serif", -11, kAnsi, 0, 0, "MS Sans Serif", false},
        MatchCase{"MS Serif", -11, kAnsi, 0, 0, "MS Serif", false},
        MatchCase{"System", 16, kAnsi, 0, 0, "System", false},
        MatchCase{"Courier", 13, kAnsi, 0, 0, "Courier", false},
        MatchCase{"Small Fonts", -7, kAnsi, 0, 0, "Small Fonts", false},
        // The older names and the printer names.
        MatchCase{"Helv", -11, kAnsi, 0, 0, "MS Sans Serif", false},
        MatchCase{"helv", -11, kAnsi, 0, 0, "MS Sans Serif", false},
        MatchCase{"Tms Rmn", -11, kAnsi, 0, 0, "MS Serif", false},
        MatchCase{"Helvetica", -16, kAnsi, 0, 0, "Arial", true},
        MatchCase{"Times", -16, kAnsi, 0, 0, "Times New Roman", true},
        // Unknown names go by family and pitch; no name at all is the System font.
        MatchCase{"No Such Face", -16, kAnsi, VARIABLE_PITCH | FF_SWISS, 0, "Arial", true},
        MatchCase{"No Such Face", -16, kAnsi, VARIABLE_PITCH | FF_ROMAN, 0, "Times New Roman",
                  true},
        MatchCase{"No Such Face", -16, kAnsi, FF_SCRIPT, 0, "Times New Roman", true},
        MatchCase{"No Such Face", -16, kAnsi, FIXED_PITCH, 0, "Courier New", true},
        MatchCase{"No Such Face", -16, kAnsi, FF_MODERN, 0, "Courier New", true},
        MatchCase{"No Such Face", -16, kAnsi, 0, 0, "Arial", true},
        MatchCase{"", -16, kAnsi, 0, 0, "System", false},
        MatchCase{"", -16, kAnsi, FF_ROMAN, 0, "Times New Roman", true},
        // The character set and a fixed pitch weigh more than the name.
        MatchCase{"Symbol", -16, kAnsi, 0, 0, "Arial", true},
        MatchCase{"Arial", -16, SYMBOL_CHARSET, 0, 0, "Symbol", true},
        MatchCase{"Arial", -16, OEM_CHARSET, 0, 0, "Terminal", false},
        MatchCase{"", 12, OEM_CHARSET, 0, 0, "Terminal", false},
        MatchCase{"Arial", -16, kAnsi, FIXED_PITCH | FF_MODERN, 0, "Courier New", true},
        MatchCase{"Courier New", -16, kAnsi, VARIABLE_PITCH, 0, "Courier New", true},
        // TrueType only: a raster face gives way to its TrueType counterpart.
        MatchCase{"MS Sans Serif", -11, kAnsi, 0, OUT_TT_ONLY_PRECIS, "Arial", true},
        MatchCase{"Courier", -13, kAnsi, 0, OUT_TT_ONLY_PRECIS, "Courier New", true},
        MatchCase{"", -16, kAnsi, 0, OUT_TT_ONLY_PRECIS, "Arial", true}),
    [](const ::testing::TestParamInfo<MatchCase>& info) {
      return std::to_string(info.index) + "_" + NamePart(info.param.asked) + "_to_" +
             NamePart(info.param.face);
    });

struct SizeCase {
  const char* face;
  int height;      // asked, pixels at 96 dpi
  int cellHeight;  // of the fixed size chosen
};

class RasterSizes : public ::testing::TestWithParam<SizeCase> {};

// A raster face takes its largest size not above the request (the character height for a
// negative request, the cell for a positive one), its smallest when all are larger.
TEST_P(RasterSizes, TakeTheLargestSizeThatFits) {
  const SizeCase& c = GetParam();
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HFONT font = MakeFont(c.face, c.height, ANSI_CHARSET);
  SelectObject(dc, font);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmHeight, c.cellHeight);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RasterSizes,
    ::testing::Values(SizeCase{"MS Sans Serif", -11, 13},   // 8 points
                      SizeCase{"MS Sans Serif", -12, 13},   // 9 points: 8 is the size below
                      SizeCase{"MS Sans Serif", -13, 16},   // 10 points
                      SizeCase{"MS Sans Serif", -16, 20},   // 12 points
                      SizeCase{"MS Sans Serif", -32, 37},   // 24 points
                      SizeCase{"MS Sans Serif", -100, 37},  // nothing larger
                      SizeCase{"MS Sans Serif", -4, 13},    // nothing smaller
                      SizeCase{"MS Sans Serif", 20, 20}, SizeCase{"MS Sans Serif", 19, 16},
                      SizeCase{"MS Sans Serif", 0, 16},  // the default cell, 16 pixels
                      SizeCase{"System", -30, 16}, SizeCase{"Courier", 16, 16},
                      SizeCase{"Courier", -15, 13}, SizeCase{"Small Fonts", -5, 6},
                      SizeCase{"Small Fonts", 11, 11}),
    [](const ::testing::TestParamInfo<SizeCase>& info) {
      return NamePart(info.param.face) + "_" + NamePart(std::to_string(info.param.height));
    });

// A DC starts with the System font: 16 pixels high, bold, 8 pixels an average character
// (the dialog base units of a VGA screen).
TEST(StockFonts, DcStartsWithTheSystemFont) {
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(FaceOf(dc), "System");
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(+tm.tmHeight, 16);
  EXPECT_EQ(+tm.tmAscent, 13);
  EXPECT_EQ(+tm.tmInternalLeading, 3);
  EXPECT_EQ(+tm.tmAveCharWidth, 8);
  EXPECT_EQ(+tm.tmWeight, FW_BOLD);
  EXPECT_EQ(+tm.tmCharSet, ANSI_CHARSET);

  struct Stock {
    int index;
    const char* face;
    BYTE charSet;
  };
  for (const Stock& s : {Stock{ANSI_VAR_FONT, "MS Sans Serif", ANSI_CHARSET},
                         Stock{ANSI_FIXED_FONT, "Courier", ANSI_CHARSET},
                         Stock{OEM_FIXED_FONT, "Terminal", OEM_CHARSET},
                         Stock{SYSTEM_FIXED_FONT, "Fixedsys", ANSI_CHARSET}}) {
    SelectObject(dc, GetStockObject(s.index));
    EXPECT_EQ(FaceOf(dc), s.face) << s.index;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(+tm.tmCharSet, s.charSet) << s.index;
  }
  DeleteDC(dc);
}

// The object keeps the LOGFONT it was made from, whatever the mapper chose.
TEST(FontObjects, KeepTheirDescription) {
  HFONT font = CreateFont(-21, 7, 900, 0, FW_BOLD, 1, 1, 0, ANSI_CHARSET, OUT_TT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
  ASSERT_NE(font, HFONT{});
  LOGFONT lf{};
  ASSERT_EQ(GetObject((HGDIOBJ)font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -21);
  EXPECT_EQ(lf.lfWidth, 7);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_PRECIS);
  EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
  EXPECT_STREQ(lf.lfFaceName, "Helv");
  EXPECT_TRUE(DeleteObject(font));

  EXPECT_EQ(CreateFontIndirect(nullptr), HFONT{});
  // A face name of 31 characters and more is cut to fit.
  HFONT longName = CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              "A face name that is far longer than thirty-one characters");
  ASSERT_EQ(GetObject((HGDIOBJ)longName, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(std::strlen(lf.lfFaceName), 31u);
  DeleteObject(longName);
}

// Bad handles and buffers answer the calls' failure values.
TEST(FontCalls, RefuseBadArguments) {
  TEXTMETRIC tm{};
  EXPECT_FALSE(GetTextMetrics(HDC{}, &tm));
  EXPECT_FALSE(GetTextMetrics(static_cast<HDC>(0x1234), &tm));
  char face[8] = "x";
  EXPECT_EQ(GetTextFace(HDC{}, sizeof face, face), 0);
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_FALSE(GetTextMetrics(dc, nullptr));
  EXPECT_EQ(GetTextFace(dc, 0, face), 0);
  EXPECT_EQ(GetTextFace(dc, 1, face), 0);
  EXPECT_STREQ(face, "");
  EXPECT_EQ(GetTextFace(dc, 4, face), 3);  // "System" cut to fit
  EXPECT_STREQ(face, "Sys");
  DeleteDC(dc);
}

}  // namespace
