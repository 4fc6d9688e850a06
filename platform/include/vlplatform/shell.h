// Dropping files on a window, as a file manager does: tests build the HDROP block that
// WM_DROPFILES carries (or its bytes, to hand a window a damaged one) and post the message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows.h"

namespace platform::shell {

// The bytes of a drop block: a WORD offset of the file list (8), the drop point, a 16-bit
// flag for a drop in the non-client area, then the zero-ended names and an empty one.
VLPLATFORM_API std::vector<uint8_t> DropBlockBytes(const std::vector<std::string>& files,
                                                   POINT point, bool nonClient = false);

// A movable shared global block holding the bytes, as an HDROP (the block's HGLOBAL
// value); null when there is no memory. The receiver frees it with DragFinish.
VLPLATFORM_API HDROP MakeDropBlock(const std::vector<uint8_t>& bytes);
VLPLATFORM_API HDROP MakeDrop(const std::vector<std::string>& files, POINT point,
                              bool nonClient = false);

// Drops the files on the window at a point of its client area: posts WM_DROPFILES
// (wParam the HDROP, lParam 0) when the window accepts files (WS_EX_ACCEPTFILES) and
// answers the HDROP; null, with nothing made, when the window does not take them.
VLPLATFORM_API HDROP DropFiles(HWND hwnd, const std::vector<std::string>& files, POINT clientPoint,
                               bool nonClient = false);

}  // namespace platform::shell
