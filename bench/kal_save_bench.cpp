// Saving a document of 100,000 lines in the native format to a file, as CLOSEKAL and
// SAVEKALFILE save. Its peer in the same run: writing the same bytes with std::fwrite in one
// call (write_ratio: the save against it).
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


// The first 60 characters of paragraph n, which has at least 285 before its ending character 21,
// so that no line carries the ending.
std::string ShortLine(int32_t n) { return bench::ProseParagraph(n).substr(0, 60); }

// Reads the file in 64 KB pieces until fread gives nothing more. A file that cannot be opened
// gives an empty vector.
std::vector<char> FileBytes(const std::string& path) {
  std::vector<char> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

void BM_NativeSaveToFile(benchmark::State& bench) {
  const auto lines = static_cast<int32_t>(bench.range(0));
  bench::BenchWindow w(false, bench::kWidth, bench::kRows, lines, ShortLine);
  kal::WindowState* s = w.state();
  if (!s) {
    bench.SkipWithError("no control window");
    return;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kal_save_bench";
  std::filesystem::create_directories(folder);
  const std::string dir = folder.string();
  // The peer writes to a file of its own in the same folder, so both sides use the same file
  // system and the saved document is left as it is.
  const std::string path = dir + "/BENCH.DOC", peer = dir + "/PEER.DOC";
  KALSETOUTPUTFORMAT(w.hwnd(), 0);
  double saving = 0;
  int64_t saves = 0;
  for (auto _ : bench) {
    const auto start = Clock::now();
    if (SAVEKALFILE(w.hwnd(), path.c_str()) != 1) {
      bench.SkipWithError("the save failed");
      break;
    }
    saving += Seconds(start);
    // Reached only after a successful save, so a failure leaves both the sum and the count without
    // that pass.
    ++saves;
  }
  // Read back outside both timings, so that the peer writes exactly as many bytes as the save left
  // on disk.
  const std::vector<char> bytes = FileBytes(path);
  double writing = 0;
  constexpr int kRounds = 5;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    // Opening with "wb" empties the file, so each round writes it whole. The close is timed too,
    // because it flushes what stdio still buffers.
    if (FILE* f = std::fopen(peer.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    writing += Seconds(start);
  }
  std::filesystem::remove_all(folder);
  bench.counters["bytes"] = static_cast<double>(bytes.size());
  // Average against average: 3 saves in 0.9 s and 5 writes in 0.1 s give 0.3 / 0.02 = 15.
  if (saves > 0 && writing > 0) bench.counters["write_ratio"] = saving / saves / (writing / kRounds);
}

BENCHMARK(BM_NativeSaveToFile)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
