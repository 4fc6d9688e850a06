// Heights at 96 pixels per inch: paragraph spacing in every spacing mode (font height,
// exactly, at least, double, space before and after with the border room), the metrics of
// a line's real fonts, fixed heights, the screen height of a line and the host's call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/tests/geometry_fixture.h"
#include "core/library/library_state.h"
#include "vlplatform/user.h"
#include "core/library/message_codes.h"

using geomtest::GeometryWindow;

namespace {

constexpr uint32_t kEnds = 0x0001, kBegins = 0x0004, kNoSpacing = 0x0100;
constexpr uint32_t kTopBorder = 0x0200, kBottomBorder = 0x0400;

kal::ParaFormat Format(int16_t lineSpacing, int16_t before = 0, int16_t after = 0,
                       uint16_t flags = 0) {
  kal::ParaFormat f{};
  f.lineSpacing = lineSpacing;
  f.spaceBefore = before;
  f.spaceAfter = after;
  f.flags = flags;
  return f;
}

class GeometryHeights : public ::testing::Test {
 protected:
  GeometryWindow w;
  void SetUp() override {
    ASSERT_EQ(w.s()->pxPerInchY, 96) << "the cases are worked out at 96 pixels per inch";
    w.SetLineCount(4, "Line");
  }
  // Gives line 0 the format and line flags.
  void Shape(const kal::ParaFormat& format, uint32_t lineFlags) {
    kal::LineRecord* rec = kal::Line(w.s(), 0);
    rec->paraId = w.AddFormat(format);
    rec->lineFlags = lineFlags;
  }
};

TEST_F(GeometryHeights, SpacingInEveryMode) {
  const struct {
    const char* name;
    kal::ParaFormat format;
    uint32_t lineFlags;
    int16_t height;
    int16_t before, after;
  } cases[] = {
      {"font height", Format(0), kBegins | kEnds, 19, 0, 0},
      {"exactly 16 on 19", Format(-240), 0, 19, -1, -2},
      {"exactly 16 on 12", Format(-240), 0, 12, 2, 2},
      {"exactly 16 on 13", Format(-240), 0, 13, 1, 2},
      {"at least 16 on 12", Format(240), 0, 12, 4, 0},
      {"at least 16 on 19", Format(240), 0, 19, 0, 0},
      {"double", Format(0, 0, 0, 0x0004), 0, 19, 0, 19},
      {"double wins over a spacing value", Format(-240, 0, 0, 0x0004), 0, 19, 0, 19},
      {"space before, first line", Format(0, 240, 120), kBegins, 19, 16, 0},
      {"space after, last line", Format(0, 240, 120), kEnds, 19, 0, 8},
      {"inner line", Format(0, 240, 120), 0, 19, 0, 0},
      {"top border room", Format(0, 240), kBegins | kTopBorder, 19, 20, 0},
      {"bottom border room", Format(0), kEnds | kBottomBorder, 19, 0, 3},
      {"exactly plus space before", Format(-240, 240), kBegins, 19, 15, -2},
      {"no paragraph spacing", Format(-240, 240, 240), kBegins | kEnds | kNoSpacing, 19, -1, -2},
      {"at least too small for a pixel", Format(5), 0, 19, 0, 0},
  };
  for (const auto& c : cases) {
    Shape(c.format, c.lineFlags);
    int16_t before = 99, after = 99;
    EXPECT_EQ(kal::GetParaSpacing(w.s(), 0, c.height, &before, &after, 1), 1) << c.name;
    EXPECT_EQ(before, c.before) << c.name;
    EXPECT_EQ(after, c.after) << c.name;
  }
}

TEST_F(GeometryHeights, SpacingMeasuresTheLineAndConvertsToPrinterPixels) {
  kal::WindowState* s = w.s();
  const TEXTMETRIC tm = w.Metrics(0);
  const int16_t fontHeight = static_cast<int16_t>(tm.tmHeight + tm.tmExternalLeading);
  ASSERT_LT(fontHeight, 32);
  Shape(Format(480), 0);  // at least 32 pixels
  int16_t before = 0, after = 0;
  kal::GetParaSpacing(s, 0, 0, &before, &after, 1);
  EXPECT_EQ(before, 32 - fontHeight);
  EXPECT_EQ(after, 0);

  // In printer pixels the measured height is scaled to the printer first. Outside print view
  // no printer resolution is set, and the screen's stands in for it.
  EXPECT_EQ(s->printerPxPerInchY, 0);
  kal::GetParaSpacing(s, 0, 0, &before, &after, 0);
  EXPECT_EQ(before, 32 - fontHeight);
  s->printerPxPerInchY = 300;
  kal::GetParaSpacing(s, 0, 0, &before, &after, 0);
  EXPECT_EQ(before, MulDiv(480, 300, 1440) - MulDiv(fontHeight, 300, 96));
  // A fixed-height line gets no spacing; missing outputs are allowed.
  w.Info(0)->lineInfoFlags = kal::LI_FIXED_HEIGHT;
  kal::GetParaSpacing(s, 0, 0, &before, &after, 1);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(kal::GetParaSpacing(s, 0, 10, nullptr, nullptr, 1), 1);
  EXPECT_EQ(kal::GetParaSpacing(s, 99, 10, &before, &after, 1), 1);
  EXPECT_EQ(before, 0);
}

TEST_F(GeometryHeights, LineMetricsOfRealFonts) {
  kal::WindowState* s = w.s();
  const int16_t big = w.Font("Times New Roman", 24);
  const int16_t huge = w.Font("Arial", 48);
  w.SetText(1, std::string("ab") + kal::kParaEndChar);
  w.SetIds(1, {0, big, huge});
  kal::Line(s, 1)->lineFlags = kEnds;
  const TEXTMETRIC a = w.Metrics(0), b = w.Metrics(big), h = w.Metrics(huge);
  auto descent = [](const TEXTMETRIC& tm) {
    return tm.tmHeight + tm.tmExternalLeading - tm.tmAscent;
  };

  // The paragraph mark of a line that ends its paragraph does not count.
  int16_t ascent = 0, leading = 0;
  EXPECT_EQ(kal::LineMetrics(s, 1, &ascent, &leading),
            std::max(a.tmAscent, b.tmAscent) + std::max(descent(a), descent(b)));
  EXPECT_EQ(ascent, std::max(a.tmAscent, b.tmAscent));
  EXPECT_EQ(leading, std::max(a.tmExternalLeading, b.tmExternalLeading));
  kal::Line(s, 1)->lineFlags = 0;
  EXPECT_EQ(kal::LineMetrics(s, 1, nullptr, nullptr),
            std::max({a.tmAscent, b.tmAscent, h.tmAscent}) +
                std::max({descent(a), descent(b), descent(h)}));

  // A compact line: its font's line height, ascent and leading.
  w.SetLineFont(2, big);
  EXPECT_EQ(kal::LineMetrics(s, 2, &ascent, &leading), b.tmHeight + b.tmExternalLeading);
  EXPECT_EQ(ascent, b.tmAscent);
  EXPECT_EQ(leading, b.tmExternalLeading);
  // Beyond the end: slot 0's height, no ascent.
  EXPECT_EQ(kal::LineMetrics(s, 50, &ascent, &leading), a.tmHeight + a.tmExternalLeading);
  EXPECT_EQ(ascent, 0);
  // A fixed height is given in printer pixels.
  kal::LineInfo* info = w.Info(3);
  info->lineInfoFlags = kal::LI_FIXED_HEIGHT;
  s->printerPxPerInchY = 300;
  info->fixedHeight = 75;
  EXPECT_EQ(kal::LineMetrics(s, 3, &ascent, &leading), 24);
  EXPECT_EQ(ascent, 24);
  EXPECT_EQ(leading, 0);
}

TEST_F(GeometryHeights, LineHeightIsTheFontHeightWithItsSpacing) {
  kal::WindowState* s = w.s();
  const TEXTMETRIC tm = w.Metrics(0);
  const int fontHeight = tm.tmHeight + tm.tmExternalLeading;
  Shape(Format(0, 240, 120), kBegins | kEnds);
  EXPECT_EQ(kal::LineHeightPix(s, 0), fontHeight + 16 + 8);
  EXPECT_EQ(kal::LineHeightPix(s, 1), fontHeight);
  // A line past the end stands for the last line.
  kal::Line(s, 3)->paraId = kal::Line(s, 0)->paraId;
  kal::Line(s, 3)->lineFlags = kBegins;
  EXPECT_EQ(kal::LineHeightPix(s, 1000), fontHeight + 16);

  EXPECT_EQ(KALSCRLINEHEIGHT(w.hwnd(), 0), fontHeight + 24);
  EXPECT_EQ(KALSCRLINEHEIGHT(w.hwnd(), 3), fontHeight + 16);
  EXPECT_EQ(KALSCRLINEHEIGHT(w.hwnd(), 4), 0);
  EXPECT_EQ(KALSCRLINEHEIGHT(w.hwnd(), -1), 0);
}

TEST_F(GeometryHeights, TheHostCallRefusesHandlesOfNoControl) {
  KALRESETLASTMESSAGE();
  platform::user::ClearLog();
  for (HWND h : {HWND{}, w.host(), static_cast<HWND>(0x7777)}) {
    kal::Lib().lastMessageCode = 0;
    EXPECT_EQ(KALSCRLINEHEIGHT(h, 0), 0);
    EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);
  }
  EXPECT_TRUE(platform::user::LogOf(platform::user::Request::MessageBox).empty());
  KALRESETLASTMESSAGE();
}

TEST_F(GeometryHeights, PageModeHeightsComeFromThePageLayout) {
  wndproc::Options options;
  options.kalStyle = KAL_PRINT_VIEW | KAL_PAGE_MODE | KAL_WORD_WRAP;
  GeometryWindow paged(options);
  kal::WindowState* s = paged.s();
  ASSERT_TRUE(s->pageMode);
  paged.SetLineCount(3, "Text");
  kal::Line(s, 1)->lineHeight = static_cast<int16_t>(s->printerPxPerInchY / 2);
  EXPECT_EQ(kal::LineHeightPix(s, 1), 48);
  EXPECT_EQ(KALSCRLINEHEIGHT(paged.hwnd(), 1), 48);
  // An unset printer resolution falls back to the screen's: no division by zero.
  s->printerPxPerInchY = 0;
  kal::Line(s, 1)->lineHeight = 30;
  EXPECT_EQ(kal::LineHeightPix(s, 1), MulDiv(30, 96, s->screenPxPerInchY));
}

}  // namespace
