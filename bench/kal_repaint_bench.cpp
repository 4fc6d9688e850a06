// Repaint passes of the rich-text control: a whole-window pass of a 60-row window, and the
// one-line pass (mode 2) that typing a character asks for, on documents of 1,000 and
// 100,000 lines.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "control_window.h"
#include "kal.h"
#include "line_store.h"
#include "paint.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
#include "window_state.h"
#include "windows.h"

namespace {

constexpr int kRows = 60;

// A child control window 60 rows high over a document of `lines` lines of ordinary text.
class RepaintWindow {
 public:
  explicit RepaintWindow(int32_t lines) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = platform::ProgramInstance();
    wc.lpszClassName = "RepaintBenchHost";
    RegisterClass(&wc);
    host_ = CreateWindow("RepaintBenchHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                         1200, HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
    CreateArgs args{};
    args.width = 600;
    args.height = 400;
    args.initLine = 1;
    args.inputType = 'B';
    args.lineDelimiter = 13;
    args.outputFormat = 4;
    args.hInstance = platform::ProgramInstance();
    args.hParent = host_;
    args.style = WS_CHILD | WS_VISIBLE;
    std::strcpy(args.fontName, "Arial");
    args.pointSize = 10;
    hwnd_ = CREATEKALWINDOW(&args);
    platform::input::Pump();
    state_ = kal::GetWindowState(hwnd_);
    if (!state_) return;
    // As many pixels as 60 rows of the default font take.
    const int row = state_->defaultMetrics.tmHeight + state_->defaultMetrics.tmExternalLeading;
    MoveWindow(hwnd_, 0, 0, 600, row * kRows, TRUE);
    kal::GrowLineTable(state_, lines + 1);
    kal::MoveLineSlots(state_, state_->lineCount - 1, lines - state_->lineCount, 'A');
    const std::string text = "The quick brown fox jumps over the lazy dog, line ";
    for (int32_t i = 0; i < state_->lineCount; ++i) {
      const std::string t = text + std::to_string(i);
      kal::LineRecord* rec = kal::Line(state_, i);
      kal::LineAlloc(state_, i, rec->length, static_cast<int16_t>(t.size()));
      std::memcpy(rec->text, t.data(), t.size());
    }
    // The view in the middle of the document.
    state_->topLine = state_->lineCount / 2;
    state_->curLine = state_->topLine + kRows / 2;
    KALREPAINT(hwnd_, 0);
    platform::input::Pump();
  }
  ~RepaintWindow() {
    if (state_) state_->modifyCount = 0;
    if (IsWindow(hwnd_)) CLOSEKAL(hwnd_, 0);
    if (IsWindow(host_)) DestroyWindow(host_);
    platform::input::Pump();
  }
  HWND hwnd() const { return hwnd_; }
  kal::WindowState* state() const { return state_; }

 private:
  HWND host_{};
  HWND hwnd_{};
  kal::WindowState* state_ = nullptr;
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
    s->repaintMode = 2;
    s->wrapScope = 1;
    benchmark::DoNotOptimize(kal::PaintWindow(s));
  }
}

BENCHMARK(BM_WholeWindowRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneCharacterRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
