// Rendering sheet sides: each page of a sheet placed on it, the planner paper drawn behind
// it (panel headings, rulings, grey columns, holes in the preview), its heading lines, and
// every page record of its panels through the printer of the record's kind. The same
// calls paint the print preview when the preview's context is the current output.
#pragma once

#include <cstdint>

#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"

namespace vlrpt {

// Prints the sheet side whose placements begin at sheet placement `first`: 1 printed, 0
// when the sheet could not start or the user cancelled.
int16_t PrintSheet(view_pass* pass, int32_t first);
// Prints the sheet side of that sheet number and side (1 front, 0 back); 0 when the run
// has no such side.
int16_t PrintSheetSide(view_pass* pass, int16_t sheet, int16_t side);

void RenderSheetPage(view_pass* pass, const PagePlacement* placement, int16_t row,
                     int16_t column);
void RenderPageRecord(view_pass* pass, const PageIndexRecord* index, const data_entry* record);

void DrawPreviewMarks(view_pass* pass, const PagePlacement* placement);
// Draws the paper behind one panel instance; may move `index` (the renderer's copy) onto
// the cell its records go into.
void DrawFormBackground(view_pass* pass, const PagePlacement* placement, PageIndexRecord* index);
void DrawPanelExtras(view_pass* pass, const PageLayout* layout, const PageIndexRecord* index);
void DrawPageHeaders(view_pass* pass, const PageLayout* layout, const PagePlacement* placement);
// The header group of a page: 0 to 3.
int16_t HeaderGroupIndex(view_pass* pass, const PageLayout* layout,
                         const PagePlacement* placement);

void DrawPanelHeading(view_pass* pass, const PageLayout* layout, const CRECT& rect,
                      const char* text);
void DrawRulings(view_pass* pass, const PageLayout* layout, const CRECT& rect, int16_t x1,
                 int16_t x2, int16_t noPattern);
void DrawColumnLines(const PageLayout* layout, const PanelDef* panel, const CRECT& rect);

// Record kind 12: the drawing commands a host wrote into a page of its own.
void RunCommandList(view_pass* pass, const uint8_t* body, uint16_t length);

}  // namespace vlrpt
