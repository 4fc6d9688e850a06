// What the PARAGRAPH files share: the block's buffers on the library's heap, and reading
// the 16-bit parameters stored in its text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"

namespace vlrpt::paragraph {

inline void* Grow(void* block, uint16_t size) { return VLREALLOC(block, size); }
inline void Release(void* block) { VLFREE(block); }

// Space below a bar code, in thousandths of an inch.
constexpr int kBarCodeGap = 40;

inline int16_t Read16(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

// The size of the stored block image at the start of `size` bytes, or 0 when its counts
// claim more than the bytes hold (ExtractParagraph reads what the counts say).
inline size_t StoredImageSize(const uint8_t* image, size_t size) {
  if (image == nullptr || size < 4) return 0;
  const size_t textAt = 2 + static_cast<uint16_t>(Read16(image)) * sizeof(ParagraphCommand);
  if (textAt + 2 > size) return 0;
  const size_t end = textAt + 2 + static_cast<uint16_t>(Read16(image + textAt));
  return end > size ? 0 : end;
}

}  // namespace vlrpt::paragraph
