// Threads that CreateThread started, as tests wait for them.
#pragma once

#include <cstddef>

#include "vlplatform/export.h"
#include "windef.h"

namespace platform::threads {

// Threads started by CreateThread that have not yet ended (their thread-local state gone).
VLPLATFORM_API size_t Running();
// Waits up to `milliseconds` (real time) until none runs; answers whether none does.
VLPLATFORM_API bool WaitForAll(DWORD milliseconds);

}  // namespace platform::threads
