// Copies between a host's buffer and a movable global block, whole or in chunks, so that a
// host can build and take apart the blocks the document calls exchange. Offsets and counts
// are kept inside the block as it really is.
#include <cstring>

#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "kal.h"

namespace kal {

namespace {

// The memory failure box, owned by no window whatever the window flags say.
void OutOfMemoryBox() { MessageBox(HWND{}, MessageText(kMsgOutOfMemory), nullptr, MB_OK); }

// The bytes of the block from `offset` on that a copy of `count` may touch: at most what the
// block holds; 0 or less when nothing may be copied.
int32_t Room(HGLOBAL block, int32_t offset, int32_t count) {
  const DWORD size = GlobalSize(block);
  if (offset < 0 || static_cast<DWORD>(offset) >= size) return 0;
  const DWORD left = size - static_cast<DWORD>(offset);
  return count > 0 && static_cast<DWORD>(count) > left ? static_cast<int32_t>(left) : count;
}

}  // namespace

}  // namespace kal

extern "C" {

HGLOBAL STRTOHANDLE(const void* source, int32_t bytes) {
  if (bytes < 0 || (!source && bytes > 0)) return HGLOBAL{};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes));
  void* data = !!block ? GlobalLock(block) : nullptr;
  if (!data) {
    if (!!block) GlobalFree(block);
    kal::OutOfMemoryBox();
    return HGLOBAL{};
  }
  if (bytes > 0) std::memcpy(data, source, static_cast<size_t>(bytes));
  GlobalUnlock(block);
  return block;
}

// At offset 0 a new block of `total` bytes is made; later chunks go into `hMem`.
HGLOBAL STRTOHANDLEINCHUNKS(const void* source, int32_t total, HGLOBAL hMem, int32_t offset,
                            int32_t count) {
  if (offset < 0 || total <= 0 || !source) return HGLOBAL{};
  if (count > total - offset) count = total - offset;
  if (count <= 0) return HGLOBAL{};
  HGLOBAL block = hMem;
  if (offset == 0) {
    block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(total));
    if (!block) {
      kal::OutOfMemoryBox();
      return HGLOBAL{};
    }
  }
  count = kal::Room(block, offset, count);
  auto* data = count > 0 ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!data) {
    if (offset == 0) GlobalFree(block);
    if (count > 0) kal::OutOfMemoryBox();
    return HGLOBAL{};
  }
  std::memcpy(data + offset, source, static_cast<size_t>(count));
  GlobalUnlock(block);
  return block;
}

int16_t HANDLETOSTR(void* dest, int32_t count, HGLOBAL hMem) {
  if (count < 0 || (!dest && count > 0)) return 0;
  const void* data = GlobalLock(hMem);
  if (!data) {
    kal::OutOfMemoryBox();
    return 0;
  }
  count = kal::Room(hMem, 0, count);
  if (count > 0) std::memcpy(dest, data, static_cast<size_t>(count));
  GlobalUnlock(hMem);
  GlobalFree(hMem);
  return 1;
}

// The block goes after the chunk that reaches its end, and not before.
int16_t HANDLETOSTRINCHUNKS(void* dest, int32_t total, HGLOBAL hMem, int32_t offset,
                            int32_t count) {
  if (offset < 0 || !dest) return 0;
  if (count > total - offset) count = total - offset;
  if (count <= 0) return 0;
  const int32_t room = kal::Room(hMem, offset, count);
  if (room <= 0) return 0;
  const auto* data = static_cast<const char*>(GlobalLock(hMem));
  if (!data) {
    kal::OutOfMemoryBox();
    return 0;
  }
  std::memcpy(dest, data + offset, static_cast<size_t>(room));
  GlobalUnlock(hMem);
  if (offset + count >= total) GlobalFree(hMem);
  return 1;
}

}  // extern "C"
