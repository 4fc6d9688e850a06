// Atom tables: the global one (window classes, registered messages, clipboard formats) and
// the program's local one. String atoms run from 0xC000 to 0xFFFF, are found without regard
// to case and are reference counted; "#123" and MAKEINTATOM values below 0xC000 stand for
// themselves and are never stored.
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "kernel/ansi_chars.h"
#include "winbase.h"

namespace {

constexpr uint32_t kFirstStringAtom = 0xC000;
constexpr uint32_t kLastStringAtom = 0xFFFF;
constexpr size_t kMaxAtomName = 255;

struct Entry {
  std::string name;
  unsigned refs = 0;
};

class AtomTable {
 public:
  ATOM Add(LPCSTR name) {
    ATOM integer;
    std::string text;
    if (!Parse(name, integer, text)) return 0;
    if (integer) return integer;
    std::lock_guard<std::mutex> g(lock_);
    if (ATOM found = FindLocked(text)) {
      atoms_[found].refs++;
      return found;
    }
    ATOM atom;
    if (next_ <= kLastStringAtom) {
      atom = static_cast<ATOM>(next_++);
    } else if (!freed_.empty()) {
      atom = freed_.front();
      freed_.pop_front();
    } else {
      return 0;
    }
    atoms_[atom] = Entry{text, 1};
    byName_[platform::kernel::AnsiFoldString(text)] = atom;
    return atom;
  }

  ATOM Find(LPCSTR name) {
    ATOM integer;
    std::string text;
    if (!Parse(name, integer, text)) return 0;
    if (integer) return integer;
    std::lock_guard<std::mutex> g(lock_);
    return FindLocked(text);
  }

  // 0 when the atom was released (or is an integer atom), else the atom.
  ATOM Delete(ATOM atom) {
    if (atom == 0) return atom;
    if (atom < kFirstStringAtom) return 0;
    std::lock_guard<std::mutex> g(lock_);
    auto it = atoms_.find(atom);
    if (it == atoms_.end()) return atom;
    if (--it->second.refs == 0) {
      byName_.erase(platform::kernel::AnsiFoldString(it->second.name));
      atoms_.erase(it);
      freed_.push_back(atom);
    }
    return 0;
  }

  UINT Name(ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size <= 0 || atom == 0) return 0;
    std::string text;
    if (atom < kFirstStringAtom) {
      text = "#" + std::to_string(atom);
    } else {
      std::lock_guard<std::mutex> g(lock_);
      auto it = atoms_.find(atom);
      if (it == atoms_.end()) {
        buffer[0] = 0;
        return 0;
      }
      text = it->second.name;
    }
    size_t n = text.size() < static_cast<size_t>(size) - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<UINT>(n);
  }

 private:
  // An integer atom (MAKEINTATOM or "#digits") comes back in `integer`, a string in `text`.
  static bool Parse(LPCSTR name, ATOM& integer, std::string& text) {
    integer = 0;
    if (!name) return false;
    if (IS_INTRESOURCE(name)) {
      uintptr_t v = reinterpret_cast<uintptr_t>(name);
      if (v == 0 || v >= kFirstStringAtom) return false;
      integer = static_cast<ATOM>(v);
      return true;
    }
    size_t length = strnlen(name, kMaxAtomName + 1);
    if (length == 0 || length > kMaxAtomName) return false;
    if (name[0] == '#' && length > 1) {
      uint32_t v = 0;
      size_t i = 1;
      for (; i < length && name[i] >= '0' && name[i] <= '9'; ++i) {
        v = v * 10 + static_cast<uint32_t>(name[i] - '0');
        if (v >= kFirstStringAtom) return false;
      }
      if (i == length) {
        if (v == 0) return false;
        integer = static_cast<ATOM>(v);
        return true;
      }
    }
    text.assign(name, length);
    return true;
  }

  ATOM FindLocked(const std::string& text) {
    auto it = byName_.find(platform::kernel::AnsiFoldString(text));
    return it == byName_.end() ? 0 : it->second;
  }

  std::mutex lock_;
  std::map<ATOM, Entry> atoms_;
  std::map<std::string, ATOM> byName_;  // folded names
  uint32_t next_ = kFirstStringAtom;
  std::deque<ATOM> freed_;
};

AtomTable& GlobalTable() {
  static AtomTable* t = new AtomTable;  // never destroyed: atoms may be deleted during exit
  return *t;
}

AtomTable& LocalTable() {
  static AtomTable* t = new AtomTable;
  return *t;
}

}  // namespace

extern "C" {

ATOM GlobalAddAtom(LPCSTR name) { return GlobalTable().Add(name); }
ATOM GlobalFindAtom(LPCSTR name) { return GlobalTable().Find(name); }
ATOM GlobalDeleteAtom(ATOM atom) { return GlobalTable().Delete(atom); }
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  return GlobalTable().Name(atom, buffer, size);
}

ATOM AddAtom(LPCSTR name) { return LocalTable().Add(name); }
ATOM FindAtom(LPCSTR name) { return LocalTable().Find(name); }
ATOM DeleteAtom(ATOM atom) { return LocalTable().Delete(atom); }
UINT GetAtomName(ATOM atom, LPSTR buffer, int size) {
  return LocalTable().Name(atom, buffer, size);
}

}  // extern "C"
