// The clipboard viewer chain. The system knows only the first viewer; each viewer keeps the
// next one itself and passes WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN along.
#include "clipboard/clipboard_state.h"

using namespace platform::clipboard;

namespace {

// A first viewer destroyed without leaving the chain is forgotten.
HWND LiveViewer() {
  HWND viewer = Locked()->viewer;
  return IsWindow(viewer) ? viewer : HWND{};
}

}  // namespace

extern "C" {

// The new viewer is told at once (WM_DRAWCLIPBOARD) so it can show what is there.
HWND SetClipboardViewer(HWND hwnd) {
  if (!IsWindow(hwnd)) return HWND{};
  HWND next = LiveViewer();
  Locked()->viewer = hwnd;
  SendMessage(hwnd, WM_DRAWCLIPBOARD, 0, 0);
  return next;
}

HWND GetClipboardViewer() { return LiveViewer(); }

// Removing the first viewer makes `next` the first. The message goes to the first viewer
// as it was, which passes it on to the window before the one leaving.
BOOL ChangeClipboardChain(HWND remove, HWND next) {
  if (!IsWindow(remove)) return FALSE;
  HWND first = LiveViewer();
  if (first == remove) Locked()->viewer = IsWindow(next) ? next : HWND{};
  if (first == HWND{}) return FALSE;
  return static_cast<BOOL>(
      SendMessage(first, WM_CHANGECBCHAIN, HandleValue(remove), MAKELPARAM(HandleValue(next), 0)));
}

}  // extern "C"
