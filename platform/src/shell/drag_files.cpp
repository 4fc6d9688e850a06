// Files dropped on a window: the window says it takes them (WS_EX_ACCEPTFILES) and reads
// them from the HDROP of WM_DROPFILES, which it frees with DragFinish. A block that does
// not hold a whole drop list answers nothing.
#include <algorithm>
#include <cstring>

#include "drop_block.h"
#include "windows.h"
#include "shellapi.h"

extern "C" void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (!IsWindow(hwnd)) return;
  LONG_PTR exStyle = GetWindowLong(hwnd, GWL_EXSTYLE);
  LONG_PTR wanted = accept ? (exStyle | WS_EX_ACCEPTFILES) : (exStyle & ~WS_EX_ACCEPTFILES);
  if (wanted != exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, wanted);
}

// index 0xFFFF (the 16-bit -1) answers the count. A null buffer answers the name's length;
// else at most size - 1 characters are copied and ended, and their count answered.
extern "C" UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  std::optional<platform::shell::DropList> list = platform::shell::ReadDrop(drop);
  if (!list) return 0;
  if ((index & 0xFFFF) == 0xFFFF) return static_cast<UINT>(list->files.size());
  if (index >= list->files.size()) return 0;
  const std::string& name = list->files[index];
  if (!buffer) return static_cast<UINT>(name.size());
  if (size == 0) return 0;
  size_t n = std::min<size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

extern "C" BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
  std::optional<platform::shell::DropList> list = platform::shell::ReadDrop(drop);
  if (!list) return FALSE;
  if (point) *point = list->point;
  return list->nonClient ? FALSE : TRUE;
}

extern "C" void DragFinish(HDROP drop) {
  if (drop != HDROP{}) GlobalFree(static_cast<HGLOBAL>(HandleValue(drop)));
}
