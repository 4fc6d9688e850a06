// How far a caller's buffer reaches: what is left of the global or local block it lies in.
// Every reader of a block a host hands in (DIBs, device modes, metafile bits) bounds its
// reads by this, and takes the caller's word only where the buffer lies in no block.
#pragma once

#include <cstddef>
#include <optional>

namespace platform::kernel {

// How many bytes can be read or written from p on: what is left of the global (or local)
// block it lies in; nullopt when it lies in none, and the caller's word has to be taken.
std::optional<size_t> KnownExtent(const void* p);
// Whether `needed` bytes fit in what is known of the buffer at p.
inline bool FitsExtent(const void* p, size_t needed) {
  std::optional<size_t> extent = KnownExtent(p);
  return !extent || needed <= *extent;
}

}  // namespace platform::kernel
