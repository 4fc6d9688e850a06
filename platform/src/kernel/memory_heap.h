// The engine behind global and local memory: moveable, fixed and discardable blocks over
// exact heap allocations, each under a handle of its heap's kind. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/handle_table.h"

namespace platform::kernel {

// Flag bits as both heaps' calls spell them (GMEM_ and LMEM_ agree on these).
constexpr unsigned kMemMoveable = 0x0002;
constexpr unsigned kMemZeroInit = 0x0040;
constexpr unsigned kMemModify = 0x0080;

struct HeapRules {
  HandleKind kind;
  size_t maxBytes;          // larger requests fail
  unsigned discardableBit;  // GMEM_DISCARDABLE or LMEM_DISCARDABLE
  unsigned keptFlags;       // flag bits the block remembers (share, discardable ...)
  int allocFault;           // faults::Fault that fails allocation and growth
};

class MemoryHeap {
 public:
  explicit MemoryHeap(const HeapRules& rules) : rules_(rules) {}

  uint16_t Alloc(unsigned flags, size_t bytes);
  uint16_t ReAlloc(uint16_t handle, size_t bytes, unsigned flags);
  // 0 when freed, else the handle.
  uint16_t Free(uint16_t handle);
  void* Lock(uint16_t handle);
  bool Unlock(uint16_t handle);
  size_t Size(uint16_t handle);
  // Lock count (capped at 255) | the kept flags | discardedBit when discarded;
  // invalidBit for a handle that is not a live block.
  unsigned Flags(uint16_t handle, unsigned discardedBit, unsigned invalidBit);
  uint16_t HandleOf(const void* p);
  uint16_t Discard(uint16_t handle);
  // A stamp of the block's state: it changes with every lock (which hands out the block's
  // address), reallocation and discard, and no two blocks are given the same one. 0 for a
  // fixed block (its address stays valid once known) and a handle that is no block.
  uint64_t ChangeStamp(uint16_t handle);
  // Discards every unlocked discardable block; answers the bytes released.
  size_t DiscardAll();

  size_t LiveBlocks();
  size_t LiveBytes();

 private:
  const HeapRules rules_;
};

// Counts refused calls on handles that are not live blocks (both heaps).
void NoteBadMemoryHandle();
size_t BadMemoryHandleCount();

}  // namespace platform::kernel
