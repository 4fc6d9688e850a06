// The small shared routines.
#include <gtest/gtest.h>

#include <string>

#include "core/library/utilities.h"
#include "core/tests/lines_fixture.h"

namespace {

using kaltest::BareState;

TEST(Utilities, TheSearchAndRoundingExamples) {
  struct Case {
    const char* what;
    int16_t got, want;
  };
  char buffer[40];
  // The searches report a miss as the length or end they were given to search, not as -1: "x" in
  // "abc" gives 3, and "bc" back from end 1 gives 1. A caller must compare the result with that
  // bound. Searching backwards, the whole match must lie before the end: from end 5 the "bc" at 4
  // would reach 6, so the one at 1 is found.
  const Case cases[] = {
      {"FindSubstring ca in abcabc", kal::FindSubstring("abcabc", "ca"), 2},
      {"FindSubstring abc in ab", kal::FindSubstring("ab", "abc"), 2},
      {"FindSubstring x in abc", kal::FindSubstring("abc", "x"), 3},
      {"FindSubstring abcabd in abcabcabd", kal::FindSubstring("abcabcabd", "abcabd"), 3},
      {"FindSubstring c at the end", kal::FindSubstring("abc", "c"), 2},
      {"FindSubstringBack bc end 6", kal::FindSubstringBack("abcabc", "bc", 6), 4},
      {"FindSubstringBack bc end 5", kal::FindSubstringBack("abcabc", "bc", 5), 1},
      {"FindSubstringBack bc end 1", kal::FindSubstringBack("abcabc", "bc", 1), 1},
      {"FindSubstringBack zz end 6", kal::FindSubstringBack("abcabc", "zz", 6), 6},
      {"FindSubstringBack ab end 2", kal::FindSubstringBack("abcabc", "ab", 2), 0},
      {"FindCharInRange c in 5", kal::FindCharInRange("abcabc", 'c', 5), 2},
      {"FindCharInRange c in 2", kal::FindCharInRange("abcabc", 'c', 2), 2},
      {"FindCharInRange over a zero", kal::FindCharInRange("a\0b", 'b', 3), 2},
      {"RoundToMultiple -7 5", kal::RoundToMultiple(-7, 5), -5},
      {"RoundToMultiple 8 5", kal::RoundToMultiple(8, 5), 10},
      {"RoundToMultiple 7 5", kal::RoundToMultiple(7, 5), 5},
      {"RoundToMultiple -8 5", kal::RoundToMultiple(-8, 5), -10},
      {"RoundToMultiple 135 90", kal::RoundToMultiple(135, 90), 180},
      {"RoundToMultiple 3 0", kal::RoundToMultiple(3, 0), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  (void)buffer;
}

TEST(Utilities, RealToTextWritesTwoDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  // A whole part of zero is not written, and the sign stays even when the digits round to zero, as
  // in "-.00". 0.29 guards against cutting instead of rounding: times 100 it falls just below 29
  // in binary.
  const Case cases[] = {
      {0.0, ".00"},
      {-1.5, "-1.50"},
      {3.999, "4.00"},
      {1.05, "1.05"},
      {0.25, ".25"},
      {0.29, ".29"},
      {12.5, "12.50"},
      {2.994, "2.99"},
      {2.996, "3.00"},
      {-0.004, "-.00"},
      {1440.0 / 1440.0 * 6.5, "6.50"},
  };
  for (const Case& c : cases) {
    char buffer[40];
    EXPECT_EQ(kal::RealToText(c.value, 2, buffer), buffer);
    EXPECT_STREQ(buffer, c.text) << c.value;
  }
  char buffer[40];
  // 7.25 is exact in binary, so this is a true half, and it goes up to 7.3 rather than to the even
  // digit 7.2.
  EXPECT_STREQ(kal::RealToText(7.25, 1, buffer), "7.3");
}

TEST(Utilities, CaseConversionTouchesOnlyAsciiLetters) {
  // An array, not a pointer to a literal, because both calls convert in place; StrLower then works
  // on what StrUpper left.
  char text[] = "Abc xYz 09 \xC4\xE4\xFF";
  EXPECT_EQ(kal::StrUpper(text), text);
  EXPECT_STREQ(text, "ABC XYZ 09 \xC4\xE4\xFF");
  EXPECT_STREQ(kal::StrLower(text), "abc xyz 09 \xC4\xE4\xFF");
}

TEST(Utilities, FindCharAndSwapShorts) {
  const char* text = "key=value";
  EXPECT_EQ(kal::FindChar(text, '='), text + 3);
  EXPECT_EQ(kal::FindChar(text, '#'), nullptr);
  int16_t a = 3, b = -4;
  EXPECT_EQ(kal::SwapShorts(&a, &b), 1);
  EXPECT_EQ(a, -4);
  EXPECT_EQ(b, 3);
}

TEST(Utilities, FindLineEndCharLooksForAParagraphEnd) {
  BareState s;
  const std::string end(1, kal::kParaEndChar);
  s.SetLines({"one ", "two" + end, "three" + end});
  // Without a block the answer is 1 although "one " holds no paragraph end; the same call gives 0
  // once blockMode is set.
  EXPECT_EQ(kal::FindLineEndChar(s.get(), 0, 0, 4), 1);  // no selection block
  s->blockMode = 2;
  EXPECT_EQ(kal::FindLineEndChar(s.get(), 0, 0, 4), 0);
  // The paragraph end of "two" is at column 3, so an end column of 2 stops short of it and 4 takes
  // it in.
  EXPECT_EQ(kal::FindLineEndChar(s.get(), 0, 1, 2), 0);  // the last line only up to column 2
  EXPECT_EQ(kal::FindLineEndChar(s.get(), 0, 1, 4), 1);
  EXPECT_EQ(kal::FindLineEndChar(s.get(), 0, 2, 0), 1);  // a whole line before the last
  EXPECT_EQ(kal::FindLineEndChar(s.get(), 2, 9, 0), 1);  // lines past the end are ignored
}

TEST(Utilities, ToPageTwipsYOnTheFirstPagesAndWithABorder) {
  BareState s;
  s->screenPxPerInchY = 96;
  s->firstPageBottom = 960;  // 14400 twips
  s->pageTextTop = 150;      // 720 twips at 300 printer pixels per inch
  s->hdrFtrMode = 1;
  EXPECT_EQ(kal::ToPageTwipsY(s.get(), 1000), 1000);
  // 15000 is past the first page's 14400 twips, which are taken off: 600 remain.
  EXPECT_EQ(kal::ToPageTwipsY(s.get(), 15000), 600);
  s->pageBorderShown = 1;
  // The border takes off the 720 twips of pageTextTop as well: 600 - 720 = -120. The result is not
  // held at zero.
  EXPECT_EQ(kal::ToPageTwipsY(s.get(), 15000), -120);
  EXPECT_EQ(kal::ToPageTwipsY(s.get(), 800), 80);
}

TEST(Utilities, TextWidthMeasuresOnTheDeviceContext) {
  HDC dc = CreateCompatibleDC(HDC{});
  ASSERT_NE(dc, HDC{});
  int16_t one = kal::TextWidth(dc, "W", 1);
  EXPECT_GT(one, 0);
  // GetTextExtent packs the width into the low word and the height into the high word, so only the
  // low word is compared.
  EXPECT_EQ(kal::TextWidth(dc, "WWW", 3),
            static_cast<int16_t>(LOWORD(GetTextExtent(dc, "WWW", 3))));
  EXPECT_EQ(kal::TextWidth(dc, "WWW", 0), 0);
  DeleteDC(dc);
}

}  // namespace
