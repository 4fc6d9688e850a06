// The allocator families and block moves. Global blocks come from the platform's global
// memory and stay locked while allocated; the general heap is the C++ heap, which stands in
// for the local heap (its allocations fail when the local-heap fault is injected).
#include "core/library/memory.h"

#include <cstdlib>
#include <cstring>

#include "core/library/report.h"
#include "vlplatform/faults.h"
#include "windows.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

size_t g_heapLive = 0;

bool HeapFails() { return platform::faults::ShouldFail(platform::faults::Fault::LocalAlloc); }

void* HeapAlloc(uint16_t n, const char* tag) {
  void* p = HeapFails() ? nullptr : std::calloc(size_t{n} + 1, 1);
  if (!p) {
    ReportError(nullptr, kMsgOutOfMemory, tag);
    return nullptr;
  }
  g_heapLive++;
  return p;
}

// On failure the old block stays as it was (still owned by the caller).
void* HeapReAlloc(void* p, uint16_t n, const char* tag) {
  if (!p) return HeapAlloc(n, tag);
  void* q = HeapFails() ? nullptr : std::realloc(p, size_t{n} + 1);
  if (!q) {
    ReportError(nullptr, kMsgOutOfMemory, tag);
    return nullptr;
  }
  return q;
}

int16_t HeapFree(void* p) {
  if (p) {
    std::free(p);
    g_heapLive--;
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

size_t HeapLiveBlocks() { return g_heapLive; }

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
