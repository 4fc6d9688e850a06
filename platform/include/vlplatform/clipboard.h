// The clipboard as tests work it from outside the program: another application that holds
// it open or puts its own data on it.
#pragma once

#include <string>

#include "windows.h"

namespace platform::clipboard {

// Another application opens the clipboard and keeps it open: OpenClipboard fails for every
// window of this program (and a null owner) until it lets go. Answers false when the
// clipboard is open here already.
VLPLATFORM_API bool HoldByOtherApplication();
VLPLATFORM_API void ReleaseByOtherApplication();
VLPLATFORM_API bool HeldByOtherApplication();

// Another application empties the clipboard (WM_DESTROYCLIPBOARD to the owner here) and
// puts `bytes` on it in `format` as a global block holding exactly those bytes (text
// brings its own ending 0; no bytes give one 0 byte), with no owner of this program; the
// viewer chain hears of it. Answers false when the clipboard is open here, the format's
// data is not a plain global block (GDI objects, METAFILEPICT, the private range), or
// memory is short.
VLPLATFORM_API bool PutFromOtherApplication(UINT format, const std::string& bytes);

}  // namespace platform::clipboard
