// SHELL: files dropped on a window.
#pragma once

#include "windef.h"

extern "C" {

void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFF answers the number of files; a null buffer answers the name's length.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// Answers TRUE when the drop point lies in the client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);

}  // extern "C"
