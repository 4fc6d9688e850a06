// Control words as a host meets them: RTF written by hand is read as a window's document (or
// inserted with INSERTRTFBUF), and the text, fonts, paragraph formats, tab stops, sections
// and frames it gives are checked through the control's calls.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drivinit.h"
#include "format/fonts/font_records.h"
#include "kal.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/user.h"

namespace {

using kal::CS_BOLD, kal::CS_ITALIC, kal::CS_UNDERLINE, kal::CS_DOUBLE_UNDERLINE;
using kal::CS_FOOTNOTE_TEXT, kal::CS_HIDDEN, kal::CS_HYPERLINK, kal::CS_PROTECTED;
using kal::CS_STRIKE, kal::CS_SUBSCRIPT, kal::CS_SUPERSCRIPT;
using kaltest::HostedControl;
using kaltest::HostedOptions;

// Word wrap is the style most readings here use; with it the document's text is closed by a
// paragraph end, which is why Body and Shown deal with that character.
constexpr uint32_t kWrap = KAL_WORD_WRAP;
// 21 is 0x15, the byte a line of the document holds where a paragraph ends.
constexpr char kParaEnd = 21;

// What FontOf finds for one character. The defaults are also its answer for a character that is
// not in the document: size 0 and an empty face match no expected value, so a lost character fails
// the size or face check.
struct Font {
  std::string face;
  int16_t size = 0;
  uint16_t bits = 0;
  COLORREF color = 0, background = 0;
};

// Serves both as the answer of ParaOf and as the expected value in case tables. Since the fields
// start at zero, a case names just those its words change and still has the rest checked, so a
// word that also touches another field is caught.
struct Para {
  int16_t left = 0, right = 0, first = 0, spaceBefore = 0, spaceAfter = 0, lineSpacing = 0;
  int16_t shading = 0;
  uint16_t flags = 0, flags2 = 0;
};

// The tests look things up by character: Find takes the first match in reading order, and the
// font, paragraph, tab, frame and cell helpers build on it. A letter used as a probe must
// therefore not occur earlier in the text the RTF leaves, while letters inside control words do
// not count.
class RtfWords : public ::testing::Test {
 protected:
  void SetUp() override { platform::user::ClearLog(); }

  // A window whose document is `rtf` (a whole-document read from its block).
  std::unique_ptr<HostedControl> Read(const std::string& rtf, uint32_t style = kWrap) {
    // The text is handed over at creation, so the read is over when the constructor returns. The
    // caller must keep the returned control alive while it uses references or pointers taken from
    // its state.
    HostedOptions o;
    o.kalStyle = style;
    o.text = rtf;
    return std::make_unique<HostedControl>(o);
  }
  // Joins the lines without a separator, so an expected text does not depend on where lines are
  // broken. Paragraph ends and break characters stay in, as they are part of the line text.
  static std::string Text(const HostedControl& w) {
    std::string out;
    for (const std::string& line : w.Lines()) out += line;
    return out;
  }
  // The text without the paragraph end that closes a word-wrapped document.
  static std::string Body(const HostedControl& w) {
    // Takes off one paragraph end at most: "read" plus 0x15 becomes "read", and a text that closes
    // without one is returned unchanged.
    std::string out = Text(w);
    if (!out.empty() && out.back() == kParaEnd) out.pop_back();
    return out;
  }
  // The document's text with its paragraph ends as "$".
  static std::string Shown(const HostedControl& w) {
    std::string out = Text(w);
    for (char& c : out)
      if (c == kParaEnd) c = '$';
    return out;
  }
  // Line and column of the first `c` of the document; line -1 when there is none.
  struct At {
    int32_t line = -1;
    int16_t col = 0;
  };
  // The column is a byte offset in the line, counted from 0, as the calls that take line and
  // column expect it.
  static At Find(const HostedControl& w, char c) {
    const std::vector<std::string> lines = w.Lines();
    for (size_t l = 0; l < lines.size(); ++l)
      if (const size_t col = lines[l].find(c); col != std::string::npos)
        return {static_cast<int32_t>(l), static_cast<int16_t>(col)};
    return {};
  }
  // Goes from the character to its font id, and from the id to face, size, style bits and the two
  // colours. The id belongs to the character's own position, so two runs on one line can be told
  // apart.
  static Font FontOf(const HostedControl& w, char c) {
    Font f;
    const At at = Find(w, c);
    if (at.line < 0) return f;
    const int16_t id = KALGETCURFONT(w.hwnd(), at.line, at.col);
    char face[32] = {};
    GETFONTINFO(w.hwnd(), id, face, &f.size, &f.bits);
    f.face = face;
    // The colour call fills uint32_t values, so the colours pass through locals before they are
    // stored as COLORREF.
    uint32_t text = 0, back = 0;
    KALGETTEXTCOLOR(w.hwnd(), id, &text, &back);
    f.color = text;
    f.background = back;
    return f;
  }
  // Paragraph formats belong to a line, so the column found is dropped. A character that is
  // missing gives the same zeros as a plain paragraph; a case that expects zeros depends on its
  // probe being in the text.
  static Para ParaOf(const HostedControl& w, char c) {
    Para p;
    const int32_t line = Find(w, c).line;
    if (line < 0) return p;
    // These ids have to be received but are not handed on: they are slots in the window's tables,
    // and TabsOf compares the tab stops by value instead.
    int16_t tabId = 0, styleId = 0, auxId = 0;
    KALGETPARAINFO(w.hwnd(), line, &p.left, &p.right, &p.first, &tabId, &styleId, &auxId,
                   &p.shading, &p.flags2, &p.spaceBefore, &p.spaceAfter, &p.lineSpacing,
                   &p.flags);
    return p;
  }
  // The defaulted comparison lets a whole vector of stops be checked at once, including its length
  // and order.
  struct Tab {
    int16_t position, type;
    uint8_t leader;
    bool operator==(const Tab&) const = default;
  };
  // Index -1 with null outputs asks for the number of stops; indexes 0 to count - 1 then fetch
  // them one by one. A missing character gives an empty list.
  static std::vector<Tab> TabsOf(const HostedControl& w, char c) {
    std::vector<Tab> out;
    const int32_t line = Find(w, c).line;
    if (line < 0) return out;
    const int16_t count = KALGETTABSTOP(w.hwnd(), line, -1, nullptr, nullptr, nullptr);
    for (int16_t i = 0; i < count; ++i) {
      Tab t{};
      KALGETTABSTOP(w.hwnd(), line, i, &t.position, &t.type, &t.leader);
      out.push_back(t);
    }
    return out;
  }
};

// Sizes are written in half points, so "fs40" is 20 points and "fs20" is 10. In the "fs20text x"
// case the probe is the "x" inside "text": a reader that took the letters as part of the word
// would lose it or give it the wrong size.
TEST_F(RtfWords, CharacterWordsSetTheRunsFont) {
  struct Case {
    const char* body;  // "x" is the character looked at
    uint16_t bits;
    int16_t size;  // 0: the window's 12 points
  };
  const Case cases[] = {
      {"\\b x", CS_BOLD, 0},
      {"\\b\\b0 x", 0, 0},
      {"\\B x", CS_BOLD, 0},  // words are compared in lower case
      {"\\i\\ul x", CS_ITALIC | CS_UNDERLINE, 0},
      {"\\uld x", CS_UNDERLINE, 0},
      {"\\ulw x", CS_UNDERLINE, 0},
      {"\\uldb x", CS_DOUBLE_UNDERLINE, 0},
      {"\\ul\\uldb\\ulnone x", 0, 0},
      {"\\up x", CS_SUPERSCRIPT, 0},
      {"\\super x", CS_SUPERSCRIPT, 0},
      {"\\dn x", CS_SUBSCRIPT, 0},
      {"\\sub x", CS_SUBSCRIPT, 0},
      {"\\strike\\v\\protect x", CS_STRIKE | CS_HIDDEN | CS_PROTECTED, 0},
      {"\\qvhlink x", CS_HYPERLINK, 0},
      {"\\b\\i\\fs40\\plain x", 0, 0},
      {"\\fs40 x", 0, 20},
      {"\\fs20text x", 0, 10},  // "text" after the parameter is a word of its own
      {"{\\b a}x", 0, 0},       // a closed group takes its format with it
  };
  for (const Case& c : cases) {
    auto w = Read(std::string("{\\rtf1 ") + c.body + "}");
    const Font f = FontOf(*w, 'x');
    EXPECT_EQ(f.bits, c.bits) << c.body;
    // A case with size 0 expects 12, so words that set style bits are also checked for leaving the
    // size alone, and "plain" for bringing it back after "fs40".
    EXPECT_EQ(f.size, c.size ? c.size : 12) << c.body;
  }
}

TEST_F(RtfWords, ColourWordsOutsideTheMapChangeNothing) {
  // The colour table starts with an empty entry, so index 0 is the default colour and index 1 is
  // red. "cf200" lies past the table and "cb-1" before it; both leave "b" with the red that "a"
  // took.
  auto w = Read(
      "{\\rtf1 {\\colortbl;\\red255\\green0\\blue0;}\\cf1\\cb1 a\\cf200\\cb-1 b\\cf\\cb c}");
  EXPECT_EQ(FontOf(*w, 'a').color, RGB(255, 0, 0));
  EXPECT_EQ(FontOf(*w, 'a').background, RGB(255, 0, 0));
  EXPECT_EQ(FontOf(*w, 'b').color, RGB(255, 0, 0));
  EXPECT_EQ(FontOf(*w, 'b').background, RGB(255, 0, 0));
  // Without a parameter the index is 0: the default text colour.
  EXPECT_EQ(FontOf(*w, 'c').color, 0u);
}

// Font numbers are names, not positions: 600 is found although the table has two entries. An
// undefined number keeps the font in force, so "b" stays in the font of "a" and "d" in that of
// "c". "deff9" names no entry either, and "plain" then falls back to Arial.
TEST_F(RtfWords, FontNumbersTheTableDidNotDefineLeaveTheFont) {
  const std::string table =
      "{\\fonttbl{\\f1\\fmodern Courier New;}{\\f600\\froman Times New Roman;}}";
  auto w = Read("{\\rtf1 " + table + "\\f1 a\\f7 b\\f600 c\\f700 d\\deff9\\plain e}");
  EXPECT_EQ(FontOf(*w, 'a').face, "Courier New");
  EXPECT_EQ(FontOf(*w, 'b').face, "Courier New");
  EXPECT_EQ(FontOf(*w, 'c').face, "Times New Roman");
  EXPECT_EQ(FontOf(*w, 'd').face, "Times New Roman");
  EXPECT_EQ(FontOf(*w, 'e').face, "Arial");  // "plain": the default font's face
}

TEST_F(RtfWords, CharacterAndBreakWordsAddTheControlsCharacters) {
  struct Case {
    const char* body;
    std::string text;
  };
  // Some expected strings are split in two because a hex escape takes in every hex digit that
  // follows: "\x0fb" would be one escape, not 0x0f and "b". The line of symbols shows that "\-"
  // leaves a hyphen here and "\|" leaves nothing.
  const Case cases[] = {
      {"a\\tab b", "a\tb"},
      {"a\\line b", "a\x0f" "b"},
      {"a\\par b", "a$b"},
      {"a\\PAR b", "a$b"},
      {"a\\page b", "a\x0c" "b"},
      {"a\\column b", "a\x16" "b"},
      {"\\bullet\\emdash\\endash", "\x95\x97\x96"},
      {"\\lquote\\rquote\\ldblquote\\rdblquote", "\x91\x92\x93\x94"},
      {"caf\\'e9", "caf\xe9"},
      {"a\\~b\\_c\\-d\\|e", "a\x0e" "b\x17" "c-de"},
      {"a\\{b\\}", "a{b}"},
      {"a\\subpictid99 b", "a-b"},  // no picture in slot 99: a plain hyphen
  };
  for (const Case& c : cases) {
    auto w = Read(std::string("{\\rtf1 ") + c.body + "}");
    // Just the start is compared, as the wrapped document goes on with its closing paragraph end.
    // The expected length does the cutting, so a text that came out too short fails as well.
    EXPECT_EQ(Shown(*w).substr(0, c.text.size()), c.text) << c.body;
  }
}

// One "a", 400 tabs and one "b" are 402 characters in a single format, more than one line of 299
// holds. The joined text must still have them all, so the run has to be split without dropping or
// repeating a tab.
TEST_F(RtfWords, ManyTabsInARowStayInRunsTheLineStoreHolds) {
  std::string body = "{\\rtf1 a";
  for (int i = 0; i < 400; ++i) body += "\\tab ";
  body += "b}";
  auto w = Read(body, 0);
  const std::string text = Text(*w);
  EXPECT_EQ(text, "a" + std::string(400, '\t') + "b");
  for (const std::string& line : w->Lines()) EXPECT_LE(line.size(), 299u);
}

// Parameters at the ends of their range are read without overflow in every word that does
// arithmetic with them (the tests run with the undefined-behaviour checker).
TEST_F(RtfWords, ExtremeParametersAreReadSafely) {
  // The values are the two ends of a 32-bit int. Negating -2147483648 does not fit, and neither
  // does the distance between two points at opposite ends, 4294967295. Words that take a sign off,
  // subtract a margin or scale to other units all meet such a value here.
  const char* const words[] = {
      "\\trowd\\trleft-2147483648\\cellx2147483647\\intbl a\\cell\\row",
      "{\\*\\do\\dpline\\dpptx-2147483648\\dppty2147483647\\dpptx2147483647"
      "\\dppty-2147483648\\dpx2147483647\\dpy-2147483648}",
      "{\\*\\do\\dobxpage\\dprect\\dpx-2147483648\\dpfillbggray-2147483648}",
      "\\margl2147483647{\\*\\do\\dobxpage\\dptxbx{\\dptxbxtext a}\\dpx2147483647}",
      "\\absh-2147483648\\dfrmtxtx-2147483648\\posx2147483647 a\\par",
      "\\cbpat-2147483648\\cf2147483647\\clshdng-2147483648\\subpictid-2147483648 a",
      "\\paperw2147483647\\paperh-2147483648\\colsx2147483647\\marglsxn2147483647",
  };
  for (const char* body : words) {
    // The "x" comes after the extreme words, so finding it shows that the read went on to the end
    // of the document and did not stop at a bad value.
    auto w = Read(std::string("{\\rtf1 ") + body + " x}", kWrap | KAL_PRINT_VIEW | KAL_PAGE_MODE);
    EXPECT_NE(Text(*w).find('x'), std::string::npos) << body;
  }
}

// An unknown word drops its group just when "\*" stands before it; otherwise the word is ignored
// and its text stays. "\*" does not drop a group whose word is an ordinary one such as "caps".
// Destinations like "info" work as the first word of their group, so after "\b" the same word
// leaves the text in.
TEST_F(RtfWords, UnknownWordsAndIgnorableDestinations) {
  struct Case {
    const char* body;
    const char* text;
  };
  const Case cases[] = {
      {"{\\*\\zzunknown skipped}read", "read"},
      {"{\\zzunknown kept}read", "keptread"},
      {"{\\*\\caps kept}read", "keptread"},
      {"{\\*\\lang1033 kept}read", "keptread"},
      {"{\\info{\\title skipped}}read", "read"},
      {"{\\pntext skipped}read", "read"},
      {"{\\pntextb skipped}read", "read"},
      {"{\\b\\zzunknown kept}read", "keptread"},  // not the group's first word
      {"{\\b\\info kept}read", "keptread"},
  };
  for (const Case& c : cases) {
    auto w = Read(std::string("{\\rtf1 ") + c.body + "}");
    EXPECT_EQ(Body(*w), c.text) << c.body;
  }
}

TEST_F(RtfWords, ParagraphWordsGiveTheParagraphFormat) {
  struct Case {
    const char* words;
    Para want;
  };
  // Border sides are 0x10 top, 0x20 bottom, 0x40 left and 0x80 right; 0x100 adds a double and
  // 0x200 a thick line, which a width of 21 sets and 20 does not. "sl480" with "slmult1" becomes
  // the double-spacing flag with spacing 0, while 360 stays a number. A pattern colour becomes a
  // shading: with 64 as its one nonzero component, (255 - 64) * 10000 / 255 gives 7490.
  const Case cases[] = {
      {"\\li720\\ri360\\fi-360", {.left = 720, .right = 360, .first = -360}},
      {"\\sb120\\sa240", {.spaceBefore = 120, .spaceAfter = 240}},
      {"\\sl360", {.lineSpacing = 360}},
      {"\\sl", {.lineSpacing = 0}},
      {"\\sl480\\slmult1", {.lineSpacing = 0, .flags = 0x0004}},
      {"\\sl480\\slmult0", {.lineSpacing = 480}},
      {"\\sl360\\slmult1", {.lineSpacing = 360}},
      {"\\qc", {.flags = 0x0001}},
      {"\\qr", {.flags = 0x0002}},
      {"\\qj", {.flags = 0x0800}},
      {"\\qc\\ql", {.flags = 0x0400}},
      {"\\qr\\qc", {.flags = 0x0001}},
      {"\\keep\\keepn", {.flags = 0xC000}},
      {"\\box\\brdrs", {.flags = 0x00F0}},
      {"\\brdrt\\brdrs\\brdrl\\brdrs", {.flags = 0x0050}},
      {"\\brdrb\\brdrth", {.flags = 0x0220}},
      {"\\brdrr\\brdrdb", {.flags = 0x0180}},
      {"\\brdrt\\brdrw21", {.flags = 0x0210}},
      {"\\brdrt\\brdrw20", {.flags = 0x0010}},
      {"\\shading2500", {.shading = 2500}},
      {"{\\colortbl;\\red64\\green0\\blue0;}\\cbpat1", {.shading = 7490}},
      {"{\\colortbl;\\red64\\green0\\blue0;}\\shading5\\cbpat200", {.shading = 5}},
      {"\\widctlpar", {.flags2 = 0x0020}},
      {"\\widctlpar\\nowidctlpar", {}},
      {"\\li720\\qc\\shading100\\pard", {}},
  };
  for (const Case& c : cases) {
    // The words follow "pard", so they start from a reset paragraph. The last case ends in another
    // "pard", which has to take back indent, alignment and shading together.
    auto w = Read(std::string("{\\rtf1 \\pard") + c.words + " x\\par}");
    const Para p = ParaOf(*w, 'x');
    EXPECT_EQ(p.left, c.want.left) << c.words;
    EXPECT_EQ(p.right, c.want.right) << c.words;
    EXPECT_EQ(p.first, c.want.first) << c.words;
    EXPECT_EQ(p.spaceBefore, c.want.spaceBefore) << c.words;
    EXPECT_EQ(p.spaceAfter, c.want.spaceAfter) << c.words;
    EXPECT_EQ(p.lineSpacing, c.want.lineSpacing) << c.words;
    EXPECT_EQ(p.shading, c.want.shading) << c.words;
    // The mask leaves out 0x3000, the header and footer bits; they have a test of their own
    // further down.
    EXPECT_EQ(p.flags & 0xCFFF, c.want.flags) << c.words;
    // Widow control is the one bit of flags2 that these words set, so the rest of the field is not
    // compared.
    EXPECT_EQ(p.flags2 & 0x0020, c.want.flags2) << c.words;
  }
}

// "widowctrl" speaks for the document: "pard" resets a paragraph to that setting and not to zero.
// "a" switches it off for itself, and the reset before "b" brings 0x0020 back.
TEST_F(RtfWords, WidowControlReachesEveryResetParagraph) {
  auto w = Read("{\\rtf1 \\widowctrl\\pard\\nowidctlpar a\\par\\pard b\\par}");
  EXPECT_EQ(ParaOf(*w, 'a').flags2 & 0x0020, 0);
  EXPECT_EQ(ParaOf(*w, 'b').flags2 & 0x0020, 0x0020);
}

// Two stops are the same when position and type agree: "tx720" twice gives one stop, but a right
// stop at 720 is kept beside the left one. Type and leader words hold for the next "tx" and then
// fall back, so the stop at 2880 is plain again.
TEST_F(RtfWords, TabWordsAddStopsOnce) {
  struct Case {
    std::string words;
    std::vector<Tab> stops;
  };
  // Twenty-one stops, at 100 to 2100, against a limit of twenty: the one at 2100 is dropped and
  // the first twenty stay as they were.
  std::string many;
  for (int i = 1; i <= 21; ++i) many += "\\tx" + std::to_string(i * 100);
  std::vector<Tab> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back({static_cast<int16_t>(i * 100), 0, 0});
  const Case cases[] = {
      {"\\tx720", {{720, 0, 0}}},
      {"\\tx720\\tx720", {{720, 0, 0}}},
      {"\\tx720\\tqr\\tx720", {{720, 0, 0}, {720, 1, 0}}},
      {"\\tqc\\tldot\\tx1440\\tx2880", {{1440, 2, 1}, {2880, 0, 0}}},
      {"\\tqdec\\tlhyph\\tx100\\tlul\\tx200", {{100, 3, 2}, {200, 0, 4}}},
      {many, twenty},
  };
  for (const Case& c : cases) {
    auto w = Read("{\\rtf1 \\pard" + c.words + " x\\par}");
    EXPECT_EQ(TabsOf(*w, 'x'), c.stops) << c.words;
  }
}

// ---- Page and section words ----

class RtfPageWords : public RtfWords {
 protected:
  // The reference points into the window's own section table, so tests fetch it again after an
  // insertion instead of holding on to it.
  static const kal::SectionRecord& Section(const HostedControl& w, int i) {
    return w.state()->sections.items[i];
  }
};

// Margins are stored in inches at 1440 twips each: 360 gives 0.25 and 2880 gives 2. A negative
// margin is not taken over; the side gets half an inch.
TEST_F(RtfPageWords, MarginsOfAWholeDocumentReachSectionZero) {
  auto w = Read("{\\rtf1 \\margl-100\\margr1440\\margt360\\margb2880 x}");
  const kal::SectionRecord& s0 = Section(*w, 0);
  EXPECT_FLOAT_EQ(s0.leftMargin, 0.5f);
  EXPECT_FLOAT_EQ(s0.rightMargin, 1.0f);
  EXPECT_FLOAT_EQ(s0.topMargin, 0.25f);
  EXPECT_FLOAT_EQ(s0.bottomMargin, 2.0f);
}

TEST_F(RtfPageWords, AnInsertionChangesNoPageSetting) {
  auto w = Read("{\\rtf1 \\margl1440 x}");
  // Noted before the insertion, whose page size of 20000 by 20000 would otherwise change it. The
  // left margin needs no copy, as 1440 twips in the first read make it 1 inch.
  const int16_t paper = w->state()->paperSize;
  const std::string rtf = "{\\rtf1 \\margl-100\\paperw20000\\paperh20000\\landscape y}";
  ASSERT_EQ(INSERTRTFBUF(w->hwnd(), rtf.c_str(), static_cast<int32_t>(rtf.size()), 0, 0, 0), 1);
  EXPECT_NE(Text(*w).find('y'), std::string::npos);
  EXPECT_FLOAT_EQ(Section(*w, 0).leftMargin, 1.0f);
  EXPECT_EQ(w->state()->paperSize, paper);
  EXPECT_NE(w->state()->defOrientation, DMORIENT_LANDSCAPE);
}

// Pasted RTF with page and section words or indents left of the margin: the open document's
// page size, margins and orientation stay as they were, in the section the text goes into
// (here not section 0, so that "sectd" would show) and in any section the paste adds.
TEST_F(RtfPageWords, APasteKeepsThePageOfEverySection) {
  // The fields are compared exactly, without a tolerance: the values must be the untouched ones,
  // not ones converted to twips and back.
  struct Page {
    float left, right, top, bottom;
    int16_t orientation;
    bool operator==(const Page&) const = default;
  };
  const auto PageOf = [](const kal::SectionRecord& r) {
    return Page{r.leftMargin, r.rightMargin, r.topMargin, r.bottomMargin, r.orientation};
  };
  // In turn: the document's page words, a bare "sectd", the section's own page words, a paste that
  // brings a section break, and an indent left of the margin. The pasted texts hold just "y" and
  // "z", so "a" and "b" still find the document's own paragraphs afterwards.
  const char* pasted[] = {
      "{\\rtf1 \\margl-100\\margr100\\margt100\\margb100\\paperw20000\\paperh9000"
      "\\landscape y}",
      "{\\rtf1 \\sectd y}",
      "{\\rtf1 \\marglsxn100\\margrsxn-5\\margtsxn100\\margbsxn100\\lndscpsxn"
      "\\pgwsxn20000\\pghsxn9000 y}",
      "{\\rtf1 \\sectd\\landscape\\marglsxn100\\cols2 y\\sect\\sectd\\margrsxn100 z\\par}",
      // Text left of the margin stays there: the margins and the other paragraphs keep theirs.
      "{\\rtf1 \\li-2000\\fi-360 y\\par}",
  };
  for (const char* rtf : pasted) {
    SCOPED_TRACE(rtf);
    // The break stores the first section in a slot of its own and the last section goes to section
    // 0. Section 0 so has the margins of "b", 2880 left and 2160 top, and the first page lies in
    // another section.
    auto w = Read("{\\rtf1 \\margl1440 a\\par\\sect\\sectd\\marglsxn2880\\margtsxn2160 b\\par}",
                  kWrap | KAL_PRINT_VIEW | KAL_PAGE_MODE);
    const kal::WindowState* s = w->state();
    const int16_t at = KALGETPAGESECT(w->hwnd(), 0);
    ASSERT_NE(at, 0);
    const Page before = PageOf(Section(*w, at)), zero = PageOf(Section(*w, 0));
    // If the two pages were equal, settings copied from section 0 into the pasted section could
    // not be noticed.
    ASSERT_NE(before, zero);
    const int16_t paper = s->paperSize, orientation = s->defOrientation;
    const int16_t indentA = ParaOf(*w, 'a').left, indentB = ParaOf(*w, 'b').left;
    int16_t width = 0, height = 0;
    ASSERT_EQ(KALGETPAGEORIENTEX(w->hwnd(), 0, &width, &height), before.orientation);

    const std::string data = rtf;
    ASSERT_EQ(INSERTRTFBUF(w->hwnd(), data.c_str(), static_cast<int32_t>(data.size()), 0, 0, 0),
              1);
    ASSERT_NE(Text(*w).find('y'), std::string::npos);
    // The layout is run again before the checks, so a change that shows up just when pages are
    // made is caught too.
    KALREPAGINATE(w->hwnd(), 0);
    EXPECT_EQ(PageOf(Section(*w, 0)), zero);
    // Slots not in use are skipped, as their contents mean nothing. The sections left are the one
    // pasted into and those the paste added, and both must have the page noted before.
    for (int16_t i = 1; i < s->sections.count; ++i) {
      if (Section(*w, i).inUse) {
        EXPECT_EQ(PageOf(Section(*w, i)), before) << "section " << i;
      }
    }
    EXPECT_EQ(s->paperSize, paper);
    EXPECT_EQ(s->defOrientation, orientation);
    EXPECT_EQ(ParaOf(*w, 'a').left, indentA);
    EXPECT_EQ(ParaOf(*w, 'b').left, indentB);
    int16_t widthAfter = 0, heightAfter = 0;
    EXPECT_EQ(KALGETPAGEORIENTEX(w->hwnd(), 0, &widthAfter, &heightAfter), before.orientation);
    EXPECT_EQ(widthAfter, width);
    EXPECT_EQ(heightAfter, height);
  }
}

TEST_F(RtfPageWords, PaperSizesMatchWithinNineTwips) {
  struct Case {
    int width, height;
    int16_t paper;  // -1: stays as it was
  };
  // Either order of the two sides finds the paper. 15849 by 12231 is 9 twips off on both sides and
  // is still Letter; 12250 by 15840 is 10 off and gives 0, no known paper. A side that is zero or
  // negative leaves the paper as it was.
  const Case cases[] = {
      {12240, 15840, DMPAPER_LETTER}, {12245, 15835, DMPAPER_LETTER},
      {15849, 12231, DMPAPER_LETTER}, {12250, 15840, 0},
      {12240, 20160, DMPAPER_LEGAL},  {20160, 12240, DMPAPER_LEGAL},
      {11909, 16834, DMPAPER_A4},     {16834, 11900, DMPAPER_A4},
      {10000, 10000, 0},              {0, 15840, -1},
      {-5, 15840, -1},
  };
  for (const Case& c : cases) {
    // The window starts without a text, so the paper it has before any "paperw" is read can be
    // noted for the cases that expect no change.
    HostedOptions o;
    o.kalStyle = kWrap;
    HostedControl w(o);
    const int16_t before = w.state()->paperSize;
    const std::string rtf = "{\\rtf1 \\paperw" + std::to_string(c.width) + "\\paperh" +
                            std::to_string(c.height) + " x}";
    // SETKALBUFFER reads the block as the window's whole document.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(rtf.size() + 1));
    // The copy includes the closing zero, while the size passed to the call leaves it out. The
    // block is unlocked before the call, which gets the handle and not the pointer.
    std::memcpy(GlobalLock(block), rtf.c_str(), rtf.size() + 1);
    GlobalUnlock(block);
    ASSERT_EQ(SETKALBUFFER(w.hwnd(), block, static_cast<int32_t>(rtf.size()), nullptr, 0, 13),
              1);
    // The block still belongs to the test after the call, so it is freed here, once per case.
    GlobalFree(block);
    EXPECT_EQ(w.state()->paperSize, c.paper < 0 ? before : c.paper)
        << c.width << " x " << c.height;
  }
}

TEST_F(RtfPageWords, LandscapeTurnsTheDocument) {
  auto w = Read("{\\rtf1 \\landscape x}");
  EXPECT_EQ(w->state()->defOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Section(*w, 0).orientation, DMORIENT_LANDSCAPE);
}

// In sectFlags 0x0001 is a break to a new page and 0x0002 a restart of the page numbers. The first
// section has "sbknone" and "pgnrestart", so 2 is left, with first page 5. In the second "pgncont"
// takes the restart back, so 1 is left and the first page number is 0. A negative section margin
// becomes half an inch, as for the document's margins.
TEST_F(RtfPageWords, SectionWordsFillTheSectionTheBreakEnds) {
  auto w = Read(
      "{\\rtf1 \\sectd\\marglsxn1440\\margrsxn-5\\cols2\\colsx720\\sbknone\\pgnstarts5"
      "\\pgnrestart a\\sect\\sectd\\sbkpage\\pgnrestart\\pgncont b}");
  const kal::WindowState* s = w->state();
  ASSERT_GE(s->sections.count, 2);
  const kal::SectionRecord& first = Section(*w, 1);
  EXPECT_FLOAT_EQ(first.leftMargin, 1.0f);
  EXPECT_FLOAT_EQ(first.rightMargin, 0.5f);
  EXPECT_EQ(first.columns, 2);
  EXPECT_FLOAT_EQ(first.columnSpacing, 0.5f);
  EXPECT_EQ(first.sectFlags & 0x0003, 0x0002);
  EXPECT_EQ(first.firstPageNo, 5);
  // The last section goes to section 0; "sectd" started it from section 0.
  const kal::SectionRecord& last = Section(*w, 0);
  EXPECT_EQ(last.sectFlags & 0x0003, 0x0001);
  EXPECT_EQ(last.firstPageNo, 0);
  EXPECT_NE(Text(*w).find('\x14'), std::string::npos);
}

TEST_F(RtfPageWords, ASecondHeaderInASectionIsSkipped) {
  struct Case {
    const char* body;
    const char* text;  // the document's text, header marks as "H", footer marks as "F"
  };
  // A header kept gives a mark, its paragraphs and a mark again: "H", "A$", "H". The left, right
  // and first-page words count as the same kind as the plain one, so the second group is dropped
  // with its text. Headers and footers are counted apart, so one of each is kept.
  const Case cases[] = {
      {"{\\header A\\par}{\\header B\\par}x", "HA$Hx"},
      {"{\\headerl A\\par}{\\headerr B\\par}x", "HA$Hx"},
      {"{\\footer A\\par}{\\footerf B\\par}x", "FA$Fx"},
      {"{\\header A\\par}{\\footer B\\par}x", "HA$HFB$Fx"},
      {"{\\header}x", "H$Hx"},  // an empty header still gets its paragraph
  };
  for (const Case& c : cases) {
    auto w = Read(std::string("{\\rtf1 ") + c.body + "}");
    std::string shown = Shown(*w);
    for (char& ch : shown) {
      if (ch == '\x11') ch = 'H';
      if (ch == '\x10') ch = 'F';
    }
    EXPECT_EQ(shown.substr(0, std::strlen(c.text)), c.text) << c.body;
  }
}

// 0x1000 marks a header paragraph and 0x2000 a footer paragraph. Both come from the group the text
// is in, so "pard" must not clear them; 0x0001 in the first mask shows that "qc" still works
// beside them. Once the groups are closed, "x" has neither.
TEST_F(RtfPageWords, ParagraphsOfAHeaderKeepTheirKindThroughAReset) {
  auto w = Read("{\\rtf1 {\\header\\pard\\qc h\\par}{\\footer\\pard f\\par}\\pard x\\par}");
  EXPECT_EQ(ParaOf(*w, 'h').flags & 0x3001, 0x1001);
  EXPECT_EQ(ParaOf(*w, 'f').flags & 0x3000, 0x2000);
  EXPECT_EQ(ParaOf(*w, 'x').flags & 0x3000, 0);
}

// The rule that a section keeps one header starts afresh at "sect"; if it did not, "B" would be
// dropped as a second header.
TEST_F(RtfPageWords, AfterASectionBreakTheNextSectionHasAHeaderAgain) {
  auto w = Read("{\\rtf1 {\\header A\\par}x\\sect{\\header B\\par}y}");
  const std::string text = Text(*w);
  EXPECT_NE(text.find('A'), std::string::npos);
  EXPECT_NE(text.find('B'), std::string::npos);
}

// ---- Footnotes ----

TEST_F(RtfWords, FootnoteMarksGiveTheirDigitsAsGroupsClose) {
  std::string body = "{\\rtf1 ";
  for (int i = 0; i < 11; ++i) body += "{\\chftn}";
  // The twelfth mark: "1" at once, "2" when the group inside it closes.
  body += "{\\chftn{\\v x}}}";
  auto w = Read(body);
  // Marks 1 to 9 give one digit each. Marks 10 and 11 have no group inside them whose end would
  // bring a second digit, so each gives "1", which makes the "11" at the end of the first part.
  EXPECT_EQ(Body(*w), "12345678911" "1x2");
}

// The mark in the text and the one inside the footnote stand for the same note, so both read "1";
// counting the inner one as a new note would give "2". The probe "n" is the first letter of "note"
// and so lies in the footnote's text.
TEST_F(RtfWords, InsideAFootnoteTheMarkIsItsNumber) {
  auto w = Read("{\\rtf1 a{\\chftn{\\footnote\\pard\\plain{\\chftn} note}}}");
  const std::string text = Text(*w);
  EXPECT_EQ(text.substr(0, 2), "a1");
  EXPECT_NE(text.find("1 note"), std::string::npos);
  EXPECT_NE(FontOf(*w, 'n').bits & CS_FOOTNOTE_TEXT, 0);
}

// ---- Frames and drawing objects ----

class RtfFrameWords : public RtfWords {
 protected:
  // The frame of the line holding the first `c`, null when it is in none.
  static const kal::ParaFrame* FrameOf(const HostedControl& w, char c) {
    // Frame id 0 stands for a line outside any frame, so it is answered with null, like a failed
    // call or a missing character. The pointer goes into the window's frame table.
    const int32_t line = Find(w, c).line;
    int16_t frame = 0;
    if (line < 0 ||
        !KALGETLINEINFO(w.hwnd(), line, nullptr, nullptr, &frame, nullptr, nullptr, nullptr,
                        nullptr, nullptr) ||
        frame <= 0)
      return nullptr;
    return &w.state()->paraFrames.items[frame];
  }
  // The last frame in use with one of the frame flags.
  static const kal::ParaFrame* FrameWith(const HostedControl& w, uint16_t flags) {
    // Drawing objects hold no text to search for, so they are found by kind. The search starts at
    // 1 because 0 means no frame, and it passes over slots that are free.
    const kal::WindowState* s = w.state();
    const kal::ParaFrame* found = nullptr;
    for (int i = 1; i < s->paraFrames.count; ++i)
      if (s->paraFrames.items[i].inUse && (s->paraFrames.items[i].frameFlags & flags))
        found = &s->paraFrames.items[i];
    return found;
  }
};

TEST_F(RtfFrameWords, PositionWordsMakeAParagraphFrame) {
  // The signs of "absh-400" and "dfrmtxtx-90" are dropped: the frame gets a height of 400 and a
  // distance of 90.
  auto w = Read("{\\rtf1 \\pard\\posx1440\\posy720\\absw3000\\absh-400\\dfrmtxtx-90 x\\par}",
                kWrap | KAL_PRINT_VIEW);
  const kal::ParaFrame* f = FrameOf(*w, 'x');
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->x, 1440);
  EXPECT_EQ(f->y, 720);
  EXPECT_EQ(f->width, 3000);
  EXPECT_EQ(f->height, 400);
  EXPECT_EQ(f->distanceFromText, 90);
}

TEST_F(RtfFrameWords, FrameKindWordsGiveTheFramesFlags) {
  struct Case {
    const char* words;
    uint16_t flags;  // of 0x0061
    int16_t x, y;
  };
  // 0x0020 places y from the page and 0x0040 from the margin; "posyt" sets the latter and puts y
  // back to 0. In the last case x is 2880 from the page edge, and the left margin of 1440 is taken
  // off, which leaves 1440. The "posneg" words take their value with its sign.
  const Case cases[] = {
      {"\\pvpg\\posy100", 0x0020, 0, 100},
      {"\\pvmrg\\posy100", 0x0040, 0, 100},
      {"\\posy100\\posyt", 0x0040, 0, 0},
      {"\\posnegx-200\\posnegy300", 0, -200, 300},
      // Page-relative x is made margin-relative when the frame is made.
      {"\\phpg\\posx2880", 0, 1440, 0},
  };
  for (const Case& c : cases) {
    auto w = Read(std::string("{\\rtf1 \\margl1440\\pard") + c.words + "\\absw2000 x\\par}",
                  kWrap | KAL_PRINT_VIEW);
    const kal::ParaFrame* f = FrameOf(*w, 'x');
    ASSERT_NE(f, nullptr) << c.words;
    EXPECT_EQ(f->frameFlags & 0x0061, c.flags) << c.words;
    EXPECT_EQ(f->x, c.x) << c.words;
    EXPECT_EQ(f->y, c.y) << c.words;
  }
}

TEST_F(RtfFrameWords, ATextBoxHoldsItsTextInAFrameOfItsOwn) {
  // The position and size come after the group with the text, so they must still reach the frame
  // once its lines are read; the margin comes before it. "pard" follows so that "z" starts as a
  // plain paragraph.
  auto w = Read(
      "{\\rtf1 a\\par{\\*\\do\\dptxbxmar50\\dptxbx{\\dptxbxtext box}\\dpx100\\dpy200"
      "\\dpxsize500\\dpysize300}\\pard z\\par}",
      kWrap | KAL_PRINT_VIEW);
  const kal::ParaFrame* box = FrameOf(*w, 'b');
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->frameFlags & kal::PFR_TEXT_BOX, 0);
  EXPECT_EQ(box->x, 100);
  EXPECT_EQ(box->y, 200);
  EXPECT_EQ(box->width, 500);
  EXPECT_EQ(box->height, 300);
  EXPECT_EQ(box->textBoxMargin, 50);
  // The box's text ends a paragraph of its own; the text around it is in no frame.
  EXPECT_NE(Shown(*w).find("box$"), std::string::npos);
  EXPECT_EQ(FrameOf(*w, 'a'), nullptr);
  EXPECT_EQ(FrameOf(*w, 'z'), nullptr);
}

// The position word comes after "trowd" and is dropped without a trace: neither the cell's text
// nor the paragraph after the row gets a frame.
TEST_F(RtfFrameWords, FrameWordsInsideARowDefinitionDoNothing) {
  auto w = Read("{\\rtf1 \\trowd\\cellx1000\\pard\\intbl\\posx1440 x\\cell\\row\\pard y\\par}",
                kWrap | KAL_PRINT_VIEW);
  EXPECT_EQ(FrameOf(*w, 'x'), nullptr);
  EXPECT_EQ(FrameOf(*w, 'y'), nullptr);
}

TEST_F(RtfFrameWords, RectangleObjectsTakeTheirBoxFromTheWords) {
  auto w = Read(
      "{\\rtf1 {\\*\\do\\dobxpage\\dobypage\\dprect\\dpx100\\dpy200\\dpxsize1000\\dpysize500"
      "\\dpfillbggray100\\dpfillpat1\\dplinew15\\dplinecor255\\dplinecog10\\dplinecob5"
      "\\dplinesolid}x\\par}",
      kWrap | KAL_PRINT_VIEW);
  // The gray value 100 becomes 128 in each component, about half of 255. The line's colour is put
  // together from three separate words, and 0x0400 is the flag that "dplinesolid" leaves.
  const kal::ParaFrame* rect = FrameWith(*w, kal::PFR_RECTANGLE);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->width, 1000);
  EXPECT_EQ(rect->height, 500);
  EXPECT_EQ(rect->y, 200);
  EXPECT_EQ(COLORREF{rect->fillColor}, RGB(128, 128, 128));  // packed: compared as copies
  EXPECT_EQ(rect->fillOn, 1);
  EXPECT_EQ(rect->lineWidth, 15);
  EXPECT_EQ(COLORREF{rect->lineColor}, RGB(255, 10, 5));
  EXPECT_NE(rect->frameFlags & 0x0400, 0);
}

TEST_F(RtfFrameWords, LineObjectsTakeTheirEndsFromThePoints) {
  struct Case {
    const char* points;
    int16_t x, y, width, height, direction;
  };
  // x and y are the smaller coordinates of the two points, and width and height their distances,
  // so the order of the points does not matter. The direction keeps what the box loses: 3 runs
  // down to the right, 2 up to the right, 0 is level and 1 upright. Points (0,500) and (1000,0)
  // give the same box as the first case, but direction 2.
  const Case cases[] = {
      {"\\dpptx0\\dppty0\\dpptx1000\\dppty500", 0, 0, 1000, 500, 3},
      {"\\dpptx0\\dppty500\\dpptx1000\\dppty0", 0, 0, 1000, 500, 2},
      {"\\dpptx1000\\dppty0\\dpptx0\\dppty0", 0, 0, 1000, 0, 0},
      {"\\dpptx200\\dppty0\\dpptx200\\dppty700", 200, 0, 0, 700, 1},
  };
  for (const Case& c : cases) {
    auto w = Read(std::string("{\\rtf1 {\\*\\do\\dpline") + c.points + "}x\\par}",
                  kWrap | KAL_PRINT_VIEW);
    const kal::ParaFrame* line = FrameWith(*w, kal::PFR_LINE);
    ASSERT_NE(line, nullptr) << c.points;
    EXPECT_EQ(line->x, c.x) << c.points;
    EXPECT_EQ(line->y, c.y) << c.points;
    EXPECT_EQ(line->width, c.width) << c.points;
    EXPECT_EQ(line->height, c.height) << c.points;
    EXPECT_EQ(line->lineDirection, c.direction) << c.points;
  }
}

// ---- Table words ----

class RtfTableWords : public RtfWords {
 protected:
  static constexpr uint32_t kPageMode = kWrap | KAL_PRINT_VIEW | KAL_PAGE_MODE;
  // Gives 0 for a character outside a table and for one that is missing, so real cells have ids
  // above 0.
  static int16_t CellOf(const HostedControl& w, char c) {
    const int32_t line = Find(w, c).line;
    int16_t cell = 0;
    if (line >= 0)
      KALGETLINEINFO(w.hwnd(), line, nullptr, &cell, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    return cell;
  }
};

TEST_F(RtfTableWords, RowWordsSetTheRowBeingDefined) {
  struct Case {
    const char* words;
    uint16_t flags;
    int16_t height, leftPos, borderSides;
  };
  // Flags are 0x0001 centred, 0x0002 right and 0x0004 header row; sides are 1 top, 2 bottom, 4
  // left and 8 right. A negative height keeps its sign, unlike a frame's. "trgaph108" does not
  // move the row: its left position stays the 500 of "trleft".
  const Case cases[] = {
      {"\\trqc\\trhdr\\trrh-400", 0x0005, -400, -1, 0},
      {"\\trqr", 0x0002, 0, -1, 0},
      {"\\trleft500\\trgaph108", 0, 0, 500, 0},
      {"\\trbrdrt\\brdrs\\brdrw30\\trbrdrl\\brdrs", 0, 0, -1, 1 | 4},
      {"\\trbrdrb\\brdrs\\trbrdrr\\brdrs", 0, 0, -1, 2 | 8},
  };
  for (const Case& c : cases) {
    auto w = Read(std::string("{\\rtf1 \\trowd") + c.words +
                      "\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row}",
                  kPageMode);
    int16_t height = 0, leftPos = 0, borderSides = 0;
    uint16_t rowFlags = 0;
    // The negative number names the row through one of its cells, here the cell that holds "a".
    ASSERT_EQ(KALGETROWINFO(w->hwnd(), static_cast<int16_t>(-CellOf(*w, 'a')), nullptr, &height,
                            nullptr, nullptr, nullptr, &leftPos, &rowFlags, &borderSides,
                            nullptr),
              1)
        << c.words;
    EXPECT_EQ(rowFlags & 0x0007, c.flags) << c.words;
    EXPECT_EQ(height, c.height) << c.words;
    if (c.leftPos >= 0) {  // aligned rows are placed by the layout
      EXPECT_EQ(leftPos, c.leftPos) << c.words;
    }
    EXPECT_EQ(borderSides, c.borderSides) << c.words;
  }
}

// Cell words collect until "cellx" closes the cell and start from nothing for the next, so the
// second cell has no sides and no shading. Shading is given in hundredths of a percent: 2500 is
// stored as 25. Colour 200 is not in the table, so the second cell's background stays white.
TEST_F(RtfTableWords, CellWordsGoToTheNextCellDefined) {
  auto w = Read(
      "{\\rtf1 {\\colortbl;\\red0\\green255\\blue0;}\\trowd"
      "\\clbrdrb\\brdrs\\brdrw45\\clbrdrl\\brdrs\\clshdng2500\\clcbpat1\\cellx1000"
      "\\clcbpat200\\cellx2000\\intbl a\\cell b\\cell\\row}",
      kPageMode);
  int16_t sides = 0, shading = 0;
  COLORREF background = 0;
  const int16_t first = CellOf(*w, 'a'), second = CellOf(*w, 'b');
  ASSERT_EQ(KALGETCELLINFO(w->hwnd(), first, nullptr, nullptr, nullptr, nullptr, &sides, &shading,
                           nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(sides, 2 | 4);
  EXPECT_EQ(shading, 25);
  KALGETCELLINFO2(w->hwnd(), first, &background);
  EXPECT_EQ(background, RGB(0, 255, 0));
  // The variables still hold the first cell's 6 and 25, so the zeros checked below must have been
  // written by this call.
  ASSERT_EQ(KALGETCELLINFO(w->hwnd(), second, nullptr, nullptr, nullptr, nullptr, &sides,
                           &shading, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(sides, 0);
  EXPECT_EQ(shading, 0);
  KALGETCELLINFO2(w->hwnd(), second, &background);
  EXPECT_EQ(background, 0x00FFFFFFu);
}

TEST_F(RtfTableWords, BreakWordsInsideATableAddNoBreak) {
  // The three break words stand in the middle of a cell's text. "b" must still follow, which shows
  // that the words are passed over without ending the cell or the read.
  auto w = Read("{\\rtf1 \\trowd\\cellx1000\\intbl a\\page\\column\\sect b\\cell\\row}",
                kPageMode);
  const std::string text = Text(*w);
  EXPECT_NE(text.find('b'), std::string::npos);
  // Page, column and section break characters in turn; the failure message prints the number, as
  // the characters themselves cannot be read.
  for (char c : {'\x0c', '\x16', '\x14'}) EXPECT_EQ(text.find(c), std::string::npos) << int{c};
}

}  // namespace
