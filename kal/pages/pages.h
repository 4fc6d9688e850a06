// What the rest of the control calls of pages and printing: pagination, sections, header and
// footer lines, the drag objects of page mode, the window's printer and page frames, the room
// paragraph frames take across a line, and deleting a frame or drawing object.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// ---- Pagination, sections, header and footer lines, drag objects ----

// Paginates in print view (else 0 at once); 1 when a pass ran.
int16_t Repaginate(WindowState* state, int16_t background, int16_t fromCurrentPage,
                   int32_t untilLine, int16_t repaint);
// 1 when the section table changed; 0 with word wrap off.
int16_t RebuildSectionTable(WindowState* state);
// Moves the header and footer lines into place; answers 1.
int16_t ArrangeHdrFtrLines(WindowState* state, int16_t flag);
// The first line of a page (the table stores it negative after a hard break); 0 for a
// page the table does not hold.
int32_t PageFirstLine(const WindowState* state, int32_t page);
// The first section from 1 up that encloses the line; 0 when none and with word wrap off.
int16_t GetLineSection(WindowState* state, int32_t line);
// Frees every drag object whose type lies in first..last; answers 1.
int16_t ClearDragObjects(WindowState* state, int16_t firstType, int16_t lastType);
// Draw or erase the sizing handles and flip pictHandlesShown / frameHandlesShown; answer 1.
int16_t TogglePictureHandles(WindowState* state);
int16_t ToggleFrameHandles(WindowState* state);
// The drag of the current drag object; 0 at once when there is none.
int16_t TrackDrag(WindowState* state, int16_t x, int16_t y);
// Page mode: shows the page of a thumb position 0..100; answers 1.
int16_t VertThumbToPage(WindowState* state, int16_t position);

// ---- The printer, page sizes and page frames ----

// Opens the printer DC and reads resolution, page size and printable offsets; 0 after 46.
int16_t OpenCurPrinter(WindowState* state);
int16_t SetAllSectionsOrient(WindowState* state, int16_t orientation);
int16_t SectionPageSizes(WindowState* state);
// Makes sure the page-frame table holds entry index and clears it to its defaults.
int16_t NewPageFrame(WindowState* state, int16_t index);

// ---- Paragraph frames and drawing objects ----

// The band the paragraph frames of the line's page (line -1: across the area on the current
// page) block, as a left x and a width in printer pixels relative to the text column; both
// 0 when no frame crosses it. 1.
int16_t FrameWrapRoom(WindowState* state, int32_t line, const RECT* area, int16_t* left,
                      int16_t* width, int16_t* spacerHeight);

// The Delete key with sizing handles shown: asks whether to delete the frame or drawing
// object they belong to and deletes it when confirmed; 1 when it was deleted, else 0.
int16_t ConfirmDeleteObject(WindowState* state);

}  // namespace kal
