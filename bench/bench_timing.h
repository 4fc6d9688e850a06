// What every benchmark program times with: seconds since a moment, and scratch files in the
// temporary folder (named after the process, so that two runs at once keep apart).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

inline std::filesystem::path Scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

// Prints the same document with ours and with the peer once per iteration, each into its own
// scratch PDF, and reports the time and size ratios (ours over the peer's). Each print answers
// the seconds it took.
template <class Ours, class Peer>
void RacePdfPrints(benchmark::State& state, const std::string& name, Ours printOurs,
                   Peer printPeer) {
  const std::filesystem::path ours = Scratch("vl-bench-" + name + "-ours.pdf");
  const std::filesystem::path theirs = Scratch("vl-bench-" + name + "-peer.pdf");
  double oursTime = 0, peerTime = 0;
  for (auto _ : state) {
    oursTime += printOurs(ours);
    peerTime += printPeer(theirs);
  }
  state.counters["time_ratio"] = oursTime / peerTime;
  state.counters["size_ratio"] = static_cast<double>(std::filesystem::file_size(ours)) /
                                 static_cast<double>(std::filesystem::file_size(theirs));
  std::filesystem::remove(ours);
  std::filesystem::remove(theirs);
}

}  // namespace bench
