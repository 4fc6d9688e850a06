// A block's buffers live on the library's heap.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"

namespace vlrpt::paragraph {

inline void* Grow(void* block, uint16_t size) { return VLREALLOC(block, size); }
inline void Release(void* block) { VLFREE(block); }

}  // namespace vlrpt::paragraph
