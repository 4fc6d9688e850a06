// The width a line's text may take and the width its text does take, tab stops for word
// wrap, the layout comparison of two lines and the caret line's number within its page.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Pixels available to the line's text: the window (at least one inch) without word wrap or
// outside print view; else the cell, paragraph frame, page (headers and footers) or section
// column that holds it.
int16_t LineTextWidth(WindowState* state, int32_t line);
// Width of the line's text; without `keepTrailing` a trailing section break, paragraph or
// cell end, spaces and tabs are left out. Screen pixels with `screen` or outside print view,
// else printer pixels. 0 for a missing or empty line.
int16_t LineTextExtent(WindowState* state, int32_t line, int16_t keepTrailing, int16_t screen);

// Tab stop types.
constexpr int16_t kTabLeft = 0;
constexpr int16_t kTabRight = 1;
constexpr int16_t kTabCentre = 2;
constexpr int16_t kTabDecimal = 3;

// The tab stop after x (screen pixels with `screen`, else printer pixels) in the paragraph
// `paraId` with the tab table `tabId`: its position in the same pixels and its type. Before
// the paragraph's left indent a tab goes to the indent; after the last stop, to the default
// grid. 1.
int16_t NextTabStop(WindowState* state, int16_t paraId, int16_t tabId, int16_t x, int16_t* position,
                    int16_t* type, int16_t screen);
// 1 when the two lines share border and header/footer bits, effective indents and cell.
int16_t IsSameParaLayout(WindowState* state, int32_t a, int32_t b);

// The caret line's number as the status ribbon shows it in page view: counted from the first
// line of curPage, in page mode without the page's header and footer lines (with headers and
// footers shown, a header line counts within the header and a footer line after the body).
int32_t LineNumberInPage(WindowState* state);

}  // namespace kal
