// The repaint driver: the pass that brings the derived state up to date and draws the
// window, the page-mode frame loop, the text area, the paint message and the input tests
// that let long work stop early.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Erases the sizing handles of a picture or frame shown on screen (a whole repaint follows)
// and frees their drag objects.
int16_t DropSizingHandles(WindowState* state);

// WM_PAINT: takes the paint rectangle (logical text coordinates) and repaints; answers 1.
int16_t PaintMessage(WindowState* state);
// The repaint driver; nothing while refreshOn is 0. Answers 1.
int16_t PaintWindow(WindowState* state);
// A repaint a host call asked for: windowRows from the text area and the default font's line
// height, then PaintWindow.
void RepaintForHost(WindowState* state);
// Page mode: draws the page frames that meet the window; line is the cursor line for
// mode 2, else -1. Answers 1 (also when the cursor line has no frame).
int16_t PaintTextArea(WindowState* state, int32_t line);
// The text rectangle inside the client area, and the DC's origins to match; answers 1.
int16_t SetTextArea(WindowState* state);
// Erases the background (clipped to the rectangle when one is given) when erase is set,
// then invalidates the rectangle (null: the client area) without erasing; answers 1.
int16_t RepaintRect(WindowState* state, const RECT* rect, int16_t erase);
// Selects repaintRgn into the window DC, or a region of textRect when there is none; 1.
int16_t SetClipRegion(WindowState* state);
// Selects no clip region; answers 1.
int16_t ClearClipRegion(WindowState* state);
// Places the caret after a pass and notes whether it stands on footnote text; answers 1.
int16_t RepaintCaret(WindowState* state);
// A typed key (or, during a mouse selection, a mouse move) waits for the window.
bool KeyInputPending(WindowState* state);
// As KeyInputPending, and also any mouse-button message.
bool InputPending(WindowState* state);

// The screen-line arrays are full (4000 entries): reports it once per window (code 88 with
// the tag "PaintWindow"); the pass stops drawing, the host goes on. Answers 1.
int16_t ScreenLinesExceeded(WindowState* state);

// Page-frame flags the pass reads and writes.
constexpr uint16_t kFrameNotLast = 0x0001;  // more frames follow on the row of the layout
constexpr uint16_t kFramePageEnd = 0x0002;  // the frame ends a page
constexpr uint16_t kFrameDrawn = 0x0004;    // drawn by the last pass
constexpr uint16_t kFrameDrawingObject = 0x0008;
constexpr uint16_t kFrameTransparent = 0x0010;  // lets the background show
constexpr uint16_t kFrameRules = 0x01E0;

// ---- Routines of neighbouring areas the pass calls ----

// Moves the cursor off characters and lines that are not shown; 1 when it moved.
int16_t SkipHiddenChars(WindowState* state);
// Scrolls horizontally in half-window steps so that the caret column is in view; 1.
int16_t FollowCaretColumn(WindowState* state);
// The page of the line, also stored as curPage.
int16_t GetLinePage(WindowState* state, int32_t line);
// Page mode: lays out the frames of the pages around curPage; 1.
int16_t KeepPageInView(WindowState* state);
// Page mode: scrolls so that the line stays cursorLineOffset below the window top; 0 for a
// line no frame holds, else 1.
int16_t KeepLineScreenOffset(WindowState* state, int32_t line);
// Applies scrollX and scrollY to the DC and everything that follows them; 1.
int16_t RefreshScrollOrigin(WindowState* state);
// Width in pixels of the current page with its side gaps; 0 when no page is laid out.
int16_t PageWidthPix(WindowState* state);
// Drag objects: the column-border (type 9) or table-edge (type 10) handle, the sizing
// handles of a picture slot and of a paragraph frame; 0 when none was made.
int16_t AddColumnBorderHandle(WindowState* state, int16_t type, int16_t id, int16_t x, int16_t top,
                              int16_t bottom);
int16_t AddPictureHandles(WindowState* state, int16_t slot);
int16_t AddFrameHandles(WindowState* state, int16_t frame);
// The status ribbon: its three numbers (notification 2730 when no ribbon is shown), and the
// whole ribbon; 1.
int16_t UpdateStatusValues(WindowState* state);
int16_t PaintStatusRibbon(WindowState* state);
// Redraws the window margins named by marginRepaint; 1.
int16_t RepaintMargins(WindowState* state);
// Black single pixels every 4 pixels; horizontal when y1 = y2, else vertical, both ends
// included. 1.
int16_t DrawSparseDottedLine(WindowState* state, HDC dc, int16_t x1, int16_t y1, int16_t x2,
                             int16_t y2);
// The top and bottom rules of a page frame; 1.
int16_t DrawFrameRules(WindowState* state, HDC dc, int16_t frame);

// ---- Row metrics of slot 0's font, used by the horizontal scroll and thumb code ----

// Height of one screen row in pixels (at least 1).
int16_t PlainRowHeight(WindowState* state);
// Width in pixels of a whole line.
int16_t PlainLineWidth(WindowState* state, int32_t line);
// Width in pixels of one character of slot 0's font.
int16_t PlainCharWidth(WindowState* state, char c);

}  // namespace kal

extern "C" {
// Repaints the whole window (or the pending paint area); erase non-zero erases first.
// 0 for a handle of no control window, else 1.
int16_t KALREPAINT(HWND hwnd, int16_t erase);
// Repaints a rectangle given in logical text coordinates; 0 for a handle of no control
// window or a null rectangle, else KALREPAINT's result.
int16_t KALREPAINTAREA(HWND hwnd, const RECT* rect);
}
