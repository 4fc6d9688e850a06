// Mouse presses, drag selection and the cursor shape. Drag objects, the ruler, pictures,
// hyperlinks and page-mode page changes come with those features; a press places the cursor
// and a drag selects characters.
#include "mouse.h"

#include <algorithm>

#include "geometry.h"
#include "line_store.h"
#include "moves.h"
#include "offsets.h"
#include "paint.h"
#include "typing.h"

namespace kal {

namespace {

// Gives 0 both for a line outside any cell and for a line with no record, so callers need no null
// check.
int16_t CellOf(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec ? rec->cellId : 0;
}

// Id 0 stands for no cell, so entry 0 is never handed out. The pointer leads into the cell table
// itself and is not a copy.
const CellRecord* Cell(WindowState* state, int16_t id) {
  if (!state->cells.items || id <= 0 || id >= state->cells.count) return nullptr;
  return &state->cells.items[id];
}

}  // namespace

// The result is left in the state: mouseLine and mouseCol hold the position, and mouseX and mouseY
// keep the raw point, from which MouseDragSelect measures how far the pointer has moved.
int16_t MouseToTextPos(WindowState* state, int16_t x, int16_t y, int16_t) {
  state->mouseEdge = ' ';
  state->mouseLine = state->curLine;
  state->mouseCol = state->curCol;
  state->mouseOnRuler = 0;
  state->curDragObject = -1;
  state->mouseX = x;
  state->mouseY = y;
  const RECT& text = state->textRect;
  // The last matching test wins, so a point both left of and above the text ends as 'T'.
  if (x < text.left) state->mouseEdge = 'L';
  if (x > text.right) state->mouseEdge = 'R';
  if (y < text.top) state->mouseEdge = 'T';
  if (y > text.bottom) state->mouseEdge = 'B';
  if (x < text.left) x = text.left;
  // Clamped because the 16-bit casts below would wrap: an offset of 200 with scrollY 32700 gives
  // 32767 instead of a negative position.
  const int docX = std::clamp(x - text.left + state->scrollX, -32768, 32767);
  const int docY = std::clamp(y - text.top + state->scrollY, -32768, 32767);
  const int32_t line = std::clamp<int32_t>(
      PagePixToLine(state, static_cast<int16_t>(docX), static_cast<int16_t>(docY)), 0,
      state->lineCount - 1);
  state->mouseLine = line;
  // Left of the text start of a line in the window: before its first column.
  const bool shown = line >= state->topLine && line - state->topLine < state->windowRows;
  // The -1 skips the half-character test below and becomes column 0 at the end.
  int16_t col = shown && docX < LineTextStartX(state, line)
                    ? int16_t{-1}
                    : PixToCol(state, static_cast<int16_t>(docX), line);
  // The column after a character whose right half was hit.
  if (col >= 0 && !(FontStyle(state, CharFontIdAt(state, line, col)) & CS_PICTURE) &&
      docX > ColToPix(state, col, line, kColCentre))
    ++col;
  const LineRecord* rec = Line(state, line);
  const int16_t length = rec ? rec->length : 0;
  // On a line of length 5 a hit past the end gives column 5, or 4 when the line carries the
  // paragraph flag under word wrap.
  if (col >= length) {
    col = length;
    // With word wrap the paragraph mark itself is not a place to stand after.
    if (state->wordWrap && rec && (rec->lineFlags & 0x0001) && col > 0) --col;
  }
  state->mouseCol = std::max<int16_t>(col, 0);
  return 1;
}

// Must run before the cursor moves, since a new block is anchored at the current cursor position.
// A character block already there keeps its begin.
int16_t BeginShiftSelection(WindowState* state) {
  // Cleared before the Shift test, so that Shift starts a new block at the cursor instead of
  // extending the old one.
  if (state->pictHandlesWanted) state->blockMode = 0;
  if (GetKeyState(VK_SHIFT) < 0) {
    if (state->blockMode != 2) {
      state->blockMode = 2;
      state->blockBeginLine = state->blockEndLine = state->curLine;
      state->blockBeginCol = state->blockEndCol = state->curCol;
    }
    state->selecting = 1;
  } else if (state->blockMode == 2) {
    state->blockMode = 0;
    PaintWindow(state);
  }
  state->pendingFontId = -1;
  state->frameHandlesWanted = 0;
  state->pictHandlesWanted = 0;
  return 1;
}

int16_t MouseButtonDown(WindowState* state, int16_t, UINT message, WPARAM keys, int16_t x,
                        int16_t y) {
  const HWND hwnd = state->hWnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // Fills the mouse fields read below but leaves curLine and curCol alone, so the Shift branch can
  // still anchor at the old cursor.
  MouseToTextPos(state, x, y, 1);
  const bool inText = state->mouseEdge == ' ';
  if (inText) {
    state->frameHandlesWanted = 0;
    state->pictHandlesWanted = 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    if (state->blockMode == 2) {
      if (shift) {
        state->selecting = 1;
      } else {
        state->blockMode = 0;
        PaintWindow(state);
      }
    } else if (shift) {
      // A block from the caret to the click.
      int32_t line = state->curLine;
      int16_t col = state->curCol;
      // With the caret out of view, the anchor comes from the saved text offset instead of the
      // current line and column.
      if (!state->caretInView) OffsetToLineCol(state, state->savedCaretOffset, &line, &col);
      state->blockMode = 2;
      state->blockBeginLine = line;
      state->blockBeginCol = col;
      state->blockEndLine = state->mouseLine;
      state->blockEndCol = state->mouseCol;
      state->selecting = 1;
    }
    state->curCol = state->mouseCol;
    // A click within the current line with no block needs only the column set above. GoToLine is
    // passed a number counted from 1, so mouseLine 4 goes in as 5.
    if (state->mouseLine != state->curLine || state->blockMode) {
      GoToLine(state, state->mouseLine + 1);
    }
  }
  if (inText) {
    if (message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN) state->mouseReleased = 0;
    if (message == WM_RBUTTONDOWN && !state->wordWrap) state->mouseReleased = 0;
  }
  // Set only after the Shift branch has read it; any earlier and the saved caret offset would
  // never be used.
  state->caretInView = 1;
  state->controlCommandId = -1;
  return 1;
}

int16_t MouseDragSelect(WindowState* state, WPARAM keys, int16_t x, int16_t y) {
  // Measured before the hit test overwrites mouseX and mouseY. With a character width of 8, a
  // height of 16 and no leading, a move of 3 pixels either way counts as a drag.
  if (state->clickNotDragged) {
    const int dx = std::abs(x - state->mouseX);
    const int dy = std::abs(y - state->mouseY);
    const TEXTMETRIC& tm = state->defaultMetrics;
    if (dx > tm.tmAveCharWidth / 4 || dy > (tm.tmHeight + tm.tmExternalLeading) / 8)
      state->clickNotDragged = 0;
  }
  // The previous mouse position, saved before the hit test replaces it, becomes the begin of a new
  // block.
  const int32_t anchorLine = state->mouseLine;
  const int16_t anchorCol = state->mouseCol;
  state->frameHandlesWanted = 0;
  MouseToTextPos(state, x, y, 1);

  if (state->blockMode && !state->selecting) {
    // A new drag replaces an old selection.
    state->blockMode = 0;
    state->wrapScope = 0;
    PaintWindow(state);
  }
  if (!state->blockMode) {
    // The left button is tested first, so it decides when both are held.
    if (keys & MK_LBUTTON) {
      state->blockMode = 2;
    } else if (keys & MK_RBUTTON) {
      state->blockMode = 1;
    } else {
      return 1;
    }
    state->blockBeginLine = anchorLine;
    state->blockBeginCol = anchorCol;
    // No real position equals -1, so the comparison further down sees a change and paints the new
    // block.
    state->blockEndLine = -1;
    state->blockEndCol = -1;
    state->selecting = 1;
    // Capture keeps mouse moves coming to this window while the pointer is outside it.
    SetCapture(state->hWnd);
    state->clickNotDragged = 1;
  }
  int16_t endCol = state->mouseCol;
  const bool forward = state->mouseLine > state->blockBeginLine ||
                       (state->mouseLine == state->blockBeginLine && endCol >= state->blockBeginCol);
  const LineRecord* rec = Line(state, state->mouseLine);
  const int16_t length = rec ? rec->length : 0;
  // Running forward, the character under the mouse is taken in: a hit on column 5 ends the block
  // at 6. The last line is left out of this.
  if (forward && state->mouseLine < state->lineCount - 1 && endCol < length) ++endCol;
  if (state->wordWrap && length > 0) endCol = std::min<int16_t>(endCol, length - 1);
  // Moves that leave the end where it was cost no repaint. Otherwise the cursor follows the
  // block's end.
  if (state->selecting && (state->blockEndLine != state->mouseLine || state->blockEndCol != endCol)) {
    state->blockEndLine = state->mouseLine;
    state->blockEndCol = endCol;
    state->curLine = state->mouseLine;
    state->curCol = endCol;
    state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
    PaintWindow(state);
  }
  return 1;
}

int16_t TrackMouseCursor(WindowState* state, int16_t x, int16_t y, int16_t) {
  MouseToTextPos(state, x, y, 0);
  // Read-only text, points outside the text area, protected text and pictures get the arrow.
  const bool text = !state->readOnly && state->mouseEdge == ' ' &&
                    !(FontStyle(state, CharFontIdAt(state, state->mouseLine, state->mouseCol)) &
                      (CS_PROTECTED | CS_PICTURE));
  SetCursor(LoadCursor(HINSTANCE{}, text ? IDC_IBEAM : IDC_ARROW));
  return 1;
}

// Acts only when the two ends lie in different cells, or one lies in a cell and the other outside.
// Both columns become 0, so the block covers whole lines up to, but not including, its later line.
int16_t ExtendSelToCells(WindowState* state) {
  if (state->blockMode != 2 || !state->pageMode) return 1;
  const int16_t first = CellOf(state, state->blockBeginLine);
  const int16_t last = CellOf(state, state->blockEndLine);
  if ((first == 0 && last == 0) || first == last) return 1;
  const int32_t lastLine = state->lineCount - 1;
  const CellRecord* b = Cell(state, first);
  const CellRecord* e = Cell(state, last);
  if (state->blockEndLine > state->blockBeginLine) {
    if (b) state->blockBeginLine = b->firstLine;
    // An end at column 0 of the cell's first line takes in nothing of that cell, so it stays put.
    if (e && !(state->blockEndCol == 0 && e->firstLine >= state->blockEndLine)) {
      int32_t end = e->lastLine + 1;
      if (end <= lastLine && CellOf(state, end) == last) ++end;  // the row-end line
      end = std::min(end, lastLine);
      state->blockEndLine = end;
      state->curLine = end;
      state->curCol = 0;
    }
  } else {
    // In a backward block the begin is the later edge, so it moves past its cell while the end and
    // the cursor go to the start of theirs.
    if (b) {
      int32_t end = b->lastLine + 1;
      if (end <= lastLine && CellOf(state, end) > 0) ++end;
      state->blockBeginLine = std::min(end, lastLine);
    }
    if (e) {
      state->blockEndLine = e->firstLine;
      state->curLine = e->firstLine;
      state->curCol = 0;
    }
  }
  state->blockBeginCol = 0;
  state->blockEndCol = 0;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
