// Word wrap: a paragraph is a run of lines, the last one ending with the paragraph end (or
// the cell end in a table cell). Rewrapping gathers a paragraph's text and font ids into the
// wrap buffer and breaks it again into lines that fit the width available to them.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Rewraps `count` lines from `first`, paragraph by paragraph, as wrapScope asks, keeping the
// cursor on the same character and at least one line in the document. Nothing with word
// wrap off. Clears wrapDeferred; modifyCount is left as it was. Answers 1.
int16_t WordWrap(WindowState* state, int32_t first, int32_t count);
// Word wrap only: rewraps every line of the document; 1, or 0 with word wrap off.
int16_t RewrapDocument(WindowState* state);

// Gathers the text and expanded font ids of the paragraph starting at `first` (at most
// `count` lines unless a paragraph end comes first) into the wrap buffer; sets wrapLength,
// wrapLastLine (the last line gathered), the paragraph, cell and frame ids, wrapY and
// wrapSectionNo. Answers 1.
int16_t FillWrapBuffer(WindowState* state, int32_t first, int32_t count);

// Breaks the wrap buffer into lines and writes them from line `first` on, taking more line
// slots when the paragraph grew; sets wrapOutLine to the last line written. The gathered lines
// after it (to wrapLastLine) are the caller's to empty or remove: their text may have gone to
// the lines written. Answers 1.
int16_t WrapParseBuffer(WindowState* state, int32_t first);

// delta > 0: opens that many empty lines at `line`; delta < 0: removes that many lines just
// before it. Moves wrapLastLine by the delta made. Answers 1, or 0 when delta is 0 or no
// line could be opened.
int16_t AdjustWrapLines(WindowState* state, int32_t line, int32_t delta);

// Empties the lines from..to in place (fresh records, paragraph 0, page layout's marks kept):
// they stay in the table for the next paragraph.
void EmptyWrapLines(WindowState* state, int32_t from, int32_t to);

}  // namespace kal
