// What the PARAGRAPH files share: the block's buffers on the library's heap, and reading
// the 16-bit parameters stored in its text.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"

namespace vlrpt::paragraph {

inline void* Grow(void* block, uint16_t size) { return VLREALLOC(block, size); }
inline void Release(void* block) { VLFREE(block); }

// Space below a bar code, in thousandths of an inch.
constexpr int kBarCodeGap = 40;

inline int16_t Read16(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

}  // namespace vlrpt::paragraph
