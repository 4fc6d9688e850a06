// What every benchmark program times with: seconds since a moment, and scratch files in the
// temporary folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

inline std::filesystem::path Scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace bench
