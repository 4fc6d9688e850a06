// KALMERGEPRINT as a host drives it: one page per call into a memory DC or a printer DC, the
// next call starting where the last one said, the host's block left as it was, and the
// failures that print nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/library/message_codes.h"
#include "kal.h"
#include "pages/pages.h"
#include "pages/tests/pages_fixture.h"
#include "testsupport/create_support.h"
#include "testsupport/hosted_control.h"
#include "vltest.h"
#include "vlplatform/gdi.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlplatform/printers.h"
#include "windows.h"

namespace {

const RECT kEmptyRect{100, 100, 100, 100};

// The host's document in a movable block, freed with the object.
struct HostBlock {
  HGLOBAL handle{};
  int32_t length = 0;
  explicit HostBlock(const std::string& text) {
    handle = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(handle), text.c_str(), text.size() + 1);
    GlobalUnlock(handle);
    length = static_cast<int32_t>(text.size());
  }
  ~HostBlock() { GlobalFree(handle); }
  std::string Bytes() const {
    const auto* p = static_cast<const char*>(GlobalLock(handle));
    std::string s(p, static_cast<size_t>(length));
    GlobalUnlock(handle);
    return s;
  }
};

// Paragraphs "Paragraph 1." .. "Paragraph n." as plain text lines.
std::string Paragraphs(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += "\r\n";
    text += "Paragraph " + std::to_string(i) + ".";
  }
  return text;
}

std::string Joined(const std::vector<platform::gdi::DrawLogEntry>& log) {
  std::string text;
  for (const auto& e : log) {
    if (e.call == "ExtTextOut" || e.call == "TextOut") text += e.text + "\n";
  }
  return text;
}

// A document in the control's own format, as a host saves one: the text (lines joined by
// CR LF) with the columns c0..c1 - 1 of line 0 double underlined for each field.
std::string RichDocument(const std::string& text,
                         const std::vector<std::pair<int16_t, int16_t>>& fields) {
  kaltest::HostedOptions o;
  o.kalStyle = KAL_WORD_WRAP;
  o.text = text;
  kaltest::HostedControl w(o);
  for (const auto& [c0, c1] : fields) {
    SELECTKALTEXT(w.hwnd(), 0, c0, 0, c1, 0);
    SETKALCHARSTYLE(w.hwnd(), 0x0100, 1, 0);
  }
  DESELECTKALTEXT(w.hwnd(), 0);
  KALSETOUTPUTFORMAT(w.hwnd(), 0);
  int32_t size = 0;
  HGLOBAL saved = GETKALBUFFER(w.hwnd(), &size);
  std::string bytes(static_cast<const char*>(GlobalLock(saved)), static_cast<size_t>(size));
  GlobalUnlock(saved);
  GlobalFree(saved);
  return bytes;
}

std::string RichLetter() { return RichDocument("Dear NAME of CITY.", {{5, 9}, {13, 17}}); }

class MergePrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pagestest::UsePostScriptPrinter();
    KALSETFLAGS(HWND{}, 1, 0x4);
  }
  void SetUp() override {
    KALRESETLASTMESSAGE();
    // Each test begins without a document kept from the one before.
    kal::FreeKeptMergeWindow();
  }
  // A record for the block printed into `dc` (0: the printer) with a one-inch margin on a
  // letter page of the DC's resolution.
  MergePrintParams Params(const HostBlock& block, HDC dc, int dpi) {
    rect_ = RECT{static_cast<int16_t>(dpi), static_cast<int16_t>(dpi),
                 static_cast<int16_t>(dpi * 15 / 2), static_cast<int16_t>(dpi * 10)};
    MergePrintParams p{};
    p.Source = 'B';
    lstrcpy(p.FileName, "Note");
    p.TextHandle = block.handle;
    p.TextLength = block.length;
    p.LineDelimiter = 13;
    p.DeviceDC = dc;
    p.PrintRect = &rect_;
    p.PrintHidden = 1;
    p.Instance = platform::ProgramInstance();
    return p;
  }
  RECT rect_{};
};

TEST_F(MergePrintTest, FeedingNextStartBackPrintsEveryPageOnceInOrder) {
  const std::string text = Paragraphs(120);
  HostBlock block(text);
  HDC dc = CreateCompatibleDC(HDC{});
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  std::string printed;
  std::vector<int32_t> starts;
  MergePrintParams p = Params(block, dc, dpi);
  do {
    p.Start = p.NextStart;
    p.NextStart = -1;
    platform::gdi::StartDCLog(dc);
    ASSERT_EQ(KALMERGEPRINT(&p), 1) << starts.size();
    const std::string page = Joined(platform::gdi::DCLog(dc));
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(p.OnePage, 1);
    EXPECT_GT(p.PrintResult, rect_.top);
    EXPECT_LE(p.PrintResult, rect_.bottom);
    printed += page;
    starts.push_back(p.Start);
    ASSERT_LT(starts.size(), 50u);
  } while (p.NextStart != 0);
  EXPECT_GT(starts.size(), 2u);

  std::string expected;
  for (int i = 1; i <= 120; ++i) expected += "Paragraph " + std::to_string(i) + ".\n";
  EXPECT_EQ(printed, expected);
  // The host's block is still the host's, as it was.
  EXPECT_EQ(block.Bytes(), text);
  EXPECT_NE(GlobalSize(block.handle), 0u);

  // Minus a page index prints that page; past the last one, the last page.
  p.Start = -1;
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  EXPECT_EQ(p.Start, starts[1]);
  EXPECT_EQ(p.NextStart, starts[2]);
  for (int32_t start : {-500, -65536 - 1, INT32_MIN}) {
    p.Start = start;
    ASSERT_EQ(KALMERGEPRINT(&p), 1) << start;
    EXPECT_EQ(p.Start, starts.back()) << start;
    EXPECT_EQ(p.NextStart, 0) << start;
  }
  DeleteDC(dc);
}

// Each text call of a page with where it went, for comparing two printings of a page.
std::string Placed(const std::vector<platform::gdi::DrawLogEntry>& log) {
  std::string text;
  for (const auto& e : log) {
    if (e.call != "ExtTextOut" && e.call != "TextOut") continue;
    text += e.text;
    for (int a : e.args) text += " " + std::to_string(a);
    text += "\n";
  }
  return text;
}

TEST_F(MergePrintTest, TheKeptDocumentPrintsThePagesAFreshWindowPrints) {
  // Paragraphs long enough to wrap, so that pages also begin inside a paragraph.
  std::string text;
  for (int i = 1; i <= 90; ++i) {
    if (i > 1) text += "\r\n";
    text += "Paragraph " + std::to_string(i) + " runs on for a while, long enough to take more "
            "than one line of the page it is printed on.";
  }
  HostBlock block(text);
  HDC dc = CreateCompatibleDC(HDC{});
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  std::vector<int32_t> starts;
  std::vector<std::string> pages;
  MergePrintParams p = Params(block, dc, dpi);
  do {
    p.Start = p.NextStart;
    platform::gdi::StartDCLog(dc);
    ASSERT_EQ(KALMERGEPRINT(&p), 1) << starts.size();
    starts.push_back(p.Start);
    pages.push_back(Placed(platform::gdi::DCLog(dc)));
    ASSERT_LT(starts.size(), 50u);
  } while (p.NextStart != 0);
  ASSERT_GT(starts.size(), 2u);

  // Each page again: from the kept document out of order, from a new one, and from a window
  // of its own that merges (a field the text does not hold) and so keeps nothing.
  struct Way {
    const char* what;
    bool dropFirst;
    const char* names;
  };
  for (const Way& way : {Way{"kept", false, nullptr}, Way{"read again", true, nullptr},
                         Way{"merged", false, "NONE"}}) {
    for (size_t i = starts.size(); i-- > 0;) {
      if (way.dropFirst) kal::FreeKeptMergeWindow();
      MergePrintParams q = Params(block, dc, dpi);
      q.Start = starts[i];
      q.FieldNames = way.names;
      q.FieldData = way.names ? "none" : nullptr;
      platform::gdi::StartDCLog(dc);
      ASSERT_EQ(KALMERGEPRINT(&q), 1) << way.what << " " << i;
      EXPECT_EQ(Placed(platform::gdi::DCLog(dc)), pages[i]) << way.what << " " << i;
      EXPECT_EQ(q.NextStart, i + 1 < starts.size() ? starts[i + 1] : 0) << way.what << " " << i;
    }
  }

  // A Start where no page begins prints from there, in a window of its own.
  // Each CR LF before it is one paragraph end of the window's text.
  const int32_t inside = static_cast<int32_t>(text.find("Paragraph 7 ")) - 6;
  p = Params(block, dc, dpi);
  p.Start = inside;
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  const std::string from = Joined(platform::gdi::DCLog(dc));
  EXPECT_EQ(from.rfind("Paragraph 7 ", 0), 0u) << from;
  EXPECT_EQ(p.Start, inside);
  DeleteDC(dc);
}

TEST_F(MergePrintTest, AChangedDocumentOrDeviceIsReadAgain) {
  std::string text = Paragraphs(3);
  HostBlock block(text);
  HDC dc = CreateCompatibleDC(HDC{});
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  MergePrintParams p = Params(block, dc, dpi);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);

  // One byte of the host's block changes, its length stays.
  static_cast<char*>(GlobalLock(block.handle))[10] = '7';
  GlobalUnlock(block.handle);
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  EXPECT_EQ(Joined(platform::gdi::DCLog(dc)), "Paragraph 7.\nParagraph 2.\nParagraph 3.\n");

  // A host that keeps the block locked may write to it between calls without locking it again;
  // a fixed block's address stays valid once known. Both are read again.
  char* held = static_cast<char*>(GlobalLock(block.handle));
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  held[10] = '8';
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  EXPECT_EQ(Joined(platform::gdi::DCLog(dc)), "Paragraph 8.\nParagraph 2.\nParagraph 3.\n");
  held[10] = '7';
  GlobalUnlock(block.handle);
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, static_cast<DWORD>(text.size()));
  char* address = static_cast<char*>(GlobalLock(fixed));
  std::memcpy(address, text.data(), text.size());
  GlobalUnlock(fixed);
  MergePrintParams f = p;
  f.TextHandle = fixed;
  ASSERT_EQ(KALMERGEPRINT(&f), 1);
  address[10] = '9';
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&f), 1);
  EXPECT_EQ(Joined(platform::gdi::DCLog(dc)), "Paragraph 9.\nParagraph 2.\nParagraph 3.\n");
  GlobalFree(fixed);

  // Another rectangle lays the text out again: a narrower one moves no line but starts it
  // further right.
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  const auto wide = platform::gdi::DCLog(dc);
  RECT narrow = *p.PrintRect;
  narrow.left = static_cast<int16_t>(narrow.left + dpi);
  p.PrintRect = &narrow;
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  const auto moved = platform::gdi::DCLog(dc);
  ASSERT_FALSE(wide.empty());
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(moved[0].args[0], wide[0].args[0] + dpi);

  // A parent that has gone takes the window kept under it along: nothing of that window is
  // left behind, a call for the gone parent prints nothing (no window can be made under it),
  // and one without it prints again.
  kal::FreeKeptMergeWindow();
  const size_t blocks = platform::GlobalLiveBlocks();
  HWND parent = CreateWindow("STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND{}, HMENU{},
                             platform::ProgramInstance(), nullptr);
  ASSERT_TRUE(!!parent);
  p.Parent = parent;
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  DestroyWindow(parent);
  EXPECT_EQ(KALMERGEPRINT(&p), 0);
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  p.Parent = HWND{};
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  EXPECT_EQ(Joined(platform::gdi::DCLog(dc)), "Paragraph 7.\nParagraph 2.\nParagraph 3.\n");

  // A file is compared by its contents: one rewritten to the same length is read again.
  const std::string path = create::Scratch("merge_print_kept") + "/note.txt";
  create::WriteFileText(path, "File one.");
  p.Source = 'F';
  lstrcpy(p.FileName, path.c_str());
  for (const char* text : {"File one.", "File two."}) {
    create::WriteFileText(path, text);
    platform::gdi::StartDCLog(dc);
    ASSERT_EQ(KALMERGEPRINT(&p), 1) << text;
    EXPECT_EQ(Joined(platform::gdi::DCLog(dc)), std::string(text) + "\n");
  }

  // What the kept window held goes with it.
  kal::FreeKeptMergeWindow();
  DeleteDC(dc);
}

TEST_F(MergePrintTest, AShortTextIsOnePageAndTheFieldsAreMerged) {
  HostBlock block(RichLetter());
  HDC dc = CreateCompatibleDC(HDC{});
  MergePrintParams p = Params(block, dc, GetDeviceCaps(dc, LOGPIXELSX));
  p.FieldNames = "NAME|CITY";
  p.FieldData = "Ada|";
  platform::gdi::StartDCLog(dc);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  const std::string page = Joined(platform::gdi::DCLog(dc));
  EXPECT_NE(page.find("Ada"), std::string::npos) << page;
  EXPECT_EQ(page.find("NAME"), std::string::npos) << page;
  EXPECT_EQ(page.find("CITY"), std::string::npos) << page;
  EXPECT_EQ(p.NextStart, 0);

  // A failed merge prints nothing, after its own message and 49.
  p.FieldData = "Ada";
  platform::gdi::StartDCLog(dc);
  EXPECT_EQ(KALMERGEPRINT(&p), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgMailMergeError);
  EXPECT_EQ(Joined(platform::gdi::DCLog(dc)), "");
  DeleteDC(dc);
}

TEST_F(MergePrintTest, DrawingGoesToTheOutputDcWhileTheDeviceDcMeasures) {
  HostBlock block(Paragraphs(3));
  HDC device = CreateCompatibleDC(HDC{});
  HDC output = CreateCompatibleDC(HDC{});
  MergePrintParams p = Params(block, device, GetDeviceCaps(device, LOGPIXELSX));
  p.OutputDC = output;
  platform::gdi::StartDCLog(device);
  platform::gdi::StartDCLog(output);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  EXPECT_NE(Joined(platform::gdi::DCLog(output)).find("Paragraph 3."), std::string::npos);
  EXPECT_EQ(Joined(platform::gdi::DCLog(device)), "");
  DeleteDC(output);
  DeleteDC(device);
}

TEST_F(MergePrintTest, FailuresAnswerZeroAndPrintNothing) {
  HostBlock block(Paragraphs(3));
  HDC dc = CreateCompatibleDC(HDC{});
  const size_t blocks = platform::GlobalLiveBlocks();

  MergePrintParams p = Params(block, dc, GetDeviceCaps(dc, LOGPIXELSX));
  p.PrintRect = nullptr;
  char tag[40] = {};
  EXPECT_EQ(KALMERGEPRINT(&p), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, tag), kal::kMsgPrintRectMissing);
  EXPECT_STREQ(tag, "KalMergePrint");

  struct Case {
    const char* what;
    void (*change)(MergePrintParams&);
  };
  const Case cases[] = {
      {"an output DC without a device DC",
       [](MergePrintParams& q) {
         q.OutputDC = q.DeviceDC;
         q.DeviceDC = HDC{};
       }},
      {"a file that is not there",
       [](MergePrintParams& q) {
         q.Source = 'F';
         lstrcpy(q.FileName, "no such note.txt");
       }},
      {"an empty print area", [](MergePrintParams& q) { q.PrintRect = &kEmptyRect; }},
      {"a file name that fills its field",
       [](MergePrintParams& q) {
         q.Source = 'F';
         std::memset(q.FileName, 'n', sizeof q.FileName);
       }},
  };
  for (const Case& c : cases) {
    MergePrintParams q = Params(block, dc, GetDeviceCaps(dc, LOGPIXELSX));
    c.change(q);
    platform::gdi::StartDCLog(dc);
    EXPECT_EQ(KALMERGEPRINT(&q), 0) << c.what;
    EXPECT_EQ(Joined(platform::gdi::DCLog(dc)), "") << c.what;
  }
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  DeleteDC(dc);
}

TEST_F(MergePrintTest, AThreePageNoteLoopedIntoThePrinterReadsBackPageByPage) {
  const std::string text =
      "Dear NAME of CITY, page one.\x0c\r\nThe second page.\x0c\r\nThe third page.";
  HostBlock block(RichDocument(text, {{5, 9}, {13, 17}}));
  platform::printers::ClearSpoolJobs();
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  ASSERT_TRUE(!!dc);
  DOCINFO info{};
  info.cbSize = sizeof info;
  info.lpszDocName = "Three pages";
  ASSERT_GT(StartDoc(dc, &info), 0);
  MergePrintParams p = Params(block, dc, GetDeviceCaps(dc, LOGPIXELSX));
  p.FieldNames = "NAME|CITY";
  p.FieldData = "Ada|";
  int calls = 0;
  do {
    p.Start = p.NextStart;
    ASSERT_EQ(KALMERGEPRINT(&p), 1) << calls;
    EndPage(dc);
    ASSERT_LT(++calls, 10);
  } while (p.NextStart != 0);
  EndDoc(dc);
  DeleteDC(dc);
  EXPECT_EQ(calls, 3);

  const auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages, 3);
  const std::string pdfInfo = vltest::CommandOutput("pdfinfo '" + jobs[0].path + "'");
  const size_t at = pdfInfo.find("Pages:");
  ASSERT_NE(at, std::string::npos) << pdfInfo;
  EXPECT_EQ(std::stoi(pdfInfo.substr(at + 6)), 3) << pdfInfo;
  const std::string pages[] = {"Dear Ada of , page one.", "The second page.", "The third page."};
  for (int i = 0; i < 3; ++i) {
    const std::string page =
        vltest::CommandOutput("pdftotext -layout -f " + std::to_string(i + 1) + " -l " +
                              std::to_string(i + 1) + " '" + jobs[0].path + "' -");
    EXPECT_NE(page.find(pages[i]), std::string::npos) << i << ": " << page;
    EXPECT_EQ(page.find("CITY"), std::string::npos) << page;
  }
}

TEST_F(MergePrintTest, WithoutADeviceDcEachCallIsAPrintJobOfOnePage) {
  HostBlock block(Paragraphs(3));
  platform::printers::ClearSpoolJobs();
  MergePrintParams p = Params(block, HDC{}, 300);
  ASSERT_EQ(KALMERGEPRINT(&p), 1);
  EXPECT_EQ(p.NextStart, 0);
  const auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages, 1);
  EXPECT_EQ(jobs[0].document, "Note");
  EXPECT_NE(vltest::CommandOutput("pdftotext '" + jobs[0].path + "' -").find("Paragraph 3."),
            std::string::npos);
}

}  // namespace
