/*
 * Sends clipboard messages synchronously, first checking that the target is a live window; a null
 * or destroyed one is skipped without report. The render requests also raise a counter in the
 * shared state for as long as the send lasts.
 */
#include "clipboard/clipboard_messages.h"

#include "clipboard/clipboard_state.h"

namespace platform::clipboard {

namespace {

void SendWhileRendering(HWND owner, UINT msg, WPARAM wParam) {
  // Each temporary Locked ends with its statement, so the mutex is free during SendMessage. A
  // count, unlike a flag, stays correct when one render request nests in another.
  Locked()->rendering++;
  SendMessage(owner, msg, wParam, 0);
  Locked()->rendering--;
}

}  // namespace

void AskToRender(HWND owner, UINT format) {
  if (owner != HWND{} && IsWindow(owner))
    SendWhileRendering(owner, WM_RENDERFORMAT, static_cast<WPARAM>(format));
}

void AskToRenderAll(HWND owner) {
  if (owner != HWND{} && IsWindow(owner)) SendWhileRendering(owner, WM_RENDERALLFORMATS, 0);
}

void TellDataGoes(HWND owner) {
  if (owner != HWND{} && IsWindow(owner)) SendMessage(owner, WM_DESTROYCLIPBOARD, 0, 0);
}

void TellViewer() {
  HWND viewer = Locked()->viewer;
  if (viewer != HWND{} && IsWindow(viewer)) SendMessage(viewer, WM_DRAWCLIPBOARD, 0, 0);
}

}  // namespace platform::clipboard
