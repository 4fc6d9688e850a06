// Text drawing against cairo in the same run: (a) 50 letter pages of 10-point Times New Roman
// printed with TextOut on the stand-in PostScript printer, against cairo's own text calls on a
// cairo PDF surface (time and file size); (b) a 60-character ExtTextOut line on a window DC,
// against cairo's glyphs on an image surface of the same size. Each reports ours / cairo's.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "windows.h"
#include "bench_timing.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Seconds;

// Both sides step 12 points a line from a 36-point top margin: the last of the 59 lines starts at
// 36 + 58 * 12 = 732, clear of the page's end at 792.
constexpr int kPages = 50, kLinesPerPage = 59;
constexpr int kLineLength = 92;
const char* const kFace = "Times New Roman";

// The text depends on n alone, so both sides print identical lines.
std::string Line(int n) {
  static const std::string words =
      "The planner page carries the day's appointments, the tasks still open and a note or two ";
  std::string line;
  while (static_cast<int>(line.size()) < kLineLength) line += words;
  // One copy of the words has 88 characters, so the loop appends two and the 176 are cut to 92.
  line.resize(kLineLength);
  line.replace(0, 6, std::to_string(100000 + n).substr(0, 6));
  return line;
}


double PrintOurs(const fs::path& pdf) {
  auto start = Clock::now();
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  // A negative height asks for the em size, as cairo's font size does, not the cell height: at 300
  // dpi, 10 points become -42.
  HFONT font = CreateFont(-MulDiv(10, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                          0, kFace);
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Text pages";
  // Keeps the path alive in a named string, because doc holds just a pointer into it.
  const std::string out = pdf.string();
  doc.lpszOutput = out.c_str();
  StartDoc(dc, &doc);
  const int lineHeight = MulDiv(12, dpi, 72);
  // n runs on across pages, from 0 to 2949, so no line repeats.
  for (int page = 0, n = 0; page < kPages; ++page) {
    StartPage(dc);
    HFONT old = static_cast<HFONT>(SelectObject(dc, font));
    for (int row = 0; row < kLinesPerPage; ++row, ++n) {
      const std::string text = Line(n);
      TextOut(dc, dpi / 2, dpi / 2 + row * lineHeight, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(dc, old);
    EndPage(dc);
  }
  EndDoc(dc);
  DeleteObject(font);
  DeleteDC(dc);
  return Seconds(start);
}

double PrintCairo(const fs::path& pdf) {
  auto start = Clock::now();
  // A PDF surface measures in points: 612 by 792 is a letter page, and the sizes below need no dpi
  // scaling.
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  for (int page = 0, n = 0; page < kPages; ++page) {
    for (int row = 0; row < kLinesPerPage; ++row, ++n) {
      // cairo places text by its baseline, TextOut by default by the top of the cell, hence the
      // extra 10.
      cairo_move_to(cr, 36, 36 + 10 + row * 12);
      cairo_show_text(cr, Line(n).c_str());
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing completes the PDF, so that work counts in the time returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return Seconds(start);
}

void BM_PrintedPagesAgainstCairoPdf(benchmark::State& state) {
  bench::RacePdfPrints(state, "text", PrintOurs, PrintCairo);
  state.counters["characters"] = kPages * kLinesPerPage * kLineLength;
}
BENCHMARK(BM_PrintedPagesAgainstCairoPdf)->Iterations(1)->Unit(benchmark::kSecond);

LRESULT CALLBACK Plain(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void BM_LineAgainstCairoGlyphs(benchmark::State& state) {
  WNDCLASS wc{};
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "TextBench";
  RegisterClass(&wc);
  constexpr int kWidth = 600, kHeight = 24;
  // A popup without border or caption leaves the whole 600 by 24 as client area, matching the
  // image.
  HWND hwnd = CreateWindow("TextBench", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, HWND{},
                           HMENU{}, HINSTANCE{}, nullptr);
  HDC dc = GetDC(hwnd);
  HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, kFace);
  HFONT old = static_cast<HFONT>(SelectObject(dc, font));
  const std::string text = Line(7).substr(0, 60);
  RECT box{0, 0, kWidth, kHeight};

  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(image);
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 16);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  // Must precede fetching the scaled font, which is built from the options then in effect.
  cairo_set_font_options(cr, options);
  // Null makes cairo allocate the array, which cairo_glyph_free releases at the end.
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  // The glyphs carry their own positions, baseline at 18, and are made once outside the timing;
  // ExtTextOut gets the string each round.
  cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 2, 18, text.c_str(),
                                   static_cast<int>(text.size()), &glyphs, &count, nullptr, nullptr,
                                   nullptr);

  constexpr int kRounds = 2000;
  double oursTime = 0, cairoTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i)
      ExtTextOut(dc, 2, 2, ETO_OPAQUE, &box, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    oursTime += Seconds(start);
    start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
      // The white paint is the counterpart of ETO_OPAQUE filling the box.
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_show_glyphs(cr, glyphs, count);
    }
    cairo_surface_flush(image);
    cairoTime += Seconds(start);
  }
  // Totals over all iterations; below 1 means ExtTextOut took less time.
  state.counters["time_ratio"] = oursTime / cairoTime;
  cairo_glyph_free(glyphs);
  cairo_font_options_destroy(options);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  // The old font goes back first, since a font still selected in a DC must not be deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(hwnd, dc);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_LineAgainstCairoGlyphs)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
