// Shapes printed against cairo in the same run: 50 letter pages, each with rows of ellipses,
// round rectangles, pies and stars under one-pixel and wide pens, filled solid, hatched and
// with a pattern brush, printed on the stand-in PostScript printer, against cairo drawing the
// same outlines and fills on a cairo PDF surface. Reports ours / cairo's time and file size.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "windows.h"
#include "bench_timing.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Seconds;

// 7 rows of 6 make 42 shapes a page, 2,100 in the whole job.
constexpr int kPages = 50, kRows = 7, kColumns = 6;
constexpr int kCell = 300;  // device pixels at 300 dpi: an inch


// Returns the seconds for the whole job, with making and deleting the DC, pens and brushes
// included, as PrintCairo includes its own setup and cleanup.
double PrintOurs(const fs::path& pdf) {
  auto start = Clock::now();
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  // CreateBitmap takes scan lines padded to 16 bits, so each 8-pixel row needs a second byte that
  // holds no pixels.
  static const uint8_t kRowsOfPattern[8 * 2] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF3, 0,
                                                0x0F, 0, 0x0F, 0, 0x0F, 0, 0x3F, 0};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, kRowsOfPattern);
  HBRUSH brushes[3] = {CreateSolidBrush(RGB(220, 40, 40)),
                       CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160)), CreatePatternBrush(bits)};
  // Width 0 is GDI's one-pixel pen at any scale. The other is 12 device pixels wide.
  HPEN pens[2] = {CreatePen(PS_SOLID, 0, RGB(0, 0, 0)), CreatePen(PS_SOLID, 12, RGB(0, 100, 0))};
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Shape pages";
  const std::string out = pdf.string();
  // The job information holds only a pointer, so the string is a named local that outlives
  // StartDoc.
  doc.lpszOutput = out.c_str();
  StartDoc(dc, &doc);
  for (int page = 0; page < kPages; ++page) {
    StartPage(dc);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        // Cells start 360 pixels apart, leaving a gap of 60. The last column ends at 150 + 5 * 360
        // + 300 = 2250 and the last row at 2610, inside a letter page of 2550 by 3300.
        const int x = 150 + column * kCell * 6 / 5, y = 150 + row * kCell * 6 / 5;
        // One number picks shape, pen and brush; adding the page shifts the mix from page to page.
        // On page 0, row 1, column 2 gives 8: an ellipse, the thin pen, the pattern brush.
        // PrintCairo must use the same formula to draw the same sequence.
        const int n = row * kColumns + column + page;
        auto oldPen = SelectObject(dc, pens[n % 2]);
        auto oldBrush = SelectObject(dc, brushes[n % 3]);
        switch (n % 4) {
          case 0:
            Ellipse(dc, x, y, x + kCell, y + kCell * 3 / 4);
            break;
          case 1:
            RoundRect(dc, x, y, x + kCell, y + kCell, kCell / 4, kCell / 5);
            break;
          case 2:
            // The two end points are the cell's top right and top left corners, so the default
            // counterclockwise sweep cuts out the upper quarter.
            Pie(dc, x, y, x + kCell, y + kCell, x + kCell, y, x, y);
            break;
          default: {
            const POINT star[] = {{x + kCell / 2, y},
                                  {x + kCell * 4 / 5, y + kCell},
                                  {x, y + kCell * 2 / 5},
                                  {x + kCell, y + kCell * 2 / 5},
                                  {x + kCell / 5, y + kCell}};
            Polygon(dc, star, 5);
          }
        }
        // Puts the DC's former objects back, so that no pen or brush is still selected when it is
        // deleted after the job.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
      }
    }
    EndPage(dc);
  }
  EndDoc(dc);
  for (HBRUSH b : brushes) DeleteObject(b);
  for (HPEN p : pens) DeleteObject(p);
  DeleteObject(bits);
  DeleteDC(dc);
  return Seconds(start);
}

// A repeated 8x8 cell, as cairo fills with a pattern.
cairo_pattern_t* Cell(bool hatch) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  // Cairo asks for a flush before its pixels are touched directly, and for the mark_dirty after
  // the loop so that it notices the change.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < 8; ++x) {
      // The hatch inks both diagonals; the other cell is a checkerboard of 4-pixel squares, where
      // row 0 inks columns 4 to 7 and row 4 columns 0 to 3.
      const bool ink = hatch ? (x == y || x == 7 - y) : ((x < 4) != (y < 4));
      row[x] = ink ? (hatch ? 0x0000A0u : 0xC80000u) : 0xFFFFFFu;
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  // The pattern holds its own reference to the image, so this one can go.
  cairo_surface_destroy(image);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  // A pattern matrix maps from page to pattern space, so scaling up shrinks the cell: 8 pixels
  // take 8 * 72 / 300 = 1.92 points, the size of 8 device pixels at 300 dpi.
  cairo_matrix_init_scale(&m, 300.0 / 72, 300.0 / 72);
  cairo_pattern_set_matrix(pattern, &m);
  return pattern;
}

double PrintCairo(const fs::path& pdf) {
  auto start = Clock::now();
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* hatch = Cell(true);
  cairo_pattern_t* pattern = Cell(false);
  // PDF surfaces measure in points, so a device pixel is 0.24 and a cell 72. The page of 612 by
  // 792 is letter size.
  const double unit = 72.0 / 300, cell = kCell * unit;
  for (int page = 0; page < kPages; ++page) {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const double x = (150 + column * kCell * 6 / 5) * unit;
        const double y = (150 + row * kCell * 6 / 5) * unit;
        const int n = row * kColumns + column + page;
        cairo_new_path(cr);
        switch (n % 4) {
          case 0:
            cairo_save(cr);
            cairo_translate(cr, x + cell / 2, y + cell * 3 / 8);
            // Stretches a unit circle to half-axes of 36 and 27 points. The restore comes before
            // the stroke, since otherwise the pen would be stretched as well.
            cairo_scale(cr, cell / 2, cell * 3 / 8);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            break;
          case 1:
            cairo_rectangle(cr, x, y, cell, cell);
            break;
          case 2:
            cairo_move_to(cr, x + cell / 2, y + cell / 2);
            // With y growing downward, -45 degrees points to the upper right, and decreasing
            // angles pass over the top to the upper left, the same quarter as in PrintOurs.
            cairo_arc_negative(cr, x + cell / 2, y + cell / 2, cell / 2, -M_PI / 4, -3 * M_PI / 4);
            cairo_close_path(cr);
            break;
          default:
            cairo_move_to(cr, x + cell / 2, y);
            cairo_line_to(cr, x + cell * 4 / 5, y + cell);
            cairo_line_to(cr, x, y + cell * 2 / 5);
            cairo_line_to(cr, x + cell, y + cell * 2 / 5);
            cairo_line_to(cr, x + cell / 5, y + cell);
            cairo_close_path(cr);
        }
        if (n % 3 == 0)
          cairo_set_source_rgb(cr, 0.86, 0.16, 0.16);
        else
          cairo_set_source(cr, n % 3 == 1 ? hatch : pattern);
        // Keeps the path, which the stroke below still needs.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, n % 2 ? 12 * unit : unit / 2);
        cairo_set_source_rgb(cr, 0, n % 2 ? 0.4 : 0, 0);
        cairo_stroke(cr);
      }
    }
    cairo_show_page(cr);
  }
  cairo_pattern_destroy(hatch);
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so its cost is timed and the file is complete when
  // RacePdfPrints takes its size.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return Seconds(start);
}

void BM_PrintedShapesAgainstCairoPdf(benchmark::State& state) {
  bench::RacePdfPrints(state, "shapes", PrintOurs, PrintCairo);
  state.counters["shapes"] = kPages * kRows * kColumns;
}
BENCHMARK(BM_PrintedShapesAgainstCairoPdf)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
