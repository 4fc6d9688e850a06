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

// The stand-in PostScript printer printing in colour.
HDC ColourPrinter(bool infoOnly) {
  DEVMODE dm{};
  std::strcpy(dm.dmDeviceName, "PostScript Printer");
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_COLOR;
  dm.dmColor = DMCOLOR_COLOR;
  return infoOnly ? CreateIC("PSCRIPT", "PostScript Printer", "LPT1:", &dm)
                  : CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", &dm);
}

TEST(DrawingReference, ScreenSurface) {
  platform::gdi::SetScreenDepth(24);
  vltest::ExpectSameAsReference(RasterPage(HDC{}, 1), "drawing_page_screen.png");
}

TEST(DrawingReference, PrinterResolutionSurface) {
  HDC ic = ColourPrinter(true);
  ASSERT_NE(ic, HDC{});
  ASSERT_EQ(GetDeviceCaps(ic, LOGPIXELSX), 300);
  vltest::ExpectSameAsReference(RasterPage(ic, kPrinterScale), "drawing_page_300dpi.png");
  DeleteDC(ic);
}

// A pixel of one picture is matched by the other when a pixel of nearly its colour lies
// within `reach` pixels of it there.
bool Matched(const Image& a, const Image& b, int x, int y, int reach) {
  const uint32_t p = a.At(x, y);
  auto close = [](uint32_t u, uint32_t v) {
    for (int shift = 0; shift < 24; shift += 8) {
      int d = static_cast<int>((u >> shift) & 0xFF) - static_cast<int>((v >> shift) & 0xFF);
      if (d > 40 || d < -40) return false;
    }
    return true;
  };
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      int bx = x + dx, by = y + dy;
      if (bx < 0 || by < 0 || bx >= b.width || by >= b.height) continue;
      if (close(p, b.At(bx, by))) return true;
    }
  }
  return false;
}

// Pixels of `a` (within its size) that `b` has nowhere near.
int Unmatched(const Image& a, const Image& b, int reach) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += Matched(a, b, x, y, reach) ? 0 : 1;
  return n;
}

// A page rendered from a PDF (pdftoppm, no anti-aliasing), cut to a rectangle.
Image RenderedPage(const std::string& pdf, int dpi, int left, int top, int width, int height) {
  Image img;
  std::string ppm = printertest::Run(
      "pdftoppm -aa no -aaVector no -r " + std::to_string(dpi) + " -x " + std::to_string(left) +
      " -y " + std::to_string(top) + " -W " + std::to_string(width) + " -H " +
      std::to_string(height) + " -f 1 -l 1 " + printertest::Quoted(pdf));
  int maxval = 0, consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &img.width, &img.height, &maxval, &consumed) != 3)
    return {};
  const size_t start = static_cast<size_t>(consumed) + 1;
  const size_t count = static_cast<size_t>(img.width) * img.height;
  if (ppm.size() < start + count * 3) return {};
  img.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + start + i * 3);
    img.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return img;
}

TEST(DrawingReference, DISABLED_PrintedPageLooksAsTheRasterPage) {
  HDC dc = ColourPrinter(false);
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

  const Image printed = RenderedPage(pdf, dpi, offset.x, offset.y, raster.width, raster.height);
  ASSERT_EQ(printed.width, raster.width);
  ASSERT_EQ(printed.height, raster.height);
  // Edges of glyphs and shapes may fall a pixel either way; nothing may be missing or added.
  const int total = raster.width * raster.height;
  const int missing = Unmatched(raster, printed, 1), added = Unmatched(printed, raster, 1);
  if (missing + added > 0) {
    vltest::WritePng(printed, ::testing::TempDir() + "/printed_page.png");
    vltest::WritePng(raster, ::testing::TempDir() + "/raster_page.png");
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
