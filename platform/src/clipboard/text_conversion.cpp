// CF_TEXT and CF_OEMTEXT made from each other.
#include <cstring>

#include "clipboard/format_conversions.h"

namespace platform::clipboard {

uint16_t ConvertText(uint16_t textBlock, void (*convert)(LPCSTR, LPSTR, UINT)) {
  HGLOBAL source = static_cast<HGLOBAL>(textBlock);
  const DWORD size = GlobalSize(source);
  const char* text = static_cast<const char*>(GlobalLock(source));
  if (!text) return 0;
  // The block's size bounds the search, so text without a terminator is still read within the
  // block. "AB" and a 0 in a 16-byte block give length 2 and a new block of 3 bytes.
  const size_t length = strnlen(text, size);
  HGLOBAL made = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(length + 1));
  char* out = made != HGLOBAL{} ? static_cast<char*>(GlobalLock(made)) : nullptr;
  if (!out) {
    GlobalUnlock(source);
    if (made != HGLOBAL{}) GlobalFree(made);
    return 0;
  }
  // Empty text skips the conversion and yields a block holding just the terminator.
  if (length > 0) convert(text, out, static_cast<UINT>(length));
  out[length] = 0;
  GlobalUnlock(made);
  GlobalUnlock(source);
  return HandleValue(made);
}

}  // namespace platform::clipboard
