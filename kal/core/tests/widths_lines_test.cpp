// The width a line may take (normal view, table cells, paragraph frames, headers and
// footers, section columns, fitted view) and the width its text takes on the screen and on
// the printer, with trailing characters, tabs and stretched spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/geometry_fixture.h"
#include "core/layout/line_widths.h"
#include "pages/pages.h"

using geomtest::GeometryWindow;

namespace {

constexpr uint32_t kPrintStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW;

wndproc::Options Style(uint32_t kalStyle) {
  wndproc::Options o;
  o.kalStyle = kalStyle;
  return o;
}

// The sum of a width table over the text.
int Sum(const int16_t* widths, const std::string& text) {
  int w = 0;
  for (unsigned char c : text) w += widths[c];
  return w;
}

TEST(WidthsAvailable, WithoutWrapOrPrintViewNeverBelowOneInch) {
  for (uint32_t style :
       {0u, static_cast<uint32_t>(KAL_WORD_WRAP), static_cast<uint32_t>(KAL_PRINT_VIEW)}) {
    GeometryWindow w(Style(style));
    kal::WindowState* s = w.s();
    w.SetLineCount(2, "text");
    const int16_t inch = s->pxPerInchX;
    ASSERT_GT(inch, 0);
    for (int16_t textWidth : {int16_t{-5}, int16_t{0}, int16_t{1}, static_cast<int16_t>(inch - 1),
                              inch, static_cast<int16_t>(inch + 1), int16_t{700}}) {
      s->textWidth = textWidth;
      EXPECT_EQ(kal::LineTextWidth(s, 0), std::max(textWidth, inch)) << style << " " << textWidth;
      // A line that does not exist gets the same.
      EXPECT_EQ(kal::LineTextWidth(s, 99), std::max(textWidth, inch)) << style;
    }
    // Zoomed, the inch is the zoomed one.
    s->pxPerInchX = 48;
    s->textWidth = 10;
    EXPECT_EQ(kal::LineTextWidth(s, 0), 48) << style;
  }
}

class PrintViewWidths : public ::testing::Test {
 protected:
  GeometryWindow w{Style(kPrintStyle)};
  kal::WindowState* s = nullptr;
  void SetUp() override {
    s = w.s();
    ASSERT_TRUE(s->wordWrap && s->printView);
    ASSERT_EQ(s->pxPerInchX, 96) << "the cases are worked out at 96 pixels per inch";
    w.SetLineCount(6, "Some text");
    ASSERT_GE(s->cells.capacity, 2);
    ASSERT_GE(s->paraFrames.capacity, 2);
    ASSERT_GE(s->sections.capacity, 2);
    s->defPageWidth = 8.5f;
  }
  kal::CellRecord& Cell(int16_t id) {
    if (s->cells.count <= id) s->cells.count = static_cast<int16_t>(id + 1);
    return s->cells.items[id];
  }
  kal::ParaFrame& Frame(int16_t id) {
    if (s->paraFrames.count <= id) s->paraFrames.count = static_cast<int16_t>(id + 1);
    return s->paraFrames.items[id];
  }
  // Section 1 holds the lines first..last.
  kal::SectionRecord& Section1(int32_t first, int32_t last) {
    if (s->sections.count < 2) s->sections.count = 2;
    if (s->sectionPages.count < 2) s->sectionPages.count = 2;
    kal::SectionRecord& r = s->sections.items[1];
    r = s->sections.items[0];
    r.inUse = 1;
    r.firstLine = first;
    r.lastLine = last;
    s->sectionPages.items[1] = s->sectionPages.items[0];
    return r;
  }
};

TEST_F(PrintViewWidths, CellFrameHeaderAndColumns) {
  // Line 0 in a cell two inches wide with the new table's 60-twip margins: 2 inches less
  // 120 twips.
  kal::CellRecord& cell = Cell(1);
  cell.inUse = 1;
  cell.width = 2880;
  cell.textMargin = 60;
  kal::Line(s, 0)->cellId = 1;
  EXPECT_EQ(kal::LineTextWidth(s, 0), 184);
  // A margin stored as 0 takes nothing off, as the cell's page frame does.
  cell.textMargin = 0;
  EXPECT_EQ(kal::LineTextWidth(s, 0), 192);
  cell.textMargin = 360;
  EXPECT_EQ(kal::LineTextWidth(s, 0), 144);
  // A cell id outside the table is no cell: the line gets the section's width.
  kal::Line(s, 0)->cellId = 40;
  EXPECT_EQ(kal::LineTextWidth(s, 0), 576);

  // Line 1 in a paragraph frame 2160 twips wide with a 144-twip text-box margin:
  // 1872 twips = 124.8 pixels, rounded.
  kal::ParaFrame& frame = Frame(1);
  frame.inUse = 1;
  frame.width = 2160;
  frame.textBoxMargin = 144;
  kal::Line(s, 1)->paraFrameId = 1;
  EXPECT_EQ(kal::LineTextWidth(s, 1), 125);
  // A cell comes before a frame.
  kal::Line(s, 1)->cellId = 1;
  EXPECT_EQ(kal::LineTextWidth(s, 1), 144);
  kal::Line(s, 1)->cellId = 0;

  // Lines 2..4 in a two-column section with one-inch margins and half an inch between the
  // columns; line 2 is a header line, line 3 a footer line.
  kal::SectionRecord& section = Section1(2, 4);
  section.leftMargin = 1.0f;
  section.rightMargin = 1.0f;
  section.columns = 2;
  section.columnSpacing = 0.5f;
  kal::ParaFormat header{};
  header.flags = kal::PF_PAGE_HEADER;
  kal::ParaFormat footer{};
  footer.flags = kal::PF_PAGE_FOOTER;
  kal::Line(s, 2)->paraId = w.AddFormat(header);
  kal::Line(s, 3)->paraId = w.AddFormat(footer);
  ASSERT_EQ(kal::GetLineSection(s, 4), 1);
  // A header or footer runs over the whole page width less the margins: 6.5 inches.
  EXPECT_EQ(kal::LineTextWidth(s, 2), 624);
  EXPECT_EQ(kal::LineTextWidth(s, 3), 624);
  // A body line takes one column: (624 - 48) / 2.
  EXPECT_EQ(kal::LineTextWidth(s, 4), 288);
  // The section's own page width counts (landscape 11 inches: (9 * 96 - 48) / 2).
  s->sectionPages.items[1].pageWidth = 11.0f;
  EXPECT_EQ(kal::LineTextWidth(s, 4), 408);
  EXPECT_EQ(kal::LineTextWidth(s, 2), 864);
  s->sectionPages.items[1].pageWidth = 8.5f;
  // Fractions of a pixel are cut: margins of 1.3 inches leave 5.9 inches = 566.4.
  section.leftMargin = 1.3f;
  section.rightMargin = 1.3f;
  EXPECT_EQ(kal::LineTextWidth(s, 2), 566);
  section.leftMargin = section.rightMargin = 1.0f;

  // Fitted view takes the window's width for the body, not for headers.
  // Set straight: Fitted View is greyed outside the print view and its command does nothing yet.
  s->fittedView = 1;
  s->textWidth = 400;
  EXPECT_EQ(kal::LineTextWidth(s, 4), 176);
  EXPECT_EQ(kal::LineTextWidth(s, 2), 624);
  // A window narrower than the column gap still leaves one inch to share.
  s->textWidth = 50;
  EXPECT_EQ(kal::LineTextWidth(s, 4), 48);
  // A width below 1 is not taken.
  s->textWidth = 0;
  EXPECT_EQ(kal::LineTextWidth(s, 4), 288);
  s->fittedView = 0;

  // Lines outside section 1 are in section 0: one column of 6 inches.
  EXPECT_EQ(kal::LineTextWidth(s, 5), 576);
  // A section whose column count is damaged counts as one column.
  section.columns = 0;
  EXPECT_EQ(kal::LineTextWidth(s, 4), 624);
}

class TextExtent : public ::testing::Test {
 protected:
  GeometryWindow w;
  kal::WindowState* s = nullptr;
  int16_t font = 0;
  void SetUp() override {
    s = w.s();
    font = w.Font("Times New Roman", 14);
    w.SetLineCount(3);
  }
  // Line 0 with the text, every character in `font` (an array of ids).
  void Put(const std::string& text) {
    w.SetText(0, text);
    w.SetIds(0, std::vector<int16_t>(text.size(), font));
  }
  int Screen(const std::string& text) const { return Sum(s->fontTable.items[font].widths, text); }
};

TEST_F(TextExtent, TrailingCharactersAreLeftOut) {
  Put("ab  \x15");
  EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 1), Screen("ab"));
  // With the keep-trailing flag every character counts.
  EXPECT_EQ(kal::LineTextExtent(s, 0, 1, 1), Screen("ab  \x15"));
  const struct {
    const char* name;
    std::string text;
    std::string counted;
  } cases[] = {
      {"section break, paragraph end, blanks", "ab \t\x15\x14", "ab"},
      {"cell end", "ab \x13", "ab"},
      {"only one paragraph end goes", "ab\x15\x15", "ab\x15"},
      {"a section break before the paragraph end stays", "ab\x14\x15", "ab\x14"},
      {"blanks inside stay", "a  b ", "a  b"},
      {"nothing but blanks", "  \t \x15", ""},
      {"a lone paragraph end", "\x15", ""},
  };
  for (const auto& c : cases) {
    Put(c.text);
    // No tab remains in the counted text, so the plain sum is the extent.
    EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 1), Screen(c.counted)) << c.name;
  }
  // A compact line is cut the same way.
  w.SetText(1, "xy \x15");
  w.SetLineFont(1, font);
  EXPECT_EQ(kal::LineTextExtent(s, 1, 0, 1), Screen("xy"));
  EXPECT_EQ(kal::LineTextExtent(s, 1, 1, 1), Screen("xy \x15"));
  // An empty line and lines outside the document measure 0.
  w.SetText(2, "");
  EXPECT_EQ(kal::LineTextExtent(s, 2, 1, 1), 0);
  EXPECT_EQ(kal::LineTextExtent(s, 3, 1, 1), 0);
  EXPECT_EQ(kal::LineTextExtent(s, -1, 1, 1), 0);
}

TEST_F(TextExtent, FontsTabsStretchedSpacesAndNoBoxPads) {
  const int16_t other = w.Font("Courier New", 10);
  w.SetText(0, "aW\tb c");
  w.SetIds(0, {font, other, font, other, font, other});
  const int16_t* fw = s->fontTable.items[font].widths;
  const int16_t* ow = s->fontTable.items[other].widths;
  const int before = fw['a'] + ow['W'];
  // The tab runs to the next default stop from the width measured so far.
  const int tab = kal::TabWidth(s, 0, 0, static_cast<int16_t>(before));
  EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 1), before + tab + ow['b'] + fw[' '] + ow['c']);
  // Stretched spaces add their extra; box pads and the flow gap are not measured.
  kal::LineInfo* info = w.Info(0);
  info->lineInfoFlags = kal::LI_JUSTIFIED | kal::LI_FRAME_GAP;
  info->justifyFirst = 0;
  info->justifyEnd = 1;
  info->justifyExtra = 5;
  info->flowGapCol = 1;
  info->flowGapWidth = 40;
  EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 1), before + tab + ow['b'] + fw[' '] + 5 + ow['c']);
  // Stored tab widths are used as word wrap stored them.
  info->lineInfoFlags |= kal::LI_TABS;
  info->tabCount = 1;
  info->tabWidths[0] = 77;
  EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 1), before + 77 + ow['b'] + fw[' '] + 5 + ow['c']);
  // A compact line is the plain sum of its characters, tabs and spaces included.
  w.SetText(1, "a\tb c");
  w.SetLineFont(1, font);
  kal::LineInfo* compact = w.Info(1);
  compact->lineInfoFlags = kal::LI_JUSTIFIED;
  compact->justifyEnd = 1;
  compact->justifyExtra = 9;
  EXPECT_EQ(kal::LineTextExtent(s, 1, 1, 1), Screen("a\tb c"));
}

TEST(WidthsPrinter, PrinterUnitsInPrintView) {
  GeometryWindow w(Style(kPrintStyle));
  kal::WindowState* s = w.s();
  const int16_t font = w.Font("Arial", 12);
  w.SetLineCount(1);
  w.SetText(0, "Ab\tc d");
  w.SetIds(0, std::vector<int16_t>(6, font));
  const int16_t* sw = s->fontTable.items[font].widths;
  ASSERT_NE(s->fontExtra, nullptr);
  const int16_t* pw = s->fontExtra[font].widths;
  ASSERT_NE(pw, nullptr);
  const int sdpi = s->pxPerInchX, pdpi = s->printerPxPerInchX;
  ASSERT_GT(pdpi, sdpi) << "the stand-in printer prints finer than the screen";
  ASSERT_NE(pw['A'], sw['A']);
  kal::LineInfo* info = w.Info(0);
  info->lineInfoFlags = kal::LI_JUSTIFIED;
  info->justifyEnd = 1;
  info->justifyExtra = 3;
  // The screen: the screen's tables.
  const int sBefore = sw['A'] + sw['b'];
  const int sTab = kal::TabWidth(s, 0, 0, static_cast<int16_t>(sBefore));
  EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 1), sBefore + sTab + sw['c'] + sw[' '] + 3 + sw['d']);
  // The printer: its tables; the tab is found on the screen and converted back, and so is
  // the stretched space's extra.
  const int pBefore = pw['A'] + pw['b'];
  const int pTab =
      MulDiv(kal::TabWidth(s, 0, 0, static_cast<int16_t>(MulDiv(pBefore, sdpi, pdpi))), pdpi, sdpi);
  EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 0),
            pBefore + pTab + pw['c'] + pw[' '] + MulDiv(3, pdpi, sdpi) + pw['d']);
  // Outside print view the screen flag does not matter.
  // Print view is fixed when the window is made; no call, command or message switches it
  s->printView = 0;
  EXPECT_EQ(kal::LineTextExtent(s, 0, 0, 0), kal::LineTextExtent(s, 0, 0, 1));
}

}  // namespace
