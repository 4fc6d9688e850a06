/*
 * Keeps resource bytes in one process-wide map and hands out handles to them. Names are turned
 * into comparable keys before the store's lock is taken, and the map is touched only under that
 * lock. An entry gets its handle on the first Find and loses it when the entry is replaced or
 * removed. The bytes are shared and constant, so a caller already holding them can go on reading
 * after the entry is gone.
 */
#include "resources/registry.h"

#include <map>
#include <mutex>
#include <tuple>

#include "core/handle_table.h"

namespace platform::res {

Name::Name(const char* text) {
  // Has to come first: such a pointer carries a number in its low 16 bits and must not be read as
  // a string. Null also lands here and becomes number 0.
  if (IS_INTRESOURCE(text)) {
    isNumber = true;
    number = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(text));
    return;
  }
  // "#123" names number 123; anything else after '#' (or too large a number) stays a text.
  if (text[0] == '#' && text[1] != '\0') {
    uint32_t value = 0;
    const char* p = text + 1;
    // Stopping once value passes 0xFFFF keeps it from overflowing on long digit runs. "#65536"
    // ends the loop at 65536 and fails the range test below, and "#12a" stops at 'a', so both stay
    // texts.
    for (; *p >= '0' && *p <= '9' && value <= 0xFFFF; ++p) value = value * 10 + (*p - '0');
    if (*p == '\0' && value <= 0xFFFF) {
      isNumber = true;
      number = static_cast<uint16_t>(value);
      return;
    }
  }
  this->text = text;
}

namespace registry {

namespace {

// A name as the store compares it: texts upper-cased the way FindResource upper-cases them.
struct Key {
  bool isNumber;
  uint16_t number;
  std::string text;
  bool operator<(const Key& o) const {
    return std::tie(isNumber, number, text) < std::tie(o.isNumber, o.number, o.text);
  }
};

// The field that does not apply gets a fixed value, so it cannot make equal names differ. Number 5
// and the text "5" remain distinct through isNumber.
Key KeyOf(const Name& n) {
  if (n.isNumber) return Key{true, n.number, {}};
  std::string upper = n.text;
  if (!upper.empty()) AnsiUpperBuff(upper.data(), static_cast<UINT>(upper.size()));
  return Key{false, 0, std::move(upper)};
}

struct EntryKey {
  uint16_t module;
  Key type;
  Key name;
  bool operator<(const EntryKey& o) const {
    return std::tie(module, type, name) < std::tie(o.module, o.type, o.name);
  }
};

struct Entry {
  SharedBytes bytes;
  uint16_t handle = 0;
};

// What an HRSRC names: the entry's module and bytes at the time it was found.
struct ResourceObject : HandleObject {
  ResourceObject(uint16_t module, SharedBytes bytes) : module(module), bytes(std::move(bytes)) {}
  uint16_t module;
  SharedBytes bytes;
};

struct Store {
  std::mutex lock;
  std::map<EntryKey, Entry> entries;
};

Store& store() {
  static Store* s = new Store;  // never destroyed: libraries may unload during exit
  return *s;
}

// Called with the store locked, so no handle of the kind is released while it is read.
void DropHandle(Entry& e) {
  if (e.handle) ReleaseHandle(e.handle, HandleKind::Resource);
  // Add keeps the entry after this call, so a stale value here would make the next Find return a
  // released handle.
  e.handle = 0;
}

}  // namespace

void Add(HINSTANCE module, const Name& type, const Name& name, Bytes bytes) {
  EntryKey key{HandleValue(module), KeyOf(type), KeyOf(name)};
  // Built before locking, so other threads do not wait on this allocation.
  auto shared = std::make_shared<const Bytes>(std::move(bytes));
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  // Creates the entry when the key is new; its handle is then 0 and DropHandle does nothing.
  Entry& e = s.entries[key];
  DropHandle(e);
  e.bytes = std::move(shared);
}

bool Remove(HINSTANCE module, const Name& type, const Name& name) {
  EntryKey key{HandleValue(module), KeyOf(type), KeyOf(name)};
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.entries.find(key);
  if (it == s.entries.end()) return false;
  DropHandle(it->second);
  s.entries.erase(it);
  return true;
}

void RemoveModule(HINSTANCE module) {
  uint16_t m = HandleValue(module);
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  for (auto it = s.entries.begin(); it != s.entries.end();) {
    if (it->first.module == m) {
      DropHandle(it->second);
      // erase returns the following entry; the erased iterator must not be advanced.
      it = s.entries.erase(it);
    } else {
      ++it;
    }
  }
}

HRSRC Find(HINSTANCE module, const Name& type, const Name& name) {
  EntryKey key{HandleValue(module), KeyOf(type), KeyOf(name)};
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.entries.find(key);
  if (it == s.entries.end()) return HRSRC{};
  Entry& e = it->second;
  // The handle's object shares the bytes instead of copying them, and later finds reuse the handle
  // until DropHandle clears it.
  if (!e.handle)
    e.handle =
        AllocHandle(HandleKind::Resource, std::make_unique<ResourceObject>(key.module, e.bytes));
  return static_cast<HRSRC>(e.handle);
}

SharedBytes BytesOf(HINSTANCE module, HRSRC resource) {
  Store& s = store();
  // Held across the lookup and the copy of the pointer, so DropHandle cannot release the object in
  // between. The returned pointer then keeps the bytes alive by itself.
  std::lock_guard<std::mutex> g(s.lock);
  auto* obj = Lookup<ResourceObject>(resource, HandleKind::Resource);
  if (!obj || obj->module != HandleValue(module)) return nullptr;
  return obj->bytes;
}

SharedBytes BytesOf(HINSTANCE module, const Name& type, const Name& name) {
  EntryKey key{HandleValue(module), KeyOf(type), KeyOf(name)};
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.entries.find(key);
  return it == s.entries.end() ? nullptr : it->second.bytes;
}

// Gaps are not filled: numbers 1, 2 and 7 give 8, and once 65535 is used the answer is nullopt
// even if lower numbers are free. Text names are skipped. Nothing is reserved, so the number stays
// free only until some caller adds it.
std::optional<uint16_t> NextFreeNumber(HINSTANCE module, const Name& type) {
  uint16_t m = HandleValue(module);
  Key t = KeyOf(type);
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  uint32_t highest = 0;
  for (const auto& [k, e] : s.entries)
    if (k.module == m && !(k.type < t) && !(t < k.type) && k.name.isNumber)
      highest = std::max<uint32_t>(highest, k.name.number);
  if (highest >= 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(highest + 1);
}

}  // namespace registry

void AddResource(HINSTANCE module, const Name& type, const Name& name, Bytes bytes) {
  registry::Add(module, type, name, std::move(bytes));
}

void RemoveResources(HINSTANCE module) { registry::RemoveModule(module); }

}  // namespace platform::res
