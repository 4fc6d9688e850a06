// Printing a 4 MB document of 10-point prose to the PDF printer page by page through
// KALMERGEPRINT, as a host loops over NextStart. Its peer in the same run: the office suite's
// headless PDF conversion of the same text (merge_ratio: the peer's time over ours). The peer
// is installed by scripts/install-bench-peers; without it the benchmark says so and reports
// our time alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_timing.h"
#include "kal_bench_window.h"

namespace {

using bench::Clock;
using bench::Seconds;

constexpr int32_t kParagraphs = 14000;  // about 4 MB

bool PeerInstalled() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

void BM_MergePrintDocument(benchmark::State& bench) {
  bench::BenchWindow w(true, bench::kWidth, bench::kRows, kParagraphs, bench::ProseParagraph);
  if (!w.state()) {
    bench.SkipWithError("no control window");
    return;
  }
  KALSETOUTPUTFORMAT(w.hwnd(), 0);
  int32_t size = 0;
  HGLOBAL document = GETKALBUFFER(w.hwnd(), &size);
  if (!document || size <= 0) {
    bench.SkipWithError("the document could not be saved");
    return;
  }
  const RECT rect{300, 300, 2250, 3000};  // one inch in on letter paper at 300 dpi
  double ours = 0;
  int pages = 0;
  for (auto _ : bench) {
    const auto start = Clock::now();
    HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Prose";
    if (!dc || StartDoc(dc, &info) <= 0) {
      bench.SkipWithError("no print job");
      break;
    }
    MergePrintParams p{};
    p.Source = 'B';
    lstrcpy(p.FileName, "Prose");
    p.TextHandle = document;
    p.TextLength = size;
    p.LineDelimiter = 13;
    p.DeviceDC = dc;
    p.PrintRect = &rect;
    pages = 0;
    do {
      p.Start = p.NextStart;
      if (KALMERGEPRINT(&p) != 1) break;
      EndPage(dc);
      ++pages;
    } while (p.NextStart != 0);
    EndDoc(dc);
    DeleteDC(dc);
    ours += Seconds(start);
  }
  GlobalFree(document);
  bench.counters["pages"] = pages;

  if (!PeerInstalled()) {
    std::printf("soffice is not installed (scripts/install-bench-peers): no peer run\n");
    return;
  }
  const std::filesystem::path folder = bench::Scratch("kal_merge_print_bench");
  std::filesystem::create_directories(folder);
  {
    std::ofstream text(folder / "prose.txt", std::ios::binary);
    for (int32_t i = 0; i < kParagraphs; ++i) {
      std::string line = bench::ProseParagraph(i);
      if (!line.empty() && line.back() == 21) line.pop_back();
      text << line << "\r\n";
    }
  }
  const std::string command = "soffice --headless --convert-to pdf --outdir '" +
                              folder.string() + "' '" + (folder / "prose.txt").string() +
                              "' >/dev/null 2>&1";
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const double peer = Seconds(start);
  std::filesystem::remove_all(folder);
  if (status != 0) {
    std::printf("the peer conversion failed\n");
    return;
  }
  const double runs = static_cast<double>(bench.iterations());
  if (ours > 0) bench.counters["merge_ratio"] = peer / (ours / runs);
}

BENCHMARK(BM_MergePrintDocument)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
