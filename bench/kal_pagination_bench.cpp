// Pagination of the rich-text control in print view on the stand-in PostScript printer: a
// 4 MB document of ordinary prose paginated from scratch beside wrapping the same document
// (the ratio is the counter "paginate/wrap"), and the repagination a keystroke on page 200
// causes beside paginating from page 200 to the end ("keystroke/from page 200"; the typing
// itself is "typing/from page 200").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "kal.h"
#include "kal_bench_window.h"
#include "testsupport/hosted_control.h"
#include "testsupport/internal_api.h"
#include "vlplatform/printers.h"
#include "bench_timing.h"

namespace {

using bench::Seconds;

constexpr size_t kDocumentBytes = 4u << 20;

// A print-view window of 10-point text holding the 4 MB document, not yet wrapped.
class PagedWindow {
 public:
  PagedWindow() {
    static const bool printers = [] {
      char buffer[8];
      GetProfileString("windows", "device", "", buffer, sizeof buffer);
      platform::printers::InstallPrinters();
      WriteProfileString("windows", "device", "PostScript Printer,PSCRIPT,LPT1:");
      return true;
    }();
    (void)printers;
    kaltest::HostedOptions o;
    o.kalStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW;
    o.width = 600;
    o.height = 400;
    o.pointSize = 10;
    w_ = std::make_unique<kaltest::HostedControl>(
        kaltest::HostedControl::Host{"BenchHost", DefWindowProc, 800, 1200, false}, o);
    kal::WindowState* s = state();
    if (!s) return;
    const int32_t paragraphs =
        static_cast<int32_t>(kDocumentBytes / (bench::ProseParagraph(0).size() + 2));
    kaltest::SetLineCount(s, paragraphs);
    for (int32_t i = 0; i < s->lineCount; ++i) kaltest::SetLineText(s, i, bench::ProseParagraph(i));
    s->linesPaginated = 0;
    s->paginationModifyCount = -1;
  }
  kal::WindowState* state() const { return w_ ? w_->state() : nullptr; }
  HWND hwnd() const { return w_->hwnd(); }

 private:
  std::unique_ptr<kaltest::HostedControl> w_;
};


void BM_PaginateFromScratch(benchmark::State& bench) {
  double paginate = 0, wrap = 0;
  int16_t pages = 0;
  for (auto _ : bench) {
    {
      PagedWindow w;
      if (!w.state()) {
        bench.SkipWithError("no control window");
        return;
      }
      const auto start = std::chrono::steady_clock::now();
      KALREPAGINATE(w.hwnd(), 0);
      paginate += Seconds(start);
      pages = w.state()->pageCount;
    }
    {
      // The peer: wrapping the same document, the whole of it at once.
      PagedWindow w;
      const auto start = std::chrono::steady_clock::now();
      w.state()->wrapScope = 3;
      kal::WordWrap(w.state(), 0, w.state()->lineCount);
      wrap += Seconds(start);
    }
  }
  bench.counters["pages"] = pages;
  bench.counters["paginate/wrap"] = wrap > 0 ? paginate / wrap : 0;
}

void BM_KeystrokeOnPage200(benchmark::State& bench) {
  PagedWindow w;
  kal::WindowState* s = w.state();
  if (!s) {
    bench.SkipWithError("no control window");
    return;
  }
  KALREPAGINATE(w.hwnd(), 0);
  if (s->pageCount <= 200) {
    bench.SkipWithError("fewer than 201 pages");
    return;
  }
  double keystroke = 0, fromPage = 0, typing = 0;
  for (auto _ : bench) {
    const int32_t line = KALGETPAGEFIRSTLINE(w.hwnd(), 200) + 3;
    // A character typed in the middle of a paragraph on page 200, then the repagination after
    // it.
    auto start = std::chrono::steady_clock::now();
    s->curLine = line;
    s->curCol = 10;
    SendMessage(w.hwnd(), WM_CHAR, 'x', 0);
    typing += Seconds(start);
    start = std::chrono::steady_clock::now();
    while (kal::Repaginate(s, 1, 0, 0, 0)) {
    }
    keystroke += Seconds(start);
    // The peer: paginating from page 200 to the end.
    s->linesPaginated = KALGETPAGEFIRSTLINE(w.hwnd(), 200);
    s->paginationModifyCount = -1;
    start = std::chrono::steady_clock::now();
    while (kal::Repaginate(s, 1, 0, 0, 0)) {
    }
    fromPage += Seconds(start);
  }
  bench.counters["keystroke/from page 200"] = fromPage > 0 ? keystroke / fromPage : 0;
  bench.counters["typing/from page 200"] = fromPage > 0 ? typing / fromPage : 0;
}

BENCHMARK(BM_PaginateFromScratch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeOnPage200)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
