// The log of every request made of the scripted user. Requests may come from several
// threads (each with its own windows), so the store is locked; entries keep a serial number
// so that a dialog can complete its own entry after nested requests have been logged.
#include "log_store.h"

#include <mutex>
#include <vector>

namespace platform::user {

namespace {

struct Store {
  std::mutex lock;
  std::vector<LogEntry> entries;
  std::vector<uint64_t> serials;  // parallel to entries
  uint64_t next = 1;
};

Store& store() {
  static Store* s = new Store;  // never destroyed: requests may come during exit
  return *s;
}

}  // namespace

const std::vector<LogEntry>& Log() { return store().entries; }

void ClearLog() {
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  s.entries.clear();
  s.serials.clear();
}

std::vector<LogEntry> LogOf(Request request) {
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  std::vector<LogEntry> out;
  for (const LogEntry& e : s.entries) {
    if (e.request == request) out.push_back(e);
  }
  return out;
}

namespace detail {

uint64_t AddEntry(LogEntry entry) {
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  uint64_t serial = s.next++;
  s.entries.push_back(std::move(entry));
  s.serials.push_back(serial);
  return serial;
}

bool UpdateEntry(uint64_t serial, const std::function<void(LogEntry&)>& change) {
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  for (size_t i = s.serials.size(); i-- > 0;) {
    if (s.serials[i] == serial) {
      change(s.entries[i]);
      return true;
    }
  }
  return false;
}

}  // namespace detail

}  // namespace platform::user
