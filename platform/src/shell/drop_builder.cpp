// The file manager's side of a drop, for tests.
#include <cstring>

#include "drop_block.h"
#include "vlplatform/shell.h"

namespace platform::shell {

// Encodes a file list as a drop block, copies it into global memory whose handle value doubles as
// the HDROP, and posts that to a window that accepts files. Each step can be called alone, so raw
// bytes can become a block without passing through the encoder.
std::vector<uint8_t> DropBlockBytes(const std::vector<std::string>& files, POINT point,
                                    bool nonClient) {
  return EncodeDrop(DropList{point, nonClient, files});
}

HDROP MakeDropBlock(const std::vector<uint8_t>& bytes) {
  // Blocks of 1 to 65535 bytes are taken; other sizes answer a null handle before anything is
  // allocated.
  if (bytes.empty() || bytes.size() > 0xFFFF) return HDROP{};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(bytes.size()));
  void* p = GlobalLock(block);
  if (!p) {
    if (block != HGLOBAL{}) GlobalFree(block);
    return HDROP{};
  }
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return static_cast<HDROP>(HandleValue(block));
}

HDROP MakeDrop(const std::vector<std::string>& files, POINT point, bool nonClient) {
  return MakeDropBlock(DropBlockBytes(files, point, nonClient));
}

HDROP DropFiles(HWND hwnd, const std::vector<std::string>& files, POINT clientPoint,
                bool nonClient) {
  if (!IsWindow(hwnd) || !(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return HDROP{};
  HDROP drop = MakeDrop(files, clientPoint, nonClient);
  if (drop == HDROP{}) return HDROP{};
  // Once posted, the block is the receiver's to free with DragFinish; after a failed post it is
  // freed here.
  if (!PostMessage(hwnd, WM_DROPFILES, HandleValue(drop), 0)) {
    GlobalFree(static_cast<HGLOBAL>(HandleValue(drop)));
    return HDROP{};
  }
  return drop;
}

}  // namespace platform::shell
