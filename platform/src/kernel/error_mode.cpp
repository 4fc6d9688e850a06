// SetErrorMode: whether the system's own critical-error and file-error boxes would show.
// Nothing here shows them, but the mode is kept for the calls that would.
#include <atomic>

#include "vlplatform/kernel.h"
#include "winbase.h"

namespace {

std::atomic<UINT> g_mode{0};

}  // namespace

namespace platform {

UINT ErrorMode() { return g_mode.load(); }

}  // namespace platform

extern "C" {

UINT SetErrorMode(UINT mode) { return g_mode.exchange(mode); }

}  // extern "C"
