// The allocator families and block moves. Global blocks come from the platform's global
// memory and stay locked while allocated; the general heap is taken from the C++ heap (small
// blocks pooled) and stands in for the local heap (its allocations fail when the local-heap
// fault is injected).
#include "core/library/memory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/library/report.h"
#include "vlplatform/faults.h"
#include "windows.h"
#include "core/library/message_codes.h"

// Blocks on a free list are poisoned for AddressSanitizer, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define KAL_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAL_HEAP_ASAN 1
#endif
#endif
#if defined(KAL_HEAP_ASAN)
#include <sanitizer/asan_interface.h>
#define KAL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KAL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KAL_POISON(p, n) ((void)(p), (void)(n))
#define KAL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace kal {

namespace {

// The general heap keeps blocks of up to kMaxPooledBytes (header included) in size classes of
// kClassStep bytes, carved from slabs of the C++ heap: a line's text, font ids and records are
// taken and given back by the hundred thousand while documents are read and rewrapped, and a
// free list per class serves them without the C++ heap's own bookkeeping. Larger blocks are
// single allocations. Every block starts with a header telling its class and the bytes asked
// for, so that a block can be freed and resized by its pointer alone. When the last block is
// freed the slabs are emptied: up to kSpareSlabs of them are kept for the next blocks (a
// document read again after the old one was freed then finds its memory already mapped), the
// rest go back to the C++ heap.
constexpr size_t kClassStep = 16;
constexpr size_t kMaxPooledBytes = 1024;
constexpr size_t kClassCount = kMaxPooledBytes / kClassStep;
constexpr uint32_t kOwnBlock = UINT32_MAX;  // the class of a single allocation
constexpr size_t kSlabBytes = size_t{64} * 1024;
constexpr size_t kSpareSlabs = 256;  // 16 MB

struct alignas(16) BlockHeader {
  uint32_t sizeClass;
  uint32_t bytes;  // asked for, the extra byte included
};
constexpr size_t kHeader = sizeof(BlockHeader);
static_assert(kHeader == kHeapBlockHeader);

struct Slab {
  Slab* next;
};
constexpr size_t kSlabHeader = (sizeof(Slab) + 15) / 16 * 16;

struct Pool {
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  // The free blocks of each class, kept apart from the blocks themselves so that taking one
  // does not wait for a read of memory it left long ago.
  std::vector<BlockHeader*> lists[kClassCount];
  Slab* slabs = nullptr;
  Slab* spare = nullptr;  // emptied slabs kept for reuse
  size_t spareCount = 0;
  char* carve = nullptr;  // the unused rest of the newest slab
  char* carveEnd = nullptr;
  size_t live = 0;
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: blocks may be freed during exit
  return *pool;
}

// Hosts may call the library from several threads; the pool's lists are guarded.
class PoolLock {
 public:
  explicit PoolLock(Pool& pool) : pool_(pool) {
    while (pool_.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~PoolLock() { pool_.busy.clear(std::memory_order_release); }
  PoolLock(const PoolLock&) = delete;
  PoolLock& operator=(const PoolLock&) = delete;

 private:
  Pool& pool_;
};

// The class of a pooled block of `total` bytes (header included).
size_t ClassOf(size_t total) { return (total + kClassStep - 1) / kClassStep - 1; }
size_t ClassBytes(size_t sizeClass) { return (sizeClass + 1) * kClassStep; }

BlockHeader* HeaderOf(void* p) {
  return reinterpret_cast<BlockHeader*>(static_cast<char*>(p) - kHeader);
}

// A block of class `c` from its free list or the newest slab, under the lock; null when no
// slab can be had.
BlockHeader* TakePooled(Pool& pool, size_t c) {
  const size_t size = ClassBytes(c);
  std::vector<BlockHeader*>& list = pool.lists[c];
  if (!list.empty()) {
    BlockHeader* h = list.back();
    list.pop_back();
    KAL_UNPOISON(h, size);
    return h;
  }
  if (static_cast<size_t>(pool.carveEnd - pool.carve) < size) {
    Slab* slab = pool.spare;
    if (slab) {
      pool.spare = slab->next;
      --pool.spareCount;
    } else {
      slab = static_cast<Slab*>(std::malloc(kSlabBytes));
      if (!slab) return nullptr;
    }
    slab->next = pool.slabs;
    pool.slabs = slab;
    pool.carve = reinterpret_cast<char*>(slab) + kSlabHeader;
    pool.carveEnd = reinterpret_cast<char*>(slab) + kSlabBytes;
    KAL_POISON(pool.carve, static_cast<size_t>(pool.carveEnd - pool.carve));
  }
  char* block = pool.carve;
  pool.carve += size;
  KAL_UNPOISON(block, size);
  return reinterpret_cast<BlockHeader*>(block);
}

void GivePooled(Pool& pool, BlockHeader* h) {
  const size_t c = h->sizeClass;
  try {
    pool.lists[c].push_back(h);
  } catch (const std::bad_alloc&) {
    // No room to list it: the block stays unused until its slab goes back.
  }
  KAL_POISON(h, ClassBytes(c));
}

// Everything is freed: the slabs are kept as spares up to kSpareSlabs, the rest go back (under
// the lock). The free lists keep their capacity, which the next document needs again.
void ReleaseSlabs(Pool& pool) {
  for (Slab* slab = pool.slabs; slab;) {
    Slab* next = slab->next;
    KAL_UNPOISON(slab, kSlabBytes);
    if (pool.spareCount < kSpareSlabs) {
      KAL_POISON(reinterpret_cast<char*>(slab) + kSlabHeader, kSlabBytes - kSlabHeader);
      slab->next = pool.spare;
      pool.spare = slab;
      ++pool.spareCount;
    } else {
      std::free(slab);
    }
    slab = next;
  }
  for (std::vector<BlockHeader*>& list : pool.lists) list.clear();
  pool.slabs = nullptr;
  pool.carve = pool.carveEnd = nullptr;
}

// A block for `bytes` (the extra byte included), its contents undefined, counted live when
// `counted`; null when memory runs out. A small block is taken from the class that also holds
// `room` bytes where the small sizes reach that far.
void* RawAlloc(size_t bytes, bool counted, size_t room = 0) {
  const size_t total = bytes + kHeader;
  Pool& pool = ThePool();
  BlockHeader* h = nullptr;
  if (total <= kMaxPooledBytes) {
    const size_t c = ClassOf(std::clamp(room + kHeader, total, kMaxPooledBytes));
    {
      PoolLock lock(pool);
      h = TakePooled(pool, c);
      if (h && counted) ++pool.live;
    }
    if (!h) return nullptr;
    // Only the bytes asked for are usable, so that an overrun is still caught.
    KAL_POISON(h, ClassBytes(c));
    KAL_UNPOISON(h, total);
    h->sizeClass = static_cast<uint32_t>(c);
  } else {
    h = static_cast<BlockHeader*>(std::malloc(total));
    if (!h) return nullptr;
    h->sizeClass = kOwnBlock;
    if (counted) {
      PoolLock lock(pool);
      ++pool.live;
    }
  }
  h->bytes = static_cast<uint32_t>(bytes);
  return reinterpret_cast<char*>(h) + kHeader;
}

// Frees the block of `p`, and drops it from the live count when `counted`.
void RawFree(void* p, bool counted) {
  BlockHeader* h = HeaderOf(p);
  Pool& pool = ThePool();
  PoolLock lock(pool);
  if (h->sizeClass == kOwnBlock)
    std::free(h);
  else
    GivePooled(pool, h);
  if (counted && --pool.live == 0) ReleaseSlabs(pool);
}

bool HeapFails() { return platform::faults::ShouldFail(platform::faults::Fault::LocalAlloc); }

void* HeapAlloc(uint16_t n, const char* tag) {
  const size_t bytes = size_t{n} + 1;
  void* p = HeapFails() ? nullptr : RawAlloc(bytes, true);
  if (!p) {
    ReportError(nullptr, kMsgOutOfMemory, tag);
    return nullptr;
  }
  std::memset(p, 0, bytes);
  return p;
}

// On failure the old block stays as it was (still owned by the caller). A block that still
// fits its class stays where it is; the bytes it gains are undefined, as with realloc.
void* HeapReAlloc(void* p, uint16_t n, const char* tag) {
  if (!p) return HeapAlloc(n, tag);
  const size_t bytes = size_t{n} + 1;
  void* q = nullptr;
  if (!HeapFails()) {
    BlockHeader* h = HeaderOf(p);
    if (h->sizeClass != kOwnBlock && bytes + kHeader <= ClassBytes(h->sizeClass)) {
      KAL_POISON(static_cast<char*>(p) + bytes, ClassBytes(h->sizeClass) - kHeader - bytes);
      KAL_UNPOISON(p, bytes);
      h->bytes = static_cast<uint32_t>(bytes);
      q = p;
    } else if (h->sizeClass == kOwnBlock && bytes + kHeader > kMaxPooledBytes) {
      auto* moved = static_cast<BlockHeader*>(std::realloc(h, bytes + kHeader));
      if (moved) {
        moved->bytes = static_cast<uint32_t>(bytes);
        q = reinterpret_cast<char*>(moved) + kHeader;
      }
    } else {
      // A block that outgrows its class takes half as much again, so that a line growing a
      // run at a time moves only now and then.
      const size_t room = h->sizeClass != kOwnBlock && bytes > h->bytes
                              ? (ClassBytes(h->sizeClass) - kHeader) * 3 / 2
                              : 0;
      q = RawAlloc(bytes, false, room);
      if (q) {
        std::memcpy(q, p, std::min<size_t>(h->bytes, bytes));
        RawFree(p, false);
      }
    }
  }
  if (!q) {
    ReportError(nullptr, kMsgOutOfMemory, tag);
    return nullptr;
  }
  return q;
}

int16_t HeapFree(void* p) {
  if (p) {
    RawFree(p, true);
  }
  return 1;
}

// The global block whose locked start is `p`, or null.
HGLOBAL BlockOf(void* p) {
  if (!p) return HGLOBAL{};
  HGLOBAL h = GlobalHandle(p);
  if (h == HGLOBAL{}) return HGLOBAL{};
  void* base = GlobalLock(h);
  GlobalUnlock(h);
  return base == p ? h : HGLOBAL{};
}

}  // namespace

void* OurAlloc(uint32_t n) {
  HGLOBAL h = n == UINT32_MAX ? HGLOBAL{} : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n + 1);
  void* p = h != HGLOBAL{} ? GlobalLock(h) : nullptr;
  if (!p) {
    if (h != HGLOBAL{}) GlobalFree(h);
    ReportError(nullptr, kMsgOutOfMemory, "OurAlloc");
    return nullptr;
  }
  return p;
}

void* OurRealloc(void* p, uint32_t n) {
  if (!p) return OurAlloc(n);
  HGLOBAL h = BlockOf(p);
  if (h == HGLOBAL{} || n == UINT32_MAX) {
    ReportError(nullptr, kMsgOutOfMemory, "OurRealloc");
    return nullptr;
  }
  GlobalUnlock(h);
  HGLOBAL moved = GlobalReAlloc(h, n + 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
  void* q = moved != HGLOBAL{} ? GlobalLock(moved) : nullptr;
  if (!q) {
    // The old block is locked again where it was, so the caller's pointer stays usable.
    GlobalLock(h);
    ReportError(nullptr, kMsgOutOfMemory, "OurRealloc");
    return nullptr;
  }
  return q;
}

void OurFree(void* p) {
  HGLOBAL h = BlockOf(p);
  if (h == HGLOBAL{}) return;
  GlobalUnlock(h);
  GlobalFree(h);
}

void* sAlloc(uint16_t n) { return HeapAlloc(n, "sAlloc"); }
void* sReAlloc(void* p, uint16_t n) { return HeapReAlloc(p, n, "sReAlloc"); }
int16_t sFree(void* p) { return HeapFree(p); }

void* MemAlloc(uint16_t n) { return HeapAlloc(n, "MemAlloc"); }
void* MemReAlloc(void* p, uint16_t n) { return HeapReAlloc(p, n, "MemReAlloc"); }
int16_t MemFree(void* p) { return HeapFree(p); }

size_t HeapLiveBlocks() {
  Pool& pool = ThePool();
  PoolLock lock(pool);
  return pool.live;
}

uint16_t FarMemSet(void* p, int value, uint16_t count) {
  if (!p) return 0;
  std::memset(p, value, count);
  return count;
}

// Memory is flat here, so no range crosses a segment end; memmove is overlap-safe.
void FarMove(const void* src, void* dst, uint16_t count) {
  if (count == 0 || !src || !dst) return;
  std::memmove(dst, src, count);
}

void HugeMove(const void* src, void* dst, int32_t count) {
  if (count <= 0 || src == dst || !src || !dst) return;
  std::memmove(dst, src, static_cast<size_t>(count));
}

}  // namespace kal
