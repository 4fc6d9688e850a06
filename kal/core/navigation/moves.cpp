// Cursor moves of the normal view: going to a line, line and character steps, line start
// and end, document start and end, and the page steps. Vertical moves aim at the pixel x
// wantedCol (the centre of the character the first of them started from), so that the
// cursor keeps its x over lines of different lengths.
#include "core/navigation/moves.h"

#include <algorithm>

#include "core/navigation/caret.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/mouse/mouse.h"
#include "core/render/paint.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

// PageUp and PageDown keep one line of the previous window in view.
constexpr int32_t kPageOverlap = 1;

void NoteWantedColumn(WindowState* state) {
  if (state->wantedCol != -1) return;
  state->wantedCol = ColToPix(state, state->curCol, state->curLine, kColCentre);
}

int16_t WantedColumnOn(WindowState* state, int32_t line) {
  return ClampMoveColumn(state, line, PixToCol(state, state->wantedCol, line));
}

int16_t Rows(const WindowState* state) { return std::max<int16_t>(state->windowRows, 1); }

int16_t RowOf(const WindowState* state) {
  return static_cast<int16_t>(std::clamp<int32_t>(state->curLine - state->topLine, 0, 0x7FFF));
}

// Ends a move: what to rewrap and to redraw, then the pass.
int16_t Moved(WindowState* state, int16_t wrapScope, int16_t repaintMode) {
  state->wrapScope = wrapScope;
  state->repaintMode = repaintMode;
  PaintWindow(state);
  return 1;
}

// The view moves with the cursor: the whole window is drawn anew.
int16_t ViewMoved(WindowState* state) {
  state->paintCacheValid = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

// One line up; `lineStart` puts the cursor at column 0 instead of under wantedCol.
int16_t StepUp(WindowState* state, bool lineStart) {
  if (state->curLine <= 0) return 1;
  NoteWantedColumn(state);
  const bool inWindow = state->curRow > 0 && state->curLine > state->topLine;
  state->curLine -= 1;
  state->curCol = lineStart ? 0 : WantedColumnOn(state, state->curLine);
  if (inWindow) {
    state->curRow = RowOf(state);
    return Moved(state, 0, kRepaintCaret);
  }
  // At the top row the view scrolls with the cursor.
  state->topLine = std::min<int32_t>(std::max<int32_t>(state->topLine - 1, 0), state->curLine);
  state->curRow = RowOf(state);
  if (state->wordWrap) {
    state->curRow = 0;
    state->topLine = state->curLine;
    state->wrapScope = 2;  // the paragraph that comes into view
  }
  return ViewMoved(state);
}

// One line down; `lineStart` as for StepUp.
int16_t StepDown(WindowState* state, bool lineStart) {
  const int32_t last = state->lineCount - 1;
  if (state->curLine >= last) return 1;
  NoteWantedColumn(state);
  const bool inWindow = state->curLine < LastShownLine(state) && state->curLine >= state->topLine;
  state->curLine += 1;
  state->curCol = lineStart ? 0 : WantedColumnOn(state, state->curLine);
  if (inWindow) {
    state->curRow = RowOf(state);
    return Moved(state, 0, kRepaintCaret);
  }
  // The window scrolls so that the cursor is on its last row.
  if (state->wordWrap) {
    state->curRow = static_cast<int16_t>(Rows(state) - 1);
    state->topLine = std::min(state->topLine + 1, state->curLine);
  } else {
    // The repaint driver brings a row past the window back onto its last row.
    state->curRow = Rows(state);
    state->topLine = state->curLine - Rows(state);
  }
  state->topLine = std::max<int32_t>(state->topLine, 0);
  if (state->curLine - state->topLine < 0) state->topLine = state->curLine;
  return ViewMoved(state);
}

}  // namespace

int16_t ClampMoveColumn(WindowState* state, int32_t line, int16_t col) {
  if (state->wordWrap)
    return std::clamp<int16_t>(col, 0, std::max<int16_t>(LineLength(state, line) - 1, 0));
  return std::clamp<int16_t>(col, 0, std::max<int16_t>(state->maxLineLength - 1, 0));
}

int32_t LastShownLine(WindowState* state) {
  const PageFrame* frame = LaidOutFrame(state, 0);
  if (frame && frame->firstLineShown >= 0 && frame->lastLineShown >= state->topLine)
    return std::min<int32_t>(frame->lastLineShown, state->lineCount - 1);
  return std::min<int32_t>(state->topLine + Rows(state) - 1, state->lineCount - 1);
}

int16_t GoToLine(WindowState* state, int32_t line) {
  const int32_t count = std::max<int32_t>(state->lineCount, 1);
  line = std::clamp<int32_t>(line, 1, count);
  state->curLine = line - 1;
  const int32_t rows = Rows(state);
  const int32_t row = state->curLine - state->topLine;
  // A line outside the window comes to its middle.
  if (row < 0 || row >= rows) {
    state->topLine = std::max<int32_t>(0, state->curLine - rows / 2);
    state->paintCacheValid = 0;
  }
  state->curRow = RowOf(state);
  if (state->pageMode) {
    const int16_t page = state->curPage;
    GetLinePage(state, state->curLine);
    if (state->curPage != page) KeepPageInView(state);
    state->curCol = std::clamp<int16_t>(
        state->curCol, 0, std::max<int16_t>(LineLength(state, state->curLine) - 1, 0));
    const int32_t y = LineToPix(state, state->curLine);
    if (y < state->scrollY || y >= static_cast<int32_t>(state->scrollY) + state->textHeight) {
      state->scrollY = static_cast<int16_t>(y);
      RefreshScrollOrigin(state);
    }
  } else if (state->wordWrap) {
    state->curCol = ClampMoveColumn(state, state->curLine, state->curCol);
  }
  PaintWindow(state);
  if (state->hScrollBar || state->vScrollBar) UpdateScrollBars(state);
  PositionCaret(state);
  return 1;
}

int16_t LineUp(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kLineUp, 0)) return 1;
  BeginShiftSelection(state);
  return StepUp(state, false);
}

int16_t LineDown(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kLineDown, 0)) return 1;
  BeginShiftSelection(state);
  return StepDown(state, false);
}

int16_t CharRight(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kCharRight, 0)) return 1;
  BeginShiftSelection(state);
  if (state->curCol >= state->maxLineLength - 1) return 1;
  const int16_t length = LineLength(state, state->curLine);
  if (state->wordWrap && state->curCol + 1 >= length) {
    if (state->curLine >= state->lineCount - 1) {
      // The document's last character (its final paragraph end): the cursor stays on it.
      state->curCol = std::max<int16_t>(length - 1, 0);
      return Moved(state, 0, kRepaintCaret);
    }
    // Past a line's last character: column 0 of the next line, which the repaint driver
    // scrolls into view when it lies below the window.
    state->curLine += 1;
    state->curCol = 0;
    state->curRow = RowOf(state);
    return Moved(state, 0, kRepaintCaret);
  }
  state->curCol += 1;
  return Moved(state, 0, kRepaintCaret);
}

int16_t CharLeft(WindowState* state) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kCharLeft, 0)) return 1;
  BeginShiftSelection(state);
  if (state->curCol > 0) {
    state->curCol -= 1;
    return Moved(state, 0, kRepaintCaret);
  }
  if (!state->wordWrap || state->curLine <= 0) return 1;
  // Column 0 with word wrap: the last character of the line before.
  const bool inWindow = state->curRow > 0 && state->curLine > state->topLine;
  state->curLine -= 1;
  state->curCol = std::max<int16_t>(LineLength(state, state->curLine) - 1, 0);
  if (inWindow) {
    state->curRow = RowOf(state);
    return Moved(state, 1, kRepaintCaret);
  }
  state->curRow = 0;
  state->topLine = state->curLine;
  return ViewMoved(state);
}

// The line above lands at its start, not under wantedCol: a narrow first character there
// would otherwise leave the cursor on column 1.
int16_t LineStartOrUp(WindowState* state) {
  BeginShiftSelection(state);
  if (state->curCol == 0) {
    if (state->pageMode && RunPageModeMove(state, PageModeMove::kLineUp, 0)) return 1;
    return StepUp(state, true);
  }
  state->curCol = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

// As LineStartOrUp, the next line is entered at column 0 whatever wantedCol holds.
int16_t NextLineStart(WindowState* state) {
  if (state->curLine >= state->lineCount - 1) return LineEnd(state);
  BeginShiftSelection(state);
  state->curCol = 0;
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kLineDown, 0)) return 1;
  return StepDown(state, true);
}

int16_t LineBegin(WindowState* state) {
  BeginShiftSelection(state);
  state->curCol = 0;
  state->lastPaintCol = 0;
  state->repaintMode = kRepaintCaret;
  PaintWindow(state);
  return 1;
}

int16_t LineEnd(WindowState* state) {
  BeginShiftSelection(state);
  const int16_t length = LineLength(state, state->curLine);
  if (length == 0) return 1;
  int16_t col = std::min<int16_t>(length, static_cast<int16_t>(state->maxLineLength - 1));
  // With word wrap the last character: the paragraph end, or a wrapped line's trailing space.
  if (state->wordWrap) col = static_cast<int16_t>(col - 1);
  state->curCol = std::max<int16_t>(col, 0);
  state->repaintMode = kRepaintCaret;
  PaintWindow(state);
  return 1;
}

int16_t FileTop(WindowState* state) {
  BeginShiftSelection(state);
  state->curCol = 0;
  if (!state->pageMode) return GoToLine(state, 1);
  if (state->hdrFtrMode) {
    state->curPage = 0;
    KeepPageInView(state);
    return GoToLine(state, 2);
  }
  // The first line of body text; the last line when every line is header or footer text.
  int32_t line = 0;
  while (line < state->lineCount && IsHdrFtrText(state, line)) ++line;
  if (line >= state->lineCount) line = state->lineCount - 1;
  return GoToLine(state, line + 1);
}

int16_t FileBottom(WindowState* state) {
  BeginShiftSelection(state);
  const int32_t last = std::max<int32_t>(state->lineCount - 1, 0);
  int16_t col = LineLength(state, last);
  if (state->wordWrap) col = static_cast<int16_t>(col - 1);
  state->curCol = std::max<int16_t>(col, 0);
  if (state->pageMode && state->hdrFtrMode) {
    state->curPage = std::max<int16_t>(static_cast<int16_t>(state->pageCount - 1), 0);
    KeepPageInView(state);
  }
  return GoToLine(state, state->lineCount);
}

int16_t PageUp(WindowState* state, int16_t flag) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kPageUp, flag)) return 1;
  if (flag) BeginShiftSelection(state);
  if (state->curLine <= 0) return 1;
  NoteWantedColumn(state);
  if (state->topLine <= 0) {
    state->curLine = 0;
    state->curRow = 0;
    state->curCol = WantedColumnOn(state, 0);
    return Moved(state, 0, kRepaintCaret);
  }
  const int32_t step = std::max<int32_t>(Rows(state) - kPageOverlap, 1);
  state->curLine -= step;
  state->topLine -= step;
  if (state->topLine < 0) {
    // The cursor keeps its row.
    state->topLine = 0;
    state->curLine = state->curRow;
  }
  state->curLine =
      std::clamp<int32_t>(state->curLine, 0, std::max<int32_t>(state->lineCount - 1, 0));
  state->curRow = RowOf(state);
  state->curCol = WantedColumnOn(state, state->curLine);
  return ViewMoved(state);
}

int16_t PageDown(WindowState* state, int16_t flag) {
  if (state->pageMode && RunPageModeMove(state, PageModeMove::kPageDown, flag)) return 1;
  if (flag) BeginShiftSelection(state);
  NoteWantedColumn(state);
  const int32_t last = std::max<int32_t>(state->lineCount - 1, 0);
  const int32_t lastShown = LastShownLine(state);
  if (lastShown >= last) {
    // From the keyboard nothing more can be shown; from the scroll bar the last line comes
    // to the top.
    if (flag || state->topLine == last) return 1;
    state->topLine = last;
    state->curLine = last;
    state->curRow = 0;
  } else {
    const int32_t shown = lastShown - state->topLine + 1;
    const int32_t step = std::max<int32_t>(shown - kPageOverlap, 1);
    state->topLine = std::min(state->topLine + step, last);
    state->curLine = std::max(std::min(state->curLine + step, last), state->topLine);
    state->curRow = RowOf(state);
  }
  state->curCol = WantedColumnOn(state, state->curLine);
  return ViewMoved(state);
}

}  // namespace kal
