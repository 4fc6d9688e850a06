// The font table, colour table, style sheet and bullet groups of an RTF document, as a host
// sees them after reading hand-written RTF: the faces, colours and style ids of the text, the
// paragraph formats, the window's default font, and the messages of a table that cannot be
// read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "format/fonts/font_records.h"
#include "kal.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/user.h"

namespace {

using kaltest::HostedControl;
using kaltest::HostedOptions;

// ParagraphNumberingMarksBulletsOnly masks the paragraph flags with this bit, so other bits set in
// the same word cannot change its result.
constexpr uint16_t kBulletFlag = 0x0008;

// The zero and empty defaults matter: FontOf returns them unchanged when it cannot find its
// letter, so a comparison made afterwards still has defined values to work on.
struct Shown {
  std::string face;
  int16_t size = 0;
  uint16_t bits = 0;
  COLORREF color = 0;
  int16_t charStyle = 0;
};

class RtfHeaderTables : public ::testing::Test {
 protected:
  // The message log outlives a single control. Without this, boxes raised by an earlier test would
  // show up in Boxes() and upset the checks that expect none.
  void SetUp() override { platform::user::ClearLog(); }

  // The RTF is handed over as the control's initial text, so this is a whole-document read and its
  // effects, messages included, can be checked as soon as the function returns. The caller owns
  // the control and must keep it while using its window handle. INSERTRTFBUF covers the other way
  // in, reading into a document that already exists.
  static std::unique_ptr<HostedControl> Read(const std::string& rtf) {
    HostedOptions o;
    o.kalStyle = KAL_WORD_WRAP;
    o.text = rtf;
    return std::make_unique<HostedControl>(o);
  }
  // Line and column of the first `c` of the document; false when there is none.
  static bool Find(const HostedControl& w, char c, int32_t* line, int16_t* col) {
    // Lines are searched from the top and the first hit wins, so a test has to mark each run it
    // asks about with a letter that does not occur earlier in its text. On failure the outputs are
    // left as they were.
    const std::vector<std::string> lines = w.Lines();
    for (size_t l = 0; l < lines.size(); ++l) {
      const size_t at = lines[l].find(c);
      if (at == std::string::npos) continue;
      *line = static_cast<int32_t>(l);
      *col = static_cast<int16_t>(at);
      return true;
    }
    return false;
  }
  // The font of the first `c`, as GETFONTINFO and its neighbours tell it.
  static Shown FontOf(const HostedControl& w, char c) {
    // The lookup goes from letter to line and column, from there to the font id in force at that
    // position, and from the id to its face, size, style bits, colour and character style.
    Shown s;
    int32_t line = 0;
    int16_t col = 0;
    if (!Find(w, c, &line, &col)) {
      // This records a failure without stopping the test, so the remaining letters of a case are
      // still checked.
      ADD_FAILURE() << "no '" << c << "' in the document";
      return s;
    }
    const int16_t id = KALGETCURFONT(w.hwnd(), line, col);
    // The buffer has room for the longest face a test expects, 30 letters, with its terminating
    // zero.
    char face[32] = {};
    uint32_t color = 0, background = 0;
    GETFONTINFO(w.hwnd(), id, face, &s.size, &s.bits);
    KALGETTEXTCOLOR(w.hwnd(), id, &color, &background);
    s.face = face;
    s.color = color;
    s.charStyle = KALGETFONTSTYLEID(w.hwnd(), id);
    return s;
  }
  struct ParaShown {
    int16_t left = 0, styleId = 0;
    uint16_t flags = 0;
  };
  static ParaShown ParaOf(const HostedControl& w, char c) {
    ParaShown p;
    int32_t line = 0;
    int16_t col = 0;
    if (!Find(w, c, &line, &col)) {
      ADD_FAILURE() << "no '" << c << "' in the document";
      return p;
    }
    // Only the left indent, the style id and the flags are wanted here; the other outputs are
    // passed as null. The arguments are positional, so a shift by one would fill the wrong field.
    KALGETPARAINFO(w.hwnd(), line, &p.left, nullptr, nullptr, nullptr, &p.styleId, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, &p.flags);
    return p;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
      out.push_back(box.text);
    return out;
  }
  // The whole text of a box must match, not a part of it, and one match is enough however many
  // other boxes were logged.
  static bool Told(const std::string& text) {
    const std::vector<std::string> boxes = Boxes();
    return std::find(boxes.begin(), boxes.end(), text) != boxes.end();
  }
  // The index of the style item in use of `kind` named `name`, -1 when there is none.
  static int16_t StyleNamed(const HostedControl& w, const char* name, int16_t kind) {
    // This looks straight into the control's own style table. The kind keeps apart items of the
    // same name: the tests ask for 2 for styles written with \s and 1 for those written with \cs.
    // Entries not in use are skipped even if a name is still stored in them.
    const kal::Table<kal::StyleItem>& t = w.state()->styleItems;
    for (int16_t i = 0; i < t.count; ++i)
      if (t.items[i].inUse && t.items[i].kind == kind && std::string(t.items[i].name) == name)
        return i;
    return -1;
  }
};

TEST_F(RtfHeaderTables, FontNumbersFindTheirFaces) {
  // This builds entries \f0 to \f299, each with a face made from its own number, so a wrong lookup
  // shows which entry was hit. \f299 and \f250 lie beyond the first 200, and \f7 shows that early
  // entries survive the growth.
  std::string manyFonts = "{\\fonttbl";
  for (int n = 0; n < 300; ++n)
    manyFonts += "{\\f" + std::to_string(n) + "\\fswiss Face" + std::to_string(n) + ";}";
  manyFonts += "}";
  const std::string longFace(40, 'L');
  struct Case {
    const char* name;
    std::string table, body;
    std::vector<std::pair<char, std::string>> faces;
  };
  // Where a number should change nothing, the expected face is that of the run before it: with \f1
  // a and then \f650 b, b keeps the Times New Roman of a.
  const Case cases[] = {
      {"numbers of 500 and more are stored from 500 and found again",
       "{\\fonttbl{\\f0\\fswiss Arial;}{\\f3\\froman Times New Roman;}"
       "{\\f600\\fmodern Courier New;}}",
       "\\f600 a\\f3 b\\f0 c",
       {{'a', "Courier New"}, {'b', "Times New Roman"}, {'c', "Arial"}}},
      {"two high numbers take the first free entries",
       "{\\fonttbl{\\f777\\fmodern Courier New;}{\\f500\\froman Times New Roman;}}",
       "\\f500 a\\f777 b", {{'a', "Times New Roman"}, {'b', "Courier New"}}},
      {"an alternate name replaces the name",
       "{\\fonttbl{\\f1\\froman Nowhere Sans{\\*\\falt Courier New};}}", "\\f1 a",
       {{'a', "Courier New"}}},
      {"a nested group of other words is passed over",
       "{\\fonttbl{\\f1\\froman{\\*\\panose 02020603050405020304}Times New Roman;}}", "\\f1 a",
       {{'a', "Times New Roman"}}},
      {"a face without a family word", "{\\fonttbl{\\f2 Courier New;}}", "\\f2 a",
       {{'a', "Courier New"}}},
      {"entries outside braces of their own define nothing",
       "{\\fonttbl\\f1\\froman Times New Roman;}", "\\f1 a", {{'a', "Arial"}}},
      {"the map grows past its first 200 entries", manyFonts, "\\f299 a\\f250 b\\f7 c",
       {{'a', "Face299"}, {'b', "Face250"}, {'c', "Face7"}}},
      {"an over-long face is cut to the face field",
       "{\\fonttbl{\\f1\\fswiss " + longFace + ";}}", "\\f1 a", {{'a', std::string(30, 'L')}}},
      {"an undefined high number changes nothing",
       "{\\fonttbl{\\f1\\froman Times New Roman;}}", "\\f1 a\\f650 b",
       {{'a', "Times New Roman"}, {'b', "Times New Roman"}}},
      {"a low number outside the map changes nothing",
       "{\\fonttbl{\\f1\\froman Times New Roman;}}", "\\f1 a\\f450 b",
       {{'b', "Times New Roman"}}},
      {"the default font names the face of text without one",
       "\\deff4{\\fonttbl{\\f0\\fswiss Arial;}{\\f4\\fmodern Courier New;}}\\plain ", "a",
       {{'a', "Courier New"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Read("{\\rtf1\\ansi" + c.table + c.body + "\\par}");
    for (const auto& [ch, face] : c.faces) EXPECT_EQ(FontOf(*w, ch).face, face) << ch;
    // The log is cleared once per test and not per case, so this also covers the cases already
    // run.
    EXPECT_TRUE(Boxes().empty());
  }
}

TEST_F(RtfHeaderTables, AFontTableThatCannotBeReadEndsTheRead) {
  struct Case {
    const char* table;
    const char* rest;
    const char* message;
  };
  const char* const kAborted = "Read aborted";
  const Case cases[] = {
      {"{\\fonttbl{\\froman Times;}}", "zzz\\par}", kAborted},     // no "f" first
      {"{\\fonttbl{\\f1\\b Times;}}", "zzz\\par}", kAborted},      // family word without "f"
      {"{\\fonttbl{\\f1\\f Times;}}", "zzz\\par}", kAborted},      // a one-letter family word
      {"{\\fonttbl{\\f-1\\froman Times;}}", "zzz\\par}", kAborted},  // no index below 0
      {"{\\fonttbl{\\f1\\froman Times;}", "{\\f2 zzz;}", "Unexpected End of File"},
  };
  // Each case puts text before and after the broken table. In the first four the rest closes the
  // document properly, so zzz would appear if reading went on. In the last the font table is still
  // open: \f2 zzz is one more font entry, and the input ends with groups unclosed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Four cases expect the same message, so a box left over from the case before would let a
    // silent read pass.
    platform::user::ClearLog();
    auto w = Read(std::string("{\\rtf1 bbb\\par") + c.table + c.rest);
    EXPECT_TRUE(Told(c.message));
    int32_t line = 0;
    int16_t col = 0;
    EXPECT_TRUE(Find(*w, 'b', &line, &col));  // what was read before the table stays
    EXPECT_FALSE(Find(*w, 'z', &line, &col));
  }
}

TEST_F(RtfHeaderTables, ColourNumbersFindTheirColours) {
  // The leading semicolon is entry 0, and the loop then fills entries 1 to 259. Red is the index
  // modulo 256, so entry 255 has red 255 and entry 259 has red 3. The constant blue of 1 tells
  // these entries from the default black.
  std::string big = "{\\colortbl;";
  for (int i = 1; i < 260; ++i) big += "\\red" + std::to_string(i % 256) + "\\green0\\blue1;";
  big += "}";
  struct Case {
    const char* name;
    std::string table, body;
    std::vector<std::pair<char, COLORREF>> colors;
  };
  // In the case with two tables, \cf1 must give black: the second table defines only entry 0, and
  // the red that the first one stored at entry 1 must not show through.
  const Case cases[] = {
      {"entries after a leading ';'",
       "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}", "\\cf1 a\\cf2 b\\cf0 c",
       {{'a', RGB(255, 0, 0)}, {'b', RGB(0, 0, 255)}, {'c', RGB(0, 0, 0)}}},
      {"red alone makes pure red", "{\\colortbl\\red255;}", "\\cf0 a", {{'a', RGB(255, 0, 0)}}},
      {"two semicolons in one token move on by nothing",
       "{\\colortbl;;\\red0\\green255\\blue0;}", "\\cf0 a\\cf1 b",
       {{'a', RGB(0, 255, 0)}, {'b', RGB(0, 0, 0)}}},
      {"the map grows past its first 200 entries", big, "\\cf255 a\\cf259 b",
       {{'a', RGB(255, 0, 1)}, {'b', RGB(3, 0, 1)}}},
      {"a number past the map changes nothing", "{\\colortbl;\\red255\\green0\\blue0;}",
       "\\cf1 a\\cf900 b", {{'b', RGB(255, 0, 0)}}},
      {"a second table starts again from the default colour",
       "{\\colortbl;\\red255\\green0\\blue0;}{\\colortbl\\red0\\green0\\blue255;}",
       "\\cf0 a\\cf1 b", {{'a', RGB(0, 0, 255)}, {'b', RGB(0, 0, 0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Read("{\\rtf1" + c.table + c.body + "\\par}");
    for (const auto& [ch, color] : c.colors) EXPECT_EQ(FontOf(*w, ch).color, color) << ch;
    EXPECT_TRUE(Boxes().empty());
  }
}

TEST_F(RtfHeaderTables, FormatsBeyondTheSlotTableFallBackToTheDefaultFont) {
  // 470 colours, each run its own format: the slot table fills up on the way.
  std::string rtf = "{\\rtf1{\\colortbl;";
  // Red and green together hold the index, which makes all 470 colours distinct: 255 gives red 255
  // and green 0, 256 gives red 0 and green 1, and 470 gives red 214 and green 1. Equal colours
  // could share a font slot, and the table might then never fill.
  for (int i = 1; i <= 470; ++i)
    rtf += "\\red" + std::to_string(i % 256) + "\\green" + std::to_string(i / 256) + ";";
  rtf += "}";
  for (int i = 1; i <= 470; ++i) rtf += "\\cf" + std::to_string(i) + " x\\par";
  rtf += "\\cf470 z\\par}";
  auto w = Read(rtf);
  int reported = 0;
  for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox)) {
    // Boxes with other texts are ignored, so the count below is of this message alone.
    if (box.text != "Ran Out of Font/Picture/Object Table") continue;
    ++reported;
    EXPECT_EQ(box.caption, "Default Font Used");
  }
  // Many runs fail to get a slot, since 470 formats cannot fit in 450, yet the user is told only
  // once.
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(w->state()->fontTable.count, 450);
  int32_t line = 0;
  int16_t col = 0;
  ASSERT_TRUE(Find(*w, 'z', &line, &col));
  // Colour 470 found no free slot, so its text takes font id 0, the default font.
  EXPECT_EQ(KALGETCURFONT(w->hwnd(), line, col), 0);
  // The count is the 470 lines of x and the one line of z.
  EXPECT_EQ(w->Lines().size(), 471u);  // no text was lost
}

// Two tests share this sheet. Normal has no style number, Heading X is paragraph style 2 and Emph
// is character style 3. \fs counts half points, so \fs28 is the 14 points that the tests look for.
constexpr const char* kSheet =
    "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\stylesheet{\\f1\\fs28\\li360 Normal;}{\\s2\\li720\\b\\tx1440 Heading X;}"
    "{\\*\\cs3\\i\\cf0 Emph;}}";

TEST_F(RtfHeaderTables, AStyleSheetDefinesItemsThatTheTextApplies) {
  auto w = Read(std::string("{\\rtf1") + kSheet +
                "\\pard\\s2 h\\par\\pard\\plain\\cs3 e\\par\\pard\\s9 n\\par}");
  const int16_t heading = StyleNamed(*w, "Heading X", 2);
  const int16_t emph = StyleNamed(*w, "Emph", 1);
  // StyleNamed returns -1 for a missing item, which would index before the start of the array
  // below, so the test has to stop here.
  ASSERT_GT(heading, 1);
  ASSERT_GT(emph, 1);
  const kal::StyleItem* items = w->state()->styleItems.items;
  // The number from the RTF is stored in the item and is separate from its index in the table;
  // paragraphs carry the index, as the styleId check below shows.
  EXPECT_EQ(items[heading].rtfNumber, 2);
  EXPECT_EQ(items[heading].leftIndent, 720);
  EXPECT_EQ(items[heading].styleBits, kal::CS_BOLD);
  EXPECT_EQ(items[emph].rtfNumber, 3);
  EXPECT_EQ(items[emph].styleFlags, 1);  // a character style adds to the text's format

  // "s" applies the paragraph style: its indent, tab stop and bold font.
  const ParaShown h = ParaOf(*w, 'h');
  EXPECT_EQ(h.styleId, heading);
  EXPECT_EQ(h.left, 720);
  EXPECT_NE(FontOf(*w, 'h').bits & kal::CS_BOLD, 0);
  // "cs" applies the character style.
  const Shown e = FontOf(*w, 'e');
  EXPECT_EQ(e.charStyle, emph);
  EXPECT_NE(e.bits & kal::CS_ITALIC, 0);
  // A number the style sheet did not define leaves the paragraph as it was.
  const ParaShown n = ParaOf(*w, 'n');
  EXPECT_EQ(n.styleId, 0);
  // The indent is 0 and not the 360 of Normal, because \pard has cleared it and the unknown \s9
  // adds nothing.
  EXPECT_EQ(n.left, 0);

  // "Normal" in a whole-document read is the document's default font and format.
  EXPECT_EQ(StyleNamed(*w, "Normal", 2), 0);
  EXPECT_EQ(items[0].pointSize, 14);
  char face[32] = {};
  int16_t size = 0;
  ASSERT_EQ(GETFONTINFO(w->hwnd(), 0, face, &size, nullptr), 1);
  EXPECT_STREQ(face, "Times New Roman");
  EXPECT_EQ(size, 14);
  EXPECT_STREQ(w->state()->fontName, "Times New Roman");
  EXPECT_EQ(w->state()->pointSize, 14);
  EXPECT_EQ(w->state()->paraFormats.items[0].leftIndent, 360);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(RtfHeaderTables, AnInsertionLinksStylesThatExistWithoutRedefiningThem) {
  auto w = Read(std::string("{\\rtf1") + kSheet + "\\pard x\\par}");
  const int16_t heading = StyleNamed(*w, "Heading X", 2);
  const int16_t items = w->state()->styleItems.count;
  // The names match items of the first read but the definitions differ: Normal would be 20 points
  // and not 14, and Heading X comes as number 7 with an indent of 100 in place of number 2 with
  // 720. Each difference shows whether an item was linked or overwritten.
  const std::string pasted =
      "{\\rtf1{\\stylesheet{\\fs40\\li99 Normal;}{\\s7\\li100 Heading X;}}\\pard\\s7 y\\par}";
  ASSERT_EQ(INSERTRTFBUF(w->hwnd(), pasted.data(), static_cast<int32_t>(pasted.size()), 0, 0, 0),
            1);
  EXPECT_EQ(w->state()->styleItems.count, items);  // no new item
  // Items are matched by name, and the number follows the latest style sheet so that \s7 in the
  // inserted text finds the item that used to be number 2.
  EXPECT_EQ(w->state()->styleItems.items[heading].rtfNumber, 7);
  EXPECT_EQ(w->state()->styleItems.items[0].pointSize, 14);
  const ParaShown y = ParaOf(*w, 'y');
  EXPECT_EQ(y.styleId, heading);
  EXPECT_EQ(y.left, 720);  // the item's own definition
  int16_t size = 0;
  GETFONTINFO(w->hwnd(), 0, nullptr, &size, nullptr);
  EXPECT_EQ(size, 14);  // the document's default font stays

  // A read without a style sheet links no item: a negative number finds none of them.
  const std::string unlinked = "{\\rtf1\\pard\\s-1 u\\par}";
  ASSERT_EQ(
      INSERTRTFBUF(w->hwnd(), unlinked.data(), static_cast<int32_t>(unlinked.size()), 0, 0, 0), 1);
  EXPECT_EQ(ParaOf(*w, 'u').left, 0);  // not the 360 of "Normal"
}

TEST_F(RtfHeaderTables, AStyleNameLongerThanARunIsCutToTheNameField) {
  const std::string name(120, 'N');
  auto w = Read("{\\rtf1{\\stylesheet{\\s2\\li50 " + name + ";}}\\pard\\s2 a\\par}");
  // The 120 letters are cut to 63. StyleNamed compares whole names, so a cut at any other length
  // would not be found.
  const int16_t id = StyleNamed(*w, std::string(63, 'N').c_str(), 2);
  ASSERT_GT(id, 1);
  // The text refers to the style by number, so cutting the name does not keep it from being
  // applied.
  EXPECT_EQ(ParaOf(*w, 'a').styleId, id);
  EXPECT_EQ(ParaOf(*w, 'a').left, 50);
}

TEST_F(RtfHeaderTables, StylesBeyondTheStyleTableAreLeftUndefined) {
  std::string rtf = "{\\rtf1{\\stylesheet";
  // These are 230 styles, numbered 10 to 239, more than the 225 items the table ends up with. Each
  // one's indent equals its number, so a paragraph's indent tells which style it received: 20 for
  // \s20.
  for (int n = 10; n < 240; ++n)
    rtf += "{\\s" + std::to_string(n) + "\\li" + std::to_string(n) + " Style " + std::to_string(n) + ";}";
  rtf += "}\\pard\\s20 a\\par\\pard\\s239 b\\par}";
  auto w = Read(rtf);
  EXPECT_EQ(w->state()->styleItems.count, 225);
  EXPECT_TRUE(Told("Ran out of Memory for the Style Sheet Table!"));
  EXPECT_EQ(ParaOf(*w, 'a').left, 20);
  EXPECT_EQ(ParaOf(*w, 'b').left, 0);  // its style could not be had
  EXPECT_EQ(ParaOf(*w, 'b').styleId, 0);
}

TEST_F(RtfHeaderTables, ParagraphNumberingMarksBulletsOnly) {
  struct Case {
    const char* group;
    uint16_t flags;
  };
  // The first two groups, \pnlvlblt and \pnlvl11, count as bullets, while the numbered level
  // \pnlvl3 with \pndec leaves the flag clear.
  const Case cases[] = {
      {"{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb \\'b7}}", kBulletFlag},
      {"{\\*\\pn\\pnlvl11}", kBulletFlag},
      {"{\\*\\pn\\pnlvl3\\pndec}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // The second paragraph begins with \pard and has no numbering group, which shows that the
    // bullet does not carry over from the first.
    auto w = Read(std::string("{\\rtf1\\pard") + c.group + " a\\par\\pard b\\par}");
    EXPECT_EQ(ParaOf(*w, 'a').flags & kBulletFlag, c.flags);
    EXPECT_EQ(ParaOf(*w, 'b').flags & kBulletFlag, 0);
  }
}

}  // namespace
