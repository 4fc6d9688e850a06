// The readers and savers behind KalRead and KalSave (declared with the rest of what other
// parts of the control call in interchange.h).
#pragma once

#include <cstdint>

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
// The text saves behind KalSave: format 1 text, 2 text with line breaks, to the file `name`
// ('F') or the window's block ('B'); 1, or 0 after its message.
int16_t SavePlainText(WindowState* state, const char* name, int16_t format);

}  // namespace kal
