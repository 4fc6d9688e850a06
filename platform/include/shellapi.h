// SHELL: files dropped on a window.
#pragma once

#include "windef.h"

extern "C" {

VLPLATFORM_API void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFF answers the number of files; a null buffer answers the name's length.
VLPLATFORM_API UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// Answers TRUE when the drop point lies in the client area.
VLPLATFORM_API BOOL DragQueryPoint(HDROP drop, LPPOINT point);
VLPLATFORM_API void DragFinish(HDROP drop);

}  // extern "C"
