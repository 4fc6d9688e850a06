// The three allocator families of the control and the block moves. Every allocator adds one
// byte to the size asked for and reports message 108 with its own tag when memory runs out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kal {

// Movable global memory, locked while allocated: per-window tables, the window state, large
// buffers.
void* OurAlloc(uint32_t n);
// Resizes the block of `p` (it may move). On failure the old block stays allocated and
// locked, so `p` stays usable, and null is answered.
void* OurRealloc(void* p, uint32_t n);
// Unlocks and frees the block of `p`; null or a pointer of no global block is ignored.
void OurFree(void* p);

// The general heap, for line texts and per-character font-id arrays.
void* sAlloc(uint16_t n);
void* sReAlloc(void* p, uint16_t n);
int16_t sFree(void* p);

// The general heap, for line records, line layout records and character-flag arrays.
void* MemAlloc(uint16_t n);
void* MemReAlloc(void* p, uint16_t n);
int16_t MemFree(void* p);

// Blocks of the general heap (the s and Mem families) not yet freed, for leak checks.
size_t HeapLiveBlocks();

// The header the general heap keeps just before each block's bytes (freeing reads it).
constexpr size_t kHeapBlockHeader = 16;
// Starts fetching the header and first bytes of the general-heap block `p` into the cache,
// for walks that free or read many scattered blocks one after another.
inline void FetchHeapBlock(const void* p) {
  if (p) __builtin_prefetch(static_cast<const char*>(p) - kHeapBlockHeader);
}

// Sets `count` bytes from `p` to `value`; answers `count`.
uint16_t FarMemSet(void* p, int value, uint16_t count);
// Copies `count` bytes from `src` to `dst`, correct when the ranges overlap.
void FarMove(const void* src, void* dst, uint16_t count);
// Copies `count` bytes (more than 64 KB allowed), correct when the ranges overlap.
void HugeMove(const void* src, void* dst, int32_t count);

}  // namespace kal
