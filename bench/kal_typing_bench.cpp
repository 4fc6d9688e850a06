// One typed character with its repaint, as the window receives it, on word-wrapped documents
// of about 1,000 and 100,000 lines; the character is taken out again with Backspace.
#include <benchmark/benchmark.h>

#include "kal_bench_window.h"

namespace {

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
  for (auto _ : bench) {
    SendMessage(w.hwnd(), WM_CHAR, 'x', 0);
    SendMessage(w.hwnd(), WM_CHAR, 8, 0);
  }
  bench.counters["lines"] = s->lineCount;
}

BENCHMARK(BM_TypedCharacterWithRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
