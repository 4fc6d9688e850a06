// Registered clipboard formats: string atoms of the global atom table, so the same name
// (in any case) gives the same number to every caller, and names come back as registered.
#include "windows.h"

namespace {

constexpr UINT kFirstRegistered = 0xC000;

}  // namespace

extern "C" {

// A name the atom table takes as a number ("#12") registers nothing: such formats are not
// in the registered range.
UINT RegisterClipboardFormat(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return 0;
  ATOM atom = GlobalAddAtom(name);
  if (atom != 0 && atom < kFirstRegistered) return 0;
  return atom;
}

// The predefined formats have no name here (0, the buffer left alone).
int GetClipboardFormatName(UINT format, LPSTR buffer, int size) {
  if (format < kFirstRegistered || format > 0xFFFF || !buffer || size <= 0) return 0;
  return static_cast<int>(GlobalGetAtomName(static_cast<ATOM>(format), buffer, size));
}

}  // extern "C"
