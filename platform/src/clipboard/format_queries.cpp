// What the clipboard offers: availability, counting, enumeration and the priority list.
// All but the enumeration answer whether or not the clipboard is open.
#include <algorithm>

#include "clipboard/clipboard_state.h"
#include "clipboard/synthesized_formats.h"

using namespace platform::clipboard;

namespace {

bool Offers(const std::vector<UINT>& offered, UINT format) {
  return std::find(offered.begin(), offered.end(), format) != offered.end();
}

}  // namespace

extern "C" {

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format == 0) return FALSE;
  return Offers(OfferedFormats(*Locked()), format) ? TRUE : FALSE;
}

int CountClipboardFormats() { return static_cast<int>(OfferedFormats(*Locked()).size()); }

// Only while open here; a format the clipboard does not offer ends the enumeration.
UINT EnumClipboardFormats(UINT format) {
  Locked s;
  if (!OpenedByCaller(*s)) return 0;
  std::vector<UINT> offered = OfferedFormats(*s);
  if (format == 0) return offered.empty() ? 0 : offered.front();
  auto it = std::find(offered.begin(), offered.end(), format);
  if (it == offered.end() || ++it == offered.end()) return 0;
  return *it;
}

int GetPriorityClipboardFormat(UINT* list, int count) {
  std::vector<UINT> offered = OfferedFormats(*Locked());
  if (offered.empty()) return 0;
  if (!list) return -1;
  for (int i = 0; i < count; ++i) {
    if (Offers(offered, list[i])) return static_cast<int>(list[i]);
  }
  return -1;
}

}  // extern "C"
