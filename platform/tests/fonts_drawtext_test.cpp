// DrawText: lines broken between words, measured rectangles, placement in the rectangle,
// '&' prefixes, tabs and clipping.
#include <sstream>

#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

// Draws short strings with DrawText on a DC made anew for each test, then reads back what it left:
// TextEntries for the text of each line, Runs or ReadTextRun for origins and advances, InkBox and
// PixelsOf for pixels. Expected places are worked out from tm_ and Width, which both describe the
// font selected in that same DC. Entries add up over a test, so checks after a second draw look at
// the last entry, while pixels have to be wiped between draws.
class DrawTextTest : public ::testing::Test {
 protected:
  // The font is selected before GetTextMetrics, which describes whatever font the DC holds.
  // TRANSPARENT keeps the background cell from being painted, so the ink found is glyphs and
  // underlines alone.
  void SetUp() override {
    dc_ = ScreenDC();
    font_ = MakeFont("Arial", -16);
    SelectObject(dc_, font_);
    GetTextMetrics(dc_, &tm_);
    SetBkMode(dc_, TRANSPARENT);
  }
  // A font must not be deleted while a DC holds it, so the stock font goes in first.
  void TearDown() override {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  int Width(const std::string& s) {
    return LOWORD(GetTextExtent(dc_, s.c_str(), static_cast<int>(s.size())));
  }
  HDC dc_{};
  HFONT font_{};
  TEXTMETRIC tm_{};
};

const char kFox[] = "The quick brown fox jumps over the lazy dog and runs far away";

// Each line takes as many words as fit; the next word would not have fitted.
TEST_F(DrawTextTest, WordBreakFillsLinesGreedily) {
  // The rectangle is 120 pixels wide, the limit used in the checks below.
  RECT r{10, 10, 130, 400};
  const int height = DrawText(dc_, kFox, -1, &r, DT_WORDBREAK);
  auto entries = TextEntries(dc_);
  ASSERT_GT(entries.size(), 2u);
  // Without DT_EXTERNALLEADING a line takes exactly tmHeight, so the height returned also tells
  // the number of lines.
  EXPECT_EQ(height, static_cast<int>(entries.size()) * tm_.tmHeight);
  std::vector<std::string> words;
  std::istringstream in(kFox);
  for (std::string w; in >> w;) words.push_back(w);
  // Runs on across the lines, so a word lost, repeated or out of order at a break fails the
  // comparison.
  size_t next = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& line = entries[i].text;
    auto run = *platform::gdi::ReadTextRun(entries[i]);
    EXPECT_EQ(run.x, 10);
    // A run's y is its baseline, hence the ascent added to the top of the line.
    EXPECT_EQ(run.y, 10 + static_cast<int>(i) * tm_.tmHeight + tm_.tmAscent);
    EXPECT_LE(run.Width(), 120) << line;
    EXPECT_EQ(run.Width(), Width(line));
    std::istringstream ls(line);
    for (std::string w; ls >> w; ++next) {
      ASSERT_LT(next, words.size());
      EXPECT_EQ(w, words[next]);
    }
    // The last line has no next word to try.
    if (next < words.size()) {
      EXPECT_GT(Width(line + " " + words[next]), 120) << line;
    }
  }
  EXPECT_EQ(next, words.size());

  // DT_CALCRECT measures the same lines without drawing: several lines keep the width and
  // move the bottom.
  RECT calc{10, 10, 130, 10};
  // The rectangle goes in with no height, so the bottom checked below can only come from this
  // call.
  EXPECT_EQ(DrawText(dc_, kFox, -1, &calc, DT_WORDBREAK | DT_CALCRECT), height);
  EXPECT_EQ(calc.right, 130);
  EXPECT_EQ(calc.bottom, 10 + height);
  EXPECT_EQ(TextEntries(dc_).size(), entries.size());
}

TEST_F(DrawTextTest, CalcRectOfOneLineFitsItsText) {
  RECT r{5, 5, 500, 5};
  EXPECT_EQ(DrawText(dc_, "Hello there", -1, &r, DT_SINGLELINE | DT_CALCRECT), +tm_.tmHeight);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 5 + Width("Hello there"));
  EXPECT_EQ(r.bottom, 5 + tm_.tmHeight);
  EXPECT_TRUE(InkBox(dc_).Empty());
  // Word breaking that needs one line also fits the right side to it.
  RECT w{0, 0, 300, 0};
  DrawText(dc_, "short text", -1, &w, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(w.right, Width("short text"));
}

// A word wider than the rectangle is broken where it stops fitting.
TEST_F(DrawTextTest, LongWordsBreakInside) {
  RECT r{0, 0, 40, 300};
  DrawText(dc_, "Supercalifragilistic", -1, &r, DT_WORDBREAK);
  // Joining the pieces shows that a break inside a word neither drops a character nor adds a
  // hyphen.
  std::string joined;
  for (const auto& e : TextEntries(dc_)) {
    EXPECT_FALSE(e.text.empty());
    EXPECT_LE(platform::gdi::ReadTextRun(e)->Width(), 40) << e.text;
    joined += e.text;
  }
  EXPECT_GT(TextEntries(dc_).size(), 1u);
  EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(DrawTextTest, BreaksAtLineEnds) {
  RECT r{0, 0, 600, 400};
  // Format 0 has no word breaking, so the four lines come from the line ends alone: "\r\n" counts
  // as one break, and a lone "\n" or "\r" as one each.
  EXPECT_EQ(DrawText(dc_, "one\r\ntwo\nthree\rfour", -1, &r, 0), 4 * tm_.tmHeight);
  auto entries = TextEntries(dc_);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2].text, "three");
  // DT_SINGLELINE does not break at the newline, which stays in the text drawn.
  EXPECT_EQ(DrawText(dc_, "one\ntwo", -1, &r, DT_SINGLELINE), +tm_.tmHeight);
  EXPECT_EQ(TextEntries(dc_).back().text, "one\ntwo");
  // The external leading is added to every line, the last included.
  EXPECT_EQ(DrawText(dc_, "a\nb", -1, &r, DT_EXTERNALLEADING | DT_CALCRECT),
            2 * (tm_.tmHeight + tm_.tmExternalLeading));
}

// A format and the place it should give. The two positions also index the tables in PlaceName, so
// they must stay within 0 to 2.
struct PlaceCase {
  UINT format;
  int horizontal;  // 0 left, 1 centre, 2 right
  int vertical;    // 0 top, 1 centre, 2 bottom
};

// Takes WithParamInterface rather than TestWithParam because DrawTextTest already derives from
// ::testing::Test.
class Placement : public DrawTextTest, public ::testing::WithParamInterface<PlaceCase> {};

// Joins the two words, so {1, 1} becomes "CenterVCenter". Names must be unique within the suite,
// so no two cases may share both positions.
std::string PlaceName(const ::testing::TestParamInfo<PlaceCase>& info) {
  static const char* const kAcross[] = {"Left", "Center", "Right"};
  static const char* const kDown[] = {"Top", "VCenter", "Bottom"};
  return std::string(kAcross[info.param.horizontal]) + kDown[info.param.vertical];
}

TEST_P(Placement, InTheRectangle) {
  const PlaceCase& c = GetParam();
  RECT r{100, 50, 300, 150};
  // DT_VCENTER and DT_BOTTOM only work on a single line, so the flag is added for every case.
  DrawText(dc_, "Place", -1, &r, c.format | DT_SINGLELINE);
  auto run = Runs(dc_).back();
  const int w = Width("Place");
  // Halves round down: a width of 41 leaves 159, so the text starts at 100 + 79 = 179 and the odd
  // pixel falls on the right.
  EXPECT_EQ(run.x, c.horizontal == 0 ? 100 : c.horizontal == 1 ? 100 + (200 - w) / 2 : 300 - w);
  const int top = c.vertical == 0   ? 50
                  : c.vertical == 1 ? 50 + (100 - tm_.tmHeight) / 2
                                    : 150 - tm_.tmHeight;
  EXPECT_EQ(run.y, top + tm_.tmAscent);
}

// A case that names no vertical flag expects the top, and DT_VCENTER alone expects the left.
INSTANTIATE_TEST_SUITE_P(Formats, Placement,
                         ::testing::Values(PlaceCase{DT_LEFT, 0, 0}, PlaceCase{DT_CENTER, 1, 0},
                                           PlaceCase{DT_RIGHT, 2, 0}, PlaceCase{DT_VCENTER, 0, 1},
                                           PlaceCase{DT_CENTER | DT_VCENTER, 1, 1},
                                           PlaceCase{DT_RIGHT | DT_BOTTOM, 2, 2}),
                         PlaceName);

// '&' underlines the character after it; "&&" is one '&'; DT_NOPREFIX shows them as they are.
TEST_F(DrawTextTest, PrefixesUnderlineTheirCharacter) {
  RECT r{10, 10, 300, 100};
  SetTextColor(dc_, kBlack);
  DrawText(dc_, "Fi&le", -1, &r, DT_SINGLELINE);
  auto entry = TextEntries(dc_).back();
  EXPECT_EQ(entry.text, "File");
  const int baseline = 10 + tm_.tmAscent;
  const int before = Width("Fi"), l = Width("l");
  // Ink below the baseline ("File" has no descenders) is the mark, under the 'l' only.
  int left = 1000, right = -1;
  // Were no mark drawn, left would stay 1000 and right -1, failing both checks. The x + 1 makes
  // right exclusive, like a rectangle's edge.
  for (auto [x, y] : PixelsOf(dc_, 0))
    if (y >= baseline) {
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  EXPECT_EQ(left, 10 + before);
  EXPECT_EQ(right, 10 + before + l);

  // The last '&' has no character to underline and simply disappears.
  DrawText(dc_, "A&&B&", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(TextEntries(dc_).back().text, "A&B");
  DrawText(dc_, "A&&B", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(TextEntries(dc_).back().text, "A&&B");
}

TEST_F(DrawTextTest, TabsExpandToStops) {
  RECT r{0, 0, 600, 100};
  DrawText(dc_, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
  auto run = Runs(dc_).back();
  // The character and the tab after it together reach the first stop, 8 average widths by default.
  // With an average of 7 and an 'a' of 9, the tab takes 56 - 9 = 47.
  EXPECT_EQ(run.advances[0] + run.advances[1], 8 * tm_.tmAveCharWidth);
  // DT_TABSTOP reads the stop distance from bits 8 to 15, here 3 average widths, so 'b' starts at
  // 3 and 'c' at 6.
  DrawText(dc_, "a\tb\tc", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (3 << 8));
  run = Runs(dc_).back();
  EXPECT_EQ(run.advances[0] + run.advances[1], 3 * tm_.tmAveCharWidth);
  EXPECT_EQ(run.advances[0] + run.advances[1] + run.advances[2] + run.advances[3],
            6 * tm_.tmAveCharWidth);
  // DT_TABSTOP's count sits where DT_NOPREFIX would be: '&' still marks here.
  DrawText(dc_, "x&y", -1, &r, DT_SINGLELINE | DT_TABSTOP | (DT_NOPREFIX & 0xFF00));
  // The masked flag is 0x0800, which is read as a stop distance of 8.
  EXPECT_EQ(TextEntries(dc_).back().text, "xy");
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  SetTextColor(dc_, kBlack);
  // Only 30 by 10 pixels, too small for the text both ways, so each edge has something to cut.
  RECT r{50, 50, 80, 60};
  DrawText(dc_, "Wide text here", -1, &r, DT_SINGLELINE);
  Box ink = InkBox(dc_);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 50);
  EXPECT_LE(ink.right, 80);
  EXPECT_GE(ink.top, 50);
  EXPECT_LE(ink.bottom, 60);
  // Clears the clipped drawing, so the next box measures the second one alone.
  Wipe(dc_);
  DrawText(dc_, "Wide text here", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  ink = InkBox(dc_);
  EXPECT_GT(ink.right, 80);
  EXPECT_GT(ink.bottom, 60);
}

TEST_F(DrawTextTest, BadArgumentsAnswerZero) {
  RECT r{0, 0, 100, 100};
  EXPECT_EQ(DrawText(dc_, nullptr, 3, &r, 0), 0);
  EXPECT_EQ(DrawText(dc_, "abc", 3, nullptr, 0), 0);
  EXPECT_EQ(DrawText(HDC{}, "abc", 3, &r, 0), 0);
  // A length of -1 means up to the terminating null; other negative lengths are refused.
  EXPECT_EQ(DrawText(dc_, "abc", -5, &r, 0), 0);
  EXPECT_EQ(DrawText(dc_, "abc", 0, &r, 0), 0);
  EXPECT_TRUE(TextEntries(dc_).empty());
}

}  // namespace
