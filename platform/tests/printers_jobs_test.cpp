// Print jobs: pages drawn on a printer DC come out as one PDF per job (paper sizes,
// orientation, the pixels at the printable offset, the text readable again), and a job that
// is aborted or fails writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "printers/pdf_document.h"
#include "printers/pdf_merge.h"
#include "printers_test_support.h"
#include "vlplatform/faults.h"
#include "vltest.h"
#include "windows.h"

using platform::faults::Fault;
using printertest::CopyDevMode;
using printertest::DevModeBuffer;
using printertest::DriverModule;

namespace {

const char* const kDriver = "HPPCL5";
const char* const kDevice = "PCL 5 Laser Printer";

DevModeBuffer Settings(int orientation, int duplex = DMDUP_SIMPLEX) {
  DriverModule d(kDriver);
  DevModeBuffer in, out;
  EXPECT_EQ(CopyDevMode(d, kDevice, in), IDOK);
  in.dm().dmFields = DM_ORIENTATION | DM_DUPLEX;
  in.dm().dmOrientation = static_cast<int16_t>(orientation);
  in.dm().dmDuplex = static_cast<int16_t>(duplex);
  EXPECT_EQ(CopyDevMode(d, kDevice, out, &in.dm()), IDOK);
  return out;
}

// 12-point Arial at the DC's resolution.
HFONT Arial(HDC dc, int points = 12) {
  return CreateFont(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                    ANSI_CHARSET, 0, 0, 0, 0, "Arial");
}

// The position of a word on a page, in points: pdftotext's bounding boxes.
struct WordBox {
  double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};
WordBox FindWord(const std::string& pdf, int page, const std::string& word) {
  std::string n = std::to_string(page);
  std::string html = printertest::Run("pdftotext -bbox -f " + n + " -l " + n + " " +
                                      printertest::Quoted(pdf) + " -");
  std::regex re(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">" + word +
      "</word>");
  std::smatch m;
  if (!std::regex_search(html, m, re)) return {};
  return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

int g_abortCalls = 0;
int g_abortAnswers = 0;  // calls answered TRUE before the FALSE one
BOOL CountingAbortProc(HDC, int error) {
  EXPECT_EQ(error, 0);
  return g_abortCalls++ < g_abortAnswers;
}

// One page drawn by `draw` on the stand-in PostScript printer, as one spooled job: the job's
// file; the printing offset goes to `offset`.
std::string PrintOnePage(const char* name, const std::function<void(HDC)>& draw, POINT* offset) {
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  EXPECT_NE(dc, HDC{});
  if (dc == HDC{}) return {};
  EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, offset), 0);
  DOCINFO info{sizeof(DOCINFO), name, nullptr};
  EXPECT_GT(StartDoc(dc, &info), 0);
  draw(dc);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  auto jobs = platform::printers::SpoolJobs();
  EXPECT_EQ(jobs.size(), 1u);
  return jobs.empty() ? std::string() : jobs.back().path;
}

}  // namespace

// Two pages on the duplex laser, the first portrait and the second landscape (ResetDC
// between them): one PDF of two pages of the paper's size in each orientation, the text of
// each page where its pixels are.
TEST(PrintJobs, TwoPagesPortraitThenLandscape) {
  DevModeBuffer portrait = Settings(DMORIENT_PORTRAIT, DMDUP_VERTICAL);
  DevModeBuffer landscape = Settings(DMORIENT_LANDSCAPE, DMDUP_VERTICAL);
  HDC dc = CreateDC(kDriver, kDevice, "LPT1:", &portrait.dm());
  ASSERT_NE(dc, HDC{});
  SetBkMode(dc, TRANSPARENT);
  DOCINFO info{sizeof(DOCINFO), "Planner pages", nullptr};
  ASSERT_GT(StartDoc(dc, &info), 0);

  ASSERT_GT(StartPage(dc), 0);
  HFONT font = Arial(dc);
  HFONT old = SelectObject(dc, font);
  ASSERT_TRUE(TextOut(dc, 300, 600, "Portrait front side", 19));
  ASSERT_GT(EndPage(dc), 0);

  ASSERT_EQ(ResetDC(dc, &landscape.dm()), dc);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_TRUE(TextOut(dc, 900, 300, "Landscape back side", 19));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);

  auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const auto& job = jobs[0];
  EXPECT_EQ(job.document, "Planner pages");
  EXPECT_EQ(job.driver, kDriver);
  EXPECT_EQ(job.device, kDevice);
  EXPECT_EQ(job.port, "LPT1:");
  EXPECT_EQ(job.pages, 2);
  EXPECT_EQ(job.duplex, DMDUP_VERTICAL);
  EXPECT_EQ(std::filesystem::path(job.path).parent_path(), platform::printers::SpoolFolder());
  ASSERT_TRUE(std::filesystem::exists(job.path));

  EXPECT_EQ(printertest::PageCount(job.path), 2);
  EXPECT_EQ(printertest::PageSize(job.path, 1), "612 x 792 pts (letter)");
  EXPECT_EQ(printertest::PageSize(job.path, 2), "792 x 612 pts (letter)");
  EXPECT_NE(printertest::PageText(job.path, 1).find("Portrait front side"), std::string::npos);
  EXPECT_EQ(printertest::PageText(job.path, 1).find("Landscape"), std::string::npos);
  EXPECT_NE(printertest::PageText(job.path, 2).find("Landscape back side"), std::string::npos);

  // The text starts where TextOut put it: the printable offset (76, 50 dots portrait, 76, 76
  // landscape) plus the point given, at 300 dots an inch; its cell top at the point's y.
  WordBox front = FindWord(job.path, 1, "Portrait");
  EXPECT_NEAR(front.xMin, (76 + 300) * 72.0 / 300, 1.0);
  EXPECT_NEAR(front.yMin, (50 + 600) * 72.0 / 300, 2.0);
  WordBox back = FindWord(job.path, 2, "Landscape");
  EXPECT_NEAR(back.xMin, (76 + 900) * 72.0 / 300, 1.0);
  EXPECT_NEAR(back.yMin, (76 + 300) * 72.0 / 300, 2.0);
}

// Pages go on being drawn while those before them are written: a long job keeps its pages in
// order, each with only its own text, and an operation on the pixels of a later page (here
// inverting a box over its text) finds that page's text beneath it, not an earlier one's.
TEST(PrintJobs, PagesDrawnWhileEarlierOnesAreWrittenKeepTheirOrder) {
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  ASSERT_NE(dc, HDC{});
  POINT offset{};
  ASSERT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
  DOCINFO info{sizeof(DOCINFO), "Many pages", nullptr};
  ASSERT_GT(StartDoc(dc, &info), 0);
  HFONT font = Arial(dc, 48);
  HFONT old = SelectObject(dc, font);
  // More pages than one writer takes alone: the later ones are written side by side into
  // PDFs of their own and joined in order.
  constexpr int kPages = 15;
  for (int i = 1; i <= kPages; ++i) {
    const std::string text = "Sheet " + std::to_string(i) + " of the job";
    ASSERT_TRUE(TextOut(dc, 300, 300, text.c_str(), static_cast<int>(text.size())));
    // Rows more, so that writing a page takes a while.
    for (int row = 0; row < 40; ++row) TextOut(dc, 300, 600 + row * 60, "filler words", 12);
    if (i % 3 == 0) {
      ASSERT_TRUE(PatBlt(dc, 300, 300, 600, 200, DSTINVERT));
    }
    ASSERT_GT(EndPage(dc), 0) << i;
  }
  ASSERT_GT(EndDoc(dc), 0);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);

  auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages, kPages);
  ASSERT_EQ(printertest::PageCount(jobs[0].path), kPages);
  for (int i = 1; i <= kPages; ++i) {
    const std::string text = printertest::PageText(jobs[0].path, i);
    EXPECT_NE(text.find("Sheet " + std::to_string(i) + " of"), std::string::npos) << i << text;
    EXPECT_EQ(text.find("Sheet " + std::to_string(i == 1 ? 2 : 1) + " of"), std::string::npos)
        << i << text;
  }
  // The inverted box is mostly dark (its paper turned black); on a page without one the same
  // place is mostly white.
  for (int i : {3, 4, 12, 13, 14, 15}) {
    printertest::GreyPage page = printertest::RenderPage(jobs[0].path, i, 100);
    int dark = 0, all = 0;
    for (int y = (offset.y + 300) / 3 + 2; y < (offset.y + 500) / 3 - 2; ++y) {
      for (int x = (offset.x + 300) / 3 + 2; x < (offset.x + 900) / 3 - 2; ++x, ++all) {
        dark += page.At(x, y) < 100;
      }
    }
    if (i % 3 == 0) {
      EXPECT_GT(dark * 2, all) << i;
    } else {
      EXPECT_LT(dark * 2, all) << i;
    }
  }
}

// The page's pixels land on the paper at the printable offset, in the paper's own size.
TEST(PrintJobs, PixelsAtThePrintableOffset) {
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  ASSERT_NE(dc, HDC{});
  POINT offset{};
  ASSERT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
  DOCINFO info{sizeof(DOCINFO), "Square", nullptr};
  ASSERT_GT(StartDoc(dc, &info), 0);
  // A black inch square at device (300, 300), and a grey one beside it.
  ASSERT_TRUE(PatBlt(dc, 300, 300, 300, 300, BLACKNESS));
  HBRUSH grey = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{900, 300, 1200, 600};
  FillRect(dc, &r, grey);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteObject(grey);
  DeleteDC(dc);

  auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 1u);
  printertest::GreyPage page = printertest::RenderPage(jobs[0].path, 1, 100);
  ASSERT_EQ(page.width, 850);
  ASSERT_EQ(page.height, 1100);
  // At 100 dpi the square covers (offset + 300) / 3 to (offset + 600) / 3.
  const int left = (offset.x + 300) / 3, top = (offset.y + 300) / 3;
  EXPECT_LT(page.At(left + 50, top + 50), 40);
  EXPECT_LT(page.At(left + 2, top + 2), 40);
  EXPECT_GT(page.At(left - 3, top + 50), 215);
  EXPECT_GT(page.At(left + 50, top - 3), 215);
  EXPECT_GT(page.At(left + 103, top + 50), 215);
  // The monochrome printer prints red as a mid grey.
  const int red = page.At((offset.x + 1050) / 3, top + 50);
  EXPECT_GT(red, 40);
  EXPECT_LT(red, 215);
}

// The page shows what was drawn last: a box filled over text hides it, text drawn over a box
// shows on it, and an inverting operation over text turns its ink white and its paper black.
// Hidden or not, the text still reads back.
TEST(PrintJobs, LaterDrawingCoversEarlierText) {
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  ASSERT_NE(dc, HDC{});
  POINT offset{};
  ASSERT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
  DOCINFO info{sizeof(DOCINFO), "Layers", nullptr};
  ASSERT_GT(StartDoc(dc, &info), 0);
  HFONT font = CreateFont(-200, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  auto old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // Rows at device y 300 (covered), 900 (over a grey box) and 1500 (inverted).
  TextOut(dc, 300, 300, "HIDDEN", 6);
  ASSERT_TRUE(PatBlt(dc, 250, 250, 1500, 300, WHITENESS));
  HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
  RECT box{250, 850, 1750, 1150};
  FillRect(dc, &box, grey);
  TextOut(dc, 300, 900, "SHOWN", 5);
  TextOut(dc, 300, 1500, "TURNED", 6);
  ASSERT_TRUE(PatBlt(dc, 250, 1450, 1500, 300, DSTINVERT));
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteObject(grey);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const std::string text = printertest::PageText(jobs[0].path, 1);
  for (const char* word : {"HIDDEN", "SHOWN", "TURNED"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
  // Counts of dark, mid and light pixels (100 dpi) in each row's box.
  printertest::GreyPage page = printertest::RenderPage(jobs[0].path, 1, 100);
  struct Counts {
    int dark = 0, mid = 0, light = 0;
  };
  auto count = [&](int top) {
    Counts c;
    for (int y = (offset.y + top) / 3 + 2; y < (offset.y + top + 300) / 3 - 2; ++y) {
      for (int x = (offset.x + 250) / 3 + 2; x < (offset.x + 1750) / 3 - 2; ++x) {
        const int v = page.At(x, y);
        (v < 60 ? c.dark : v > 200 ? c.light : c.mid)++;
      }
    }
    return c;
  };
  const Counts hidden = count(250), shown = count(850), turned = count(1450);
  // Of the hidden text at most faint traces of its edges are left (the renderer smooths the
  // edge of what covers it); shown, the same size of text has thousands of dark pixels.
  EXPECT_LT(hidden.dark, 20);
  EXPECT_LT(hidden.mid, shown.dark / 4) << hidden.dark << " dark";
  EXPECT_GT(shown.dark, 500);
  EXPECT_GT(shown.mid, 10 * shown.dark / 2);
  EXPECT_EQ(shown.light, 0);
  EXPECT_GT(turned.dark, 10 * turned.light / 2);
  EXPECT_GT(turned.light, 500);
}

// Shapes, lines and solid fills in copy mode print as paths: the page holds no image. A flood
// fill inside a frame drawn so finds the frame on the page's pixels and stays within it.
TEST(PrintJobs, ShapesPrintAsPathsAndAFloodStaysInTheirFrame) {
  POINT offset{};
  const std::string pdf = PrintOnePage(
      "Shapes",
      [](HDC dc) {
        HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
        auto oldPen = SelectObject(dc, dashed);
        MoveToEx(dc, 300, 1500, nullptr);
        LineTo(dc, 1500, 1700);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(GRAY_BRUSH));
        Ellipse(dc, 300, 1800, 900, 2100);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 300, 300, 900, 900);
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        auto oldBrush = SelectObject(dc, black);
        EXPECT_TRUE(FloodFill(dc, 600, 600, RGB(0, 0, 0)));
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(black);
        DeleteObject(dashed);
      },
      &offset);
  ASSERT_FALSE(pdf.empty());
  const std::string images =
      printertest::Run("pdfimages -list " + printertest::Quoted(pdf) + " 2>&1");
  EXPECT_NE(images.find("type"), std::string::npos) << images;
  EXPECT_EQ(images.find("image"), std::string::npos) << images;
  // At 100 dpi: the frame's inside is dark, and the page beside and below it light.
  printertest::GreyPage page = printertest::RenderPage(pdf, 1, 100);
  auto at = [&](int x, int y) { return page.At((offset.x + x) / 3, (offset.y + y) / 3); };
  EXPECT_LT(at(600, 600), 60);
  EXPECT_GT(at(950, 600), 200);
  EXPECT_GT(at(600, 1000), 200);
  EXPECT_GT(at(600, 1200), 200);
}

// A bitmap copied onto a page over text is an image of the bitmap's own size, its pixels as
// they were; the text below stays text.
TEST(PrintJobs, ACopiedBitmapIsAnImageOfItsOwn) {
  POINT offset{};
  const std::string pdf = PrintOnePage(
      "Bitmap",
      [](HDC dc) {
        TextOut(dc, 300, 300, "UNDER", 5);
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 30);
        auto old = SelectObject(mem, bitmap);
        PatBlt(mem, 0, 0, 40, 30, BLACKNESS);
        EXPECT_TRUE(BitBlt(dc, 300, 300, 40, 30, mem, 0, 0, SRCCOPY));
        EXPECT_TRUE(StretchBlt(dc, 600, 300, 90, 60, mem, 0, 0, 40, 30, SRCCOPY));
        SelectObject(mem, old);
        DeleteObject(bitmap);
        DeleteDC(mem);
      },
      &offset);
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(printertest::PageText(pdf, 1).find("UNDER"), std::string::npos);
  const std::string images =
      printertest::Run("pdfimages -list " + printertest::Quoted(pdf) + " 2>&1");
  int count = 0, small = 0, large = 0;
  std::istringstream lines(images);
  for (std::string line; std::getline(lines, line);) {
    int page = 0, num = 0, width = 0, height = 0;
    char type[16] = {};
    if (std::sscanf(line.c_str(), "%d %d %15s %d %d", &page, &num, type, &width, &height) != 5 ||
        std::string(type) != "image")
      continue;
    ++count;
    small += width == 40 && height == 30;
    large += width == 90 && height == 60;
  }
  EXPECT_EQ(count, 2) << images;
  EXPECT_EQ(small, 1) << images;
  EXPECT_EQ(large, 1) << images;
  printertest::GreyPage page = printertest::RenderPage(pdf, 1, 100);
  EXPECT_LT(page.At((offset.x + 640) / 3, (offset.y + 330) / 3), 60);
}

// An abort procedure is asked at every page end; FALSE ends the job (SP_APPABORT) and nothing
// is written.
TEST(PrintJobs, AbortProcedure) {
  const auto before = printertest::SpoolFiles();
  HDC dc = CreateDC(kDriver, kDevice, "LPT1:", nullptr);
  ASSERT_NE(dc, HDC{});
  g_abortCalls = 0;
  g_abortAnswers = 2;
  ASSERT_EQ(SetAbortProc(dc, CountingAbortProc), 1);
  DOCINFO info{sizeof(DOCINFO), "Stopped", nullptr};
  ASSERT_GT(StartDoc(dc, &info), 0);
  for (int page = 0; page < 2; ++page) {
    PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
    EXPECT_GT(EndPage(dc), 0);
  }
  EXPECT_EQ(g_abortCalls, 2);
  PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
  EXPECT_EQ(EndPage(dc), SP_APPABORT);
  EXPECT_EQ(g_abortCalls, 3);
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(printertest::SpoolFiles(), before);
  EXPECT_TRUE(platform::printers::SpoolJobs().empty());

  // The same DC prints the next job; the escape form of the procedure works too.
  g_abortCalls = 0;
  g_abortAnswers = 100;
  EXPECT_GT(Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(CountingAbortProc), nullptr), 0);
  ASSERT_GT(StartDoc(dc, &info), 0);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(g_abortCalls, 1);
  ASSERT_EQ(platform::printers::SpoolJobs().size(), 1u);
  DeleteDC(dc);
}

// The spooler's failures (starting the document, a page, ending a page), AbortDoc, the user
// cancelling the job and deleting the DC mid-job: no file is left, no job listed.
TEST(PrintJobs, FailedJobsWriteNothing) {
  struct Case {
    const char* what;
    Fault fault;                       // Fault::Count: none
    int startDoc, startPage, endPage;  // answers expected
    void (*end)(HDC);                  // how the job ends after the page
  };
  auto none = [](HDC) {};
  const Case cases[] = {
      {"start-doc fault", Fault::PrinterStartDoc, SP_ERROR, SP_ERROR, SP_ERROR, none},
      {"start-page fault", Fault::PrinterStartPage, 1, SP_ERROR, SP_ERROR, none},
      {"end-page fault", Fault::PrinterEndPage, 1, 1, SP_ERROR, none},
      {"AbortDoc", Fault::Count, 1, 1, 1, [](HDC dc) { EXPECT_EQ(AbortDoc(dc), 1); }},
      {"escape ABORTDOC", Fault::Count, 1, 1, 1,
       [](HDC dc) { EXPECT_EQ(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 1); }},
      {"user cancels", Fault::Count, 1, 1, 1,
       [](HDC dc) {
         platform::printers::CancelPrintJobs();
         EXPECT_EQ(StartPage(dc), 1);
         EXPECT_EQ(EndPage(dc), SP_USERABORT);
       }},
  };
  const auto before = printertest::SpoolFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HDC dc = CreateDC(kDriver, kDevice, "LPT1:", nullptr);
    ASSERT_NE(dc, HDC{});
    if (c.fault != Fault::Count) platform::faults::FailAlways(c.fault);
    DOCINFO info{sizeof(DOCINFO), c.what, nullptr};
    int started = StartDoc(dc, &info);
    EXPECT_EQ(started > 0 ? 1 : started, c.startDoc);
    int page = StartPage(dc);
    EXPECT_EQ(page > 0 ? 1 : page, c.startPage);
    PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
    int ended = EndPage(dc);
    EXPECT_EQ(ended > 0 ? 1 : ended, c.endPage);
    c.end(dc);
    platform::faults::ClearAll();
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
  }
  // A DC deleted in the middle of a job takes the job with it.
  HDC dc = CreateDC(kDriver, kDevice, "LPT1:", nullptr);
  DOCINFO info{sizeof(DOCINFO), "Deleted", nullptr};
  ASSERT_GT(StartDoc(dc, &info), 0);
  EXPECT_GT(EndPage(dc), 0);
  DeleteDC(dc);
  EXPECT_EQ(printertest::SpoolFiles(), before);
  EXPECT_TRUE(platform::printers::SpoolJobs().empty());
}

// The Windows 3.0 way: STARTDOC, NEXTBAND (the whole page, then an empty band that ends it),
// NEWFRAME, ENDDOC; a DOCINFO output file; PASSTHROUGH bytes and the copy count kept with the
// job.
TEST(PrintJobs, EscapeJobIntoAFile) {
  const std::string file = vltest::MakeScratchDir("printers") + "/planner.pdf";
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  ASSERT_NE(dc, HDC{});
  int16_t copies = 3;
  ASSERT_EQ(Escape(dc, SETCOPYCOUNT, 2, reinterpret_cast<LPCSTR>(&copies), nullptr), 1);
  DOCINFO info{sizeof(DOCINFO), "Banded", file.c_str()};
  ASSERT_GT(Escape(dc, STARTDOC, 6, "Banded", &info), 0);
  EXPECT_EQ(Escape(dc, STARTDOC, 6, "Banded", nullptr), SP_ERROR);  // one document at a time

  RECT band{};
  ASSERT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 1);
  EXPECT_EQ(band.left, 0);
  EXPECT_EQ(band.top, 0);
  EXPECT_EQ(band.right, GetDeviceCaps(dc, HORZRES));
  EXPECT_EQ(band.bottom, GetDeviceCaps(dc, VERTRES));
  HFONT font = Arial(dc);
  HFONT old = SelectObject(dc, font);
  TextOut(dc, 100, 100, "First band", 10);
  const char raw[] = "\x05\x00%!PS\n";
  EXPECT_EQ(Escape(dc, PASSTHROUGH, 7, raw, nullptr), 5);
  EXPECT_EQ(Escape(dc, PASSTHROUGH, 4, raw, nullptr), SP_ERROR);  // fewer bytes than it says
  ASSERT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 1);
  EXPECT_TRUE(IsRectEmpty(&band));

  TextOut(dc, 100, 100, "Second page", 11);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  // A page with nothing on it at the end is no page.
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);

  auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].path, file);
  EXPECT_EQ(jobs[0].pages, 2);
  EXPECT_EQ(jobs[0].copies, 3);
  EXPECT_EQ(jobs[0].passthrough, "%!PS\n");
  EXPECT_EQ(printertest::PageCount(file), 2);
  EXPECT_NE(printertest::PageText(file, 1).find("First band"), std::string::npos);
  EXPECT_NE(printertest::PageText(file, 2).find("Second page"), std::string::npos);
  EXPECT_TRUE(printertest::SpoolFiles().empty());

  // An output file in a folder that is not there cannot be printed into; one that cannot be
  // written (here a folder) fails the job at its end.
  dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  DOCINFO lost{sizeof(DOCINFO), "Lost", "/no/such/folder/out.pdf"};
  EXPECT_EQ(StartDoc(dc, &lost), SP_ERROR);
  const std::string folder = vltest::MakeScratchDir("printers-folder");
  DOCINFO unwritable{sizeof(DOCINFO), "Unwritable", folder.c_str()};
  ASSERT_GT(StartDoc(dc, &unwritable), 0);
  PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
  EXPECT_EQ(EndDoc(dc), SP_OUTOFDISK);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(platform::printers::SpoolJobs().size(), 1u);
  DeleteDC(dc);
}

// Jobs of the spool folder get names of their own.
TEST(PrintJobs, SpoolFileNamesAreUnique) {
  HDC dc = CreateDC("HPPCL", "PCL Laser Printer", nullptr, nullptr);
  ASSERT_NE(dc, HDC{});
  DOCINFO info{sizeof(DOCINFO), "Again", nullptr};
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(StartDoc(dc, &info), 0);
    PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
    ASSERT_GT(EndDoc(dc), 0);
  }
  DeleteDC(dc);
  auto jobs = platform::printers::SpoolJobs();
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0].port, "LPT2:");
  std::set<std::string> names;
  for (const auto& j : jobs) {
    names.insert(j.path);
    EXPECT_EQ(j.pages, 1);
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(printertest::SpoolFiles().size(), 3u);
}

// Joining PDFs: the pages come in the order asked for, each from its own part; a part that
// cannot be read, or pages that do not match the parts, are refused and nothing is given.
TEST(PrintJobs, JoinedPdfsKeepThePagesInTheOrderAsked) {
  using namespace platform::printers;
  auto part = [](const std::vector<std::pair<double, double>>& sizes) {
    PdfDocument doc("Part");
    for (const auto& [width, height] : sizes) {
      PdfPage page;
      page.width = width;
      page.height = height;
      PathFill fill;
      fill.path.verbs = {PagePath::kMove, PagePath::kLine, PagePath::kLine, PagePath::kClose};
      fill.path.xy = {10, 10, 100, 10, 100, 100};
      fill.clip = {{0, 0, width, height}};
      page.items.emplace_back(std::move(fill));
      doc.AddPage(std::move(page));
    }
    std::string bytes;
    EXPECT_TRUE(doc.Finish(bytes));
    return bytes;
  };
  const std::string a = part({{612, 792}, {300, 400}}), b = part({{792, 612}});
  std::string joined;
  ASSERT_TRUE(MergePdfParts({&a, &b}, {0, 1, 0}, joined));
  const std::string path = (std::filesystem::temp_directory_path() / "vl-joined.pdf").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << joined;
  }
  EXPECT_EQ(printertest::PageCount(path), 3);
  EXPECT_EQ(printertest::PageSize(path, 1).rfind("612 x 792", 0), 0u);
  EXPECT_EQ(printertest::PageSize(path, 2).rfind("792 x 612", 0), 0u);
  EXPECT_EQ(printertest::PageSize(path, 3).rfind("300 x 400", 0), 0u);
  std::filesystem::remove(path);

  const std::string junk = "not a PDF";
  const std::string cut = a.substr(0, a.size() / 2) + "\nstartxref\n9\n%%EOF\n";
  struct Refused {
    std::vector<const std::string*> parts;
    std::vector<int> owner;
  };
  for (const Refused& r : {Refused{{&a, &junk}, {0, 0, 1}}, Refused{{&cut}, {0, 0}},
                           Refused{{&a, &b}, {0, 1}}, Refused{{&a, &b}, {0, 1, 0, 1}},
                           Refused{{&a, &b}, {0, 2, 0}}, Refused{{}, {}}}) {
    std::string out = "untouched";
    EXPECT_FALSE(MergePdfParts(r.parts, r.owner, out)) << r.owner.size();
    EXPECT_EQ(out, "untouched");
  }
}
