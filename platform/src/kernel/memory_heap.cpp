#include "kernel/memory_heap.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "vlplatform/faults.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VL_POISON(p, n) ((void)(p), (void)(n))
#define VL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform::kernel {

namespace {

std::atomic<size_t> g_badHandles{0};
std::atomic<uint64_t> g_stamps{0};

// Stamps are drawn from one count, so that no block, old or new, is given one twice.
uint64_t NextStamp() { return ++g_stamps; }

// One block. Storage is allocated to the byte so that AddressSanitizer sees overruns; a
// block shrunk in place keeps its allocation and poisons the bytes it gave up.
struct Block : HandleObject {
  ~Block() override { Release(); }
  void Release() {
    if (data) {
      VL_UNPOISON(data, capacity);
      std::free(data);
    }
    data = nullptr;
    size = capacity = 0;
  }
  unsigned char* data = nullptr;
  size_t size = 0;
  size_t capacity = 0;
  bool moveable = false;
  bool discarded = false;
  unsigned flags = 0;  // the kept flag bits
  unsigned locks = 0;
  uint64_t stamp = 0;  // see ChangeStamp
};

// Blocks by start address for HandleOf, and the byte count; one lock over every heap, as
// the handle table is shared too.
struct Registry {
  std::mutex lock;
  std::map<uintptr_t, uint16_t> byAddress;
  size_t bytes[static_cast<size_t>(HandleKind::Count)] = {};
};

Registry& R() {
  static Registry* r = new Registry;  // never destroyed: blocks may be freed during exit
  return *r;
}

unsigned char* NewStorage(size_t bytes, bool zero) {
  return static_cast<unsigned char*>(zero ? std::calloc(bytes, 1) : std::malloc(bytes));
}

bool Fails(int fault) { return faults::ShouldFail(static_cast<faults::Fault>(fault)); }

}  // namespace

void NoteBadMemoryHandle() { g_badHandles++; }

size_t BadMemoryHandleCount() { return g_badHandles.load(); }

// A block looked up and held under the registry lock, so that two threads working on one
// block (or one freeing it) never see it half changed. A handle that is not a live block
// of the kind is counted as a bad handle.
class Held {
 public:
  Held(HandleKind kind, uint16_t handle)
      : registry_(R()),
        guard_(registry_.lock),
        block_(static_cast<Block*>(LookupHandle(handle, kind))) {
    if (!block_ && handle) NoteBadMemoryHandle();
  }
  explicit operator bool() const { return block_ != nullptr; }
  Block* operator->() const { return block_; }
  Registry& registry() const { return registry_; }

 private:
  Registry& registry_;
  std::lock_guard<std::mutex> guard_;
  Block* block_;
};

uint16_t MemoryHeap::Alloc(unsigned flags, size_t bytes) {
  if (bytes > rules_.maxBytes) return 0;
  bool moveable = flags & kMemMoveable;
  // A zero-byte request gives a moveable block that starts out discarded (GlobalReAlloc
  // brings it to life); a fixed block needs storage, so zero bytes fail.
  if (bytes == 0 && !moveable) return 0;
  if (Fails(rules_.allocFault)) return 0;
  auto block = std::make_unique<Block>();
  block->moveable = moveable;
  block->flags = flags & rules_.keptFlags;
  block->stamp = NextStamp();
  if (bytes == 0) {
    block->discarded = true;
  } else {
    block->data = NewStorage(bytes, flags & kMemZeroInit);
    if (!block->data) return 0;
    block->size = block->capacity = bytes;
  }
  Registry& r = R();
  std::lock_guard<std::mutex> guard(r.lock);
  unsigned char* data = block->data;
  uint16_t h = AllocHandle(rules_.kind, std::move(block));
  if (!h) return 0;  // the block went with the refused unique_ptr
  if (data) r.byAddress[reinterpret_cast<uintptr_t>(data)] = h;
  r.bytes[static_cast<size_t>(rules_.kind)] += bytes;
  return h;
}

uint16_t MemoryHeap::ReAlloc(uint16_t handle, size_t bytes, unsigned flags) {
  Held b(rules_.kind, handle);
  if (!b) return 0;
  b->stamp = NextStamp();
  Registry& r = b.registry();
  size_t& total = r.bytes[static_cast<size_t>(rules_.kind)];
  if (flags & kMemModify) {
    // Flags only: discardable on or off, and GMEM_MOVEABLE makes a fixed block moveable.
    if (flags & kMemMoveable) b->moveable = true;
    b->flags = (b->flags & ~rules_.discardableBit) | (flags & rules_.discardableBit);
    return handle;
  }
  if (bytes > rules_.maxBytes) return 0;
  bool pinned = b->locks > 0 || !b->moveable;
  if (bytes == 0) {
    // Zero bytes with GMEM_MOVEABLE discards an unlocked moveable block.
    if (!(flags & kMemMoveable) || pinned) return 0;
    if (b->data) r.byAddress.erase(reinterpret_cast<uintptr_t>(b->data));
    total -= b->size;
    b->Release();
    b->discarded = true;
    return handle;
  }
  if (bytes > b->size && Fails(rules_.allocFault)) return 0;
  bool zero = flags & kMemZeroInit;
  if (pinned && !(flags & kMemMoveable)) {
    // A locked or fixed block stays where it is: resized within its allocation, or refused
    // (the old block stays as it was).
    if (!b->data || bytes > b->capacity) return 0;
    if (bytes > b->size) {
      VL_UNPOISON(b->data + b->size, bytes - b->size);
      if (zero) std::memset(b->data + b->size, 0, bytes - b->size);
    } else {
      VL_POISON(b->data + bytes, b->capacity - bytes);
    }
    total = total - b->size + bytes;
    b->size = bytes;
    return handle;
  }
  // Anything else moves to fresh storage, so a pointer kept from before is caught.
  unsigned char* fresh = NewStorage(bytes, false);
  if (!fresh) return 0;
  size_t kept = b->size < bytes ? b->size : bytes;
  if (kept) std::memcpy(fresh, b->data, kept);
  if (zero && bytes > kept) std::memset(fresh + kept, 0, bytes - kept);
  if (b->data) r.byAddress.erase(reinterpret_cast<uintptr_t>(b->data));
  total -= b->size;
  b->Release();
  b->data = fresh;
  b->size = b->capacity = bytes;
  b->discarded = false;
  r.byAddress[reinterpret_cast<uintptr_t>(fresh)] = handle;
  total += bytes;
  return handle;
}

// A locked block is freed too (the caller's stale pointer is then caught by
// AddressSanitizer) rather than kept alive unreachable.
uint16_t MemoryHeap::Free(uint16_t handle) {
  std::unique_ptr<HandleObject> object;
  {
    Held b(rules_.kind, handle);
    if (!b) return handle;
    Registry& r = b.registry();
    if (b->data) r.byAddress.erase(reinterpret_cast<uintptr_t>(b->data));
    r.bytes[static_cast<size_t>(rules_.kind)] -= b->size;
    object = ReleaseHandle(handle, rules_.kind);
  }
  return 0;
}

void* MemoryHeap::Lock(uint16_t handle) {
  Held b(rules_.kind, handle);
  if (!b || b->discarded || !b->data) return nullptr;
  b->locks++;
  b->stamp = NextStamp();
  return b->data;
}

bool MemoryHeap::Unlock(uint16_t handle) {
  Held b(rules_.kind, handle);
  if (!b || b->locks == 0) return false;
  return --b->locks > 0;
}

size_t MemoryHeap::Size(uint16_t handle) {
  Held b(rules_.kind, handle);
  return !b || b->discarded ? 0 : b->size;
}

unsigned MemoryHeap::Flags(uint16_t handle, unsigned discardedBit, unsigned invalidBit) {
  Held b(rules_.kind, handle);
  if (!b) return invalidBit;
  unsigned locks = b->locks > 0xFF ? 0xFF : b->locks;
  return locks | b->flags | (b->discarded ? discardedBit : 0);
}

uint16_t MemoryHeap::HandleOf(const void* p) {
  if (!p) return 0;
  Registry& r = R();
  std::lock_guard<std::mutex> guard(r.lock);
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  auto it = r.byAddress.upper_bound(a);
  if (it == r.byAddress.begin()) return 0;
  --it;
  Block* b = static_cast<Block*>(LookupHandle(it->second, rules_.kind));
  if (!b || a - it->first >= b->size) return 0;
  return it->second;
}

uint16_t MemoryHeap::Discard(uint16_t handle) {
  Held b(rules_.kind, handle);
  if (!b || b->locks > 0 || !b->moveable) return 0;
  Registry& r = b.registry();
  if (b->data) r.byAddress.erase(reinterpret_cast<uintptr_t>(b->data));
  r.bytes[static_cast<size_t>(rules_.kind)] -= b->size;
  b->Release();
  b->discarded = true;
  b->stamp = NextStamp();
  return handle;
}

uint64_t MemoryHeap::ChangeStamp(uint16_t handle) {
  Held b(rules_.kind, handle);
  return !b || !b->moveable ? 0 : b->stamp;
}

size_t MemoryHeap::DiscardAll() {
  Registry& r = R();
  std::lock_guard<std::mutex> guard(r.lock);
  size_t released = 0;
  for (auto it = r.byAddress.begin(); it != r.byAddress.end();) {
    Block* b = static_cast<Block*>(LookupHandle(it->second, rules_.kind));
    if (b && b->moveable && b->locks == 0 && (b->flags & rules_.discardableBit)) {
      released += b->size;
      r.bytes[static_cast<size_t>(rules_.kind)] -= b->size;
      b->Release();
      b->discarded = true;
      it = r.byAddress.erase(it);
    } else {
      ++it;
    }
  }
  return released;
}

size_t MemoryHeap::LiveBlocks() { return LiveHandleCount(rules_.kind); }

size_t MemoryHeap::LiveBytes() {
  Registry& r = R();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.bytes[static_cast<size_t>(rules_.kind)];
}

}  // namespace platform::kernel
