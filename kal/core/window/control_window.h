// The control window's life: binding a window to its state, creation and the set-up steps of
// creation (defaults, tables, devices, printer, text area).
#pragma once

#include <cstdint>

#include "kal.h"
#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// The window's state, or null (code 129 recorded) when hwnd names no control window.
WindowState* GetWindowState(HWND hwnd);
// Whether the window's class name is the control's (first 18 characters, any case).
bool IsControlClass(HWND hwnd);
// The window's state, or null, recording nothing.
WindowState* LookupWindowState(HWND hwnd);
// Binds the state to the window: window long 0 for the control's class, else a window slot
// (0 when all 200 slots are taken). UnbindWindowState undoes either binding.
int16_t BindWindowState(WindowState* state, HWND hwnd);
void UnbindWindowState(WindowState* state);
// Frees everything the window holds, from its lines to the state itself, and the shared
// objects with the last window; destroys the window when destroyWindow is set and no close
// of it is under way. The state is gone afterwards.
void ReleaseWindowState(WindowState* state, bool destroyWindow);

// The creation handler: 1, or 0 to make the creation fail.
int16_t InitKal(HWND hwnd, const CREATESTRUCT* createStruct);
int16_t CreateArgsFromStyle(CreateArgs* args, const CREATESTRUCT* createStruct);
// Called by InitKal for the host's record it was given, so that CREATEKALWINDOW knows the
// record (and its document block) reached a creation.
void NoteCreationArgsTaken(const CreateArgs* args);
int16_t InitDefaults(WindowState* state);
int16_t InitSection(WindowState* state, int16_t index);
int16_t AllocArrayMem(WindowState* state);
int16_t AllocWrapBuf(WindowState* state);
// Free what AllocArrayMem and AllocWrapBuf made (each part only when it exists).
void FreeArrayMem(WindowState* state);
void FreeWrapBuf(WindowState* state);
// Frees every block KALSETAPPMEMORY made for the window, and their list.
void FreeAppMemory(WindowState* state);
// After every line was freed: a new empty document (one empty line, one section, one entry of
// each table, caret at the start, nothing modified, no undo, only the default font); 1.
int16_t ResetDocument(WindowState* state);
int16_t InitWinProp(WindowState* state);
int16_t ShowVScrollBar(WindowState* state, int16_t show);
int16_t OpenWindowPrinter(WindowState* state);
int16_t InitPrinter(WindowState* state);
// The text rectangle inside the client area, and the DC's origins to match.
int16_t SetTextArea(WindowState* state);

// Tries once per library to load the optional speller: 1 when it loaded, 0 when not.
int16_t LoadSpellDll();
// Where the speller's entry points are kept in the library's speller table.
enum SpellerEntry {
  kSpellParseLine,      // SQPARSELINE
  kSpellResetUserDict,  // SQRESETUSERDICT
  kSpellClearHist,      // SQCLEARHIST
  kSpellWord,           // SPELLWORD
  kSpellSetDictName,    // SQSETDICTNAME (optional)
};

}  // namespace kal
