// What the rest of the control calls of pages and printing: pagination, sections, header and
// footer lines, the drag objects of page mode, the window's printer and page frames, the room
// paragraph frames take across a line, and deleting a frame or drawing object.
#pragma once

#include <cstdint>
#include <vector>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// ---- Tables ----

// Grows a table of itemSize-byte entries (capacity + 1 of them) through the control's
// allocator to `wanted` entries, or with wanted < 0 by a third (at least one entry) up to
// `cap`. 1 when the table was replaced by a larger one; 0 for a capacity not above the
// current one or when memory is short (the table is kept).
int16_t GrowTable(WindowState* state, int16_t itemSize, void** table, int16_t* capacity,
                  int16_t wanted, int16_t cap);
// A zeroed paragraph-frame slot (1 or more), or -1 after message 108 or 110.
int16_t GetParaFrameSlot(WindowState* state);

// ---- Pagination, sections, header and footer lines, drag objects ----

// Print view only (else 0): rewraps what needs it (incremental: from where the last pass
// stopped, while no input waits; fromCurrentPage: from the hard break before the caret's
// page, the pages after the next hard break kept; stop > 0 a line, -p the start of page p+1),
// rebuilds the section table and paginates; 1 when a pass ran.
int16_t Repaginate(WindowState* state, int16_t incremental, int16_t fromCurrentPage, int32_t stop,
                   int16_t repaint);
// One pass over every line filling the page tables; 1 when it laid out the current page's
// frames again.
int16_t PaginateText(WindowState* state);
// The line that is to begin the next column or page when `line` does not fit in the column
// that begins at `first` (keep-with-next, frames, keep-together, widow and orphan control).
int32_t FindPageBreak(WindowState* state, int32_t line, int32_t first);
// Splits first..*last into `columns` columns of at most `height` printer pixels; *last moves
// back to the last line that fits. Answers the tallest column's height.
int16_t BalanceColumns(WindowState* state, int16_t columns, int16_t height, int32_t first,
                       int32_t* last);
// 1 when the section table changed; 0 with word wrap off.
int16_t RebuildSectionTable(WindowState* state);
// Moves the header and footer lines into place; answers 1.
int16_t ArrangeHdrFtrLines(WindowState* state, int16_t repaint);
// Makes the header and footer parts of a run start and end with their marker lines; 1.
int16_t NormalizeHdrFtrRun(WindowState* state, int32_t first, int32_t last);
// Inserts an empty header (kind 256) or footer (512) block before the section's first line;
// 0 when the line table cannot grow.
int16_t AddHdrFtrBlock(WindowState* state, int16_t kind, int16_t section);
// Commands 676 and 677; 1, or 0 outside print view (page mode) or on failure.
int16_t ToggleHdrFtrDisplay(WindowState* state);
int16_t ToggleHdrFtrEditing(WindowState* state);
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
// Lays out pages first..last into the page-frame table (printer pixels kept when asked,
// else screen pixels); outside page mode one frame shows every line. 0 when the frame table
// could not grow (reported), else 1.
int16_t CreateFrames(WindowState* state, int16_t keepPrinterPixels, int16_t firstPage,
                     int16_t lastPage);
// Converts the page-frame table to screen pixels; 1.
int16_t FinishPageFrames(WindowState* state);
// Printer pixels between the paper's top and a header of the section.
int16_t HeaderTopSpace(WindowState* state, int16_t section);

// ---- Table cells on the page ----

// The border width (twips) a cell shows on each side: its own width when its side bit is set,
// shared with the neighbour across that side (the same-layout row above or below, the cell
// before or after it) so that each shows half of the wider; the side bit is added to *sides
// when the width is above 0. HTML tables show one width, three times on the table's outer
// edges, the bottom twice (four times under the last row); *sides is then left alone.
int16_t CellTopBorder(WindowState* state, int16_t cell, int16_t* sides);
int16_t CellBottomBorder(WindowState* state, int16_t cell, int16_t* sides);
int16_t CellLeftBorder(WindowState* state, int16_t cell, int16_t* sides);
int16_t CellRightBorder(WindowState* state, int16_t cell, int16_t* sides);
// Printer pixels of the rows below its own that a cell spanning rows covers; their screen
// height in *screenHeight when given.
int16_t RowHeightOnPage(WindowState* state, int16_t cell, int16_t* screenHeight);
// The indent (printer pixels) that moves a row beside the plain paragraph frames of its band
// on the page; 0 when the row may stay, 1 when it has no height yet.
int16_t FrameBandRoom(WindowState* state, int16_t row, int16_t minIndent, int32_t rowX,
                      int32_t y, int16_t page, int32_t columnWidth);
// Page-border mode: the left margin of the page's section plus the border width (printer
// pixels); a negative page is minus a line whose page is taken. 0 outside page-border mode.
int16_t PageLeftMarginPix(WindowState* state, int32_t page);
// 1 when no block is selected or a line of the range ends with the cell-end mark (the last
// line counted up to lastCol); else 0. The first column is not used.
int16_t HasCellEndInRange(WindowState* state, int32_t firstLine, int16_t firstCol,
                          int32_t lastLine, int16_t lastCol);

// ---- Paragraph frames and drawing objects ----

// The band the paragraph frames of the line's page (line -1: across the area, screen pixels,
// on the current page) block, as a left x and a width in printer pixels relative to the text
// column; both 0 when no frame crosses it. When the frames leave no useful room the line is
// pushed below the lowest of them plus 50 twips (*pushDown, printer pixels). 1.
int16_t FrameWrapRoom(WindowState* state, int32_t line, const RECT* area, int16_t* left,
                      int16_t* width, int16_t* pushDown);
// The Delete key with a frame selected: asks "Irreversible Delete" and deletes the frame's
// lines when confirmed. Always 1.
int16_t ConfirmDeleteObject(WindowState* state);
// Page mode: the current page from a y of the page view (the first laid page, or the one
// after it below its bottom). 1.
int16_t SetCurrentPageFromY(WindowState* state, int16_t y);
// 1 when a new paragraph may begin after the line: it ends with the paragraph-end mark or a
// break character, ends its table row when in a cell, and the next line exists, is no header
// or footer marker and is not in the given frame.
int16_t IsFrameRunBoundary(WindowState* state, int32_t line, int16_t frame);
// The line before which the lines of a frame anchored at the line belong.
int32_t FrameAnchorLine(WindowState* state, int32_t line);
// Page mode, a shown frame holding only a picture: the picture takes the frame's size
// (toPicture 1) or the frame the picture's (0). 1 when they were brought to one size.
int16_t SyncPictureFrame(WindowState* state, int32_t line, int16_t toPicture);

// ---- Merge fields ----

// Where merging changed the length of the text: each replacement's end (a character offset
// of the merged text) with the characters it added (negative: removed), in text order.
struct MergeShifts {
  struct Shift {
    int32_t end;
    int32_t added;
  };
  std::vector<Shift> items;
  // The offset in the text as it was before merging of an offset of the merged text.
  int32_t Unmerged(int32_t offset) const;
};
// KALMERGEFIELDS on a window's state; the replacements are noted in `shifts` when given.
int16_t MergeFields(WindowState* state, const char* names, const char* data, int16_t repaint,
                    MergeShifts* shifts);

// ---- Merge printing ----

// Closes the document KALMERGEPRINT keeps laid out between calls (the library unloads).
void FreeKeptMergeWindow();
// The kept document's window is closing: it is no longer kept.
void ForgetKeptMergeWindow(const WindowState* state);

// ---- Printing laid-out pages ----

// The text area of the page holding the line in print-device pixels, from its section's
// page size and margins; `left` is also kept as the print left offset. 1.
int16_t PrintArea(WindowState* state, int32_t line, int16_t* width, int16_t* height,
                  int16_t* left, int16_t* top, int16_t* bottom);
// Prints the pages of lines first..last into the drawing DC (state->printDrawDC, else
// deviceDC); first < 0 prints the one page whose index is `last`. Answers the y just below
// the last line printed, or 0 for a page that does not exist.
int16_t PrintPageContents(WindowState* state, HDC deviceDC, int32_t first, int32_t last);
// Ends a printed page on the DC; the abort dialog shows the next page number, and a failed
// page end sets printAbort. 1.
int16_t EndPrintPage(WindowState* state, HDC dc);

}  // namespace kal
