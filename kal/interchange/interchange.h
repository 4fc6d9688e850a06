// What the rest of the control calls of document interchange: reading and saving the window's
// document, the window's OLE set-up, dropped files, and releasing a slot's embedded object.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Reads the document from the file name ('F') or the window's block ('B'); 1 or 0.
int16_t KalRead(WindowState* state, const char* name);
// Saves the document in the output format to the file name ('F') or the window's block ('B').
int16_t KalSave(WindowState* state, const char* name);

int16_t InitOle(WindowState* state);
int16_t CloseOle(WindowState* state);
int16_t OleMessageHook(WindowState* state);
int16_t KalInsertDragObject(WindowState* state, HDROP drop);

// Closes and releases the embedded object of a slot (object, view, client site); 1.
int16_t ReleaseOleObject(WindowState* state, int16_t slot);

}  // namespace kal
