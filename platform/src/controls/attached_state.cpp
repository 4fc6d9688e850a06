/*
 * Ties a shared state object to a window through a numeric key kept in the window's extra bytes,
 * where 0 means no state. AttachState draws a key from one mutex-guarded table, writes it to the
 * window and then registers the state; FindState goes from window to key to state. DetachState
 * removes the entry, marks the state gone and zeroes the key, while holders of the shared pointer
 * keep the object alive.
 */
#include "controls/attached_state.h"

#include <mutex>
#include <unordered_map>

namespace platform::controls {

namespace {

struct Table {
  std::mutex lock;
  uint32_t nextKey = 1;
  std::unordered_map<uint32_t, std::shared_ptr<AttachedState>> states;
};

Table& table() {
  static Table* t = new Table;  // never destroyed: windows may go during exit
  return *t;
}

uint32_t KeyOf(HWND hwnd, int offset) { return static_cast<uint32_t>(GetWindowLong(hwnd, offset)); }

}  // namespace

bool AttachState(HWND hwnd, int offset, std::shared_ptr<AttachedState> state) {
  if (!state || !IsWindow(hwnd)) return false;
  Table& t = table();
  uint32_t key;
  {
    std::lock_guard<std::mutex> g(t.lock);
    key = t.nextKey++;
    if (t.nextKey == 0) t.nextKey = 1;
  }
  SetWindowLong(hwnd, offset, static_cast<LONG_PTR>(key));
  if (KeyOf(hwnd, offset) != key) return false;  // no extra bytes there
  state->hwnd = hwnd;
  std::lock_guard<std::mutex> g(t.lock);
  t.states[key] = std::move(state);
  return true;
}

std::shared_ptr<AttachedState> FindState(HWND hwnd, int offset) {
  if (hwnd == HWND{}) return nullptr;
  uint32_t key = KeyOf(hwnd, offset);
  if (key == 0) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.states.find(key);
  // The handle must match as well, so a key that turns up in another window's bytes finds nothing.
  if (it == t.states.end() || it->second->hwnd != hwnd || it->second->gone) return nullptr;
  return it->second;
}

void DetachState(HWND hwnd, int offset) {
  uint32_t key = KeyOf(hwnd, offset);
  if (key == 0) return;
  // Outlives the lock below, so the destructor of a state whose last owner this is may call these
  // functions without deadlocking on the table's mutex.
  std::shared_ptr<AttachedState> dropped;
  Table& t = table();
  {
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.states.find(key);
    if (it == t.states.end() || it->second->hwnd != hwnd) return;
    dropped = std::move(it->second);
    t.states.erase(it);
  }
  dropped->gone = true;
  SetWindowLong(hwnd, offset, 0);
}

}  // namespace platform::controls
