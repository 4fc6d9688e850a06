// The 16-bit ACCELERATORS resource layout: written by AcceleratorBuilder, read by
// ParseAcceleratorTable. Entries of BYTE flags, WORD key, WORD command; 0x80 in the flags
// marks the last entry.
#include "resources/byte_io.h"
#include "resources/templates.h"
#include "vlplatform/resources.h"

namespace platform::res {

namespace {

constexpr uint8_t kLastEntry = 0x80;

}  // namespace

std::optional<std::vector<AcceleratorEntry>> ParseAcceleratorTable(const void* data, size_t size) {
  ByteReader r(data, size);
  std::vector<AcceleratorEntry> entries;
  for (;;) {
    AcceleratorEntry e;
    if (!r.U8(e.flags) || !r.U16(e.key) || !r.U16(e.command)) return std::nullopt;
    bool last = e.flags & kLastEntry;
    e.flags &= ~kLastEntry;
    entries.push_back(e);
    if (last) return entries;
  }
}

AcceleratorBuilder& AcceleratorBuilder::Key(WORD key, WORD command, BYTE flags) {
  entries_.push_back(Entry{static_cast<BYTE>(flags & ~kLastEntry), key, command});
  return *this;
}

Bytes AcceleratorBuilder::Build() const {
  if (entries_.empty()) return {};  // the layout has no way to say "no entries"
  ByteWriter w;
  for (size_t i = 0; i < entries_.size(); ++i) {
    w.U8(static_cast<uint8_t>(entries_[i].flags | (i + 1 == entries_.size() ? kLastEntry : 0)));
    w.U16(entries_[i].key);
    w.U16(entries_[i].command);
  }
  return w.Take();
}

}  // namespace platform::res
