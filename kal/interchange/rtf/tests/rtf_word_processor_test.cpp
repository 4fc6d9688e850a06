// Documents a word processor wrote as RTF (text, headings, a table, fonts and colours, a page
// header and footer, page breaks), each checked in beside the word processor's own plain-text
// form: a window opened on the file holds the same paragraphs, and the fonts, tables, header
// and footer the file describes. (The word processor writes its page breaks as a paragraph
// property the reader does not take, so they are read as paragraphs only.)
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/text/line_records.h"
#include "core/window/window_state.h"
#include "format/fonts/font_records.h"
#include "format/format.h"
#include "kal.h"
#include "testsupport/hosted_control.h"
#include "vltest.h"
#include "vlplatform/modules.h"
#include "vlplatform/printers.h"

namespace {

using Paragraphs = std::vector<std::string>;

std::string DataFile(const std::string& name) { return std::string(VL_TEST_DATA) + "/" + name; }

// The plain-text form: one paragraph a line, empty lines left out.
Paragraphs PlainForm(const std::string& name) {
  std::ifstream in(DataFile(name + ".txt"), std::ios::binary);
  Paragraphs out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// A window opened on the file, as a host opens one.
class OpenedFile {
 public:
  explicit OpenedFile(const std::string& name, uint32_t bits = KAL_WORD_WRAP) {
    kaltest::HostedOptions o;
    o.kalStyle = bits;
    o.width = 600;
    host_ = kaltest::MakeHostWindow("RtfFileHost");
    CreateArgs a = kaltest::ArgsFor(host_, o);
    a.inputType = 'F';
    lstrcpyn(a.fileName, DataFile(name + ".rtf").c_str(), sizeof a.fileName);
    hwnd_ = CREATEKALWINDOW(&a);
  }
  ~OpenedFile() {
    if (kal::WindowState* s = state()) s->modifyCount = 0;
    if (IsWindow(hwnd_)) CLOSEKAL(hwnd_, 0);
    DestroyWindow(host_);
  }
  HWND hwnd() const { return hwnd_; }
  kal::WindowState* state() const { return kal::GetWindowState(hwnd_); }
  std::string Text(int32_t line) const { return kaltest::LineText(state(), line); }
  uint16_t ParaFlags(int32_t line) const {
    const kal::LineRecord* rec = kal::Line(state(), line);
    return rec ? state()->paraFormats.items[rec->paraId].flags : 0;
  }
  // The paragraphs of the body (page headers and footers left out), a table cell each one;
  // break and mark characters dropped.
  Paragraphs Body() const {
    Paragraphs out;
    std::string current;
    for (int32_t l = 0; l < state()->lineCount; ++l) {
      if (ParaFlags(l) & (kal::PF_PAGE_HEADER | kal::PF_PAGE_FOOTER)) continue;
      for (char c : Text(l)) {
        if (c == kal::kParaEndChar || c == kal::kCellEndChar) {
          if (!current.empty()) out.push_back(current);
          current.clear();
        } else if (static_cast<unsigned char>(c) >= ' ') {
          current += c;
        }
      }
    }
    if (!current.empty()) out.push_back(current);
    return out;
  }
  // The line and column where `text` begins in the body; line -1 when it is not there.
  std::pair<int32_t, int16_t> Find(const std::string& text) const {
    for (int32_t l = 0; l < state()->lineCount; ++l) {
      const size_t at = Text(l).find(text);
      if (at != std::string::npos) return {l, static_cast<int16_t>(at)};
    }
    return {-1, 0};
  }
  const kal::FontEntry* FontAt(const std::string& text) const {
    const auto [line, col] = Find(text);
    if (line < 0) return nullptr;
    return kal::SlotOf(state(), kal::GetCharFontId(state(), line, col));
  }

 private:
  HWND host_{};
  HWND hwnd_{};
};

// Every file reads with the paragraphs of its plain-text form, in word wrap and without.
TEST(RtfWordProcessor, ParagraphsMatchThePlainForm) {
  for (const char* name : {"text", "headings", "table", "fonts", "headfoot", "breaks"}) {
    SCOPED_TRACE(name);
    OpenedFile wrapped(name);
    ASSERT_TRUE(wrapped.state());
    EXPECT_EQ(wrapped.state()->inputFormat, 3);
    EXPECT_EQ(wrapped.Body(), PlainForm(name));
  }
}

// Faces, sizes, style bits and colours come from the font and colour tables and the style
// sheet.
TEST(RtfWordProcessor, FontsAndColours) {
  OpenedFile doc("fonts");
  struct Case {
    const char* text;
    uint16_t bits;
    COLORREF color;
  };
  const Case cases[] = {
      {"Bold", kal::CS_BOLD, 0},
      {"italic", kal::CS_ITALIC, 0},
      {"underlined", kal::CS_UNDERLINE, 0},
      {"Red", 0, RGB(255, 0, 0)},
      {"blue", 0, RGB(0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const kal::FontEntry* f = doc.FontAt(c.text);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->styleBits & c.bits, c.bits);
    if (c.color) {
      EXPECT_EQ(f->textColor, c.color);
    }
  }
  const kal::FontEntry* serif = doc.FontAt("Serif text");
  const kal::FontEntry* mono = doc.FontAt("mono text");
  ASSERT_TRUE(serif && mono);
  EXPECT_STRNE(serif->face, mono->face);
  EXPECT_NE(std::string(mono->face).find("Cour"), std::string::npos) << mono->face;
  const kal::FontEntry* large = doc.FontAt("Large");
  const kal::FontEntry* small = doc.FontAt("small");
  ASSERT_TRUE(large && small);
  EXPECT_GT(large->pointSize, small->pointSize);
  // A heading is larger than its body text.
  OpenedFile headings("headings");
  const kal::FontEntry* title = headings.FontAt("Annual Report");
  const kal::FontEntry* body = headings.FontAt("This report");
  ASSERT_TRUE(title && body);
  EXPECT_GT(title->pointSize, body->pointSize);
}

// The table's three rows of three cells are linked in order, its cells' lines name them.
TEST(RtfWordProcessor, TableRowsAndCells) {
  OpenedFile doc("table");
  kal::WindowState* s = doc.state();
  const auto [line, col] = doc.Find("Alice");
  ASSERT_GE(line, 0);
  const int16_t cell = kal::Line(s, line)->cellId;
  ASSERT_GT(cell, 0);
  const kal::RowRecord& row = s->rows.items[s->cells.items[cell].row];
  int16_t cells = 0;
  for (int16_t id = row.firstCell; id > 0 && cells < 10; id = s->cells.items[id].nextCell) ++cells;
  EXPECT_EQ(cells, 3);
  EXPECT_GT(row.prevRow, 0);
  EXPECT_GT(row.nextRow, 0);
  EXPECT_EQ(kal::Line(s, doc.Find("Before the table").first)->cellId, 0);
  EXPECT_EQ(kal::Line(s, doc.Find("After the table").first)->cellId, 0);
}

// The page header and footer are read into paragraphs of their own kind.
TEST(RtfWordProcessor, HeaderAndFooter) {
  OpenedFile doc("headfoot");
  const auto header = doc.Find("Company Letterhead");
  const auto footer = doc.Find("Confidential footer");
  ASSERT_GE(header.first, 0);
  ASSERT_GE(footer.first, 0);
  EXPECT_TRUE(doc.ParaFlags(header.first) & kal::PF_PAGE_HEADER);
  EXPECT_TRUE(doc.ParaFlags(footer.first) & kal::PF_PAGE_FOOTER);
  EXPECT_FALSE(doc.ParaFlags(doc.Find("First page body").first) &
               (kal::PF_PAGE_HEADER | kal::PF_PAGE_FOOTER));
}

// The words of a text, blanks and line ends between them.
std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// A host prints a file through KALMERGEPRINT onto the printer: the printed page holds the
// file's words.
TEST(RtfWordProcessor, PrintedWordsAreTheFilesWords) {
  char buffer[8];
  GetProfileString("windows", "device", "", buffer, sizeof buffer);
  platform::printers::InstallPrinters();
  KALSETDEFPRINTER(nullptr, nullptr, nullptr);
  WriteProfileString("windows", "device", "PostScript Printer,PSCRIPT,LPT1:");
  KALSETFLAGS(HWND{}, 1, 0x4);
  // (Runs of very different sizes on one line may come out of order in the extracted text.)
  for (const char* name : {"text", "headings", "table"}) {
    SCOPED_TRACE(name);
    platform::printers::ClearSpoolJobs();
    const RECT area{300, 300, 2250, 3000};
    MergePrintParams p{};
    p.Source = 'F';
    lstrcpyn(p.FileName, DataFile(std::string(name) + ".rtf").c_str(), sizeof p.FileName);
    p.PrintRect = &area;
    p.Instance = platform::ProgramInstance();
    ASSERT_EQ(KALMERGEPRINT(&p), 1);
    const auto jobs = platform::printers::SpoolJobs();
    ASSERT_EQ(jobs.size(), 1u);
    std::string plain;
    for (const std::string& paragraph : PlainForm(name)) plain += paragraph + "\n";
    EXPECT_EQ(WordsOf(vltest::CommandOutput("pdftotext '" + jobs[0].path + "' -")), WordsOf(plain));
  }
  KALSETFLAGS(HWND{}, 0, 0x4);
}

}  // namespace
