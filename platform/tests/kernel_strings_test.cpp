// The string calls over Windows-1252 text and wsprintf.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "windows.h"

TEST(Strings, CopyConcatenateAndLength) {
  char buffer[16];
  // The copy and append calls answer the destination, so their result can be passed straight on.
  EXPECT_EQ(lstrcpy(buffer, "organizer"), buffer);
  EXPECT_STREQ(buffer, "organizer");
  EXPECT_EQ(lstrcat(buffer, "!"), buffer);
  EXPECT_STREQ(buffer, "organizer!");
  EXPECT_EQ(lstrlen(buffer), 10);
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
  // A null source answers null and not the buffer, so callers can tell that nothing was copied.
  EXPECT_EQ(lstrcpy(buffer, nullptr), nullptr);
  struct Case {
    int size;
    const char* expected;
  } cases[] = {{1, ""}, {2, "a"}, {4, "abc"}, {5, "abcd"}, {6, "abcd"}};
  // The size includes the closing zero: 4 leaves room for abc, 5 for the whole word, and a larger
  // size changes nothing more.
  for (const Case& c : cases) {
    std::memset(buffer, 'Z', sizeof(buffer));
    lstrcpyn(buffer, "abcd", c.size);
    EXPECT_STREQ(buffer, c.expected) << c.size;
  }
  std::memset(buffer, 'Z', sizeof(buffer));
  lstrcpyn(buffer, "abcd", 0);
  EXPECT_EQ(buffer[0], 'Z') << "size 0 writes nothing";
  // A negative size is treated like 0 and must not turn into a huge unsigned length.
  lstrcpyn(buffer, "abcd", -1);
  EXPECT_EQ(buffer[0], 'Z');
}

TEST(Strings, CompareAsWindowsOrdersWords) {
  struct Case {
    const char* a;
    const char* b;
    int cmp;   // lstrcmp
    int cmpi;  // lstrcmpi
  } cases[] = {
      {"apple", "apple", 0, 0}, {"apple", "APPLE", -1, 0}, {"APPLE", "apple", 1, 0},
      {"a", "B", -1, -1},       {"B", "a", 1, 1},          {"abc", "abd", -1, -1},
      {"ab", "abc", -1, -1},    {"", "a", -1, -1},         {"\xE9t\xE9", "\xC9T\xC9", -1, 0},
      {"_x", "ax", -1, -1},     {"Zebra", "apple", 1, 1},  {"ABC", "ab", 1, 1},
  };
  // Only the sign of a comparison has a meaning, so results are reduced to -1, 0 or 1 before they
  // are compared.
  auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  for (const Case& c : cases) {
    // Letters are compared first and case only breaks ties. So apple comes before APPLE, but ABC
    // comes after ab because it is longer.
    EXPECT_EQ(sign(lstrcmp(c.a, c.b)), c.cmp) << c.a << " " << c.b;
    EXPECT_EQ(sign(lstrcmpi(c.a, c.b)), c.cmpi) << c.a << " " << c.b;
  }
  // Sorting with lstrcmp puts each word's lower case first and keeps words together.
  std::vector<std::string> words = {"beta", "Alpha", "alpha", "Beta", "gamma"};
  std::sort(words.begin(), words.end(), [](const std::string& x, const std::string& y) {
    return lstrcmp(x.c_str(), y.c_str()) < 0;
  });
  // Plain byte order would put both capitalized words first, as capital letters have lower codes.
  EXPECT_EQ(words, (std::vector<std::string>{"alpha", "Alpha", "beta", "Beta", "gamma"}));
}

TEST(Strings, CaseMappingOverWindows1252) {
  // An array and not a pointer to a literal, because the text is changed in place.
  char text[] = "Caf\xE9 \xF6l \xFF \x9A\x9C\x9E \xDF \xD7\xF7 123";
  EXPECT_EQ(AnsiUpper(text), text);
  // Letters between 0x80 and 0x9F change as well, and 0xFF becomes 0x9F. 0xDF has no capital in
  // this code page, and 0xD7 and 0xF7 are the signs for times and divided by, so they stay.
  EXPECT_STREQ(text, "CAF\xC9 \xD6L \x9F \x8A\x8C\x8E \xDF \xD7\xF7 123");
  AnsiLower(text);
  EXPECT_STREQ(text, "caf\xE9 \xF6l \xFF \x9A\x9C\x9E \xDF \xD7\xF7 123");
  // A pointer with a zero high word carries one character.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t{'q'}))),
            uintptr_t{'Q'});
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(uintptr_t{0xC9}))),
            uintptr_t{0xE9});
  char buff[] = {'a', 0, 'b', 'c'};
  // A length of 3 covers a, the zero and b, so c keeps its case. The answer is the length that was
  // passed.
  EXPECT_EQ(AnsiUpperBuff(buff, 3), 3u);
  EXPECT_EQ(std::memcmp(buff, "A\0Bc", 4), 0) << "exactly the length, past zeros";
  EXPECT_EQ(AnsiLowerBuff(buff, 4), 4u);
  EXPECT_EQ(std::memcmp(buff, "a\0bc", 4), 0);

  // 0xDF is lower case although it has no capital, and 0xAA is a letter that is neither upper nor
  // lower case, so alpha cannot be derived from the other two flags.
  struct Case {
    unsigned char c;
    bool alpha, upper, lower;
  } cases[] = {
      {'a', true, false, true},    {'Z', true, true, false},   {'5', false, false, false},
      {0xC0, true, true, false},   {0xE0, true, false, true},  {0xD7, false, false, false},
      {0xF7, false, false, false}, {0xDF, true, false, true},  {0x8A, true, true, false},
      {0xFF, true, false, true},   {0xAA, true, false, false}, {' ', false, false, false},
  };
  for (const Case& c : cases) {
    char ch = static_cast<char>(c.c);
    // The calls may answer any non-zero value for true, so the double negation reduces it to a
    // bool first.
    EXPECT_EQ(!!IsCharAlpha(ch), c.alpha) << std::hex << int{c.c};
    EXPECT_EQ(!!IsCharUpper(ch), c.upper) << std::hex << int{c.c};
    EXPECT_EQ(!!IsCharLower(ch), c.lower) << std::hex << int{c.c};
    EXPECT_EQ(!!IsCharAlphaNumeric(ch), c.alpha || (c.c >= '0' && c.c <= '9'));
  }
}

TEST(Strings, NextAndPrevious) {
  const char* s = "ab";
  EXPECT_EQ(AnsiNext(s), s + 1);
  // s + 2 points at the closing zero, where the step forward has to stop.
  EXPECT_EQ(AnsiNext(s + 2), s + 2) << "never past the end";
  EXPECT_EQ(AnsiPrev(s, s + 2), s + 1);
  EXPECT_EQ(AnsiPrev(s, s), s) << "never before the start";
  EXPECT_EQ(AnsiNext(nullptr), nullptr);
}

TEST(Wsprintf, FormatsAsWindowsDoes) {
  struct Case {
    const char* format;
    std::string expected;
    int a;
    const char* s;
  } cases[] = {
      {"%d", "-42", -42, nullptr},
      {"%i|%u", "-1|4294967295", -1, nullptr},
      {"%5d|", "  -42|", -42, nullptr},
      {"%-5d|", "-42  |", -42, nullptr},
      {"%05d", "-0042", -42, nullptr},
      {"%.4d", "0042", 42, nullptr},
      {"%.0d|", "|", 0, nullptr},
      {"%x", "ff", 255, nullptr},
      {"%X", "FF", 255, nullptr},
      {"%#x", "0xff", 255, nullptr},
      {"%#X", "0XFF", 255, nullptr},
      {"%#x", "0", 0, nullptr},
      {"%08lX", "0000BEEF", 0xBEEF, nullptr},
      {"%ld", "2147483647", INT_MAX, nullptr},
      {"%lu", "4294967295", -1, nullptr},
      {"%c", "A", 'A', nullptr},
      {"%3c|", "  A|", 'A', nullptr},
      {"100%%", "100%", 0, nullptr},
      {"%y", "y", 0, nullptr},  // an unknown letter is copied
      {"end %", "end %", 0, nullptr},
  };
  // Larger than the 1024 bytes that wsprintf writes at most, so no case can overrun it.
  char out[1100];
  for (const Case& c : cases) {
    // The value is passed twice to serve formats with two conversions, such as the one showing -1
    // both signed and unsigned. Formats with fewer conversions ignore the rest.
    int n = wsprintf(out, c.format, c.a, c.a);
    EXPECT_EQ(std::string(out), c.expected) << c.format;
    // The answer counts the characters without the closing zero.
    EXPECT_EQ(n, static_cast<int>(c.expected.size())) << c.format;
  }
  // Precision cuts the text before width pads it: with 5.1, abc becomes a and then gets 4 blanks
  // in front.
  struct Text {
    const char* format;
    const char* s;
    std::string expected;
  } texts[] = {
      {"[%s]", "abc", "[abc]"},  {"[%6s]", "abc", "[   abc]"},  {"[%-6s]", "abc", "[abc   ]"},
      {"[%.2s]", "abc", "[ab]"}, {"[%5.1s]", "abc", "[    a]"}, {"[%s]", nullptr, "[(null)]"},
      {"[%ls]", "far", "[far]"},
  };
  for (const Text& t : texts) {
    EXPECT_EQ(wsprintf(out, t.format, t.s), static_cast<int>(t.expected.size()));
    EXPECT_EQ(std::string(out), t.expected) << t.format;
  }
  // Several arguments of mixed kinds, integers always 32 bits.
  EXPECT_EQ(wsprintf(out, "%s: %d of %u (%c) %lx", "Page", 3, 10u, 'x', 0xDEADBEEFu), 26);
  EXPECT_STREQ(out, "Page: 3 of 10 (x) deadbeef");
}

TEST(Wsprintf, OutputStopsAt1024Bytes) {
  std::string big(2000, 'x');
  // Far larger than the bound, so a write past it would hit filler that can be checked and not
  // other memory.
  char out[2100];
  std::memset(out, 'Z', sizeof(out));
  // The bound of 1024 includes the closing zero, which leaves 1023 characters.
  EXPECT_EQ(wsprintf(out, "%s", big.c_str()), 1023);
  EXPECT_EQ(out[1023], 0);
  EXPECT_EQ(out[1024], 'Z') << "nothing written past the bound";
  std::memset(out, 'Z', sizeof(out));
  EXPECT_EQ(wsprintf(out, "%2000d", 5), 1023);
  // The digit would stand at the end of the 2000 columns, so the cut leaves only padding.
  EXPECT_EQ(out[1022], ' ');
  EXPECT_EQ(out[1024], 'Z');
  std::string format(1500, 'f');
  // Plain text in the format counts toward the bound just like converted arguments.
  EXPECT_EQ(wsprintf(out, format.c_str()), 1023);
  EXPECT_EQ(wsprintf(nullptr, "x"), 0);
  EXPECT_EQ(wsprintf(out, nullptr), 0);
  // The buffer still held text from the call before, so an empty string shows that a null format
  // writes a closing zero.
  EXPECT_STREQ(out, "");
}
