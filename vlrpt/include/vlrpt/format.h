// Writing the bodies of page records into a view pass's page file.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"
#include "vlrpt_export.h"

extern "C" {
// Appends count bytes at the page file's current position and adds them to the entry's
// body length; nothing when a pointer is null or the count is 0. A failed write adds
// nothing to the body length.
VLRPT_API void ADDBYTES(view_pass* pass, data_entry* entry, const void* data, uint16_t count);
}
