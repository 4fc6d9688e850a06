// Selecting by dragging with a button held: the block follows the mouse, and a pointer
// outside the text area scrolls the view (a line per step within a line height of the edge,
// a page per step further away), repeating while no mouse message waits.
#include <algorithm>
#include <cstdlib>

#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/mouse/mouse.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/library/narrowing.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;  // 0x13

// A mouse message (WM_MOUSEMOVE .. WM_MBUTTONDBLCLK) waits for any window.
bool MouseMessageWaiting() {
  MSG msg;
  return PeekMessage(&msg, HWND{}, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_NOREMOVE | PM_NOYIELD) != 0;
}

// What an auto-scroll step may change; a step that changes none of it scrolled nothing.
struct ViewMark {
  int32_t curLine, topLine;
  int16_t curCol, scrollX, scrollY, curPage, scrollShift;
  bool operator==(const ViewMark&) const = default;
};

ViewMark MarkOf(const WindowState* s) {
  return {s->curLine, s->topLine, s->curCol, s->scrollX, s->scrollY, s->curPage, s->scrollShift};
}

// A vertical step: in page mode the page-mode line move when there is one, else a page when
// the pointer lies a line height or more beyond the edge, a line when it is nearer.
void VerticalStep(WindowState* state, bool up, int distance) {
  if (state->pageMode) {
    const int16_t command = state->curCommand;
    if (!up) state->curCommand = 603;
    const bool ran =
        RunPageModeMove(state, up ? PageModeMove::kLineUp : PageModeMove::kLineDown, 0);
    state->curCommand = command;
    if (ran) return;
  }
  const bool page = distance >= DefaultLineHeight(state);
  if (up)
    page ? PageUp(state, 0) : ScrollLineUp(state);
  else
    page ? PageDown(state, 0) : ScrollLineDown(state);
}

// One auto-scroll step for a point outside the text area.
void AutoScrollStep(WindowState* state, int16_t y) {
  switch (state->mouseEdge) {
    case 'L':
      ColumnLeft(state);
      break;
    case 'R':
      ColumnRight(state);
      break;
    case 'T':
      VerticalStep(state, true, state->textRect.top - y);
      break;
    case 'B':
      VerticalStep(state, false, y - state->textRect.bottom);
      break;
    default:
      break;
  }
}

void StartBlock(WindowState* state, WPARAM keys, int32_t anchorLine, int16_t anchorCol) {
  if (keys & MK_LBUTTON)
    state->blockMode = 2;
  else if (keys & MK_RBUTTON)
    state->blockMode = 1;
  else
    return;  // the middle button alone selects nothing
  state->blockBeginLine = anchorLine;
  state->blockBeginCol = anchorCol;
  state->blockEndLine = -1;
  state->blockEndCol = -1;
  state->selecting = 1;
  SetCapture(state->hWnd);
  state->clickNotDragged = 1;
}

// The block's new end column at the mouse.
int16_t EndColumn(WindowState* state, bool autoScrolled) {
  int16_t col = state->mouseCol;
  const LineRecord* rec = Line(state, state->mouseLine);
  const int16_t length = rec ? std::max<int16_t>(rec->length, 0) : 0;
  const bool forward = state->mouseLine > state->blockBeginLine ||
                       (state->mouseLine == state->blockBeginLine && col >= state->blockBeginCol);
  // Running forward, the character under the mouse is taken in.
  if (!autoScrolled && forward && state->mouseLine < state->lineCount - 1 && col < length) ++col;
  if (state->wordWrap) col = std::min<int16_t>(col, std::max<int16_t>(length - 1, 0));
  return col;
}

void SetCursorTo(WindowState* state, int32_t line, int16_t col) {
  state->curLine = line;
  state->curCol = col;
  state->curRow = Saturate16(line - state->topLine);
}

// Redraws only the lines between the old cursor line and the block's new end, with the block
// held still meanwhile (a selecting block would follow the cursor through each pass).
void RepaintDraggedLines(WindowState* state, int32_t oldLine) {
  const int32_t endLine = state->blockEndLine;
  const int16_t endCol = state->blockEndCol;
  int32_t first = std::min(oldLine, endLine);
  int32_t last = std::max(oldLine, endLine);
  state->selecting = 0;
  if (state->pageMode) {
    state->dragLineFrom = first - 1;
    state->dragLineTo = last + 1;
    SetCursorTo(state, endLine, endCol);
    state->repaintMode = first == last ? kRepaintCursorLine : kRepaintLineRange;
    state->wrapScope = 0;
    PaintWindow(state);
  } else {
    // Lines off the screen need no drawing.
    first = std::max(first, state->topLine);
    last = std::min(last, LastShownLine(state));
    for (int32_t line = first; line <= last; ++line) {
      SetCursorTo(state, line, endCol);
      state->repaintMode = kRepaintCursorLine;
      state->wrapScope = 0;
      PaintWindow(state);
    }
  }
  state->selecting = 1;
  SetCursorTo(state, endLine, endCol);
  RepaintCaret(state);
}

}  // namespace

int16_t MouseDragSelect(WindowState* state, WPARAM keys, int16_t x, int16_t y) {
  if (state->clickNotDragged) {
    const TEXTMETRIC& tm = state->defaultMetrics;
    if (std::abs(x - state->mouseX) > tm.tmAveCharWidth / 4 ||
        std::abs(y - state->mouseY) > (tm.tmHeight + tm.tmExternalLeading) / 8)
      state->clickNotDragged = 0;
  }
  const int32_t anchorLine = state->mouseLine;
  const int16_t anchorCol = state->mouseCol;
  state->frameHandlesWanted = 0;
  MouseToTextPos(state, x, y, 1);

  for (;;) {
    bool autoScrolled = false;
    bool progressed = true;
    if (keys & kAnyButton) {
      // Nothing is drawn during the step; the pass below shows the result. The host's
      // refresh setting is put back afterwards.
      const int16_t refresh = state->refreshOn;
      const ViewMark before = MarkOf(state);
      state->refreshOn = 0;
      AutoScrollStep(state, y);
      state->refreshOn = refresh;
      if (state->mouseEdge != ' ') {
        state->mouseLine = state->curLine;
        state->mouseCol = state->curCol;
        autoScrolled = true;
        progressed = !(MarkOf(state) == before);
      }
    }
    // A new drag replaces an old selection.
    if (state->blockMode && !state->selecting && (keys & kAnyButton)) {
      state->blockMode = 0;
      state->wrapScope = 0;
      PaintWindow(state);
    }
    if (!state->blockMode) StartBlock(state, keys, anchorLine, anchorCol);

    if (state->blockMode && state->selecting) {
      const int16_t endCol = EndColumn(state, autoScrolled);
      if (state->blockEndLine != state->mouseLine || state->blockEndCol != endCol) {
        const int32_t oldLine = state->curLine;
        state->blockEndLine = state->mouseLine;
        state->blockEndCol = endCol;
        if (autoScrolled) {
          SetCursorTo(state, state->blockEndLine, endCol);
          PaintWindow(state);
        } else {
          RepaintDraggedLines(state, oldLine);
        }
      }
    }
    // A pointer resting outside the text goes on scrolling until a mouse message comes, or
    // until there is nothing more to scroll.
    if (!autoScrolled || !progressed || MouseMessageWaiting()) break;
  }
  return 1;
}

}  // namespace kal
