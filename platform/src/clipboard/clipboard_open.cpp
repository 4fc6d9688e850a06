// Opening, closing and emptying the clipboard, and who has it.
#include "clipboard/clipboard_data.h"
#include "clipboard/clipboard_messages.h"
#include "clipboard/clipboard_state.h"
#include "vlplatform/faults.h"

using namespace platform::clipboard;

extern "C" {

// One opener at a time: a window, or a null owner, on the thread that opened it. The same
// opener opening again succeeds without nesting (one CloseClipboard closes it), as in
// Windows 3.1.
BOOL OpenClipboard(HWND hwnd) {
  if (hwnd != HWND{} && !IsWindow(hwnd)) return FALSE;
  if (platform::faults::ShouldFail(platform::faults::Fault::ClipboardOpen)) return FALSE;
  Locked s;
  if (s->heldByOther) return FALSE;
  if (s->open) return s->openWindow == hwnd && OpenedByCaller(*s) ? TRUE : FALSE;
  s->open = true;
  s->openWindow = hwnd;
  s->openThread = std::this_thread::get_id();
  s->changed = false;
  return TRUE;
}

// The viewer chain hears of a change made while it was open.
BOOL CloseClipboard() {
  bool changed;
  {
    Locked s;
    if (!OpenedByCaller(*s)) return FALSE;
    changed = s->changed;
    s->open = false;
    s->openWindow = HWND{};
    s->changed = false;
  }
  if (changed) TellViewer();
  return TRUE;
}

// The previous owner hears first (WM_DESTROYCLIPBOARD), so it can free data of private
// formats; then the clipboard frees what it owns and the opener becomes the owner.
BOOL EmptyClipboard() {
  HWND previous;
  {
    Locked s;
    if (!OpenedByCaller(*s)) return FALSE;
    previous = s->owner;
  }
  TellDataGoes(previous);
  std::vector<Entry> dropped;
  {
    Locked s;
    if (!OpenedByCaller(*s)) return FALSE;  // closed while the owner was told
    dropped.swap(s->entries);
    s->owner = s->openWindow;
    s->changed = true;
  }
  for (const Entry& e : dropped) FreeData(e.format, e.data);
  return TRUE;
}

HWND GetClipboardOwner() {
  HWND owner = Locked()->owner;
  return IsWindow(owner) ? owner : HWND{};
}

// Null when it is closed, open with a null owner, or open by another application.
HWND GetOpenClipboardWindow() {
  HWND opener;
  {
    Locked s;
    if (!s->open || s->heldByOther) return HWND{};
    opener = s->openWindow;
  }
  return IsWindow(opener) ? opener : HWND{};
}

}  // extern "C"
