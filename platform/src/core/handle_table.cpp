/*
 * Hands out 16-bit handles for objects of many kinds from one process-wide table, where the value
 * is the index of its slot. The table owns an object from AllocHandle until ReleaseHandle gives it
 * back. One mutex guards the slots, the list of freed values and the live counts.
 */
#include "handle_table.h"

#include <deque>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Slot {
  HandleKind kind = HandleKind::None;
  std::unique_ptr<HandleObject> object;
};

struct Table {
  std::mutex lock;
  // One slot for every 16-bit value, so any handle can be used as an index without a range check.
  std::vector<Slot> slots = std::vector<Slot>(0x10000);
  uint32_t nextFresh = kFirstHandle;
  std::deque<uint16_t> freed;
  size_t live[static_cast<size_t>(HandleKind::Count)] = {};
};

Table& table() {
  static Table* t = new Table;  // never destroyed: handles may be released during exit
  return *t;
}

}  // namespace

uint16_t AllocHandle(HandleKind kind, std::unique_ptr<HandleObject> object) {
  if (kind == HandleKind::None || kind == HandleKind::Count || !object) return 0;
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  uint16_t value;
  // There are 65278 fresh values, 0x0100 to 0xFFFD; until they run out, a stale handle cannot name
  // a newer object.
  if (t.nextFresh <= kLastHandle) {
    value = static_cast<uint16_t>(t.nextFresh++);
  } else if (!t.freed.empty()) {
    value = t.freed.front();
    t.freed.pop_front();
  } else {
    return 0;
  }
  t.slots[value].kind = kind;
  t.slots[value].object = std::move(object);
  t.live[static_cast<size_t>(kind)]++;
  return value;
}

HandleObject* LookupHandle(uint16_t value, HandleKind kind) {
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  const Slot& s = t.slots[value];
  // The lock covers only the lookup: the pointer is borrowed and valid until the handle is
  // released.
  return s.kind == kind && kind != HandleKind::None ? s.object.get() : nullptr;
}

HandleKind KindOfHandle(uint16_t value) {
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  return t.slots[value].kind;
}

std::unique_ptr<HandleObject> ReleaseHandle(uint16_t value, HandleKind kind) {
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  Slot& s = t.slots[value];
  if (s.kind != kind || kind == HandleKind::None) return nullptr;
  // Moved out rather than destroyed here, because a destructor that used the table would lock the
  // mutex a second time.
  std::unique_ptr<HandleObject> object = std::move(s.object);
  t.live[static_cast<size_t>(kind)]--;
  s.kind = HandleKind::None;
  t.freed.push_back(value);
  return object;
}

size_t LiveHandleCount(HandleKind kind) {
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  return kind < HandleKind::Count ? t.live[static_cast<size_t>(kind)] : 0;
}

}  // namespace platform
