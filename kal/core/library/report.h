// Library start and exit, error reporting through the message table, the fatal-error exit and
// the debug trace.
#pragma once

#include <cstdint>

#include "windows.h"

namespace kal {

struct WindowState;
struct LibraryState;

// Builds the library-wide state; called once when the library is loaded. Answers 1.
int16_t InitLibrary(HINSTANCE hInstance);
// Destroys the control menu, releases the speller and unregisters the window class. Answers 1.
int16_t ExitLibrary();

// Register the library's resources under its instance: the menu "KalMenu" and the
// accelerator table "KalAccTable", the twelve tool-bar bitmaps, the four cursors.
void RegisterMenuResources(HINSTANCE instance);
void RegisterBitmapResources(HINSTANCE instance);
void RegisterCursorResources(HINSTANCE instance);
// The templates of the library's own dialogs.
void RegisterDialogResources(HINSTANCE instance);

// Shows the text of `code` in a box captioned `tag` ("Error" when null), or only records code
// and tag for KALGETLASTMESSAGE when window flag 0x4 is set (the library default flags when
// `state` is null). Answers 0, so that a failing routine can answer it as its own result.
int16_t ReportError(WindowState* state, int16_t code, const char* tag);

// Shows `text` (no box when it is empty) in a box captioned "Fatal Error" and ends the process
// with exit code 3.
[[noreturn]] void FatalError(const char* text);

// Formats one line (wvsprintf conventions, at most 299 characters) into the edit control of
// the "DBWin" window, or into a message box when no such window is open. Answers 1.
int16_t DebugTrace(const char* format, ...);

// The text of a message code, null for a code without text.
const char* MessageText(int16_t code);
// Fills the library's message-text slots (codes 0..133; the other slots become null).
void FillMessageTexts(LibraryState& lib);

}  // namespace kal
