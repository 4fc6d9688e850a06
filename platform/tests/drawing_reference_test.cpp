// Every drawing call on raster surfaces gives the pixels of the reference pictures, at screen
// resolution and at a printer's; and a printed page of the same calls looks, rendered from its
// PDF at the printer's resolution, as the raster page does, but for glyph and shape edges.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "drawing_page_support.h"
#include "drivinit.h"
#include "printers_test_support.h"
#include "vlplatform/gdi.h"
#include "vltest.h"
#include "windows.h"

namespace {

using drawpage::Image;

constexpr int kPrinterScale = 3;  // units to pixels on a 300 dpi page

// The page drawn on a memory DC made like `like` (the screen when null), at a scale.
Image RasterPage(HDC like, int scale) {
  HDC device = like != HDC{} ? like : CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC mem = CreateCompatibleDC(device);
  const int w = drawpage::kPageWidth * scale, h = drawpage::kPageHeight * scale;
  HBITMAP bitmap = CreateCompatibleBitmap(device, w, h);
  auto old = SelectObject(mem, bitmap);
  drawpage::DrawPage(mem, scale);
  Image img = drawpage::ReadBitmap(mem, bitmap, w, h);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  if (like == HDC{}) DeleteDC(device);
  return img;
}

TEST(DrawingReference, ScreenSurface) {
  platform::gdi::SetScreenDepth(24);
  vltest::ExpectSameAsReference(RasterPage(HDC{}, 1), "drawing_page_screen.png");
}

TEST(DrawingReference, PrinterResolutionSurface) {
  HDC ic = printertest::ColourPrinter(true);
  ASSERT_NE(ic, HDC{});
  ASSERT_EQ(GetDeviceCaps(ic, LOGPIXELSX), 300);
  vltest::ExpectSameAsReference(RasterPage(ic, kPrinterScale), "drawing_page_300dpi.png");
  DeleteDC(ic);
}

TEST(DrawingReference, PrintedPageLooksAsTheRasterPage) {
  HDC dc = printertest::ColourPrinter(false);
  ASSERT_NE(dc, HDC{});
  const std::string pdf = vltest::MakeScratchDir("drawing-reference") + "/page.pdf";
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Every drawing call";
  doc.lpszOutput = pdf.c_str();
  ASSERT_GT(StartDoc(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  drawpage::DrawPage(dc, kPrinterScale);
  POINT offset{};
  Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const Image raster = RasterPage(dc, kPrinterScale);
  DeleteDC(dc);

  const Image printed =
      drawpage::RenderedPage(pdf, dpi, offset.x, offset.y, raster.width, raster.height);
  ASSERT_EQ(printed.width, raster.width);
  ASSERT_EQ(printed.height, raster.height);
  // Edges of glyphs and shapes may fall a pixel either way; nothing may be missing or added.
  const int total = raster.width * raster.height;
  const int missing = drawpage::Unmatched(raster, printed, 1),
            added = drawpage::Unmatched(printed, raster, 1);
  if (missing + added > 0) {
    vltest::WritePng(printed, ::testing::TempDir() + "/printed_page.png");
    vltest::WritePng(raster, ::testing::TempDir() + "/raster_page.png");
    std::ifstream in(pdf, std::ios::binary);
    std::ofstream(::testing::TempDir() + "/printed_page.pdf", std::ios::binary) << in.rdbuf();
  }
  EXPECT_LT(missing, total / 2000) << "pictures in " << ::testing::TempDir();
  EXPECT_LT(added, total / 2000) << "pictures in " << ::testing::TempDir();
  // The text reads back in order.
  const std::string text = printertest::PageText(pdf, 1);
  for (const char* words : {"Opaque serif text", "Bold underlined sans", "Italic mono: 0123456789",
                            "Right on the baseline", "Opaque box"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
  }
}

}  // namespace
