// Scroll-bar state, per window and bar.
#include "user/scroll_state.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform::scroll {

namespace {

// One map holds the bars of all windows, and the lock guards each access to it. Read hands out
// copies, so a change counts only once Write stores the whole state back.
struct Registry {
  std::mutex lock;
  std::unordered_map<uint32_t, BarState> bars;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives windows destroyed during exit
  return *r;
}

// The low two bits hold the bar: handle 5 with SB_VERT (1) gives 21.
uint32_t KeyOf(HWND hwnd, int bar) {
  return (static_cast<uint32_t>(HandleValue(hwnd)) << 2) | static_cast<uint32_t>(bar & 3);
}

}  // namespace

BarState Read(HWND hwnd, int bar) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.bars.find(KeyOf(hwnd, bar));
  if (it != r.bars.end()) return it->second;
  BarState fresh;
  if (bar != SB_CTL) fresh.maxPos = 100;
  return fresh;
}

void Write(HWND hwnd, int bar, const BarState& state) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.bars[KeyOf(hwnd, bar)] = state;
}

// Without this, a new window given the same handle would inherit the old state.
void ForgetWindow(HWND hwnd) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  for (int bar : {SB_HORZ, SB_VERT, SB_CTL}) r.bars.erase(KeyOf(hwnd, bar));
}

int Clamp(const BarState& state, int pos) {
  // std::clamp needs ordered bounds, so a range of 100 to 0 is swapped first.
  int lo = std::min(state.minPos, state.maxPos), hi = std::max(state.minPos, state.maxPos);
  return std::clamp(pos, lo, hi);
}

bool IsControl(HWND hwnd) {
  char name[16];
  return IsWindow(hwnd) && GetClassName(hwnd, name, sizeof name) > 0 &&
         lstrcmpi(name, "ScrollBar") == 0;
}

}  // namespace platform::scroll
