// Pagination, sections, header and footer lines, and the drag objects of page mode, as far
// as the window procedure and the repaint driver call them.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Paginates in print view (else 0 at once); 1 when a pass ran.
int16_t Repaginate(WindowState* state, int16_t background, int16_t fromCurrentPage,
                   int32_t untilLine, int16_t repaint);
// 1 when the section table changed; 0 with word wrap off.
int16_t RebuildSectionTable(WindowState* state);
// Moves the header and footer lines into place; answers 1.
int16_t ArrangeHdrFtrLines(WindowState* state, int16_t flag);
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

}  // namespace kal
