// What a read leaves in the document beyond its text: header and footer marks, section
// breaks, paragraph frames, footnote reference marks, indents moved right of the page edge,
// and the font slots runs take.
#include <gtest/gtest.h>

#include "core/text/line_records.h"
#include "core/window/window_state.h"
#include "format/fonts/font_records.h"
#include "format/format.h"
#include "kal.h"
#include "pages/page_records.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/user.h"

namespace {

using kaltest::HostedControl;
using kaltest::HostedOptions;
using Lines = std::vector<std::string>;

HostedOptions Doc(const std::string& rtf, uint32_t bits = KAL_WORD_WRAP) {
  HostedOptions o;
  o.kalStyle = bits;
  o.text = rtf;
  return o;
}

uint16_t InfoFlags(HostedControl& w, int32_t line) {
  return kal::LineInfoFlags(kal::Line(w.state(), line));
}

const kal::ParaFormat& FormatOf(HostedControl& w, int32_t line) {
  kal::WindowState* s = w.state();
  return s->paraFormats.items[kal::Line(s, line)->paraId];
}

// A header or footer group gives its text between two mark lines; one without text gets an
// empty paragraph.
TEST(RtfActions, HeaderAndFooterMarks) {
  struct Case {
    const char* what;
    std::string rtf;
    Lines lines;
    uint16_t mark;
  };
  const Case cases[] = {
      {"header",
       "{\\rtf1{\\header head\\par}body\\par}",
       {"\x11", "head\x15", "\x11", "body\x15"},
       kal::LI_PAGE_HEADER},
      {"empty footer",
       "{\\rtf1{\\footer }body\\par}",
       {"\x10", "\x15", "\x10", "body\x15"},
       kal::LI_PAGE_FOOTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostedControl w(Doc(c.rtf));
    ASSERT_EQ(w.Lines(), c.lines);
    EXPECT_TRUE(InfoFlags(w, 0) & c.mark);
    EXPECT_TRUE(InfoFlags(w, 2) & c.mark);
    const uint16_t kind = c.mark == kal::LI_PAGE_HEADER ? kal::PF_PAGE_HEADER : kal::PF_PAGE_FOOTER;
    EXPECT_TRUE(FormatOf(w, 1).flags & kind);
    EXPECT_FALSE(FormatOf(w, 3).flags & kind);
  }
}

// A section break stores the section read so far in a slot of its own, named by the break
// line; the last section's settings go to section 0 (an empty body still gets one line).
TEST(RtfActions, SectionsTakeTheReadSettings) {
  {
    HostedControl w(Doc("{\\rtf1\\margl2880}", 0));
    EXPECT_EQ(w.Lines(), Lines{""});
    EXPECT_FLOAT_EQ(w.state()->sections.items[0].leftMargin, 2.0f);
  }
  HostedControl w(Doc("{\\rtf1 one\\par\\sectd\\cols2\\sect two\\par}"));
  kal::WindowState* s = w.state();
  int32_t breakLine = -1;
  for (int32_t l = 0; l < s->lineCount; ++l)
    if (InfoFlags(w, l) & kal::LI_SECTION_BREAK) breakLine = l;
  ASSERT_GE(breakLine, 0);
  // The wrapper ends the paragraph before it with the break.
  EXPECT_EQ(w.Text(breakLine), "one\x15\x14");
  const int16_t section = kal::Line(s, breakLine)->lineInfo->sectionId;
  ASSERT_GT(section, 0);
  EXPECT_EQ(s->sections.items[section].columns, 2);
  EXPECT_EQ(w.Text(breakLine + 1), "two\x15");
}

// A frame of paragraph words with no width takes the text width less its x, at least 360
// twips; its lines name the frame and carry the in-frame flag.
TEST(RtfActions, FrameWidthFollowsTheText) {
  struct Case {
    int16_t x;
    int16_t width;  // 0: the text width - x
  };
  for (Case c : {Case{1000, 0}, Case{30000, 0}, Case{1000, 2000}}) {
    SCOPED_TRACE(c.x);
    HostedControl w(Doc("{\\rtf1 before\\par{\\pard\\posx" + std::to_string(c.x) + "\\absw" +
                        std::to_string(c.width) + " framed\\par}\\pard after\\par}"));
    kal::WindowState* s = w.state();
    ASSERT_EQ(w.Lines(), (Lines{"before\x15", "framed\x15", "after\x15"}));
    const int16_t id = kal::Line(s, 1)->paraFrameId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(kal::Line(s, 0)->paraFrameId, 0);
    EXPECT_EQ(kal::Line(s, 2)->paraFrameId, 0);
    const kal::ParaFrame& f = s->paraFrames.items[id];
    const kal::SectionRecord& sec = s->sections.items[0];
    const int textWidth = static_cast<int>(
        (s->sectionPages.items[0].pageWidth - sec.leftMargin - sec.rightMargin) * 1440);
    const int expected = c.width ? c.width : std::max(textWidth - c.x, 360);
    EXPECT_EQ(f.width, expected);
    EXPECT_EQ(f.x, c.x);
    EXPECT_TRUE(FormatOf(w, 1).flags2 & 0x0001);
  }
}

// The character before a footnote's text becomes its reference mark.
TEST(RtfActions, FootnoteReferenceMark) {
  HostedControl w(Doc("{\\rtf1 word\\chftn{\\footnote \\chftn note}\\par}"));
  kal::WindowState* s = w.state();
  int32_t markLine = -1;
  for (int32_t l = 0; l < s->lineCount; ++l)
    if (w.Text(l).rfind("word", 0) == 0) markLine = l;
  ASSERT_GE(markLine, 0);
  const std::string text = w.Text(markLine);
  ASSERT_GE(text.size(), 5u);
  const int16_t col = static_cast<int16_t>(text.find('1'));
  ASSERT_GT(col, 0);
  uint16_t styles = 0;
  ASSERT_EQ(GETFONTINFO(w.hwnd(), kal::GetCharFontId(s, markLine, col), nullptr, nullptr, &styles),
            1);
  EXPECT_TRUE(styles & kal::CS_FOOTNOTE_MARK);
  ASSERT_EQ(GETFONTINFO(w.hwnd(), kal::GetCharFontId(s, markLine, 0), nullptr, nullptr, &styles),
            1);
  EXPECT_FALSE(styles & kal::CS_FOOTNOTE_MARK);
}

// Text that would start left of the margin moves right with every plain paragraph, the
// sections' left margins move left (not below 0) and the frames right.
TEST(RtfActions, NegativeIndentsMoveRight) {
  HostedControl w(
      Doc("{\\rtf1\\margl1080 plain\\par\\pard\\li-360\\fi-360 out\\par"
          "{\\pard\\posx2000\\absw1000 framed\\par}\\pard end\\par}"));
  kal::WindowState* s = w.state();
  ASSERT_EQ(w.Lines(), (Lines{"plain\x15", "out\x15", "framed\x15", "end\x15"}));
  EXPECT_EQ(FormatOf(w, 0).leftIndent, 720);
  EXPECT_EQ(FormatOf(w, 1).leftIndent, 360);
  EXPECT_EQ(FormatOf(w, 1).firstIndent, -360);
  EXPECT_EQ(FormatOf(w, 3).leftIndent, 720);
  EXPECT_FLOAT_EQ(s->sections.items[0].leftMargin, 0.25f);
  EXPECT_EQ(s->paraFrames.items[kal::Line(s, 2)->paraFrameId].x, 2720);
  // The frame's own paragraph keeps its indent.
  EXPECT_EQ(FormatOf(w, 2).leftIndent, 0);
}

// Outside word wrap an insertion's lines lose their formats, and the format table is cut
// back, but not below a format that a line outside the insertion still names.
TEST(RtfActions, InsertionKeepsFormatsOthersName) {
  HostedControl w(HostedOptions{.text = "one\r\ntwo"});
  kal::WindowState* s = w.state();
  const int16_t indented = kal::FindOrAddParaId(s, 0, 720, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_GT(indented, 0);
  kal::Line(s, 1)->paraId = indented;
  const std::string rtf = "{\\rtf1\\li1440 new\\par}";
  ASSERT_EQ(INSERTRTFBUF(w.hwnd(), rtf.data(), static_cast<int32_t>(rtf.size()), 0, 0, 0), 1);
  ASSERT_EQ(w.Lines(), (Lines{"new", "one", "two"}));
  EXPECT_EQ(kal::Line(s, 0)->paraId, 0);
  ASSERT_EQ(kal::Line(s, 2)->paraId, indented);
  ASSERT_LT(indented, s->paraFormats.count);
  EXPECT_EQ(s->paraFormats.items[indented].leftIndent, 720);
}

// Runs in one format share a slot; the 449th slot is reported once, the 450th filled silently,
// and further formats fall back to the default font.
TEST(RtfActions, FontSlotsFillUp) {
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 460; ++i) rtf += "{\\fs" + std::to_string(2 * (i + 6)) + " x}";
  rtf += "{\\fs12 same}}";
  platform::user::ClearLog();
  HostedControl w(Doc(rtf, 0));
  kal::WindowState* s = w.state();
  EXPECT_EQ(s->fontTable.count, kal::kMaxFontSlots);
  int reports = 0;
  for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
    if (box.caption == "Default Font Used") ++reports;
  EXPECT_EQ(reports, 1);
  // The first and the last run of the same format share one slot; the runs past the table
  // take the default font.
  const std::string all = [&] {
    std::string out;
    for (const std::string& l : w.Lines()) out += l;
    return out;
  }();
  ASSERT_EQ(all, std::string(460, 'x') + "same");
  const int16_t first = kal::GetCharFontId(s, 0, 0);
  const int16_t same = kal::GetCharFontId(s, s->lineCount - 1, w.Text(s->lineCount - 1).size() - 1);
  EXPECT_EQ(first, same);
  EXPECT_EQ(kal::GetCharFontId(s, s->lineCount - 1, w.Text(s->lineCount - 1).size() - 6), 0);
}

}  // namespace

// A paragraph takes the first format entry with its fields, also when the style sheet, read
// after text, has changed the first entry into the format the paragraphs before it took.
TEST(RtfActions, ParagraphsTakeTheFirstEqualFormat) {
  HostedControl w(
      Doc("{\\rtf1 plain\\par\\pard\\li720 a\\par\\pard\\li720 b\\par"
          "{\\stylesheet{\\li720 Normal;}}\\pard\\li720 c\\par\\pard\\li720 d\\par}"));
  kal::WindowState* s = w.state();
  ASSERT_EQ(w.Lines(), (Lines{"plain\x15", "a\x15", "b\x15", "c\x15", "d\x15"}));
  ASSERT_TRUE(kal::SameParaFields(s->paraFormats.items[0], FormatOf(w, 1)));
  // The paragraphs read after the style sheet.
  for (int32_t line = 3; line < s->lineCount; ++line) {
    const int16_t id = kal::Line(s, line)->paraId;
    for (int16_t earlier = 0; earlier < id; ++earlier)
      EXPECT_FALSE(kal::SameParaFields(s->paraFormats.items[earlier], s->paraFormats.items[id]))
          << "line " << line << " takes format " << id << ", equal to " << earlier;
  }
}
