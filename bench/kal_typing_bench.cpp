// One typed character with its repaint, as the window receives it, on word-wrapped documents
// of about 1,000 and 100,000 lines; the character is taken out again with Backspace. Its peer
// in the same run: one ExtTextOut of the typed line's text, opaque, on the control's own DC
// in its font (line_ratio: a typed character against it; insert_ratio and backspace_ratio
// the two keys apart). Both are timed on the processor clock, so that other work on a busy
// machine does not land on one side of the ratio only.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "kal_bench_window.h"

namespace {

// Seconds of processor time the benchmark (one thread) has used.
double Now() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double Seconds(double since) { return Now() - since; }

// Seconds one ExtTextOut of the text takes on the window's DC in 10-point Arial.
double LineDrawTime(HWND hwnd, const std::string& text, int rowHeight) {
  HDC dc = GetDC(hwnd);
  HFONT font = CreateFont(-MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
                          0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  auto old = SelectObject(dc, font);
  RECT row{0, 0, bench::kWidth, static_cast<int16_t>(rowHeight)};
  constexpr int kRounds = 2000;
  const double start = Now();
  for (int i = 0; i < kRounds; ++i)
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &row, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  const double each = Seconds(start) / kRounds;
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(hwnd, dc);
  return each;
}

void BM_TypedCharacterWithRepaint(benchmark::State& bench) {
  const auto lines = static_cast<int32_t>(bench.range(0));
  bench::BenchWindow w(true, bench::kWidth, bench::kRows, lines / bench::kLinesPerParagraph,
                       bench::ProseParagraph);
  kal::WindowState* s = w.state();
  if (!s) {
    bench.SkipWithError("no control window");
    return;
  }
  bench::WrapWholeDocument(s);
  // The cursor inside a word in the middle of the document, the view around it.
  s->curLine = s->lineCount / 2;
  s->curCol = 10;
  s->topLine = s->curLine - bench::kRows / 2;
  KALREPAINT(w.hwnd(), 0);
  double inserting = 0, deleting = 0;
  int64_t typed = 0;
  for (auto _ : bench) {
    const double start = Now();
    SendMessage(w.hwnd(), WM_CHAR, 'x', 0);
    const double inserted = Now();
    SendMessage(w.hwnd(), WM_CHAR, 8, 0);
    deleting += Seconds(inserted);
    inserting += inserted - start;
    typed += 2;
  }
  const double typing = inserting + deleting;
  const kal::LineRecord* line = kal::Line(s, s->curLine);
  std::string text = line && line->text ? std::string(line->text, line->length) : std::string();
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 0x20) text.pop_back();
  const int rowHeight = s->defaultMetrics.tmHeight + s->defaultMetrics.tmExternalLeading;
  const double lineTime = LineDrawTime(w.hwnd(), text, rowHeight);
  bench.counters["lines"] = s->lineCount;
  if (typed > 0 && lineTime > 0) {
    bench.counters["line_ratio"] = typing / typed / lineTime;
    bench.counters["insert_ratio"] = inserting / (typed / 2) / lineTime;
    bench.counters["backspace_ratio"] = deleting / (typed / 2) / lineTime;
  }
}

BENCHMARK(BM_TypedCharacterWithRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
