// Page-record bodies go to the page file behind their headers.
#include "vlrpt/format.h"

extern "C" void ADDBYTES(view_pass* pass, data_entry* entry, const void* data, uint16_t count) {
  if (pass == nullptr || entry == nullptr || data == nullptr || count == 0) return;
  LONG at = _llseek(pass->pageFile, 0, 1);
  UINT written = _lwrite(pass->pageFile, static_cast<LPCSTR>(data), count);
  if (written != count) {
    // A short or failed write is taken back: the body never claims bytes the file does not
    // hold, and the next write lands where this one should have.
    if (at >= 0) _llseek(pass->pageFile, at, 0);
    return;
  }
  entry->bodyLength = static_cast<uint16_t>(entry->bodyLength + count);
}
