// Cursor moves and scroll steps of the normal view: going to a line, the vertical and
// horizontal scroll steps behind the scroll bars, and double-click word selection.
// Rows are the plain layout's (one row per line from topLine).
#include "moves.h"

#include <algorithm>

#include "caret.h"
#include "geometry.h"
#include "line_store.h"
#include "mouse.h"
#include "paint.h"
#include "wingdi.h"

namespace kal {

namespace {

// A line without a record counts as empty, so callers that take the length minus one and floor it
// at 0 end on column 0.
int16_t LengthOf(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec ? rec->length : 0;
}

// With word wrap the cursor stands on a character; without, it may lie in virtual space.
int16_t ClampColumn(WindowState* state, int32_t line, int16_t col) {
  // A line of 10 characters allows columns 0 to 9; an empty one gives -1, which the inner max
  // turns into 0 so that the clamp's bounds stay in order.
  if (state->wordWrap) return std::clamp<int16_t>(col, 0, std::max<int16_t>(LengthOf(state, line) - 1, 0));
  return std::clamp<int16_t>(col, 0, std::max<int16_t>(state->maxLineLength - 1, 0));
}

// The x that vertical moves aim at: the centre of the cursor's character.
void NoteWantedColumn(WindowState* state) {
  // -1 means no x is noted yet. A value already there is kept, so a run of page moves over short
  // lines returns to the first x. Call this before curLine or curCol change, since the x is
  // measured from them.
  if (state->wantedCol != -1) return;
  state->wantedCol = ColToPix(state, state->curCol, state->curLine, kColCentre);
}

// Needs NoteWantedColumn first, as wantedCol is read here as a pixel x and -1 is only its unset
// mark.
int16_t WantedColumnOn(WindowState* state, int32_t line) {
  return ClampColumn(state, line, PixToCol(state, state->wantedCol, line));
}

int32_t LastShownLine(WindowState* state) {
  // The first frame's record counts only if it reaches topLine; one that ends above the view says
  // nothing about the lines now shown.
  if (state->pageFrames.items && state->pageFrames.count > 0 &&
      state->pageFrames.items[0].lastLineShown >= state->topLine)
    return state->pageFrames.items[0].lastLineShown;
  return std::min<int32_t>(state->topLine + std::max<int16_t>(state->windowRows, 1) - 1,
                           state->lineCount - 1);
}

// The widest line on screen, for the horizontal range without word wrap.
int16_t WidestShownLine(WindowState* state) {
  int16_t widest = 0;
  for (int32_t line = state->topLine; line <= LastShownLine(state); ++line)
    widest = std::max(widest, PlainLineWidth(state, line));
  return widest;
}

void ApplyScrollOrigin(WindowState* state) {
  if (!!state->hDC) SetWindowOrg(state->hDC, state->scrollX, state->scrollY);
}

// Shared end of the horizontal scrolls. Callers set scrollX first; the origin must follow it
// before PaintWindow, or the drawing would still use the old offset.
int16_t EndHorizontalScroll(WindowState* state) {
  ApplyScrollOrigin(state);
  state->paintCacheValid = 0;
  state->repaintMode = 3;
  PaintWindow(state);
  return 1;
}

// The space is left out on purpose: SelectWord takes trailing spaces into the block and stops only
// at these characters.
bool EndsWord(char c) {
  return c == '\t' || c == kParaEndChar || c == kCellEndChar || c == 12 || c == 22 ||
         c == kSectionBreakChar;
}

}  // namespace

int16_t GoToLine(WindowState* state, int32_t line) {
  // An empty document counts as one line, which keeps the clamp's bounds in order and puts curLine
  // at 0.
  const int32_t count = std::max<int32_t>(state->lineCount, 1);
  line = std::clamp<int32_t>(line, 1, count);
  state->curLine = line - 1;
  const int32_t rows = std::max<int16_t>(state->windowRows, 1);
  const int32_t row = state->curLine - state->topLine;
  // A line outside the window comes to its middle.
  if (row < 0 || row >= rows) state->topLine = std::max<int32_t>(0, state->curLine - rows / 2);
  // Taken after topLine is settled: going to curLine 100 from outside a 20-row window gives
  // topLine 90 and row 10.
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  if (state->pageMode) state->curCol = ClampColumn(state, state->curLine, state->curCol);
  PaintWindow(state);
  if (state->hScrollBar || state->vScrollBar) UpdateScrollBars(state);
  PositionCaret(state);
  return 1;
}

// View and cursor move together, so the cursor normally keeps its row: topLine 10 and curLine 15
// become 9 and 14. Once topLine is 0, only the cursor goes on up.
int16_t ScrollLineUp(WindowState* state) {
  state->lastMoveKind = 3;
  if (state->curLine <= 0 && state->topLine <= 0) return 1;
  state->curLine = std::max<int32_t>(0, state->curLine - 1);
  state->topLine = std::min(std::max<int32_t>(0, state->topLine - 1), state->curLine);
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  if (state->wordWrap) state->curCol = ClampColumn(state, state->curLine, state->curCol);
  state->paintCacheValid = 0;
  state->repaintMode = 3;
  PaintWindow(state);
  return 1;
}

int16_t ScrollLineDown(WindowState* state) {
  state->lastMoveKind = 4;
  const int32_t last = state->lineCount - 1;
  state->curLine = std::min(state->curLine + 1, last);
  // On the last line the cursor stays while the view goes on, until that line is the top row: with
  // last 99, topLine 80 becomes 81 and the row drops from 19 to 18. The outer min keeps topLine
  // from passing the cursor.
  state->topLine = std::min(std::min(state->topLine + 1, last), state->curLine);
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  if (state->wordWrap) state->curCol = ClampColumn(state, state->curLine, state->curCol);
  state->paintCacheValid = 0;
  state->repaintMode = 3;
  PaintWindow(state);
  return 1;
}

int16_t PageUp(WindowState* state, int16_t flag) {
  if (flag) BeginShiftSelection(state);
  if (state->curLine <= 0) return 1;
  NoteWantedColumn(state);
  if (state->topLine <= 0) {
    state->curLine = 0;
    state->curRow = 0;
    state->curCol = WantedColumnOn(state, 0);
    state->wrapScope = 0;
    state->repaintMode = 1;
    PaintWindow(state);
    return 1;
  }
  // 20 rows with an overlap of 2 move 18 lines; the floor of 1 keeps a window no taller than the
  // overlap moving.
  const int32_t step = std::max<int32_t>(state->windowRows - state->pageScrollOverlap, 1);
  state->curLine -= step;
  state->topLine -= step;
  if (state->topLine < 0) {
    // The cursor keeps its row.
    state->topLine = 0;
    // curRow still holds the row from before the step, so it must not be updated earlier. From
    // topLine 5 and curLine 12, a step of 18 gives -13 and -6; the result is topLine 0 and curLine
    // 7.
    state->curLine = state->curRow;
  }
  state->curLine = std::clamp<int32_t>(state->curLine, 0, state->lineCount - 1);
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  state->curCol = WantedColumnOn(state, state->curLine);
  state->paintCacheValid = 0;
  state->repaintMode = 3;
  PaintWindow(state);
  return 1;
}

int16_t PageDown(WindowState* state, int16_t flag) {
  if (flag) BeginShiftSelection(state);
  NoteWantedColumn(state);
  const int32_t last = state->lineCount - 1;
  const int32_t lastShown = LastShownLine(state);
  if (lastShown >= last) {
    // From the keyboard nothing more is shown; from the scroll bar the last line comes to
    // the top.
    if (flag || state->topLine == last) return 1;
    state->topLine = last;
    state->curLine = last;
    state->curRow = 0;
  } else {
    const int32_t shown = lastShown - state->topLine + 1;
    const int32_t step = std::max<int32_t>(shown - state->pageScrollOverlap, 1);
    state->topLine = std::min(state->topLine + step, last);
    // The outer max lifts a cursor that would end above the new view to its top line.
    state->curLine = std::max(std::min(state->curLine + step, last), state->topLine);
    state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  }
  state->curCol = WantedColumnOn(state, state->curLine);
  state->paintCacheValid = 0;
  state->repaintMode = 3;
  PaintWindow(state);
  return 1;
}

int16_t ScrollLeft(WindowState* state, int16_t page) {
  // Without word wrap, or with flag 0x800, the range comes from the widest shown line, which
  // ScrollToColumn works out; its own test is the same, so it takes that branch too.
  if (!state->wordWrap || (state->flags & 0x800)) return ScrollToColumn(state, page ? 'L' : 'l', 0);
  const int16_t step = static_cast<int16_t>(state->textWidth / (page ? 2 : 6));
  state->scrollX = static_cast<int16_t>(std::max(state->scrollX - step, 0));
  return EndHorizontalScroll(state);
}

int16_t ScrollRight(WindowState* state, int16_t page) {
  if (!state->wordWrap || (state->flags & 0x800)) return ScrollToColumn(state, page ? 'R' : 'r', 0);
  // Under word wrap the cursor's line alone sets the limit. With width 800, textWidth 600 and
  // scrollX 150, a small step of 100 stops at 200, where the line's end meets the window's edge.
  const int16_t width = PlainLineWidth(state, state->curLine);
  if (width < state->textWidth) return 1;
  const int16_t step = static_cast<int16_t>(state->textWidth / (page ? 2 : 6));
  state->scrollX = static_cast<int16_t>(std::min(state->scrollX + step, width - state->textWidth));
  return EndHorizontalScroll(state);
}

int16_t ScrollToColumn(WindowState* state, char code, int16_t percent) {
  percent = std::clamp<int16_t>(percent, 0, 100);
  // In this branch `code` is ignored and only `percent` counts: 50 of a range of 200 gives scrollX
  // 100.
  if (state->wordWrap && !(state->flags & 0x800)) {
    const int16_t width = PlainLineWidth(state, state->curLine);
    if (width < state->textWidth) return 1;
    const int32_t range = width - state->textWidth;
    state->scrollX = static_cast<int16_t>(std::min<int32_t>(percent * range / 100, range));
    return EndHorizontalScroll(state);
  }
  // Measured over the lines on screen, so the same percent can give another x after a vertical
  // scroll. When they all fit, the range is 0 and the clamp below brings scrollX back to 0.
  const int32_t range = std::max<int32_t>(WidestShownLine(state) - state->textWidth, 0);
  int32_t x = state->scrollX;
  switch (code) {
    case 'L': x -= state->textWidth / 2; break;
    case 'R': x += state->textWidth / 2; break;
    case 'l': x -= PlainCharWidth(state, 'M'); break;
    case 'r': x += PlainCharWidth(state, 'M'); break;
    default: x = percent * range / 100; break;
  }
  state->scrollX = static_cast<int16_t>(std::clamp<int32_t>(x, 0, range));
  return EndHorizontalScroll(state);
}

int16_t SelectWord(WindowState* state) {
  if (state->mouseOnRuler) return 1;
  const LineRecord* rec = Line(state, state->curLine);
  if (!rec || !rec->text || rec->length <= 0) return 1;
  const char* text = rec->text;
  const int16_t length = rec->length;
  // Without word wrap the cursor may stand past the text; column 12 on a line of 10 characters is
  // read as 9.
  const int16_t col = std::clamp<int16_t>(state->curCol, 0, length - 1);
  auto blank = [](char c) { return c == ' ' || c == '\t'; };

  // Start: left over the word under (or before) the cursor.
  int16_t start = -1;
  bool inWord = false;
  // Blanks are skipped until a word is met, then the next blank marks its start. In "one two"
  // column 5 gives start 4, while column 3, the space, selects "one" before it.
  for (int16_t i = col; i >= 0; --i) {
    if (!blank(text[i])) {
      inWord = true;
    } else if (inWord) {
      start = static_cast<int16_t>(i + 1);
      break;
    }
  }
  // The word reaches back to column 0, so no blank was found to set its start.
  if (inWord && start < 0) start = 0;
  if (!inWord) {
    // Only blanks up to the cursor: the word that follows.
    for (int16_t i = col; i < length && start < 0; ++i)
      if (!blank(text[i])) start = i;
    // The line holds nothing but blanks; any earlier block is left as it was.
    if (start < 0) return 1;
  }
  // End: the word and its trailing spaces, not a tab or a mark that ends the word.
  int16_t end = start;
  bool afterSpace = false;
  // `end` is exclusive. In "one two three" from start 4, the space at 7 sets afterSpace and the
  // "t" at 8 stops the loop, so the block is 4 to 8, "two " with its space.
  while (end < length) {
    const char c = text[end];
    if (EndsWord(c)) break;
    if (c == ' ') {
      afterSpace = true;
    } else if (afterSpace) {
      break;
    }
    ++end;
  }
  // The document's final paragraph end is not selected.
  if (state->curLine == state->lineCount - 1 && end == length) --end;
  // Happens when the start itself is a mark that ends words, as on a line with only a paragraph
  // end.
  if (end <= start) return 1;

  state->blockMode = 2;
  // The block is complete, so its end is not left to follow the mouse.
  state->selecting = 0;
  state->blockBeginLine = state->curLine;
  state->blockBeginCol = start;
  state->blockEndLine = state->curLine;
  state->blockEndCol = end;
  state->curCol = end;
  PaintWindow(state);
  return 1;
}

// Word moves are not built yet: the cursor stays where it is.
int16_t PrevWord(WindowState*, int16_t) { return 1; }

}  // namespace kal
