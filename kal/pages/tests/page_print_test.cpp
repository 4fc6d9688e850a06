// Printing laid-out pages into a DC, the fixed print entries, the metafile callback of
// printed pictures, and paper size and orientation through the printer driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/library/library_state.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "kal_dlg.h"
#include "kal.h"
#include "pages/page_print.h"
#include "pages/pages.h"
#include "pages/tests/pages_fixture.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/gdi.h"

namespace {

using platform::gdi::DrawLogEntry;

// The tests print into the window's printer DC or a memory DC and read back the log of drawing
// calls, or the pixels. In the logged text calls, args[0] is the x position and args[1] the y
// position.
class PagePrint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pagestest::UsePostScriptPrinter(); }
  static kaltest::HostedOptions Options(const std::string& text) {
    kaltest::HostedOptions o;
    o.kalStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE;
    o.text = text;
    o.width = 600;
    o.height = 400;
    return o;
  }
  // Prints page `page` of the window into the printer DC and answers the text calls.
  static std::vector<DrawLogEntry> PrintPage(kal::WindowState* s, int page, int16_t* answer) {
    // The log is started just before printing, so it holds the calls of this page alone. A first
    // line of -1 makes the last argument a page number; otherwise the two are the first and last
    // line to print.
    HDC dc = s->hPrinterDC;
    platform::gdi::StartDCLog(dc);
    *answer = kal::PrintPageContents(s, dc, -1, page);
    // Text calls with an empty string are left out, so the size of the result is the number of
    // text runs printed.
    std::vector<DrawLogEntry> texts;
    for (const DrawLogEntry& e : platform::gdi::DCLog(dc))
      if (e.call == "ExtTextOut" && !e.text.empty()) texts.push_back(e);
    return texts;
  }
};

TEST_F(PagePrint, FixedEntriesAnswerTheirResults) {
  // The arguments are arbitrary numbers and no window exists: these entries answer the same
  // whatever they are given.
  EXPECT_EQ(KALPRINT(1, 2), 1);
  EXPECT_EQ(KALSELECTPRINT(1), 0);
  EXPECT_EQ(KALSETPRINTPREVIEW(1, 2), 1);
  EXPECT_EQ(KALPRINTPREVIEW(1, 2, 3, 4, 5, 6), 1);
  EXPECT_EQ(KALSETPREVIEW(1, 2, 3, 4), 1);
  EXPECT_EQ(KALPRINTPREVIEWMODE(1, 2), 1);
  EXPECT_EQ(KALMERGEPRINTVB(1, 2, 3, 4, 5, 6, 7, 8), 0);
  EXPECT_EQ(KALMERGEPRINTREP(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), -1);
  // No abort dialog is active: the procedure goes on.
  EXPECT_EQ(PRINTPROC(HDC{}, 0), 1);
}

TEST_F(PagePrint, PagesPrintTheirLinesInOrderAndAPageBeyondAnswersZero) {
  kaltest::HostedControl w(Options("First line\r\nSecond line"));
  kal::WindowState* s = w.state();
  ASSERT_GT(s->pageCount, 0);
  int16_t answer = 0;
  std::vector<DrawLogEntry> texts = PrintPage(s, 0, &answer);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "First line");
  EXPECT_EQ(texts[1].text, "Second line");
  EXPECT_LT(texts[0].args[1], texts[1].args[1]);
  EXPECT_GT(answer, texts[1].args[1]) << "the answer lies below the last line";
  // Pages count from 0, so pageCount itself is the first page that does not exist. Nothing is
  // drawn for it, nor for a negative page.
  EXPECT_TRUE(PrintPage(s, s->pageCount, &answer).empty());
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(PrintPage(s, -3, &answer).empty());
  EXPECT_EQ(answer, 0);
}

TEST_F(PagePrint, CentredAndRightLinesShiftByTheFreeWidth) {
  kaltest::HostedControl w(Options("Left\r\nMid\r\nRight"));
  kal::WindowState* s = w.state();
  // Two more paragraph formats: the first one centred, then right-aligned.
  ASSERT_LT(s->paraFormats.count + 2, s->paraFormats.capacity);
  for (int l = 1; l <= 2; ++l) {
    const int16_t id = s->paraFormats.count++;
    s->paraFormats.items[id] = s->paraFormats.items[kal::Line(s, 0)->paraId];
    s->paraFormats.items[id].flags = static_cast<uint16_t>(l);
    kal::Line(s, l)->paraId = id;
  }
  int16_t answer = 0;
  std::vector<DrawLogEntry> texts = PrintPage(s, 0, &answer);
  ASSERT_EQ(texts.size(), 3u);
  // The printed frame, in printer pixels (printing gives the window its screen frames back).
  kal::CreateFrames(s, 1, 0, 0);
  const kal::PageFrame& f = s->pageFrames.items[0];
  const int left = texts[0].args[0];
  // The width is the sum of the printer's character widths for font 0. The cast keeps characters
  // above 127 from becoming negative indexes.
  auto widthOf = [&](const std::string& t) {
    const kal::PrintFontMetrics m = kal::PrintMetricsOf(s, 0);
    int total = 0;
    for (char c : t) total += m.widths[static_cast<uint8_t>(c)];
    return total;
  };
  // Positions are compared with the left-aligned line, so the frame's own left edge cancels out.
  // With a free width of 3700 pixels, the centred line would start 1850 further right and the
  // right-aligned one 3700.
  const int freeMid = f.width - f.rightInner - widthOf("Mid");
  const int freeRight = f.width - f.rightInner - widthOf("Right");
  EXPECT_EQ(texts[1].args[0] - left, freeMid / 2);
  EXPECT_EQ(texts[2].args[0] - left, freeRight);
}

TEST_F(PagePrint, AWindowShowsItsScreenLayoutAgainAfterPrinting) {
  kaltest::HostedControl w(Options("Page one\x0c\r\nPage two\x0c\r\nPage three"));
  kal::WindowState* s = w.state();
  ASSERT_GE(s->pageCount, 3);
  // The text as the window paints it.
  const auto painted = [&] {
    // The window's log is stopped and started again so that it holds one painting only.
    // UpdateWindow paints at once, so the log is complete when it is read.
    platform::gdi::StopWindowLog(w.hwnd());
    platform::gdi::StartWindowLog(w.hwnd());
    InvalidateRect(w.hwnd(), nullptr, TRUE);
    UpdateWindow(w.hwnd());
    std::string text;
    for (const DrawLogEntry& e : platform::gdi::WindowLog(w.hwnd()))
      if (e.call == "ExtTextOut" && !e.text.empty())
        text += e.text + " " + std::to_string(e.args[0]) + "," + std::to_string(e.args[1]) + "\n";
    return text;
  };
  const std::string before = painted();
  // Without this check, two empty paintings would count as equal at the end of the test.
  ASSERT_NE(before.find("Page one"), std::string::npos) << before;
  const int16_t page = s->curPage;
  // The values are copied out, since printing lays out its own frames in the same table.
  const int16_t frames = s->pageFrames.count;
  const int32_t width = s->pageFrames.items[0].width;

  int16_t answer = 0;
  // Page 2 is not the page on show, so a current page left behind by printing would be noticed.
  ASSERT_EQ(PrintPage(s, 2, &answer).size(), 1u);
  EXPECT_EQ(s->curPage, page);
  EXPECT_EQ(s->pageFrames.count, frames);
  EXPECT_EQ(s->pageFrames.items[0].width, width) << "screen pixels, not the printer's";
  EXPECT_EQ(painted(), before);
}

TEST_F(PagePrint, BoxedParagraphsAndRectangleObjectsArePrinted) {
  kaltest::HostedControl w(Options("Boxed text\r\nIn a rectangle\r\nAfter it"));
  kal::WindowState* s = w.state();
  s->paraFormats.items[kal::Line(s, 0)->paraId].flags |= 0x10 | 0x20 | 0x40 | 0x80;
  const int16_t slot = kal::GetParaFrameSlot(s);
  ASSERT_GT(slot, 0);
  kal::ParaFrame& object = s->paraFrames.items[slot];
  object.inUse = 1;
  object.page = 0;
  object.frameFlags = kal::PFR_RECTANGLE | kal::PFR_OUTLINE | kal::PFR_Y_FROM_PAGE;
  object.x = 1440;
  // In twips, the rectangle lies one inch across and three inches down, and is two inches wide and
  // one inch high. Both the wanted and the placed values are filled in.
  object.y = object.yOnPage = 4320;
  object.width = 2880;
  object.height = object.heightOnPage = 1440;
  object.fillOn = 1;
  object.fillColor = RGB(255, 0, 0);
  object.lineWidth = 30;
  object.lineColor = RGB(0, 0, 255);
  kal::Line(s, 1)->paraFrameId = slot;
  kal::Repaginate(s, 0, 0, 0, 0);

  HDC dc = s->hPrinterDC;
  // Logging starts after repagination, so the first text call found below is the printed first
  // line.
  platform::gdi::StartDCLog(dc);
  ASSERT_GT(kal::PrintPageContents(s, dc, -1, 0), 0);
  const std::vector<DrawLogEntry> log = platform::gdi::DCLog(dc);
  // When the call is not found, the answer is the size of the log. The checks that add 4 to it
  // then fail before any entry is read.
  const auto find = [&](const std::string& call, size_t from) {
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].call == call) return i;
    return log.size();
  };
  // The box round the first line: four lines after its text, above and below it.
  const size_t text = find("ExtTextOut", 0);
  ASSERT_LT(text + 4, log.size());
  const int textY = log[text].args[1];
  for (size_t i = text + 1; i <= text + 4; ++i) ASSERT_EQ(log[i].call, "LineTo") << i;
  // The lines come in a fixed order: the top, then the bottom, then the left side. A logged LineTo
  // has four values, its start point and its end point.
  EXPECT_LT(log[text + 1].args[1], textY);
  EXPECT_GT(log[text + 2].args[1], textY);
  EXPECT_LT(log[text + 3].args[0], log[text].args[0]) << "the left side lies left of the text";

  // The rectangle one inch in from the text's left edge and three down the page, filled, then
  // outlined along its edges.
  const int ppx = s->printerPxPerInchX;
  const size_t fill = find("FillRect", text);
  ASSERT_LT(fill + 4, log.size());
  const std::vector<int>& box = log[fill].args;
  EXPECT_EQ(box[0], log[text].args[0] + ppx);
  EXPECT_GE(box[2] - box[0], 2 * ppx);
  // The sides are drawn left, right, top, bottom. FillRect leaves out its right and bottom edges,
  // so the outline runs on the last filled pixel: a box from 600 to 1800 has its right side at
  // 1799.
  const std::vector<std::vector<int>> sides = {{box[0], box[1], box[0], box[3] - 1},
                                               {box[2] - 1, box[1], box[2] - 1, box[3] - 1},
                                               {box[0], box[1], box[2] - 1, box[1]},
                                               {box[0], box[3] - 1, box[2] - 1, box[3] - 1}};
  for (size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(log[fill + 1 + i].args, sides[i]) << i;
}

TEST_F(PagePrint, ShadedTextKeepsItsColourWhenTheGreyWouldHideIt) {
  kaltest::HostedControl w(Options("Shaded text"));
  kal::WindowState* s = w.state();
  const struct {
    int16_t shading;
    COLORREF text;
  } cases[] = {
      {2500, RGB(64, 64, 64)},  // black XOR grey 64 on a fill of 192
      {5000, RGB(0, 0, 0)},     // XOR would give the fill's own 128: stays black
  };
  // Paragraph shading counts in hundredths of a percent. For 2500, 255 x 0.25 is cut to 63 and the
  // fill is 255 - 63 = 192; for 5000, 127 gives 128. The text colour is chosen against that fill.
  for (const auto& c : cases) {
    s->paraFormats.items[kal::Line(s, 0)->paraId].shading = c.shading;
    int16_t answer = 0;
    std::vector<DrawLogEntry> texts = PrintPage(s, 0, &answer);
    ASSERT_EQ(texts.size(), 1u) << c.shading;
    EXPECT_EQ(texts[0].textColor, c.text) << c.shading;
  }
}

TEST_F(PagePrint, FrameBackgroundsAndBordersTakeTheirGreysAndWidths) {
  kaltest::HostedControl w(Options("x"));
  kal::WindowState* s = w.state();
  HDC dc = CreateCompatibleDC(HDC{});
  // The bitmap is made to match the window's DC. A new memory DC holds a monochrome bitmap, and
  // one made to match it could not show greys.
  HBITMAP bitmap = CreateCompatibleBitmap(s->hDC, 200, 200);
  HBITMAP before = SelectObject(dc, bitmap);
  const RECT all{0, 0, 200, 200};
  kal::PageFrame frame{};
  frame.width = 100;
  frame.height = 80;
  const struct {
    int16_t shading;      // percent
    int16_t borderTwips;  // left side only
    COLORREF inside;
  } cases[] = {
      {50, 0, RGB(128, 128, 128)},  // 255 - 127
      {100, 0, RGB(0, 0, 0)},
      {0, 1440 / 30, RGB(255, 255, 255)},  // no fill, a left border of 1/30 inch
  };
  for (const auto& c : cases) {
    // The whole bitmap is made white again, so no case sees what the one before it drew.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    frame.shading = c.shading;
    frame.borderSides = c.borderTwips ? 4 : 0;
    frame.borderLeft = c.borderTwips;
    // Drawn at 10, 10 with a size of 100 x 80, the frame has its middle at 60, 50. That pixel
    // shows the fill and lies well away from the borders.
    kal::PrintShading(s, dc, frame, 10, 10);
    EXPECT_EQ(GetPixel(dc, 60, 50), c.inside) << c.shading;
    if (c.borderTwips) {
      // thickness + 1 pixels from the left edge are black, the next is not.
      const int t = kal::PrintTwipsX(s, c.borderTwips);
      EXPECT_EQ(GetPixel(dc, 10 + t, 50), RGB(0, 0, 0));
      EXPECT_EQ(GetPixel(dc, 11 + t, 50), RGB(255, 255, 255));
    }
  }
  // Paragraph shading fills with 255 - g, g truncated.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Here 5000 stands for one half, while a frame's shading above says 50 for the same grey. A
  // shading of 0 leaves the white ground white.
  kal::FillPrintRect(s, dc, 5000, RECT{0, 0, 20, 20});
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(128, 128, 128));
  kal::FillPrintRect(s, dc, 0, RECT{30, 30, 50, 50});
  EXPECT_EQ(GetPixel(dc, 35, 35), RGB(255, 255, 255));
  // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into a
  // DC.
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);

  // Tabs without a stored width go to the default grid counted from the print left offset.
  const int unit = MulDiv(720, s->printerPxPerInchX, 1440);
  // The default stops lie half an inch apart, starting at 100. From 100 itself the tab takes a
  // whole step, from 110 it takes 10 less, and from 90, left of the start, only the 10 pixels up
  // to it.
  s->printLeftOffset = 100;
  EXPECT_EQ(kal::PrintTabWidth(s, 100, 0, nullptr), unit);
  EXPECT_EQ(kal::PrintTabWidth(s, 110, 0, nullptr), unit - 10);
  EXPECT_EQ(kal::PrintTabWidth(s, 90, 0, nullptr), 10);
}

TEST_F(PagePrint, DoubleUnderlineAndATabLeaderDrawTheirLines) {
  kaltest::HostedControl w(Options("a\tUnder"));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALSETTAB(w.hwnd(), 0, 1440, 4, 0), 1);
  // The style is set on the font entry, so everything printed in font 0 is underlined, the "a"
  // before the tab too. That is why the lines are sorted out by their ends below.
  s->fontTable.items[0].styleBits |= kal::CS_DOUBLE_UNDERLINE;
  HDC dc = s->hPrinterDC;
  platform::gdi::StartDCLog(dc);
  kal::PrintPageContents(s, dc, -1, 0);
  std::vector<std::vector<int>> lines;
  int textX = 0;
  for (const DrawLogEntry& e : platform::gdi::DCLog(dc)) {
    if (e.call == "LineTo") lines.push_back(e.args);
    if (e.text == "Under") textX = e.args[0];
  }
  const kal::PrintFontMetrics m = kal::PrintMetricsOf(s, 0);
  // The pen is half a point thick and at least one pixel. At 600 pixels per inch, 600 / 72 is 8
  // and the pen 4; at 72 the half would be 0 and is raised to 1.
  const int pen = std::max(1, (s->printerPxPerInchY / 72) / 2);
  int width = 0;
  for (char c : std::string("Under")) width += m.widths[static_cast<uint8_t>(c)];
  // Two lines under the run, two pen widths apart; the first lies one pen width below the
  // baseline, the leader two pixels below it, up to the tab's end.
  std::vector<int> under;
  for (const std::vector<int>& l : lines) {
    ASSERT_GE(l.size(), 4u);
    // A line belongs to the run if it spans exactly from the start of "Under" to its end. The
    // leader ends where the run starts and so is not taken for an underline.
    if (l[0] == textX && l[2] == textX + width) under.push_back(l[1]);
  }
  ASSERT_EQ(under.size(), 2u);
  EXPECT_EQ(under[1] - under[0], 2 * pen);
  // The baseline is not in the log, so it is worked back from the upper underline and then used to
  // find the leader.
  const int baseline = under[0] - pen;
  bool leader = false;
  for (const std::vector<int>& l : lines)
    leader = leader || (l[2] == textX && l[1] == baseline + 2 && l[3] == baseline + 2);
  EXPECT_TRUE(leader);
}

TEST_F(PagePrint, PrintAreaIsThePageLessItsMarginsInDevicePixels) {
  kaltest::HostedControl w(Options("x"));
  kal::WindowState* s = w.state();
  const int16_t sec = kal::GetLineSection(s, 0);
  kal::SectionRecord& r = s->sections.items[sec];
  // The margins are in inches and all four differ, so a mix-up of two sides would change a result.
  r.leftMargin = 1.25f;
  r.rightMargin = 0.75f;
  r.topMargin = 1.1f;
  r.bottomMargin = 0.9f;
  const float pw = s->sectionPages.items[sec].pageWidth, ph = s->sectionPages.items[sec].pageHeight;
  const int rx = s->printerPxPerInchX, ry = s->printerPxPerInchY;
  int16_t width = 0, height = 0, left = 0, top = 0, bottom = 0;
  EXPECT_EQ(kal::PrintArea(s, 0, &width, &height, &left, &top, &bottom), 1);
  // The float product is cut, not rounded. A page 8.5 inches wide leaves 8.5 - 1.25 - 0.75 = 6.5
  // inches, which is 3900 pixels at 600 per inch. The bottom is the top plus the height and is not
  // worked out from the margin separately.
  EXPECT_EQ(width, static_cast<int>((pw - 1.25f - 0.75f) * rx));
  EXPECT_EQ(height, static_cast<int>((ph - 1.1f - 0.9f) * ry));
  EXPECT_EQ(left, static_cast<int>(1.25f * rx));
  EXPECT_EQ(top, static_cast<int>(1.1f * ry));
  EXPECT_EQ(bottom, top + height);
  EXPECT_EQ(s->printLeftOffset, left) << "the base of default tab stops";
}

TEST_F(PagePrint, MetafileCallbackSkipsTheWindowOrigin) {
  HDC record = CreateMetaFile(nullptr);
  SetWindowOrg(record, 100, 100);
  Rectangle(record, 0, 0, 10, 10);
  HMETAFILE mf = CloseMetaFile(record);
  HDC dc = CreateCompatibleDC(HDC{});
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 50, 50);
  HBITMAP before = SelectObject(dc, bitmap);
  platform::gdi::StartDCLog(dc);
  // EnumMetaFile hands the records to the callback one by one, and the callback decides which are
  // played. Had the first been played, the DC's origin would now be 100, 100 and not 0.
  EnumMetaFile(dc, mf, &PRTENUMMETAFILE, 0);
  bool rectangle = false;
  for (const DrawLogEntry& e : platform::gdi::DCLog(dc)) {
    EXPECT_NE(e.call, "SetWindowOrg");
    rectangle = rectangle || e.call == "Rectangle";
  }
  EXPECT_TRUE(rectangle);
  EXPECT_EQ(GetWindowOrg(dc), 0u);
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteMetaFile(mf);
}

TEST_F(PagePrint, PaperAndOrientationGoToTheDeviceMode) {
  kaltest::HostedControl w(Options("Text"));
  kal::WindowState* s = w.state();
  ASSERT_TRUE(s->devMode);
  // The device mode measures paper in tenths of a millimetre, so 1440 twips, one inch, become 254
  // and 2880 become 508. A paper number of 0 with a size of its own is stored as the user-defined
  // paper, 256.
  EXPECT_EQ(KALSETPAPEREX(w.hwnd(), 0, 1440, 2880, 1, 0), 1);
  EXPECT_EQ(s->devMode->dmPaperSize, 256);
  EXPECT_EQ(s->devMode->dmPaperWidth, 254);
  EXPECT_EQ(s->devMode->dmPaperLength, 508);
  // A driver heeds only the members whose bits are set in dmFields. The low four stand for
  // orientation, paper size, length and width.
  EXPECT_EQ(s->devMode->dmFields & 0xF, 0xFu);
  // A width whose product with 254 leaves 16 bits does not wrap.
  EXPECT_EQ(KALSETPAPEREX(w.hwnd(), 0, 4000, 2880, 1, 0), 1);
  // 4000 x 254 is 1016000, far more than 16 bits hold. Divided by 1440 it gives 705.6, which is
  // cut to 705.
  EXPECT_EQ(s->devMode->dmPaperWidth, 705);

  EXPECT_EQ(KALSETPAPER(w.hwnd(), 1, 2, 1), 1);
  EXPECT_EQ(s->devMode->dmPaperSize, 1);
  EXPECT_EQ(s->devMode->dmOrientation, 2);
  EXPECT_EQ(s->paperSize, 1);
  const int16_t sec = kal::GetLineSection(s, s->curLine);
  EXPECT_EQ(s->sections.items[sec].orientation, 2);
  // With orientation 2, landscape, the section's page is wider than it is high, so its size has
  // followed the setting.
  EXPECT_GT(s->sectionPages.items[sec].pageWidth, s->sectionPages.items[sec].pageHeight);

  // An orientation of 3 is refused with 0, and the next call with 1, portrait, is accepted.
  EXPECT_EQ(KALSETSECTORIENT(w.hwnd(), 3, 0), 0);
  EXPECT_EQ(KALSETSECTORIENT(w.hwnd(), 1, 1), 1);
  EXPECT_EQ(s->sections.items[sec].orientation, 1);
  EXPECT_EQ(KALSETSECTORIENT(HWND{}, 1, 0), 0);
  EXPECT_EQ(KALSETPAPEREX(HWND{}, 1, 0, 0, 1, 0), 0);
}

TEST_F(PagePrint, JustifiedSpacesWidenAndTheLineIsNotShifted) {
  kaltest::HostedControl w(Options("a b c d"));
  kal::WindowState* s = w.state();
  // A line may have no info record yet. The justification values live in it, so one is allocated
  // before they are written.
  if (!kal::Line(s, 0)->lineInfo) {
    ASSERT_EQ(kal::AllocLineInfo(s, 0), 1);
  }
  kal::LineInfo* info = kal::Line(s, 0)->lineInfo;
  info->lineInfoFlags |= kal::LI_JUSTIFIED;
  // The stretched spaces run from number 0 up to but not including number 2. Each gains 5 pixels
  // and the first also takes the one left over: the gaps grow by 6, 5 and 0.
  info->justifyFirst = 0;
  info->justifyEnd = 2;
  info->justifyExtra = 5;
  info->justifyRemainder = 1;
  int16_t answer = 0;
  std::vector<DrawLogEntry> texts = PrintPage(s, 0, &answer);
  // On this line each letter is a text call of its own, so the distance between two calls is one
  // letter and the space after it.
  ASSERT_EQ(texts.size(), 4u);
  const kal::PrintFontMetrics m = kal::PrintMetricsOf(s, 0);
  auto w1 = [&](char c) { return m.widths[static_cast<uint8_t>(c)]; };
  const int space = w1(' ');
  EXPECT_EQ(texts[1].args[0] - texts[0].args[0], w1('a') + space + 5 + 1) << "remainder pixel";
  EXPECT_EQ(texts[2].args[0] - texts[1].args[0], w1('b') + space + 5);
  EXPECT_EQ(texts[3].args[0] - texts[2].args[0], w1('c') + space) << "past the stretched ones";
}

TEST_F(PagePrint, AHangingBulletShowsOnlyWhereItFits) {
  const struct {
    int16_t hanging;  // twips
    bool shown;
  } cases[] = {{720, true}, {10, false}};
  for (const auto& c : cases) {
    kaltest::HostedControl w(Options("Bulleted"));
    kal::WindowState* s = w.state();
    kal::ParaFormat& pf = s->paraFormats.items[kal::Line(s, 0)->paraId];
    pf.flags |= 0x0008;
    pf.leftIndent = 1440;
    // A negative first indent moves the start of the first line left of the text. With 720 the
    // bullet stands at 1440 - 720 = 720 twips and the text at 1440; with 10 there is too little
    // room and the bullet is left out.
    pf.firstIndent = static_cast<int16_t>(-c.hanging);
    HDC dc = s->hPrinterDC;
    platform::gdi::StartDCLog(dc);
    kal::PrintPageContents(s, dc, -1, 0);
    int bullets = 0, textX = -1, bulletX = -1;
    for (const DrawLogEntry& e : platform::gdi::DCLog(dc)) {
      if (e.text == "\xB7") {
        ++bullets;
        bulletX = e.args[0];
      }
      if (e.text == "Bulleted") textX = e.args[0];
    }
    EXPECT_EQ(bullets, c.shown ? 1 : 0) << c.hanging;
    if (c.shown) {
      EXPECT_EQ(textX - bulletX, kal::PrintTwipsX(s, c.hanging));
    }
  }
}

// A metafile of 100 x 50 units: one rectangle over all of it, after a window origin of its own.
HMETAFILE RectangleMetafile() {
  // Without a file name the metafile is kept in memory. CloseMetaFile ends the recording DC and
  // returns the handle, which passes to the caller.
  HDC mf = CreateMetaFile(nullptr);
  SetWindowOrg(mf, 0, 0);
  Rectangle(mf, 0, 0, 100, 50);
  return CloseMetaFile(mf);
}

TEST_F(PagePrint, APictureRepeatedPrintsOncePerCharacter) {
  const struct {
    int16_t kind;  // 0 bitmap, 1 metafile
    bool intoMetafile;
    const char* call;
  } cases[] = {
      {0, false, "StretchDIBits"},
      {1, false, "Rectangle"},
      {1, true, "Rectangle"},  // played back from the metafile the page went into
  };
  for (const auto& c : cases) {
    kaltest::HostedControl w(Options("x"));
    kal::WindowState* s = w.state();
    // A picture is held as a font entry, and each character set in that font prints the picture
    // once.
    const int16_t slot = kal::AllocFontSlot(s);
    ASSERT_GT(slot, 0);
    kal::FontEntry& f = s->fontTable.items[slot];
    f.inUse = 1;
    f.styleBits = 0x0080;
    f.pictKind = c.kind;
    kal::SetPictEntrySize(s, slot, 20, 30);
    kal::ScaleFontEntryToScreen(s, slot);  // its printer size
    if (c.kind == 0) {
      f.hDibInfo = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER));
      auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(f.hDibInfo));
      h->biSize = sizeof(BITMAPINFOHEADER);
      h->biWidth = h->biHeight = 2;
      h->biPlanes = 1;
      h->biBitCount = 24;
      GlobalUnlock(f.hDibInfo);
      // A row of two pixels at 24 bits takes 6 bytes and is padded to 8, so two rows need 16.
      f.hDibBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    } else {
      f.hMetafile = RectangleMetafile();
      f.pictWords1[0] = 100;
      f.pictWords1[1] = 50;
    }
    // One font id for each of the five characters: the three underscores take the picture and the
    // letters around them font 0.
    const int16_t ids[] = {0, slot, slot, slot, 0};
    ASSERT_EQ(KALSETLINE(w.hwnd(), 0, "A___B", ids), 1);
    HDC dc = s->hPrinterDC;
    HDC target = dc;
    // While printDrawDC is set, the page is drawn into it, and the printer DC's own log is not the
    // one read below.
    if (c.intoMetafile) s->printDrawDC = CreateMetaFile(nullptr);
    platform::gdi::StartDCLog(dc);
    kal::PrintPageContents(s, dc, -1, 0);
    std::vector<DrawLogEntry> log;
    HDC replay{};
    HBITMAP bitmap{}, before{};
    if (c.intoMetafile) {
      HMETAFILE page = CloseMetaFile(s->printDrawDC);
      // Closing the metafile ended this DC, so the window must not keep its handle.
      s->printDrawDC = HDC{};
      replay = CreateCompatibleDC(HDC{});
      bitmap = CreateCompatibleBitmap(s->hDC, 3000, 3000);
      before = SelectObject(replay, bitmap);
      // The replay has its own log, so the calls counted are those the finished metafile makes
      // when it is played.
      platform::gdi::StartDCLog(replay);
      PlayMetaFile(replay, page);
      DeleteMetaFile(page);
      target = replay;
    }
    std::vector<int> xs;
    for (const DrawLogEntry& e : platform::gdi::DCLog(target))
      if (e.call == c.call) xs.push_back(e.args[0]);
    // Into a metafile the places are kept in the picture's own units (100 across), for the
    // player's mapping to scale.
    const int width = c.intoMetafile ? 100 : kal::PrintMetricsOf(s, slot).widths['_'];
    ASSERT_EQ(xs.size(), 3u) << c.call << c.intoMetafile;
    // One pixel either way is allowed, since each place is rounded on its own.
    EXPECT_NEAR(xs[1] - xs[0], width, 1) << c.call << c.intoMetafile;
    EXPECT_NEAR(xs[2] - xs[1], width, 1) << c.call << c.intoMetafile;
    if (!!replay) {
      SelectObject(replay, before);
      DeleteObject(bitmap);
      DeleteDC(replay);
    }
  }
}

TEST_F(PagePrint, AFailedPageEndStopsTheJobAndTheAbortDialogCancels) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += (i ? "\r\n" : "") + std::string("Line ") + std::to_string(i);
  kaltest::HostedControl w(Options(text));
  kal::WindowState* s = w.state();
  ASSERT_GT(s->pageCount, 1);
  // A memory DC has no document: its page end fails after the first page.
  HDC mem = CreateCompatibleDC(HDC{});
  platform::gdi::StartDCLog(mem);
  // The range covers the lines of every page, so only the failed page end can stop the printing
  // early.
  kal::PrintPageContents(s, mem, 0, s->lineCount - 1);
  EXPECT_EQ(s->printAbort, 1);
  int lines = 0;
  for (const DrawLogEntry& e : platform::gdi::DCLog(mem))
    if (e.call == "ExtTextOut" && !e.text.empty()) ++lines;
  // Each line is one text call, and the first line of page 1 has as its number the count of lines
  // on page 0.
  EXPECT_EQ(lines, kal::PageFirstLine(s, 1));
  DeleteDC(mem);
  s->printAbort = 0;

  // The abort dialog shows the next page and stops the job on Cancel.
  HWND dialog = CreateDialogParam(kal::Lib().hLibInstance, "PrintAbortParam", w.hwnd(),
                                  reinterpret_cast<DLGPROC>(&PRINTABORTPARAM), 0);
  ASSERT_TRUE(!!dialog);
  // The dialog procedure finds the window state through DWL_USER, so it is stored before any
  // message that needs it is sent.
  SetWindowLong(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(s));
  SendMessage(dialog, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(kal::Lib().printAbortDialog, dialog);
  HDC printer = s->hPrinterDC;
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "abort";
  // The printer DC gets a real document and page, so this time the page end succeeds and
  // printAbort stays 0.
  ASSERT_GT(StartDoc(printer, &doc), 0);
  StartPage(printer);
  // curPage counts from 0, so 4 shows as 5 in the dialog.
  s->curPage = 4;
  kal::EndPrintPage(s, printer);
  EXPECT_EQ(GetDlgItemInt(dialog, IDC_PRINTABORT_PAGE, nullptr, FALSE), 5u);
  EXPECT_EQ(s->printAbort, 0);
  EXPECT_EQ(PRINTPROC(printer, 0), 1);
  SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(s->printAbort, 1);
  // The print procedure's answer follows the Cancel button: 1 lets the job go on and 0 ends it.
  EXPECT_EQ(PRINTPROC(printer, 0), 0);
  AbortDoc(printer);
  DestroyWindow(dialog);
  // The handle is held by the library, not by the window, so it would outlast this test. PRINTPROC
  // relies on it being empty when no dialog is active.
  kal::Lib().printAbortDialog = HWND{};
  s->printAbort = 0;
}

}  // namespace
