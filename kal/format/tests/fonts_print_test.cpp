// Print view: every slot is made on the printer first, its metrics kept beside the screen's,
// and the screen follows the printer's widths and raster cell heights.
#include "format/tests/fonts_fixture.h"

using namespace fonts;

namespace {

class FontPrint : public FontWindows {
 protected:
  void SetUp() override {
    char buffer[8];
    GetProfileString("windows", "device", "", buffer, sizeof buffer);
    platform::printers::InstallPrinters();
    KALSETDEFPRINTER(nullptr, nullptr, nullptr);
    WriteProfileString("windows", "device", "PostScript Printer,PSCRIPT,LPT1:");
    FontWindows::SetUp();
  }
};

// The widths of a face at a size on a PostScript printer DC, as the device gives them.
std::vector<int> PrinterWidths(kal::WindowState* s, const char* face, int points, uint16_t bits) {
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", s->devMode);
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72));
  lf.lfWeight = (bits & kal::CS_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfQuality = DRAFT_QUALITY;
  std::strcpy(lf.lfFaceName, face);
  HFONT font = CreateFontIndirect(&lf);
  HFONT old = SelectObject(dc, font);
  std::vector<int> widths(256);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  GetCharWidth(dc, 0, 255, widths.data());
  for (int& w : widths) w -= tm.tmOverhang;
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return widths;
}

TEST_F(FontPrint, TheSlotKeepsThePrinterMetricsBesideTheScreens) {
  HWND w = Window(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  kal::WindowState* s = State(w);
  ASSERT_EQ(s->printerReady, 1);
  ASSERT_EQ(s->printerPxPerInchY, 300);
  int16_t id = Find(s, {"Arial", 11, kal::CS_BOLD});
  std::vector<int> printer = PrinterWidths(s, "Arial", 11, kal::CS_BOLD);
  const kal::FontEntryExtra& x = s->fontExtra[id];
  for (int c : {'a', 'W', ' ', '1'}) EXPECT_EQ(x.widths[c], printer[c]) << c;
  EXPECT_GT(x.height, Slot(s, id).lineHeight);
  EXPECT_GT(x.ascent, Slot(s, id).ascent);
  // The screen font itself is the screen's (a scalable printer face asks for a character height).
  EXPECT_EQ(MadeFrom(Slot(s, id).hFont).lfHeight, -MulDiv(11, 96, 72));
  EXPECT_EQ(s->printerCellHeight, 0);
  EXPECT_EQ(s->printerScalable, 1);
}

TEST_F(FontPrint, FittedViewTakesThePrinterWidthsScaledToTheScreen) {
  HWND w = Window(KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_FITTED_VIEW);
  kal::WindowState* s = State(w);
  ASSERT_EQ(s->fittedView, 1);
  int16_t id = Find(s, {"Times New Roman", 12});
  std::vector<int> printer = PrinterWidths(s, "Times New Roman", 12, 0);
  const kal::FontEntry& f = Slot(s, id);
  for (int c : {'a', 'W', 'm', '.'}) {
    EXPECT_EQ(f.widths[c], MulDiv(printer[c], s->pxPerInchX, s->printerPxPerInchX)) << c;
  }
  // The space of a variable-pitch face is narrowed by one pixel.
  EXPECT_EQ(f.widths[' '],
            std::max(2, MulDiv(printer[' '], s->pxPerInchX, s->printerPxPerInchX) - 1));
}

TEST_F(FontPrint, ARasterPrinterFaceGivesTheScreenItsCellHeight) {
  HWND w = Window(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  kal::WindowState* s = State(w);
  int16_t id = Find(s, {"MS Sans Serif", 10});
  ASSERT_GT(s->printerCellHeight, 0);
  EXPECT_EQ(s->printerScalable, 0);
  EXPECT_EQ(MadeFrom(Slot(s, id).hFont).lfHeight,
            MulDiv(s->printerCellHeight, s->pxPerInchY, s->printerPxPerInchY) + 1);
}

TEST_F(FontPrint, PicturesGetPrinterMetricsScaledFromTheScreen) {
  HWND w = Window(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  kal::WindowState* s = State(w);
  int16_t id = kal::AllocFontSlot(s);
  kal::FontEntry& f = s->fontTable.items[id];
  f.inUse = 1;
  f.styleBits = kal::CS_PICTURE;
  f.pictHeight = 72;
  f.pictWidth = 36;
  kal::RecreateFonts(s);
  EXPECT_EQ(f.lineHeight, s->pxPerInchY);
  EXPECT_EQ(f.widths[0], s->pxPerInchX / 2);
  EXPECT_EQ(s->fontExtra[id].height, MulDiv(f.lineHeight, 300, s->pxPerInchY));
  EXPECT_EQ(s->fontExtra[id].widths[0], 300 * f.widths[0] / s->pxPerInchX);
}

// Resolutions of 0 (a device that answers none) never divide: the values stay as they are.
TEST_F(FontPrint, NoResolutionMeansNoDivision) {
  HWND w = Window(KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_FITTED_VIEW);
  kal::WindowState* s = State(w);
  int16_t pict = kal::AllocFontSlot(s);
  s->fontTable.items[pict].inUse = 1;
  s->fontTable.items[pict].styleBits = kal::CS_PICTURE;
  s->fontTable.items[pict].pictHeight = 20;
  int16_t id = Find(s, {"MS Sans Serif", 8});
  s->pxPerInchX = s->pxPerInchY = 0;
  s->printerPxPerInchX = s->printerPxPerInchY = 0;
  s->zoomPercent = 50;
  EXPECT_EQ(kal::RecreateFonts(s), 1);
  EXPECT_EQ(kal::ScaleFontEntryToScreen(s, pict), 1);
  EXPECT_EQ(kal::CreateSlotFont(s, s->hDC, id, 1), 1);
  EXPECT_GT(Slot(s, id).widths['W'], 0);
}

}  // namespace
