// The readers and savers behind KalRead and KalSave (declared with the rest of what other
// parts of the control call in interchange.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/window/window_state.h"
#include "interchange/interchange.h"
#include "windows.h"

namespace kal {

// The plain-text reader behind KalRead: the lines of the file `name` ('F') or of the window's
// block ('B'); 1, or 0 after its message.
int16_t ReadPlainText(WindowState* state, const char* name);
// The next line of a file, at most maxBytes bytes: up to a CR LF (given back as one LF, the
// file left just after it) or the bytes read. Its length in *length; 0, or -1 on an error.
int16_t ReadTextLine(char* buffer, int16_t maxBytes, HFILE file, int16_t* length);
// Marks the last line of every section from 1 on as its section break; 1, or 0 after 82/108.
int16_t AttachSectionData(WindowState* state);

// ---- Saving ----

// The name of a file's backup: its extension (a '.' among its last four characters after the
// last folder separator) replaced by ".BU".
std::string BackupName(const char* name);
// Writes `count` bytes of `source`: to the file ('F') in one write, which must take them all,
// or into the block ('B') at the running position, which must leave them room
// (bufferLength). The position advances; 1, or 0 when nothing could be written.
int16_t WriteDocBytes(WindowState* state, char target, HFILE file, uint8_t* buffer,
                      int32_t* position, int32_t bufferLength, int32_t count, const void* source);
// Appends the native formatting part and the trailer at `start`: to the file `name` ('F') or
// into `buffer`, the window's locked block ('B'), whose length then becomes the end. 1 (also
// when `start` is 0: nothing written), or 0 after its message (126 for a failed write).
int16_t SaveCfmt(WindowState* state, const char* name, uint8_t* buffer, int32_t start,
                 char target);

// ---- The file commands ----

// New (command 626): offers to save a modified document, then reads `name` into the window
// (an empty name gives an empty document); 1, or 0 for a block window, a cancel or a failed
// save.
int16_t NewDocument(WindowState* state, const char* name);
// Save As (641) does nothing and answers 0; so does Open (627, OpenDocument with the other
// command routines).
int16_t SaveDocumentAs(WindowState* state, const char* name);
// The file-name dialog asks nothing and gives no name: 0.
int16_t GetFileNameDialog(WindowState* state);

}  // namespace kal
