// Formatting a report run: the caller feeds its entries, one at a time, into the panel a
// formatter names in its FormatContext; the bodies of the page records go to the page file.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"
#include "vlrpt_export.h"

extern "C" {
// Formats one of the caller's entries into the context's current panel by the panel's entry
// format. Both halves of the answer are the formatter's: 1 stored, 0 not stored (it did not
// fit while check fit is set). A format of 0 or above 13 formats nothing and answers 1.
VLRPT_API int32_t FORMATITEM(FormatContext* context, const void* entry);
// The kind (word 0) of the context's current panel; 0 without one.
VLRPT_API int16_t GETPANELID(const FormatContext* context);
// a in the low half, b in the high half.
VLRPT_API int32_t GETPAGESETUP(int16_t a, int16_t b);
// Appends count bytes at the page file's current position and adds them to the entry's
// body length; nothing when a pointer is null or the count is 0. A failed write adds
// nothing to the body length.
VLRPT_API void ADDBYTES(view_pass* pass, data_entry* entry, const void* data, uint16_t count);
// The strings up to a null pointer, joined into a new block the caller frees with VLFREE;
// "" with no strings; null when there is no memory for the block.
VLRPT_API char* COPYSTRINGS(const char* first = nullptr, ...);
}
