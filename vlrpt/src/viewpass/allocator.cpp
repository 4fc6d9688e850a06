/*
 * Hands out pointers to locked, zero-filled global memory and finds the handle again from the
 * pointer to resize or free it, so callers keep just the pointer. The exported functions forward
 * to the namespace ones.
 */
#include "viewpass/allocator.h"

#include <cstring>

#include "vlrpt/view_pass.h"

namespace vlrpt {

void* Allocate(size_t size) {
  HGLOBAL h = GlobalAlloc(GHND, static_cast<DWORD>(size ? size : 1));
  return h == HGLOBAL{} ? nullptr : GlobalLock(h);
}

void* Reallocate(void* block, size_t size) {
  if (!block) return Allocate(size);
  HGLOBAL h = GlobalHandle(block);
  if (h == HGLOBAL{}) return nullptr;
  // Unlocked first because a locked block could not be moved to make room.
  GlobalUnlock(h);
  HGLOBAL grown =
      GlobalReAlloc(h, static_cast<DWORD>(size ? size : 1), GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (grown == HGLOBAL{}) {
    GlobalLock(h);  // the block stays as it was
    return nullptr;
  }
  return GlobalLock(grown);
}

void Release(void* block) {
  if (!block) return;
  HGLOBAL h = GlobalHandle(block);
  if (h == HGLOBAL{}) return;
  GlobalUnlock(h);
  GlobalFree(h);
}

}  // namespace vlrpt

extern "C" void* VLMALLOC(uint16_t size) { return vlrpt::Allocate(size); }
extern "C" void VLFREE(void* block) { vlrpt::Release(block); }
extern "C" void* VLREALLOC(void* block, uint16_t size) { return vlrpt::Reallocate(block, size); }
extern "C" char* VLSTRDUP(const char* text) {
  if (!text) text = "";
  const size_t n = std::strlen(text) + 1;
  // The terminator counts: 65534 characters still pass, 65535 give null.
  if (n > 0xFFFF) return nullptr;
  auto* copy = static_cast<char*>(vlrpt::Allocate(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}
