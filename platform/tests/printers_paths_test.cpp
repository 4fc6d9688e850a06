// What a printed page holds for lines, shapes and brushes: curves, paths and hatch lines,
// pattern brushes as image patterns, and images only for what reads the page's pixels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "drawing_page_support.h"
#include "drivinit.h"
#include "printers_test_support.h"
#include "vltest.h"
#include "windows.h"

namespace {

// A printed document: its file, its bytes, the text of its streams inflated, and where the
// printable area lies on its page (pixels).
struct PrintedPdf {
  // `bytes` is the file as written, with its streams still packed; `content` is what Read could
  // inflate from them. An empty `bytes` means that printing or opening the file failed.
  std::string path, bytes, content;
  POINT offset{};

  // Searches the raw file, so it finds object dictionaries such as an image's or a pattern's, but
  // no text inside a compressed stream. Matches do not overlap.
  int Count(const std::string& pattern) const {
    const std::regex re(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), re),
                                          std::sregex_iterator()));
  }
  // Content operators: words between white space.
  int Operators(const std::string& op) const {
    // The lookahead leaves the closing white space unread, so it can also open the next match: "S
    // S " counts two, where consuming it would count one. `op` goes into the expression as it
    // stands, so an operator such as "f*" would need escaping.
    const std::regex re("(^|\\s)" + op + "(?=\\s)");
    return static_cast<int>(std::distance(std::sregex_iterator(content.begin(), content.end(), re),
                                          std::sregex_iterator()));
  }
};

// Unpacks one zlib stream and returns what came out before its end or the first error. Data that
// is not zlib therefore gives an empty string or a partial one rather than a failure.
std::string Inflate(const std::string& in) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  std::string out;
  char buffer[16384];
  int status = Z_OK;
  // Each pass offers an empty 16384-byte buffer and keeps only the part that was filled. The loop
  // ends on Z_STREAM_END or on an error; input that stops too early ends it as well, because
  // inflate then makes no progress and returns Z_BUF_ERROR.
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  return out;
}

PrintedPdf Read(const std::string& path) {
  PrintedPdf pdf;
  pdf.path = path;
  std::ifstream in(path, std::ios::binary);
  pdf.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  for (size_t at = pdf.bytes.find("stream\n"); at != std::string::npos;
       at = pdf.bytes.find("stream\n", at + 1)) {
    // 7 is the length of "stream\n", so `begin` is the first data byte. An end-of-line left before
    // "endstream" does no harm, as inflate stops at the end of the zlib data.
    const size_t begin = at + 7, end = pdf.bytes.find("endstream", begin);
    if (end == std::string::npos) break;
    // The added newline gives the last operator of a stream the white space after it that
    // Operators asks for, and keeps it apart from whatever is appended next.
    pdf.content += Inflate(pdf.bytes.substr(begin, end - begin)) + "\n";
    at = end;
  }
  return pdf;
}

// Prints one page drawn by `draw` on the stand-in PostScript printer in colour.
PrintedPdf PrintPage(const std::string& name, const std::function<void(HDC)>& draw) {
  HDC dc = printertest::ColourPrinter(false);
  EXPECT_NE(dc, HDC{});
  // EXPECT_NE records the failure but does not return, so this leaves before the null DC is used.
  // The caller sees an empty `bytes`.
  if (dc == HDC{}) return {};
  const std::string path = vltest::MakeScratchDir("page-paths") + "/" + name + ".pdf";
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = name.c_str();
  // Naming an output sends the job to this file instead of the port, which is where Read looks for
  // it.
  doc.lpszOutput = path.c_str();
  EXPECT_GT(StartDoc(dc, &doc), 0);
  EXPECT_GT(StartPage(dc), 0);
  draw(dc);
  // Asked while the DC still exists, and kept for the edge case test, which needs it to line the
  // printed page up with a bitmap that starts at the printable area's corner.
  POINT offset{};
  Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  // The file is read only after EndDoc and DeleteDC, when the job is finished.
  PrintedPdf pdf = Read(path);
  pdf.offset = offset;
  return pdf;
}

// Selects a pen and a brush for the drawing, deleting them after.
void WithPenAndBrush(HDC dc, HPEN pen, HBRUSH brush, const std::function<void()>& draw) {
  // Takes over both handles: a caller must not use them again, and has to pass new ones for each
  // drawing. Stock objects may be passed too, since deleting one does nothing in the Windows API.
  // Only the pen and brush are put back; modes and colours that `draw` sets stay on the DC.
  auto oldPen = SelectObject(dc, pen);
  auto oldBrush = SelectObject(dc, brush);
  draw();
  // The old objects go back first, because a pen or brush must not be deleted while it is
  // selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

HBRUSH PatternBrush() {
  // CreateBitmap takes rows padded to 16 bits, so each 8-pixel row needs two bytes, the second of
  // them padding.
  static const uint8_t kRows[8 * 2] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF3, 0,
                                       0x0F, 0, 0x0F, 0, 0x0F, 0, 0x3F, 0};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, kRows);
  HBRUSH brush = CreatePatternBrush(bits);
  // The bitmap goes before the brush is ever used, so the brush has to hold its own copy of the
  // cell.
  DeleteObject(bits);
  return brush;
}

// The flags are checked both ways: a false fails when the page does hold such an operator or
// pattern. `pixels` is an exact count.
struct PageCase {
  const char* name;
  std::function<void(HDC)> draw;
  bool curves;   // curved outlines are Bezier curves
  bool strokes;  // lines are stroked paths
  bool tiles;    // pattern brushes and opaque hatches are tiling patterns of their cell
  int pixels;    // images of the page's pixels (what read the page)
};

TEST(PagePaths, ShapesAndBrushesArePathsNotPixels) {
  // Joined in this order the points make a five-pointed star that crosses itself. Its middle, for
  // example (120, 250), is wound round twice, so WINDING fills it where the default ALTERNATE
  // would leave a hole.
  const POINT star[] = {{100, 100}, {200, 400}, {0, 200}, {300, 200}, {50, 400}};
  const PageCase cases[] = {
      {"ellipse-hatched",
       [](HDC dc) {
         WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)),
                         CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160)),
                         [&] { Ellipse(dc, 100, 100, 700, 500); });
       },
       true, true, true, 0},
      {"roundrect-wide-pen",
       [](HDC dc) {
         WithPenAndBrush(dc, CreatePen(PS_INSIDEFRAME, 15, RGB(0, 120, 0)),
                         CreateSolidBrush(RGB(220, 40, 40)),
                         [&] { RoundRect(dc, 100, 100, 700, 500, 90, 60); });
       },
       true, false, false, 0},
      {"pie-chord-arc",
       [](HDC dc) {
         WithPenAndBrush(dc, CreatePen(PS_SOLID, 9, RGB(0, 0, 0)),
                         CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 160)), [&] {
                           // Arcs run counter-clockwise by default, from the ray through the first
                           // point to the ray through the second. Here that is from the top right
                           // corner to the top left, which gives the upper quarter of the ellipse.
                           Pie(dc, 100, 100, 400, 400, 400, 100, 100, 100);
                           Chord(dc, 500, 100, 800, 400, 800, 250, 500, 150);
                           Arc(dc, 900, 100, 1200, 400, 1200, 100, 900, 400);
                         });
       },
       true, true, true, 0},
      {"polygon-winding-wide-pen",
       [&star](HDC dc) {
         WithPenAndBrush(dc, CreatePen(PS_SOLID, 12, RGB(160, 80, 0)),
                         CreateHatchBrush(HS_CROSS, RGB(0, 0, 160)), [&] {
                           SetPolyFillMode(dc, WINDING);
                           Polygon(dc, star, 5);
                         });
       },
       false, true, true, 0},
      // Hatch lines over the page where the gaps show it.
      {"region-fills-transparent-hatch",
       [](HDC dc) {
         // The one case of this test whose hatch has a transparent background, so no tiling
         // pattern is expected. FillRect and FillRgn are handed the brush, while PatBlt uses the
         // selected one, so both ways of reaching a brush are covered.
         SetBkMode(dc, TRANSPARENT);
         HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(200, 0, 0));
         RECT r{100, 100, 600, 400};
         FillRect(dc, &r, hatch);
         HRGN round = CreateEllipticRgn(700, 100, 1200, 400);
         FillRgn(dc, round, hatch);
         DeleteObject(round);
         SelectObject(dc, hatch);
         PatBlt(dc, 100, 500, 500, 200, PATCOPY);
         // Takes the hatch out of the DC so that it can be deleted.
         SelectObject(dc, GetStockObject(WHITE_BRUSH));
         DeleteObject(hatch);
       },
       false, false, false, 0},
      {"lines-thin-styled-wide",
       [](HDC dc) {
         const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
         int y = 100;
         // The four thin lines start at y = 100, 150, 200 and 250 and run 300 down, so the last
         // ends at 550, above the wide zigzag that starts at 600.
         for (int style : styles) {
           HPEN pen = CreatePen(style, 0, RGB(0, 0, 0));
           auto old = SelectObject(dc, pen);
           MoveToEx(dc, 100, y, nullptr);
           LineTo(dc, 900, y + 300);
           SelectObject(dc, old);
           DeleteObject(pen);
           y += 50;
         }
         HPEN wide = CreatePen(PS_SOLID, 20, RGB(0, 100, 160));
         auto old = SelectObject(dc, wide);
         const POINT zig[] = {{100, 600}, {300, 800}, {500, 600}, {700, 800}};
         Polyline(dc, zig, 4);
         SelectObject(dc, old);
         DeleteObject(wide);
       },
       false, true, false, 0},
      {"pattern-brush",
       [](HDC dc) {
         // A second brush with the same bits as the one passed below. The page must still hold a
         // single cell, so cells have to be shared by what they contain and not by brush handle.
         HBRUSH brush = PatternBrush();
         WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)), PatternBrush(), [&] {
           // A monochrome pattern has no colours of its own: its 0 bits take the text colour and
           // its 1 bits the background colour at the time of the fill.
           SetTextColor(dc, RGB(200, 0, 0));
           SetBkColor(dc, RGB(255, 255, 200));
           Ellipse(dc, 100, 100, 700, 500);
           RECT r{800, 100, 1200, 500};
           FillRect(dc, &r, brush);
         });
         DeleteObject(brush);
       },
       true, true, true, 0},
      // A shape reaching millions of pixels off the page is the region of pixels it shows.
      {"far-reaching-ellipse",
       [](HDC dc) {
         WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)),
                         CreateSolidBrush(RGB(220, 40, 40)), [&] {
                           // The extents count only in a mode that allows scaling, so the mode is
                           // set first. One unit then spans 30000 pixels, and the ellipse reaches
                           // 1000 * 30000 = 30 million pixels each way from the origin.
                           SetMapMode(dc, MM_ANISOTROPIC);
                           SetWindowExt(dc, 1, 1);
                           SetViewportExt(dc, 30000, 30000);
                           Ellipse(dc, -1000, -1000, 1000, 1000);
                         });
       },
       false, false, false, 0},
      // Only an operation that reads the page gives pixels.
      {"xor-rectangle",
       [](HDC dc) {
         WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)),
                         CreateSolidBrush(RGB(220, 40, 40)), [&] {
                           Rectangle(dc, 100, 100, 500, 400);
                           // XOR needs the colours already on the page, and this rectangle
                           // overlaps the first one from (300, 200) to (500, 400). The first is
                           // drawn in the default copy mode and needs none.
                           SetROP2(dc, R2_XORPEN);
                           Rectangle(dc, 300, 200, 700, 500);
                         });
       },
       false, true, false, 1},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintedPdf pdf = PrintPage(c.name, c.draw);
    // Stops the whole test, not just this case, when nothing was printed.
    ASSERT_FALSE(pdf.bytes.empty());
    // Pattern cells are the brushes' 8x8 bitmaps; any other image holds the page's pixels.
    const int cells = pdf.Count("/Width 8\\s+/Height 8\\s");
    // With a pattern brush this is 1 - 1 = 0, and for the XOR case 1 - 0 = 1. The cell pattern
    // relies on /Height following /Width directly in the dictionary.
    EXPECT_EQ(pdf.Count("/Subtype /Image") - cells, c.pixels);
    EXPECT_EQ(pdf.Count("/PatternType 1") > 0, c.tiles);
    // A brush's cell is held once however many fills use it.
    EXPECT_EQ(cells, c.tiles ? 1 : 0);
    // In PDF content `c` appends a cubic Bezier curve and `S` strokes the current path.
    EXPECT_EQ(pdf.Operators("c") > 0, c.curves);
    EXPECT_EQ(pdf.Operators("S") > 0, c.strokes);
  }
}

// The same drawing on a memory DC made like the printer: the pixels it gives there.
drawpage::Image RasterOf(const std::function<void(HDC)>& draw, int width, int height) {
  HDC ic = printertest::ColourPrinter(true);
  HDC mem = CreateCompatibleDC(ic);
  // Made from the printer's context and not from `mem`: a new memory DC holds a monochrome bitmap,
  // and a bitmap compatible with it would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(ic, width, height);
  auto old = SelectObject(mem, bitmap);
  // A new bitmap's contents are not defined, and the comparison counts whatever is not white as
  // ink.
  PatBlt(mem, 0, 0, width, height, WHITENESS);
  draw(mem);
  drawpage::Image img = drawpage::ReadBitmap(mem, bitmap, width, height);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  DeleteDC(ic);
  return img;
}

// `draw` runs twice, once on the printer and once on a memory DC, so it has to create its own pens
// and brushes on each call and rely on nothing left from the call before.
struct EdgeCase {
  const char* name;
  std::function<void(HDC)> draw;
};

// Corner cases of the outlines, pens and brushes print as the raster DC draws them, but for a
// pixel either way at their edges.
TEST(PagePaths, EdgeCasesPrintAsTheirPixels) {
  auto pen = [](int style, int width, COLORREF c) { return CreatePen(style, width, c); };
  // The outline crosses itself at (150, 100), which makes two triangles that meet in a point.
  const POINT bow[] = {{20, 20}, {280, 180}, {280, 20}, {20, 180}};
  // The doubled points give segments of no length at the start and in the middle of a dashed line.
  const POINT line[] = {{20, 20}, {20, 20}, {200, 60}, {200, 60}, {60, 180}};
  const EdgeCase cases[] = {
      {"empty-and-tiny-boxes",
       [&](HDC dc) {
         WithPenAndBrush(dc, pen(PS_SOLID, 0, RGB(0, 0, 0)), CreateSolidBrush(RGB(0, 160, 0)), [&] {
           // Boxes of no width, of one pixel and of two by three, then a rounding of 200 in a box
           // only 20 by 10, and a pie with no width.
           Ellipse(dc, 10, 10, 10, 40);
           Rectangle(dc, 20, 20, 21, 21);
           Ellipse(dc, 30, 30, 32, 33);
           RoundRect(dc, 40, 40, 60, 50, 200, 200);
           Pie(dc, 70, 20, 70, 80, 0, 0, 100, 100);
         });
         WithPenAndBrush(dc, pen(PS_SOLID, 9, RGB(0, 0, 160)), CreateSolidBrush(RGB(0, 160, 0)),
                         [&] { Ellipse(dc, 120, 40, 120, 40); });
       }},
      {"whole-pie-and-thin-chord",
       [&](HDC dc) {
         WithPenAndBrush(dc, pen(PS_SOLID, 0, RGB(0, 0, 0)),
                         CreateHatchBrush(HS_CROSS, RGB(160, 0, 0)), [&] {
                           // Equal start and end points mean the full ellipse, not an empty slice.
                           // The chord after it starts just above the rightmost point and runs
                           // almost all the way round to just below it, so only a sliver is cut
                           // off.
                           Pie(dc, 10, 10, 150, 110, 150, 60, 150, 60);
                           Chord(dc, 160, 10, 300, 110, 300, 58, 300, 62);
                           Chord(dc, 10, 120, 200, 190, 200, 120, 10, 190);
                         });
       }},
      {"styled-pens-on-curves",
       [&](HDC dc) {
         // In the default opaque mode the gaps of a styled pen are painted in the background
         // colour, so a gap left unpainted shows up as missing ink.
         SetBkColor(dc, RGB(255, 220, 0));
         WithPenAndBrush(dc, pen(PS_DOT, 0, RGB(0, 0, 160)),
                         static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), [&] {
                           Arc(dc, 10, 10, 150, 150, 150, 10, 10, 150);
                           Ellipse(dc, 160, 10, 300, 90);
                           Rectangle(dc, 160, 100, 300, 190);
                         });
       }},
      {"wide-and-inside-frame-pens",
       [&](HDC dc) {
         WithPenAndBrush(dc, pen(PS_SOLID, 14, RGB(0, 100, 160)),
                         CreateSolidBrush(RGB(255, 200, 200)), [&] {
                           Ellipse(dc, 20, 20, 280, 90);
                           Pie(dc, 20, 100, 140, 190, 140, 100, 20, 140);
                         });
         WithPenAndBrush(dc, pen(PS_INSIDEFRAME, 9, RGB(0, 120, 0)),
                         static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                         [&] { RoundRect(dc, 160, 100, 290, 190, 40, 30); });
       }},
      {"raster-operations-that-ignore-the-page",
       [&](HDC dc) {
         WithPenAndBrush(dc, pen(PS_SOLID, 3, RGB(0, 0, 160)),
                         CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0)), [&] {
                           // The result of these modes follows from the pen or brush, or is fixed,
                           // and R2_NOP leaves the page as it is, so its ellipse must add no ink.
                           SetROP2(dc, R2_NOTCOPYPEN);
                           Ellipse(dc, 10, 10, 140, 90);
                           SetROP2(dc, R2_BLACK);
                           Rectangle(dc, 160, 10, 290, 90);
                           SetROP2(dc, R2_NOP);
                           Ellipse(dc, 10, 100, 140, 190);
                           SetROP2(dc, R2_COPYPEN);
                         });
       }},
      {"brush-origins-and-transparent-hatch",
       [&](HDC dc) {
         // Shifts where the pattern's cell starts, so a print that ignores the brush origin puts
         // the cells in the wrong place.
         SetBrushOrg(dc, 3, 5);
         SetTextColor(dc, RGB(200, 0, 0));
         WithPenAndBrush(dc, pen(PS_SOLID, 0, RGB(0, 0, 0)), PatternBrush(),
                         [&] { Ellipse(dc, 10, 10, 140, 190); });
         SetBkMode(dc, TRANSPARENT);
         WithPenAndBrush(dc, static_cast<HPEN>(GetStockObject(NULL_PEN)),
                         CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 160)),
                         [&] { RoundRect(dc, 160, 10, 290, 190, 30, 30); });
       }},
      {"polygons-and-styled-polylines",
       [&](HDC dc) {
         WithPenAndBrush(dc, pen(PS_SOLID, 0, RGB(0, 0, 0)),
                         CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 160)),
                         [&] { Polygon(dc, bow, 4); });
         SetBkColor(dc, RGB(255, 220, 0));
         WithPenAndBrush(dc, pen(PS_DASHDOT, 0, RGB(160, 0, 0)),
                         static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), [&] {
                           // Moves the line down by 10 pixels, so its lowest point goes from 180
                           // to 190, still within the 200 rows compared.
                           OffsetViewportOrg(dc, 0, 10);
                           Polyline(dc, line, 5);
                         });
       }},
  };
  // Only this area is compared, so a case has to draw inside it.
  constexpr int kWidth = 300, kHeight = 200;
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintedPdf pdf = PrintPage(c.name, c.draw);
    const drawpage::Image raster = RasterOf(c.draw, kWidth, kHeight);
    const drawpage::Image printed =
        drawpage::RenderedPage(pdf.path, 300, pdf.offset.x, pdf.offset.y, kWidth, kHeight);
    ASSERT_EQ(printed.width, kWidth);
    ASSERT_EQ(printed.height, kHeight);
    // The allowance grows with the drawing: 1000 inked pixels allow 1000 / 25 + 8 = 48 stray ones,
    // and a nearly empty case still allows 8.
    int ink = 0;
    for (uint32_t p : raster.pixels) ink += p != 0xFFFFFF;
    // Compared in both directions, since ink lost in print and ink that print adds are separate
    // faults and one count would not show the other.
    const int missing = drawpage::Unmatched(raster, printed, 1);
    const int added = drawpage::Unmatched(printed, raster, 1);
    // Thin lines may print a pixel wider (a renderer takes every pixel a path touches), and
    // a styled pen's dashes fall a pixel either way.
    const int allowed = ink / 25 + 8;
    // The pictures are written before the checks below, whose messages name the folder, and only
    // for a case that is about to fail.
    if (missing > allowed || added > allowed) {
      vltest::WritePng(printed, ::testing::TempDir() + "/" + c.name + "-printed.png");
      vltest::WritePng(raster, ::testing::TempDir() + "/" + c.name + "-raster.png");
    }
    EXPECT_LE(missing, allowed) << "pictures in " << ::testing::TempDir();
    EXPECT_LE(added, allowed) << "pictures in " << ::testing::TempDir();
  }
}

}  // namespace
