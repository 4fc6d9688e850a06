// Reading a native document of 100,000 lines from a file, as READKALFILE reads one. Its peer
// in the same run: reading the same bytes with std::fread in one call (read_ratio: the read
// against it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kal_bench_window.h"
#include "bench_timing.h"

namespace {

using bench::Clock;
using bench::Seconds;


// Cuts paragraph n to its first 60 characters. ProseParagraph builds at least 285 before its
// ending character 21, so the cut drops that ending and each line is exactly 60 long.
std::string ShortLine(int32_t n) { return bench::ProseParagraph(n).substr(0, 60); }

void BM_NativeReadFromFile(benchmark::State& bench) {
  const auto lines = static_cast<int32_t>(bench.range(0));
  bench::BenchWindow w(false, bench::kWidth, bench::kRows, lines, ShortLine);
  if (!w.state()) {
    bench.SkipWithError("no control window");
    return;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kal_read_bench";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "BENCH.DOC").string();
  KALSETOUTPUTFORMAT(w.hwnd(), 0);
  if (SAVEKALFILE(w.hwnd(), path.c_str()) != 1) {
    bench.SkipWithError("the save failed");
    return;
  }
  double reading = 0;
  int64_t reads = 0;
  for (auto _ : bench) {
    const auto start = Clock::now();
    // A return of 1 is not enough: the window must also hold as many lines as were saved, or the
    // pass counts as failed.
    if (READKALFILE(w.hwnd(), path.c_str()) != 1 || w.state()->lineCount != lines) {
      bench.SkipWithError("the read failed");
      break;
    }
    reading += Seconds(start);
    // Counts completed passes only, so a failed first read leaves it at zero and the ratio below
    // is not reported.
    ++reads;
  }
  const auto size = std::filesystem::file_size(path);
  // Allocated before the clock starts, so the peer's time covers only opening, reading and closing
  // the file.
  std::vector<char> bytes(size);
  double peer = 0;
  constexpr int kRounds = 5;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
    }
    peer += Seconds(start);
  }
  std::filesystem::remove_all(folder);
  bench.counters["bytes"] = static_cast<double>(size);
  // Compares averages, since the two sides run different numbers of rounds: 3 reads in 0.6 s
  // against 5 peer reads in 0.05 s give 0.2 / 0.01 = 20.
  if (reads > 0 && peer > 0) bench.counters["read_ratio"] = reading / reads / (peer / kRounds);
}

BENCHMARK(BM_NativeReadFromFile)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
