// The layer's one clock, real or virtual, and the tick-count calls that read it.
#include "vlplatform/clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>

#include "winbase.h"

namespace platform::clock {

namespace {

std::atomic<bool> g_virtual{false};
std::atomic<DWORD> g_virtualNow{0};

DWORD RealNow() {
  static const auto start = std::chrono::steady_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  start);
  return static_cast<DWORD>(static_cast<uint64_t>(ms.count()));
}

}  // namespace

void UseVirtual(DWORD start) {
  g_virtualNow.store(start);
  g_virtual.store(true);
}

void UseReal() { g_virtual.store(false); }

bool IsVirtual() { return g_virtual.load(); }

void Advance(DWORD ms) {
  if (g_virtual.load()) g_virtualNow.fetch_add(ms);
}

void AdvanceTo(DWORD tick) {
  if (!g_virtual.load()) return;
  DWORD now = g_virtualNow.load();
  while (static_cast<int32_t>(tick - now) > 0 && !g_virtualNow.compare_exchange_weak(now, tick)) {
  }
}

DWORD Now() { return g_virtual.load() ? g_virtualNow.load() : RealNow(); }

}  // namespace platform::clock

extern "C" {

DWORD GetTickCount() { return platform::clock::Now(); }
DWORD GetCurrentTime() { return platform::clock::Now(); }

}  // extern "C"
