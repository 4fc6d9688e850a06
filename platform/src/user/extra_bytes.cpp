/*
 * Stores words and longs at byte offsets, low byte first, after a bounds check. A long that its
 * low 32 bits cannot reproduce is also kept whole in full_, keyed by offset, and every write first
 * drops the whole values it overlaps.
 */
#include "user/extra_bytes.h"

namespace platform::window {

ExtraBytes::ExtraBytes(int size) : bytes_(size > 0 ? static_cast<size_t>(size) : 0, 0) {}

bool ExtraBytes::Fits(int offset, int width) const {
  // Subtracting the width avoids overflow in offset + width; with 2 bytes and width 4 the limit is
  // -2, so no offset fits.
  return offset >= 0 && width > 0 && offset <= size() - width;
}

uint32_t ExtraBytes::Low32(int offset) const {
  return static_cast<uint32_t>(bytes_[offset]) | (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
         (static_cast<uint32_t>(bytes_[offset + 2]) << 16) |
         (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
}

void ExtraBytes::Forget(int offset, int width) {
  for (auto it = full_.begin(); it != full_.end();) {
    // A word written at 6 drops a long kept at 4 (bytes 4 to 7) but not one at 2 (bytes 2 to 5).
    bool overlaps = it->first < offset + width && offset < it->first + 4;
    it = overlaps ? full_.erase(it) : std::next(it);
  }
}

bool ExtraBytes::GetWord(int offset, WORD& out) const {
  if (!Fits(offset, 2)) return false;
  out = static_cast<WORD>(bytes_[offset] | (bytes_[offset + 1] << 8));
  return true;
}

bool ExtraBytes::SetWord(int offset, WORD value, WORD& previous) {
  if (!GetWord(offset, previous)) return false;
  Forget(offset, 2);
  bytes_[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
  return true;
}

bool ExtraBytes::GetLong(int offset, LONG_PTR& out) const {
  if (!Fits(offset, 4)) return false;
  uint32_t low = Low32(offset);
  auto it = full_.find(offset);
  if (it != full_.end() && static_cast<uint32_t>(static_cast<uintptr_t>(it->second)) == low) {
    out = it->second;
  } else {
    out = static_cast<LONG_PTR>(static_cast<int32_t>(low));  // a LONG, sign and all
  }
  return true;
}

bool ExtraBytes::SetLong(int offset, LONG_PTR value, LONG_PTR& previous) {
  if (!GetLong(offset, previous)) return false;
  Forget(offset, 4);
  uint32_t low = static_cast<uint32_t>(static_cast<uintptr_t>(value));
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(low >> (8 * i));
  // -1 comes back from its low bits by sign extension and needs no entry.
  if (static_cast<LONG_PTR>(static_cast<int32_t>(low)) != value) full_[offset] = value;
  return true;
}

}  // namespace platform::window
