// Shared by the platform's fuzz programs: inputs handed over in global blocks, as hosts hand
// them, and blocks read back as bytes.
#pragma once

#include <cstring>

#include "vlfuzz.h"
#include "windows.h"

namespace platformfuzz {

// A moveable global block holding the bytes (null when it cannot be had).
inline HGLOBAL Block(const uint8_t* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
  if (void* p = GlobalLock(block)) {
    if (size) std::memcpy(p, data, size);
    GlobalUnlock(block);
  }
  return block;
}

inline vlfuzz::Bytes BlockBytes(HGLOBAL block) {
  vlfuzz::Bytes bytes;
  if (const void* p = GlobalLock(block)) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.assign(b, b + GlobalSize(block));
    GlobalUnlock(block);
  }
  return bytes;
}

}  // namespace platformfuzz
