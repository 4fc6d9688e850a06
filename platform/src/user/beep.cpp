// MessageBeep: nothing sounds headless, so every beep is logged with its type.
#include <algorithm>
#include <mutex>
#include <vector>

#include "vlplatform/windows_state.h"

namespace {

// Records beep types in call order in one process-wide list, which the query functions read and
// ClearBeeps empties. Every access takes the list's lock, so beeps may come from several threads.
// The list is allocated once and not freed.
struct BeepLog {
  std::mutex lock;
  std::vector<UINT> beeps;
};

BeepLog& beepLog() {
  static BeepLog* b = new BeepLog;
  return *b;
}

}  // namespace

namespace platform::windows {

std::vector<UINT> Beeps() {
  BeepLog& b = beepLog();
  std::lock_guard<std::mutex> g(b.lock);
  // The copy is made while the lock is held, so the caller's list is unaffected by later beeps or
  // clearing.
  return b.beeps;
}

size_t BeepCount() {
  BeepLog& b = beepLog();
  std::lock_guard<std::mutex> g(b.lock);
  return b.beeps.size();
}

size_t BeepCount(UINT type) {
  BeepLog& b = beepLog();
  std::lock_guard<std::mutex> g(b.lock);
  return static_cast<size_t>(std::count(b.beeps.begin(), b.beeps.end(), type));
}

void ClearBeeps() {
  BeepLog& b = beepLog();
  std::lock_guard<std::mutex> g(b.lock);
  b.beeps.clear();
}

}  // namespace platform::windows

extern "C" {

void MessageBeep(UINT type) {
  BeepLog& b = beepLog();
  std::lock_guard<std::mutex> g(b.lock);
  b.beeps.push_back(type);
}

}  // extern "C"
