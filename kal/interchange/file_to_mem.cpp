// A whole file in a new movable block, for readers that take their document from memory.
#include "kal.h"

extern "C" {

HGLOBAL KALFILETOMEM(const char* name, int32_t* size) {
  if (size) *size = 0;
  HFILE file = _lopen(name ? name : "", OF_READ);
  if (file == HFILE_ERROR) return HGLOBAL{};
  const LONG length = _llseek(file, 0, 2);
  if (length == HFILE_ERROR || length < 0 || length == 0x7FFFFFFF ||
      _llseek(file, 0, 0) == HFILE_ERROR) {
    _lclose(file);
    return HGLOBAL{};
  }
  if (size) *size = length;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length) + 1);
  void* data = !!block ? GlobalLock(block) : nullptr;
  const bool read = data && _hread(file, data, length) == length;
  _lclose(file);
  if (data) GlobalUnlock(block);
  if (!read) {
    if (!!block) GlobalFree(block);
    return HGLOBAL{};
  }
  return block;
}

}  // extern "C"
