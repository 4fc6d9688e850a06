// Reading a 4 MB RTF file that the office suite wrote (copies of a long licence-like text,
// made by bench/make-rtf-read-file and kept in the build folder) into a word-wrapped window,
// as READKALFILE reads one. Its peer in the same run: unrtf --text on the same file
// (read_ratio: the peer's time over ours). The peers are installed by
// scripts/install-bench-peers; without unrtf the benchmark says so and reports our time alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_timing.h"
#include "kal_bench_window.h"

namespace {

using bench::Clock;
using bench::Seconds;

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The file, made once and kept for later runs; empty when it cannot be made.
std::string RtfFile() {
  const std::filesystem::path file = std::filesystem::path(VL_BENCH_CACHE) / "licence.rtf";
  if (std::filesystem::exists(file)) return file.string();
  const std::string command = "sh '" VL_BENCH_SOURCE "/make-rtf-read-file' '" + file.string() + "'";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) return "";
  return file.string();
}

void BM_RtfReadFromFile(benchmark::State& bench) {
  const std::string path = RtfFile();
  if (path.empty()) {
    bench.SkipWithError("the RTF file could not be made (soffice missing?)");
    return;
  }
  bench::BenchWindow w(true, bench::kWidth, bench::kRows, 1, [](int32_t) { return std::string(); });
  if (!w.state()) {
    bench.SkipWithError("no control window");
    return;
  }
  double ours = 0;
  for (auto _ : bench) {
    const auto start = Clock::now();
    if (READKALFILE(w.hwnd(), path.c_str()) != 1 || w.state()->inputFormat != 3) {
      bench.SkipWithError("the read failed");
      return;
    }
    ours += Seconds(start);
  }
  bench.counters["lines"] = w.state()->lineCount;
  bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  if (!Installed("unrtf")) {
    std::printf("unrtf is not installed (scripts/install-bench-peers): no peer run\n");
    return;
  }
  const std::string command = "unrtf --text '" + path + "' >/dev/null 2>&1";
  constexpr int kRounds = 3;
  double peer = 0;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
      std::printf("unrtf failed on the file\n");
      return;
    }
    peer += Seconds(start);
  }
  const double runs = static_cast<double>(bench.iterations());
  if (ours > 0) bench.counters["read_ratio"] = (peer / kRounds) / (ours / runs);
}

BENCHMARK(BM_RtfReadFromFile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
