// The readers and savers behind KalRead and KalSave (declared with the rest of what other
// parts of the control call in interchange.h).
#pragma once

#include <cstdint>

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

// The text saves behind KalSave: format 1 text, 2 text with line breaks, to the file `name`
// ('F') or the window's block ('B'); 1, or 0 after its message.
int16_t SavePlainText(WindowState* state, const char* name, int16_t format);

}  // namespace kal
