// What pagination, page layout and the section routines share: section lookups in printer
// pixels and the kind of text a line holds.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/tables/table_records.h"
#include "pages/pages.h"

namespace kal {

// The section index names an entry of the section tables.
bool SectionIndexOk(const WindowState* state, int32_t section);
// The section's text height on its page: page height less top and bottom margin, in
// printer pixels (at least 1).
int32_t SectionTextHeightPx(const WindowState* state, int16_t section);
// Inches to printer pixels, truncated toward zero.
int32_t InchesToPrinterX(const WindowState* state, float inches);
int32_t InchesToPrinterY(const WindowState* state, float inches);
// PF_PAGE_HEADER, PF_PAGE_FOOTER or 0 for the line's paragraph.
uint16_t HdrFtrKind(const WindowState* state, int32_t line);
// Neither header nor footer text, and in no paragraph frame.
bool IsBodyText(const WindowState* state, int32_t line);
// The paragraph frame an id names, null for 0 and ids outside the table.
ParaFrame* ParaFrameAt(WindowState* state, int32_t id);
// The page's first line as an absolute value; the line count past the last page.
int32_t AbsPageStart(const WindowState* state, int32_t page);
// The last page whose first line (as an absolute value) is not beyond the line; the current
// page is left as it is. 0 without page tables.
int16_t PageOfLine(const WindowState* state, int32_t line);

}  // namespace kal
