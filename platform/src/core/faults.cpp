/*
 * Makes chosen operations fail on demand. Each kind of fault has a plan that lets a number of
 * calls succeed, fails the next ones and then disarms itself. FailAfter sets a plan and
 * ShouldFailArmed uses it up call by call, both under g_lock. The atomic g_armedFaults holds how
 * many plans are armed and can be read without the lock.
 */
#include "vlplatform/faults.h"

#include <atomic>
#include <climits>
#include <mutex>

namespace platform::faults {

std::atomic<int> g_armedFaults{0};

namespace {

struct Plan {
  bool armed = false;
  int successes = 0;
  int failures = 0;
  // Runs on over the whole process: neither a new plan nor clearing resets it, so compare two
  // readings.
  int injected = 0;
};

std::mutex g_lock;
Plan g_plans[static_cast<int>(Fault::Count)];
// Arms or disarms a plan and keeps the count in step; under g_lock.
void SetArmed(Plan* p, bool armed) {
  // Counts only real changes, so arming an armed plan again does not count it twice.
  if (p->armed != armed) g_armedFaults.fetch_add(armed ? 1 : -1, std::memory_order_relaxed);
  p->armed = armed;
}

Plan* PlanOf(Fault f) {
  int i = static_cast<int>(f);
  return i >= 0 && i < static_cast<int>(Fault::Count) ? &g_plans[i] : nullptr;
}

}  // namespace

const char* NameOf(Fault fault) {
  static const char* const names[] = {
      "GlobalAlloc",      "LocalAlloc",     "FileOpen",      "FileRead",      "FileWrite",
      "ProfileWrite",     "CreateWindow",   "LoadLibrary",   "ClipboardOpen", "PrinterStartDoc",
      "PrinterStartPage", "PrinterEndPage", "RegistryWrite", "CreateThread",  "SysAllocString"};
  static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(Fault::Count));
  int i = static_cast<int>(fault);
  return i >= 0 && i < static_cast<int>(Fault::Count) ? names[i] : "?";
}

void FailAfter(Fault fault, int successes, int failures) {
  std::lock_guard<std::mutex> g(g_lock);
  if (Plan* p = PlanOf(fault)) {
    SetArmed(p, failures > 0);
    p->successes = successes < 0 ? 0 : successes;
    p->failures = failures;
  }
}

void FailAlways(Fault fault) { FailAfter(fault, 0, INT_MAX); }

void Clear(Fault fault) {
  std::lock_guard<std::mutex> g(g_lock);
  if (Plan* p = PlanOf(fault)) SetArmed(p, false);
}

void ClearAll() {
  std::lock_guard<std::mutex> g(g_lock);
  for (Plan& p : g_plans) SetArmed(&p, false);
}

int Injected(Fault fault) {
  std::lock_guard<std::mutex> g(g_lock);
  Plan* p = PlanOf(fault);
  return p ? p->injected : 0;
}

// After FailAfter(f, 2, 1) two calls pass, the third fails and disarms the plan, and the fourth
// passes.
bool ShouldFailArmed(Fault fault) {
  std::lock_guard<std::mutex> g(g_lock);
  Plan* p = PlanOf(fault);
  if (!p || !p->armed) return false;
  if (p->successes > 0) {
    p->successes--;
    return false;
  }
  // INT_MAX means without end and is not counted down.
  if (p->failures != INT_MAX && --p->failures <= 0) SetArmed(p, false);
  p->injected++;
  return true;
}

}  // namespace platform::faults
