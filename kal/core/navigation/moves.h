// Cursor moves and scroll steps of the normal view. Every routine answers 1; in page mode
// each hands over to its page-mode form first (RunPageModeMove).
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Puts the cursor on a line counted from 1 (clamped), scrolling it into view; answers 1.
int16_t GoToLine(WindowState* state, int32_t line);

// One line up or down, aimed at the pixel x wantedCol.
int16_t LineUp(WindowState* state);
int16_t LineDown(WindowState* state);
// One character left or right (with word wrap across line ends).
int16_t CharLeft(WindowState* state);
int16_t CharRight(WindowState* state);
// Ctrl+Up: column 0 of the line, or the line above when already there.
int16_t LineStartOrUp(WindowState* state);
// Ctrl+Down: column 0 of the next line; on the last line its end.
int16_t NextLineStart(WindowState* state);
// Home and End of the cursor line.
int16_t LineBegin(WindowState* state);
int16_t LineEnd(WindowState* state);
// Shift+Tab: back to the previous tab character of the line, or column 0.
int16_t PrevTabStop(WindowState* state);
// Ctrl+Right: the start of the next word (a word boundary is the space only).
int16_t NextWord(WindowState* state);
// Moves the cursor to the start of the previous word; with `move` 1 the view follows
// (GoToLine), with 0 only the cursor is set. 1.
int16_t PrevWord(WindowState* state, int16_t move);
// Start and end of the document.
int16_t FileTop(WindowState* state);
int16_t FileBottom(WindowState* state);

// Vertical scroll steps (scroll bar and drag auto-scroll); answer 1.
int16_t ScrollLineUp(WindowState* state);
int16_t ScrollLineDown(WindowState* state);
// flag 1: a keyboard command (selection handling, end-of-text rule); 0: scroll bar or drag.
int16_t PageUp(WindowState* state, int16_t flag);
int16_t PageDown(WindowState* state, int16_t flag);

// Horizontal scroll steps: page 0 a step, 1 half a window; answer 1.
int16_t ScrollLeft(WindowState* state, int16_t page);
int16_t ScrollRight(WindowState* state, int16_t page);
// code 'L'/'R' half a window, 'l'/'r' one "M", anything else `percent` of the range.
int16_t ScrollToColumn(WindowState* state, char code, int16_t percent);
// Drag auto-scroll: one column right or left, the view moving by the character passed.
int16_t ColumnRight(WindowState* state);
int16_t ColumnLeft(WindowState* state);

// Double click: selects the word at the cursor; answers 1.
int16_t SelectWord(WindowState* state);

// ---- The page-mode hand-over ----

// The moves that have a page-mode form of their own.
enum class PageModeMove : int16_t {
  kLineUp,
  kLineDown,
  kCharLeft,
  kCharRight,
  kPageUp,
  kPageDown,
  kScrollLineUp,
  kScrollLineDown,
  kScrollLeft,   // arg: page flag
  kScrollRight,  // arg: page flag
  kHorzPercent,  // arg: percent 0..100
  kColumnRight,
  kColumnLeft,
};
// Runs the page-mode form of a move; true when it ran, false when the normal-view routine
// is to run.
bool RunPageModeMove(WindowState* state, PageModeMove move, int16_t arg);

// ---- Shared by the files of the moves ----

// With word wrap the cursor stands on a character (0..length - 1); without, it may lie in
// virtual space up to maxLineLength - 1.
int16_t ClampMoveColumn(WindowState* state, int32_t line, int16_t col);
// The last line on screen (frame 0), the window's rows from topLine before the first paint.
int32_t LastShownLine(WindowState* state);

}  // namespace kal
