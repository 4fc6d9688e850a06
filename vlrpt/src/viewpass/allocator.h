// The library's heap: blocks from global memory, so that allocation faults and leaks show
// up in tests. Everything the library hands a caller to free goes back through VLFREE.
#pragma once

#include <cstddef>

namespace vlrpt {

void* Allocate(size_t size);  // zero-filled; null when there is no memory
void* Reallocate(void* block, size_t size);  // null (block kept) on failure
void Release(void* block);  // null is ignored

}  // namespace vlrpt
