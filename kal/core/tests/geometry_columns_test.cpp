// Columns and pixels on real faces: the x of every column and the column under every x, with
// proportional fonts, tabs on the default grid and stored tab widths, stretched spaces,
// boxed-run pads and a flow gap; virtual space past the end of a line; the guards of the
// tab grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "core/tests/geometry_fixture.h"

using geomtest::GeometryWindow;
using kal::ColToPix;
using kal::PixToCol;

namespace {

// At 96 pixels per inch the default stops (720 twips) lie every 48 pixels; a tab from x
// ends at the first stop beyond x + 1.
int DefaultTabEnd(int x) { return ((x + 1) / 48 + 1) * 48; }

// Checks every column of the line against the left edges expected, both ways: the x of a
// column, the column at its left edge and at the pixel before the next column, and the
// centre of each character.
void ExpectColumns(kal::WindowState* s, int32_t line, const std::vector<int>& lefts) {
  for (size_t c = 0; c + 1 < lefts.size(); ++c) {
    const auto col = static_cast<int16_t>(c);
    EXPECT_EQ(ColToPix(s, col, line, 0), lefts[c]) << "column " << c;
    EXPECT_EQ(ColToPix(s, col, line, 0x400), lefts[c]) << "column " << c;
    EXPECT_EQ(ColToPix(s, col, line, kal::kColCentre), lefts[c] + (lefts[c + 1] - lefts[c]) / 2)
        << "centre of column " << c;
    EXPECT_EQ(PixToCol(s, static_cast<int16_t>(lefts[c]), line), col) << "x " << lefts[c];
    if (lefts[c + 1] - 1 >= lefts[c]) {
      EXPECT_EQ(PixToCol(s, static_cast<int16_t>(lefts[c + 1] - 1), line), col)
          << "x " << lefts[c + 1] - 1;
    }
  }
}

class GeometryColumns : public ::testing::Test {
 protected:
  GeometryWindow w;
  void SetUp() override {
    ASSERT_EQ(w.s()->pxPerInchX, 96) << "the cases are worked out at 96 pixels per inch";
  }
};

TEST_F(GeometryColumns, ProportionalFacesWithTabsRoundTrip) {
  const int16_t big = w.Font("Arial", 20, kal::CS_BOLD);
  const int16_t serif = w.Font("Times New Roman", 11, kal::CS_ITALIC);
  const std::string text = "Wil\tlW\t\tiMa jj";
  w.SetLineCount(3);
  w.SetText(1, text);
  std::vector<int16_t> ids;
  for (size_t i = 0; i < text.size(); ++i) ids.push_back(i < 3 ? 0 : i < 7 ? big : serif);
  w.SetIds(1, ids);
  w.Paint();

  std::vector<int> lefts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    const int x = lefts.back();
    lefts.push_back(text[i] == '\t' ? DefaultTabEnd(x) : x + w.CharWidth(ids[i], text[i]));
  }
  // The proportional faces really differ.
  EXPECT_NE(w.CharWidth(0, 'i'), w.CharWidth(0, 'W'));
  EXPECT_NE(w.CharWidth(big, 'W'), w.CharWidth(0, 'W'));
  ExpectColumns(w.s(), 1, lefts);
  // Runs of one font agree with what the device measures for the whole run.
  EXPECT_EQ(ColToPix(w.s(), 3, 1, 0), w.TextWidth(0, "Wil"));
}

TEST_F(GeometryColumns, StoredTabWidthsAndStretchedSpaces) {
  w.SetLineCount(2);
  const std::string text = "a\tb c d e\tf";
  w.SetText(0, text);
  kal::LineInfo* info = w.Info(0);
  info->lineInfoFlags = kal::LI_TABS | kal::LI_JUSTIFIED;
  info->tabCount = 1;
  info->tabWidths[0] = 31;  // the second tab has no stored width: the default grid
  // Spaces 1 and 2 of the three are stretched, by 3 and 2 pixels (one remainder pixel).
  info->justifyFirst = 1;
  info->justifyEnd = 3;
  info->justifyExtra = 2;
  info->justifyRemainder = 1;
  w.Paint();

  EXPECT_EQ(kal::JustifyExtra(w.s(), 0, 0), 0);
  EXPECT_EQ(kal::JustifyExtra(w.s(), 0, 1), 3);
  EXPECT_EQ(kal::JustifyExtra(w.s(), 0, 2), 2);
  EXPECT_EQ(kal::JustifyExtra(w.s(), 0, 3), 0);

  const int space = w.CharWidth(0, ' ');
  std::vector<int> lefts{0};
  int spaces = 0, tabs = 0;
  for (char c : text) {
    const int x = lefts.back();
    if (c == '\t') {
      lefts.push_back(tabs++ == 0 ? x + 31 : DefaultTabEnd(x));
    } else if (c == ' ') {
      const int extra[] = {0, 3, 2};
      lefts.push_back(x + space + extra[spaces++]);
    } else {
      lefts.push_back(x + w.CharWidth(0, c));
    }
  }
  ExpectColumns(w.s(), 0, lefts);

  // Without the justified flag the spaces are plain again.
  info->lineInfoFlags = kal::LI_TABS;
  EXPECT_EQ(ColToPix(w.s(), 4, 0, 0), 31 + w.CharWidth(0, 'a') + w.CharWidth(0, 'b') + space);
}

TEST_F(GeometryColumns, BoxedRunPadsAndTheFlowGap) {
  w.SetLineCount(2);
  w.SetText(0, "xyzw");
  ASSERT_EQ(kal::AllocCharFlags(w.s(), 0), 1);
  kal::LineInfo* info = w.Info(0);
  info->charFlags[0] = 0x01;  // a boxed run "xy" begins ...
  info->charFlags[1] = 0x02;  // ... and ends
  w.Paint();
  const int pad = w.s()->boxPadPix;
  ASSERT_GT(pad, 0);
  const int x = w.CharWidth(0, 'x'), y = w.CharWidth(0, 'y'), z = w.CharWidth(0, 'z');

  EXPECT_EQ(ColToPix(w.s(), 0, 0, 0), pad);
  EXPECT_EQ(ColToPix(w.s(), 0, 0, kal::kColCentre), pad + x / 2);
  EXPECT_EQ(ColToPix(w.s(), 1, 0, 0), pad + x);
  EXPECT_EQ(ColToPix(w.s(), 1, 0, kal::kColCentre), pad + x + y / 2);
  EXPECT_EQ(ColToPix(w.s(), 2, 0, 0), pad + x + y + pad);
  EXPECT_EQ(PixToCol(w.s(), static_cast<int16_t>(pad + x + y + pad - 1), 0), 1);
  EXPECT_EQ(PixToCol(w.s(), static_cast<int16_t>(pad + x + y + pad), 0), 2);

  // A flow gap of 40 pixels before column 3: the x of column 3 lies beyond it, and the gap
  // itself counts with column 3.
  info->lineInfoFlags = kal::LI_FRAME_GAP;
  info->flowGapCol = 3;
  info->flowGapWidth = 40;
  const int before3 = pad + x + y + pad + z;
  EXPECT_EQ(ColToPix(w.s(), 3, 0, 0), before3 + 40);
  EXPECT_EQ(ColToPix(w.s(), 4, 0, 0), before3 + 40 + w.CharWidth(0, 'w'));
  EXPECT_EQ(PixToCol(w.s(), static_cast<int16_t>(before3 + 5), 0), 3);
  EXPECT_EQ(PixToCol(w.s(), static_cast<int16_t>(before3 - 1), 0), 2);
}

TEST_F(GeometryColumns, PastTheEndWithoutWordWrap) {
  w.SetLineCount(3);
  w.SetText(0, "abc");
  w.Paint();
  const int space = w.CharWidth(0, ' ');
  const int abc = w.TextWidth(0, "abc");
  // Beyond a line's text the columns are spaces of the line's last font ...
  EXPECT_EQ(ColToPix(w.s(), 5, 0, 0), abc + 2 * space);
  // ... but the column under a point is cut to the line's length.
  EXPECT_EQ(PixToCol(w.s(), static_cast<int16_t>(abc + 3 * space + 1), 0), 3);
  EXPECT_EQ(PixToCol(w.s(), 30000, 0), 3);
  // On an empty line the caret may stand in virtual space, at most 300 columns out.
  EXPECT_EQ(PixToCol(w.s(), static_cast<int16_t>(10 * space + space / 2), 1), 10);
  EXPECT_EQ(ColToPix(w.s(), 10, 1, 0), 10 * space);
  EXPECT_EQ(PixToCol(w.s(), 30000, 1), 300);
  // Left of the text: column 0.
  EXPECT_EQ(PixToCol(w.s(), -20, 0), 0);
  EXPECT_EQ(ColToPix(w.s(), -3, 0, 0), 0);
}

TEST(GeometryColumnsWrap, WithWordWrapTheAnswerStaysOnTheText) {
  wndproc::Options options;
  options.kalStyle = KAL_WORD_WRAP;
  GeometryWindow w(options);
  w.SetLineCount(3);
  w.SetText(0, std::string("abc") + kal::kParaEndChar);
  w.SetText(1, "abc");
  kal::WindowState* s = w.s();
  EXPECT_EQ(PixToCol(s, 30000, 0), 3);  // the last column, the paragraph mark
  EXPECT_EQ(PixToCol(s, 30000, 1), 2);
  EXPECT_EQ(PixToCol(s, 30000, 2), 0);  // an empty line
  EXPECT_EQ(PixToCol(s, static_cast<int16_t>(w.CharWidth(0, 'a')), 1), 1);
}

TEST_F(GeometryColumns, LinesOutsideTheDocumentAnswerZero) {
  w.SetLineCount(2, "some text");
  for (int32_t line : {-5, -1, 2, 1000}) {
    EXPECT_EQ(ColToPix(w.s(), 3, line, 0), 0) << line;
    EXPECT_EQ(PixToCol(w.s(), 50, line), 0) << line;
  }
}

TEST_F(GeometryColumns, DefaultTabGridAndItsGuards) {
  w.SetLineCount(2, "\t");
  kal::WindowState* s = w.s();
  const struct {
    int16_t x;
    int16_t width;
  } cases[] = {{0, 48}, {46, 2}, {47, 49}, {48, 48}, {100, 44}};
  for (const auto& c : cases) EXPECT_EQ(kal::TabWidth(s, 0, 0, c.x), c.width) << "x " << c.x;
  // A stored width is taken only for a tab index the line stores.
  kal::LineInfo* info = w.Info(0);
  info->lineInfoFlags = kal::LI_TABS;
  info->tabCount = 2;
  info->tabWidths[1] = 7;
  EXPECT_EQ(kal::TabWidth(s, 0, 1, 0), 7);
  EXPECT_EQ(kal::TabWidth(s, 0, 2, 0), 48);
  EXPECT_EQ(kal::TabWidth(s, 0, -1, 0), 48);
  info->tabCount = 500;  // more than a line can store
  EXPECT_EQ(kal::TabWidth(s, 0, 25, 0), 48);

  // A tab width never set stands for the default 720 twips; an unset resolution for 96.
  s->defTabWidth = 0;
  EXPECT_EQ(kal::TabWidth(s, 1, 0, 10), 38);
  s->pxPerInchX = 0;
  s->screenPxPerInchX = 0;
  EXPECT_EQ(kal::TabWidth(s, 1, 0, 10), 38);
  EXPECT_EQ(ColToPix(s, 1, 1, 0), 48);
}

TEST_F(GeometryColumns, HiddenStylesFollowTheViewOptions) {
  kal::WindowState* s = w.s();
  ASSERT_EQ(s->showHidden, 0);
  s->showFootnoteText = 0;
  EXPECT_EQ(kal::IsHiddenStyle(s, kal::CS_HIDDEN | kal::CS_BOLD), 1);
  EXPECT_EQ(kal::IsHiddenStyle(s, kal::CS_FOOTNOTE_TEXT), 1);
  EXPECT_EQ(kal::IsHiddenStyle(s, kal::CS_BOLD | kal::CS_FOOTNOTE_MARK), 0);
  w.Command(kal::command_names::kCmdHiddenText);
  ASSERT_EQ(s->showHidden, 1);
  EXPECT_EQ(kal::IsHiddenStyle(s, kal::CS_HIDDEN), 0);
  EXPECT_EQ(kal::IsHiddenStyle(s, kal::CS_HIDDEN | kal::CS_FOOTNOTE_TEXT), 1);
  s->showFootnoteText = 1;
  EXPECT_EQ(kal::IsHiddenStyle(s, kal::CS_HIDDEN | kal::CS_FOOTNOTE_TEXT), 0);
}

}  // namespace
