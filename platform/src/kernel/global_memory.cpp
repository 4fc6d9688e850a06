// Global memory: GlobalAlloc and its kin over the memory engine, handle kind Global.
#include "kernel/memory_heap.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "winbase.h"

namespace {

using platform::HandleKind;
using platform::kernel::MemoryHeap;

// 16 MB is the most a 16-bit program could get in one block; more is refused.
constexpr size_t kMaxGlobalBytes = 16u * 1024 * 1024;

MemoryHeap& Heap() {
  static MemoryHeap heap({HandleKind::Global, kMaxGlobalBytes, GMEM_DISCARDABLE,
                          GMEM_DISCARDABLE | GMEM_DDESHARE | GMEM_NOT_BANKED | GMEM_NOTIFY,
                          static_cast<int>(platform::faults::Fault::GlobalAlloc)});
  return heap;
}

uint16_t V(HGLOBAL h) { return static_cast<uint16_t>(h); }
HGLOBAL H(uint16_t v) { return static_cast<HGLOBAL>(v); }

}  // namespace

namespace platform {

size_t GlobalLiveBlocks() { return Heap().LiveBlocks(); }
size_t GlobalLiveBytes() { return Heap().LiveBytes(); }
size_t BadMemoryHandles() { return kernel::BadMemoryHandleCount(); }
uint64_t GlobalChangeStamp(HGLOBAL mem) { return Heap().ChangeStamp(V(mem)); }

}  // namespace platform

extern "C" {

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) { return H(Heap().Alloc(flags, bytes)); }

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
  return H(Heap().ReAlloc(V(mem), bytes, flags));
}

HGLOBAL GlobalFree(HGLOBAL mem) { return H(Heap().Free(V(mem))); }

void* GlobalLock(HGLOBAL mem) { return Heap().Lock(V(mem)); }

BOOL GlobalUnlock(HGLOBAL mem) { return Heap().Unlock(V(mem)); }

DWORD GlobalSize(HGLOBAL mem) { return static_cast<DWORD>(Heap().Size(V(mem))); }

UINT GlobalFlags(HGLOBAL mem) { return Heap().Flags(V(mem), GMEM_DISCARDED, GMEM_INVALID_HANDLE); }

HGLOBAL GlobalHandle(LPCVOID p) { return H(Heap().HandleOf(p)); }

HGLOBAL GlobalDiscard(HGLOBAL mem) { return H(Heap().Discard(V(mem))); }

// Memory here never runs short, so the answer is the largest block GlobalAlloc would give.
// Asking for more than that makes the heap discard every unlocked discardable block, as
// Windows does when it cannot find the space (GlobalCompact(-1) is the usual way to ask).
DWORD GlobalCompact(DWORD minFree) {
  if (minFree > kMaxGlobalBytes) Heap().DiscardAll();
  return static_cast<DWORD>(kMaxGlobalBytes);
}

}  // extern "C"
