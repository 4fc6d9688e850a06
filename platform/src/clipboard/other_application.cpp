// Another application, as tests play it: holding the clipboard open, or putting its own
// data on it.
#include <cstring>

#include "clipboard/clipboard_data.h"
#include "clipboard/clipboard_messages.h"
#include "clipboard/clipboard_state.h"
#include "vlplatform/clipboard.h"

namespace platform::clipboard {

bool HoldByOtherApplication() {
  Locked s;
  if (s->open && !s->heldByOther) return false;
  s->heldByOther = true;
  return true;
}

void ReleaseByOtherApplication() { Locked()->heldByOther = false; }

bool HeldByOtherApplication() { return Locked()->heldByOther; }

// As that application would: open, empty, set, close. Only global-block formats can come
// from outside the program.
bool PutFromOtherApplication(UINT format, const std::string& bytes) {
  if (!ValidFormat(format) || KindOf(format) != DataKind::GlobalBlock) return false;
  HWND previous;
  {
    Locked s;
    if (s->open && !s->heldByOther) return false;
    previous = s->owner;
  }
  const DWORD size = bytes.empty() ? 1 : static_cast<DWORD>(bytes.size());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, size);
  void* p = block != HGLOBAL{} ? GlobalLock(block) : nullptr;
  if (!p) {
    if (block != HGLOBAL{}) GlobalFree(block);
    return false;
  }
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  TellDataGoes(previous);
  std::vector<Entry> dropped;
  bool openedHere;
  {
    Locked s;
    openedHere = s->open && !s->heldByOther;  // opened here while the owner was told
    if (!openedHere) {
      dropped.swap(s->entries);
      s->owner = HWND{};
      s->entries.push_back(Entry{format, HandleValue(block), false});
    }
  }
  if (openedHere) {
    GlobalFree(block);
    return false;
  }
  for (const Entry& e : dropped) FreeData(e.format, e.data);
  TellViewer();
  return true;
}

}  // namespace platform::clipboard
