// KERNEL services as the rest of the layer and the tests reach them from C++: the one
// mapping of DOS-style names onto Linux, leak counters for memory and files, the error mode
// and the debug-output log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace platform {

// DOS error codes the file calls report (OFSTRUCT.nErrCode).
constexpr int kDosFileNotFound = 2;
constexpr int kDosPathNotFound = 3;
constexpr int kDosTooManyOpenFiles = 4;
constexpr int kDosAccessDenied = 5;
constexpr int kDosSharingViolation = 32;

// Maps a DOS-style name onto the Linux file system and answers the full Linux path, or
// nullopt when the name cannot name a file here (DOS error 3, path not found).
// - Backslashes become slashes; "." and ".." parts are resolved.
// - An absolute Linux path stays as it is.
// - "X:\..." (or "X:...") starts in the folder named by environment variable VL_DRIVE_X;
//   drive C: defaults to "/"; any other unmapped drive is refused.
// - Other names are relative to the process's current folder.
// - Each part that exists is used as it is; a missing part is looked up case-insensitively
//   in its folder, and a part found nowhere is kept as written (a new file is created with
//   the name given).
VLPLATFORM_API std::optional<std::string> MapDosName(const char* name);

// The same for a name that must stay inside `folder` (settings files named without a
// folder, and the like): refuses a drive, an absolute path and any ".." part.
VLPLATFORM_API std::optional<std::string> MapDosNameIn(const std::string& folder, const char* name);

// The Windows directory and its SYSTEM folder (as GetWindowsDirectory and
// GetSystemDirectory answer them), as Linux paths without a trailing slash.
VLPLATFORM_API std::string WindowsDirectory();
VLPLATFORM_API std::string SystemDirectory();

// The mode last given to SetErrorMode (SEM_ flags).
VLPLATFORM_API UINT ErrorMode();

// Live blocks of global and local memory, for leak checks.
VLPLATFORM_API size_t GlobalLiveBlocks();
VLPLATFORM_API size_t LocalLiveBlocks();
// Bytes held by live global blocks.
VLPLATFORM_API size_t GlobalLiveBytes();
// GlobalFree/LocalFree/ReAlloc/Lock calls refused because the handle was not a live block
// of that kind (double frees among them) since the process started.
VLPLATFORM_API size_t BadMemoryHandles();

// A stamp that stays the same while nothing can have changed a moveable global block's
// bytes: the same nonzero stamp twice, with the block unlocked the second time, means no
// one has locked, reallocated or discarded it in between (its address is known only
// through a lock). 0 when that cannot be told: a fixed block, a handle that is no block.
VLPLATFORM_API uint64_t GlobalChangeStamp(HGLOBAL mem);

// DOS file handles (HFILE) currently open, for leak checks.
VLPLATFORM_API size_t OpenDosFiles();

// Every text given to OutputDebugString, in order (also copied to stderr when VL_DEBUG is
// set in the environment).
VLPLATFORM_API std::vector<std::string> DebugOutput();
VLPLATFORM_API void ClearDebugOutput();

}  // namespace platform
