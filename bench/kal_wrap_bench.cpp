// Word wrap of the rich-text control: wrapping a document of about 100,000 lines (6 MB of
// ordinary prose) from scratch, and rewrapping the cursor's paragraph after a keystroke on
// documents of 1,000 and 100,000 lines.
#include <benchmark/benchmark.h>

#include <string>

#include "kal_bench_window.h"

namespace {

using bench::kLinesPerParagraph;
using bench::kRows;
using bench::kWidth;

class WrapWindow : public bench::BenchWindow {
 public:
  // `lines` wrapped lines' worth of paragraphs, not yet wrapped.
  explicit WrapWindow(int32_t lines)
      : BenchWindow(true, kWidth, kRows, lines / kLinesPerParagraph, bench::ProseParagraph) {}
  void WrapAll() { bench::WrapWholeDocument(state()); }
};

void BM_WrapFromScratch(benchmark::State& bench) {
  const auto lines = static_cast<int32_t>(bench.range(0));
  int32_t wrapped = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    {
      WrapWindow w(lines);
      if (!w.state()) {
        bench.SkipWithError("no control window");
        break;
      }
      bench.ResumeTiming();
      w.WrapAll();
      bench.PauseTiming();
      wrapped = w.state()->lineCount;
    }
    bench.ResumeTiming();
  }
  bench.counters["lines"] = wrapped;
}

// A character typed in the middle of a paragraph in the middle of the document and taken out
// again, each followed by the rewrap of the window's lines that the repaint driver asks for.
void BM_KeystrokeRewrap(benchmark::State& bench) {
  WrapWindow w(static_cast<int32_t>(bench.range(0)));
  kal::WindowState* s = w.state();
  if (!s) {
    bench.SkipWithError("no control window");
    return;
  }
  w.WrapAll();
  const int32_t line = s->lineCount / 2;
  s->topLine = line - kRows / 2;
  for (auto _ : bench) {
    for (char mode : {'B', 'D'}) {
      kal::MoveLineChars(s, line, 10, 1, mode);
      if (mode == 'B') kal::Line(s, line)->text[10] = 'x';
      s->curLine = line;
      s->curCol = 11;
      s->wrapScope = 2;
      kal::WordWrap(s, s->topLine, s->windowRows + 10);
    }
  }
  bench.counters["lines"] = s->lineCount;
}

BENCHMARK(BM_WrapFromScratch)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeRewrap)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
