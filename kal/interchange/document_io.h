// The readers and savers behind KalRead and KalSave (declared with the rest of what other
// parts of the control call in interchange.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/window/window_state.h"
#include "interchange/interchange.h"
#include "windows.h"

namespace kal {

// ---- Reading ----

// Where a document is read from: a file, or the window's block (locked); the bytes there are
// (the file's length, or what of the block may be read) and the running position.
struct DocInput {
  char source = 'F';  // 'F' file, 'B' block
  HFILE file = HFILE_ERROR;
  const uint8_t* data = nullptr;
  int32_t length = 0;
  int32_t pos = 0;
};

// The bytes of the window's block a reader may take: its length, never past the block.
int32_t ReadableBlockLength(const WindowState* state);

// Reads `count` bytes into `dest`: from a file in one read (1 only when all came), from a
// block by copying at the running position (0 without copying when the bytes are not all
// there); the running position then advances. A negative count reads nothing and gives 0.
int16_t ReadDocBytes(WindowState* state, char source, HFILE file, const uint8_t* buffer,
                     int32_t* pos, int32_t bufferLength, int32_t count, void* dest);
// The same on a DocInput.
int16_t ReadDocBytes(WindowState* state, DocInput& in, int32_t count, void* dest);
// The bytes left after the running position (0 at the least).
inline int32_t BytesLeft(const DocInput& in) { return in.length > in.pos ? in.length - in.pos : 0; }

// The next line of a file, at most maxBytes bytes: up to a CR LF (given back as one LF, the
// file left just after it) or the bytes read. Its length in *length (lines may hold zero
// bytes); 0, or -1 on a read or seek error.
int16_t ReadTextLine(char* buffer, int16_t maxBytes, HFILE file, int16_t* length);

// Reads the text part of a document into the window's lines, up to its end or, when the
// document has a trailer, up to the separator line. 1 when the separator ended it.
int16_t ReadTextPart(WindowState* state, DocInput& in, bool hasTrailer);

// Whether the document (file `name` or the locked block `buffer`) ends with a valid
// 602-byte trailer, which then becomes the window's; with `report` 1, message 92 when not.
int16_t ReadFileInfo(WindowState* state, const char* name, const uint8_t* buffer, char source,
                     int16_t report);

// Reads the formatting part that begins at `start` (the byte after the separator line) of
// the file `name` or the locked block `buffer`; 1, or 0 when a font cannot be made.
int16_t ReadCfmt(WindowState* state, const char* name, const uint8_t* buffer, int32_t start,
                 char source);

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
