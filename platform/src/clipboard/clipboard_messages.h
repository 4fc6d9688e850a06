// The messages the clipboard sends, each with the lock free so the receiver may use the
// clipboard again.
#pragma once

#include "windows.h"

namespace platform::clipboard {

// WM_RENDERFORMAT to the owner; while it is answered the owner may set data without having
// the clipboard open.
void AskToRender(HWND owner, UINT format);

// WM_RENDERALLFORMATS to an owner about to be destroyed, likewise.
void AskToRenderAll(HWND owner);

// WM_DESTROYCLIPBOARD to an owner whose data is about to go.
void TellDataGoes(HWND owner);

// WM_DRAWCLIPBOARD to the first viewer of the chain, when there is one.
void TellViewer();

}  // namespace platform::clipboard
