// Repaint passes of the rich-text control: a whole-window pass of a 60-row window, and the
// one-line pass (mode 2) that typing a character asks for, on documents of 1,000 and
// 100,000 lines.
#include <benchmark/benchmark.h>

#include <string>

#include "kal_bench_window.h"

namespace {

constexpr int kRows = 60;

// A 60-row window over a document of `lines` lines of ordinary text, its view in the middle.
class RepaintWindow : public bench::BenchWindow {
 public:
  explicit RepaintWindow(int32_t lines)
      : BenchWindow(false, 600, kRows, lines, [](int32_t i) {
          return "The quick brown fox jumps over the lazy dog, line " + std::to_string(i);
        }) {
    if (!state()) return;
    state()->topLine = state()->lineCount / 2;
    state()->curLine = state()->topLine + kRows / 2;
    KALREPAINT(hwnd(), 0);
    platform::input::Pump();
  }
};

void BM_WholeWindowRepaint(benchmark::State& bench) {
  RepaintWindow w(static_cast<int32_t>(bench.range(0)));
  if (!w.state()) {
    bench.SkipWithError("no control window");
    return;
  }
  for (auto _ : bench) benchmark::DoNotOptimize(KALREPAINT(w.hwnd(), 0));
  bench.counters["rows"] = w.state()->windowRows;
}

void BM_OneCharacterRepaint(benchmark::State& bench) {
  RepaintWindow w(static_cast<int32_t>(bench.range(0)));
  kal::WindowState* s = w.state();
  if (!s) {
    bench.SkipWithError("no control window");
    return;
  }
  kal::LineRecord* rec = kal::Line(s, s->curLine);
  s->curCol = 4;
  char c = 'a';
  for (auto _ : bench) {
    // The character typed at the cursor changes, and the pass redraws its line.
    rec->text[4] = c;
    c = c == 'z' ? 'a' : static_cast<char>(c + 1);
    s->repaintMode = kal::kRepaintCursorLine;
    s->wrapScope = 1;
    benchmark::DoNotOptimize(kal::PaintWindow(s));
  }
}

BENCHMARK(BM_WholeWindowRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneCharacterRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
