// Local memory: LocalAlloc and its kin over the memory engine, handle kind Local. A local
// heap lived in one 64 KB segment, so no block is larger than that.
#include "kernel/memory_heap.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "winbase.h"

namespace {

using platform::HandleKind;
using platform::kernel::MemoryHeap;

constexpr size_t kMaxLocalBytes = 0xFFFF;

MemoryHeap& Heap() {
  static MemoryHeap heap({HandleKind::Local, kMaxLocalBytes, LMEM_DISCARDABLE, LMEM_DISCARDABLE,
                          static_cast<int>(platform::faults::Fault::LocalAlloc)});
  return heap;
}

uint16_t V(HLOCAL h) { return static_cast<uint16_t>(h); }
HLOCAL H(uint16_t v) { return static_cast<HLOCAL>(v); }

}  // namespace

namespace platform {

size_t LocalLiveBlocks() { return Heap().LiveBlocks(); }

}  // namespace platform

extern "C" {

HLOCAL LocalAlloc(UINT flags, UINT bytes) { return H(Heap().Alloc(flags, bytes)); }

HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags) {
  return H(Heap().ReAlloc(V(mem), bytes, flags));
}

HLOCAL LocalFree(HLOCAL mem) { return H(Heap().Free(V(mem))); }

void* LocalLock(HLOCAL mem) { return Heap().Lock(V(mem)); }

BOOL LocalUnlock(HLOCAL mem) { return Heap().Unlock(V(mem)); }

UINT LocalSize(HLOCAL mem) { return static_cast<UINT>(Heap().Size(V(mem))); }

UINT LocalFlags(HLOCAL mem) { return Heap().Flags(V(mem), LMEM_DISCARDED, LMEM_INVALID_HANDLE); }

HLOCAL LocalHandle(LPCVOID p) { return H(Heap().HandleOf(p)); }

HLOCAL LocalDiscard(HLOCAL mem) { return H(Heap().Discard(V(mem))); }

}  // extern "C"
