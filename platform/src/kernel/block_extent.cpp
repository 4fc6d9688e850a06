// The extent of callers' buffers, from the global and local heaps.
#include "kernel/block_extent.h"

#include <cstdint>

#include "winbase.h"

namespace platform::kernel {

namespace {

// What is left of a block from p on, given where the block starts and its size.
size_t Rest(const void* p, const void* base, size_t size) {
  const auto* at = static_cast<const uint8_t*>(p);
  const auto* start = static_cast<const uint8_t*>(base);
  if (!start || at < start || at > start + size) return 0;
  return size - static_cast<size_t>(at - start);
}

}  // namespace

// Locking only to learn where the block starts; the lock is given back at once.
std::optional<size_t> KnownExtent(const void* p) {
  if (!p) return size_t{0};
  if (HGLOBAL block = GlobalHandle(p); block != HGLOBAL{}) {
    const void* base = GlobalLock(block);
    size_t size = GlobalSize(block);
    GlobalUnlock(block);
    return Rest(p, base, size);
  }
  if (HLOCAL block = LocalHandle(p); block != HLOCAL{}) {
    const void* base = LocalLock(block);
    size_t size = LocalSize(block);
    LocalUnlock(block);
    return Rest(p, base, size);
  }
  return std::nullopt;
}

}  // namespace platform::kernel
