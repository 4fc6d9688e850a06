// The calendar entry formatters behind FORMATITEM: each lays one of the caller's entries
// out as a block in a column of the current panel, stores it with its side-column texts as
// a page record and answers 1, or 0 when it did not fit while check fit is set.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"

namespace vlrpt::entries {

int16_t FormatTimedEntry(FormatContext* context, const void* entry);          // 5
int16_t FormatDayCellEntry(FormatContext* context, const void* entry);        // 6
int16_t FormatTimedEntryWithDate(FormatContext* context, const void* entry);  // 7
int16_t FormatToDoEntry(FormatContext* context, const void* entry);           // 8
int16_t FormatNoteEntry(FormatContext* context, const void* entry);           // 10
int16_t FormatCallEntry(FormatContext* context, const void* entry);           // 12
int16_t FormatDatedEntry(FormatContext* context, const void* entry);          // 13

}  // namespace vlrpt::entries
