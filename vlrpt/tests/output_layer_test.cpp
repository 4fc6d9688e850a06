// The printer output layer on the stand-in PostScript printer: the font cache, turning the
// output, pens, brushes, bars, the page origin and sheets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "output/output_layer.h"
#include "printer_fixture.h"
#include "vlplatform/faults.h"
#include "vlplatform/gdi.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlrpt/output.h"
#include "windows.h"

using namespace vlrpt::output;

namespace {

// Drives the report drawing layer and judges it by the layer's own record in State(), by the
// drawing calls logged for a device context, and by the mapping GDI reports back. Fonts, pen,
// brush and error flag sit in that one shared state, so within a test each step starts from what
// the step before left. Tests that depend on page size make a form current first. Logging starts
// just before the drawing under test. Between BeginPreviewOutput and EndPreviewOutput drawing goes
// to a memory bitmap, otherwise to the printer.
class OutputLayer : public rpttest::OnPrinter {};
using rpttest::Calls;

// The record starts as zeros, so weight and italic stay 0, which the layer turns into weight 400,
// upright.
FONT Font(int16_t height, const char* face = "Arial", int16_t direction = 0) {
  FONT f{};
  f.face = face;
  f.height = height;
  f.direction = direction;
  return f;
}

// A form with one page of 5500 x 8500 on a letter sheet.
PaperForm SmallDesk() {
  PaperForm f{};
  f.id = 1;
  f.orientation = 1;
  f.word2 = 5;
  f.paperCode = 1;
  f.sheetHeight = 11000;
  f.sheetWidth = 8500;
  f.pagesAcross = 1;
  f.pagesDown = 1;
  f.pageWidth = 5500;
  f.pageHeight = 8500;
  f.marginTop = 325;
  f.marginBottom = 415;
  f.marginLeft = 589;
  f.marginRight = 411;
  return f;
}

}  // namespace

TEST_F(OutputLayer, FontCacheKeepsTwentyAndReusesEntryZeroWhenFull) {
  size_t before = platform::gdi::LiveObjects();
  // The heights differ by one, so each record misses the cache and takes the next entry.
  for (int16_t i = 0; i < kFontCacheSize; ++i) {
    FONT f = Font(static_cast<int16_t>(100 + i));
    PRSETFONT(&f);
  }
  EXPECT_EQ(platform::gdi::LiveObjects(), before + kFontCacheSize);
  // Selecting a cached font again creates nothing.
  FONT again = Font(105);
  PRSETFONT(&again);
  EXPECT_EQ(platform::gdi::LiveObjects(), before + kFontCacheSize);
  // The 21st and every later new font go into entry 0; the font there before is deleted.
  for (int16_t h : {200, 201}) {
    // Entry 0 goes from -100 to -200 and then to -201 while entry 1 stays at -101, so replacement
    // doesn't walk round the cache. One font is deleted for each one created, which keeps the live
    // count level.
    FONT f = Font(h);
    PRSETFONT(&f);
    EXPECT_EQ(State().fonts[0].description.lfHeight, -h);
    EXPECT_EQ(State().fonts[1].description.lfHeight, -101);
    EXPECT_EQ(platform::gdi::LiveObjects(), before + kFontCacheSize);
  }
}

TEST_F(OutputLayer, FontDescriptionFromTheFontRecord) {
  struct Case {
    const char* face;
    int16_t weight, italic, direction;
    const char* wantFace;
    int16_t wantWeight;
    BYTE wantItalic;
    int16_t wantEscapement;
  };
  // Direction codes 1, 2 and 3 become 2700, 1800 and 900 tenths of a degree. Only the low byte of
  // italic counts: 0x0101 gives italic, 0x0100 doesn't. A null face falls back to Times New Roman.
  const Case cases[] = {
      {nullptr, 0, 0, 0, "Times New Roman", 400, 0, 0},
      {"Arial", 1, 0x0101, 1, "Arial", 100, 1, 2700},
      {"Arial", 2, 0, 2, "Arial", 700, 0, 1800},
      {"Arial", 3, 0x0100, 3, "Arial", 900, 0, 900},
      {"Arial", 7, 0, 9, "Arial", 400, 0, 0},  // codes out of range: normal, upright
  };
  for (const Case& c : cases) {
    FONT f = Font(120, c.face, c.direction);
    f.weight = c.weight;
    f.italic = c.italic;
    PRSETFONT(&f);
    const CachedFont* hit = nullptr;
    // The cache keeps the fonts of the earlier rows, so the entry is found by face, weight and
    // angle, a combination that differs in each row of the table, and not by a fixed position.
    for (const CachedFont& e : State().fonts)
      if (e.font != HFONT{} && std::strcmp(e.description.lfFaceName, c.wantFace) == 0 &&
          e.description.lfWeight == c.wantWeight && e.description.lfEscapement == c.wantEscapement)
        hit = &e;
    ASSERT_NE(hit, nullptr) << c.wantFace << " " << c.wantWeight;
    EXPECT_EQ(hit->description.lfHeight, -120);
    EXPECT_EQ(hit->description.lfItalic, c.wantItalic);
    EXPECT_EQ(hit->description.lfOrientation, c.wantEscapement);
  }
}

TEST_F(OutputLayer, RotatingBy180TurnsFontsAndEmptiesTheCache) {
  PaperForm form = SmallDesk();
  SetCurrentForm(&form, 1);
  SetSheetMapping(1);
  FONT f = Font(100);
  PRSETFONT(&f);
  DWORD viewport = GetViewportExt(Printer());
  // The return value is the rotation state before the call: 0 here, 1 on the second call.
  EXPECT_EQ(PRSETROTATE180(), 0);
  for (const CachedFont& e : State().fonts) EXPECT_EQ(e.font, HFONT{});
  // LOWORD is unsigned. Without the cast to int16_t the negative extent of a rotated page would
  // read as a large positive number.
  EXPECT_EQ(static_cast<int16_t>(LOWORD(GetViewportExt(Printer()))),
            -static_cast<int16_t>(LOWORD(viewport)));
  // The record is the same as before the rotation, but the emptied cache forces a new font, now at
  // 1800, into entry 0. A font kept from before would print upright on the rotated page.
  PRSETFONT(&f);
  EXPECT_EQ(State().fonts[0].description.lfEscapement, 1800);
  EXPECT_EQ(PRSETROTATE180(), 1);
  PRSETFONT(&f);
  EXPECT_EQ(State().fonts[0].description.lfEscapement, 0);
  // The turn flag adds a quarter turn.
  SetTurn(true);
  PRSETFONT(&f);
  // SetTurn leaves the cache alone: the upright font still holds entry 0, so the one at 900 goes
  // into entry 1.
  EXPECT_EQ(State().fonts[1].description.lfEscapement, 900);
}

TEST_F(OutputLayer, TurnedPageDrawsAcrossTheHeight) {
  PaperForm form = SmallDesk();
  SetCurrentForm(&form, 1);
  platform::gdi::StartDCLog(Printer());
  // SetTurn returns the previous setting, so a caller can put it back afterwards.
  EXPECT_FALSE(SetTurn(true));
  DrawLine(0, 0, 100, 0);
  auto lines = Calls(Printer(), "LineTo");
  ASSERT_EQ(lines.size(), 1u);
  // A turned point (x, y) lands at (y, page height - x). With a height of 8500, (0, 0) becomes (0,
  // 8500) and (100, 0) becomes (0, 8400), so the horizontal line is drawn vertically.
  EXPECT_EQ(lines[0].args, (std::vector<int>{0, 8500, 0, 8400}));
  EXPECT_TRUE(SetTurn(false));
}

TEST_F(OutputLayer, PenWidthAndBrushGreys) {
  SetPenWidth(0);
  EXPECT_EQ(State().penWidth, 1);
  SetPenWidth(-5);
  EXPECT_EQ(State().penWidth, 1);
  struct Case {
    int16_t grey, kind;
    COLORREF want;
  };
  // Light grey lies halfway between the grey level and white: (100 + 255) / 2 gives 177. Plain
  // grey is the level itself. Level 0 doesn't give black but the fixed greys 240 and 192.
  const Case cases[] = {
      {0, kBrushLightGrey, RGB(240, 240, 240)},   {0, kBrushGrey, RGB(192, 192, 192)},
      {100, kBrushLightGrey, RGB(177, 177, 177)}, {100, kBrushGrey, RGB(100, 100, 100)},
      {0, kBrushLightGreen, RGB(192, 220, 192)},
  };
  for (const Case& c : cases) {
    // The level has to be in place before SetBrush, which works out the colour when it makes the
    // brush.
    State().greyLevel = c.grey;
    SetBrush(c.kind);
    LOGBRUSH lb{};
    ASSERT_NE(State().brush, HBRUSH{});
    GetObject((HGDIOBJ)State().brush, sizeof lb, &lb);
    COLORREF colour = lb.lbColor;
    EXPECT_EQ(colour, c.want) << c.grey << "/" << c.kind;
  }
  // A hollow brush is held as a null handle, so code that uses State().brush must allow for null.
  SetBrush(kBrushHollow);
  EXPECT_EQ(State().brush, HBRUSH{});
}

TEST_F(OutputLayer, PostnetBarsStandOnOneBaseline) {
  EXPECT_EQ(PostnetBarHeight(), 125);
  // Off the printer the bars are rectangles in page units.
  HDC screen = GetDC(HWND{});
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 400);
  HBITMAP old = SelectObject(memory, bitmap);
  // The layer is given the address of the handle, so the variable has to stay valid until
  // EndPreviewOutput.
  BeginPreviewOutput(&memory);
  platform::gdi::StartDCLog(memory);
  DrawPostnetBars(10, 20, "10", 2);
  auto boxes = Calls(memory, "Rectangle");
  ASSERT_EQ(boxes.size(), 2u);
  // A '1' is a full bar: 20 wide and 125 high, from 20 down to 145.
  EXPECT_EQ(boxes[0].args, (std::vector<int>{10, 20, 30, 145}));
  // The next bar starts 46 further right. A '0' is 50 high, so its top is 145 - 50 = 95 and both
  // bars end at 145.
  EXPECT_EQ(boxes[1].args, (std::vector<int>{56, 95, 76, 145}));
  EndPreviewOutput();
  // The bitmap has to be deselected first, because GDI doesn't delete a bitmap that is still
  // selected into a device context.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(HWND{}, screen);
  // On the printer they are patterned blocks in device units.
  platform::gdi::StartDCLog(Printer());
  DrawPostnetBars(0, 0, "1", 1);
  EXPECT_EQ(Calls(Printer(), "PatBlt").size(), 1u);
}

TEST_F(OutputLayer, PageOriginWithoutRoomToStretchKeepsTheSheet) {
  PaperForm form = SmallDesk();
  SetCurrentForm(&form, 1);
  // A printer with no printing offset and content that starts left of the paper: the
  // stretch would divide by the device left edge, which is 0.
  State().printOffset = POINT{0, 0};
  // The call still reports 1 when it skips the stretch; only the window extent and origin show
  // that the sheet was left as it was.
  EXPECT_EQ(SetPageOrigin(0, 0, -600, 0), 1);
  EXPECT_EQ(static_cast<int16_t>(LOWORD(GetWindowExt(Printer()))), form.sheetWidth);
  EXPECT_EQ(static_cast<int16_t>(LOWORD(GetWindowOrg(Printer()))), 0);
}

TEST_F(OutputLayer, RefusedPageSetsTheErrorFlag) {
  PaperForm form = SmallDesk();
  SetCurrentForm(&form, 1);
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "sheets";
  ASSERT_GT(StartDoc(Printer(), &doc), 0);
  EXPECT_EQ(StartSheet(1), 1);
  EXPECT_EQ(State().sheetCounter, 1);
  EXPECT_EQ(EndSheet(), 1);
  EXPECT_FALSE(State().errorFlag);
  EXPECT_EQ(StartSheet(0), 1);
  // The fault is set after the second sheet has started, so the refusal comes from ending the
  // page. The first sheet has shown that the flag stays clear on success.
  platform::faults::FailAlways(platform::faults::Fault::PrinterEndPage);
  EXPECT_EQ(EndSheet(), 0);
  EXPECT_TRUE(State().errorFlag);
  platform::faults::ClearAll();
  AbortDoc(Printer());
}

TEST_F(OutputLayer, MeasuresOnThePrinter) {
  FONT f = Font(200, "Times New Roman");
  PRSETFONT(&f);
  int16_t height = 0, width = 0;
  // A length of -1 measures up to the terminating zero. EXPECT_EQ takes its arguments by
  // reference, so height is compared after the call has filled it.
  EXPECT_EQ(MeasureText("Wide text", -1, &height, &width), height);
  EXPECT_GT(height, 0);
  EXPECT_EQ(WIDTHOFTEXT("Wide text", -1), width);
  EXPECT_LT(WIDTHOFTEXT("Wide", 4), width);
  int16_t l, t, r, b;
  PrintableArea(&l, &t, &r, &b);
  EXPECT_GT(l, 0);
  EXPECT_GT(r, l);
  EXPECT_GT(b, t);
}

TEST_F(OutputLayer, EmptyRichTextBlockAllocatesNothing) {
  RECT r{0, 0, 1000, 1000};
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  PrintRichTextBlock(0, &r, "", 0);
  // Injected counts how often the fault struck. Zero means no allocation was even tried, not that
  // a failed one was tolerated.
  EXPECT_EQ(platform::faults::Injected(platform::faults::Fault::GlobalAlloc), 0);
}

TEST(OutputExports, AreReachedByName) {
  HINSTANCE vlrpt = GetModuleHandle("VLRPT.DLL");
  ASSERT_NE(vlrpt, HINSTANCE{});
  // Export wraps the function's address in the same form GetProcAddress returns, so the two can be
  // compared.
  EXPECT_EQ(GetProcAddress(vlrpt, "PRSETFONT"), platform::Export("", &PRSETFONT).proc);
  EXPECT_EQ(GetProcAddress(vlrpt, "PRSETROTATE180"), platform::Export("", &PRSETROTATE180).proc);
  EXPECT_EQ(GetProcAddress(vlrpt, "WIDTHOFTEXT"), platform::Export("", &WIDTHOFTEXT).proc);
}

TEST_F(OutputLayer, RichTextNoteIsPrintedByTheControlIntoItsRectangle) {
  PaperForm form = SmallDesk();
  SetCurrentForm(&form, 1);
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Note";
  ASSERT_GT(StartDoc(Printer(), &doc), 0);
  ASSERT_EQ(StartSheet(1), 1);
  SetPageOrigin(0, 0, form.marginLeft, 0);
  const size_t blocks = platform::GlobalLiveBlocks();
  const char note[] = "Remember the tickets\nand the parking pass";
  struct Case {
    // The first line has 20 characters and its line feed is at offset 20, so offset 21 is the
    // first character of the second line.
    uint32_t start;  // a character offset into the note
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"Remember the tickets", "and the parking pass"}},
      {21, {"and the parking pass"}},
  };
  for (const Case& c : cases) {
    const RECT rect{500, 1000, 4000, 3000};
    // LPtoDP converts in place, so the corners are copied out of the rectangle, which is still
    // needed in page units for the call.
    POINT device[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    LPtoDP(Printer(), device, 2);
    platform::gdi::StartDCLog(Printer());
    PrintRichTextBlock(c.start, &rect, note, static_cast<uint16_t>(sizeof note - 1));
    // The note's lines (ended by 10) from the start offset, drawn on the current output
    // inside the rectangle in device units.
    std::vector<std::string> drawn;
    for (const auto& e : Calls(Printer(), "ExtTextOut")) {
      drawn.push_back(e.text);
      ASSERT_GE(e.args.size(), 2u);
      // Only the point where a line starts is checked: left and top belong to the rectangle, right
      // and bottom don't.
      EXPECT_GE(e.args[0], device[0].x) << e.text;
      EXPECT_LT(e.args[0], device[1].x) << e.text;
      EXPECT_GE(e.args[1], device[0].y) << e.text;
      EXPECT_LT(e.args[1], device[1].y) << e.text;
    }
    EXPECT_EQ(drawn, c.lines) << c.start;
  }
  // The copy handed to the control is freed after each call.
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  EXPECT_EQ(EndSheet(), 1);
  EXPECT_GT(EndDoc(Printer()), 0);

  // In the preview the rectangle reaches 200 further down: a rectangle 5 high in a
  // preview without a mapping (one unit a pixel) takes the lines above 205.
  HDC screen = GetDC(HWND{});
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 600);
  HBITMAP old = SelectObject(memory, bitmap);
  BeginPreviewOutput(&memory);
  std::string list;
  for (int i = 1; i <= 30; ++i) list += "Item " + std::to_string(i) + "\n";
  platform::gdi::StartDCLog(memory);
  const RECT low{0, 0, 500, 5};
  PrintRichTextBlock(0, &low, list.c_str(), static_cast<uint16_t>(list.size()));
  const auto lines = Calls(memory, "ExtTextOut");
  // More than two lines shows that the added 200 is used, since the rectangle itself is only 5
  // high. Fewer than 30 shows that output still stops at the bottom.
  EXPECT_GT(lines.size(), 2u);
  EXPECT_LT(lines.size(), 30u);
  for (const auto& e : lines) EXPECT_LT(e.args[1], 205) << e.text;
  EndPreviewOutput();
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(HWND{}, screen);
}
