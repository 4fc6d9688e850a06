// OutputDebugString: kept in a log that tests read, and copied to stderr when VL_DEBUG is
// set.
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "vlplatform/kernel.h"
#include "winbase.h"

namespace {

// The log keeps the most recent texts only, so a long run cannot grow it without bound.
constexpr size_t kMaxEntries = 10000;

struct Log {
  std::mutex lock;
  std::vector<std::string> entries;
};

Log& L() {
  static Log* log = new Log;
  return *log;
}

}  // namespace

namespace platform {

std::vector<std::string> DebugOutput() {
  std::lock_guard<std::mutex> g(L().lock);
  return L().entries;
}

void ClearDebugOutput() {
  std::lock_guard<std::mutex> g(L().lock);
  L().entries.clear();
}

}  // namespace platform

extern "C" {

void OutputDebugString(LPCSTR text) {
  if (!text) return;
  {
    std::lock_guard<std::mutex> g(L().lock);
    auto& e = L().entries;
    if (e.size() >= kMaxEntries) e.erase(e.begin(), e.begin() + kMaxEntries / 10);
    e.emplace_back(text);
  }
  if (std::getenv("VL_DEBUG")) std::fputs(text, stderr);
}

}  // extern "C"
