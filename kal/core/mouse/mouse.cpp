// The mouse hit test (client point to line and column, edge, ruler and drag object), and the
// keyboard-side selection steps: the Shift step of the cursor moves and the line-block toggle.
#include "core/mouse/mouse.h"

#include <algorithm>

#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/editing/typing.h"
#include "wingdi.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

bool InRect(const RECT& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

}  // namespace

int16_t HitTestDragObject(WindowState* state, POINT docPoint, int16_t* object, int16_t* handle) {
  int16_t foundObject = -1;
  int16_t foundHandle = -1;
  const Table<DragObject>& table = state->dragObjects;
  const int16_t count = table.items ? std::clamp<int16_t>(table.count, 0, table.capacity) : 0;
  for (int16_t i = 0; i < count && foundObject < 0; ++i) {
    const DragObject& drag = table.items[i];
    if (!drag.inUse) continue;
    const int16_t rects = std::clamp<int16_t>(drag.handleCount, 0, 4);
    if (drag.polygon && rects >= 3) {
      // The rectangles' top-left corners outline the object.
      POINT corners[4];
      for (int16_t r = 0; r < rects; ++r) corners[r] = {drag.handles[r].left, drag.handles[r].top};
      const HRGN region = CreatePolygonRgn(corners, rects, WINDING);
      const bool inside = !!region && PtInRegion(region, docPoint.x, docPoint.y);
      if (!!region) DeleteObject(region);
      if (inside) {
        foundObject = i;
        foundHandle = 0;
        break;
      }
    }
    for (int16_t r = 0; r < rects; ++r) {
      if (PtInRect(&drag.handles[r], docPoint)) {
        foundObject = i;
        foundHandle = r;
        break;
      }
    }
  }
  if (object) *object = foundObject;
  if (handle) *handle = foundHandle;
  return foundObject >= 0 ? 1 : 0;
}

int16_t MouseToTextPos(WindowState* state, int16_t x, int16_t y, int16_t followPage) {
  state->mouseEdge = ' ';
  state->mouseLine = state->curLine;
  state->mouseCol = state->curCol;
  state->mouseOnRuler = 0;
  state->curDragObject = -1;
  state->mouseX = x;
  state->mouseY = y;
  const RECT& text = state->textRect;
  if (!state->selecting && !state->readOnly) {
    if (state->showRuler && InRect(state->rulerRect, x, y)) state->mouseOnRuler = 1;
    const POINT doc{Saturate16(x - text.left + state->scrollX),
                    Saturate16(y - text.top + state->scrollY)};
    HitTestDragObject(state, doc, &state->curDragObject, &state->curDragHandle);
  }
  if (x < text.left) state->mouseEdge = 'L';
  if (x > text.right) state->mouseEdge = 'R';
  if (y < text.top) state->mouseEdge = 'T';
  if (y > text.bottom) state->mouseEdge = 'B';
  const int16_t docX = Saturate16(std::max<int>(x, text.left) - text.left + state->scrollX);
  const int16_t docY = Saturate16(y - text.top + state->scrollY);
  const int32_t lastLine = std::max<int32_t>(state->lineCount - 1, 0);
  const int32_t line = std::clamp<int32_t>(PagePixToLine(state, docX, docY), 0, lastLine);
  state->mouseLine = line;

  // In page mode the current page follows the point across the boundary of the two pages
  // shown.
  if (state->pageMode && followPage) {
    if (state->curPage == state->firstShownPage && docY >= state->firstPageBottom &&
        state->curPage + 1 < state->pageCount)
      state->curPage = static_cast<int16_t>(state->curPage + 1);
    else if (state->curPage == state->firstShownPage + 1 && docY < state->firstPageBottom &&
             state->curPage > 0)
      state->curPage = static_cast<int16_t>(state->curPage - 1);
  }
  const int16_t frameIndex = FrameOfLine(state, line);
  if (const PageFrame* frame = frameIndex >= 0 ? LaidOutFrame(state, frameIndex) : nullptr;
      frame && frame->lastLine < line)
    state->mouseEdge = 'B';

  // Left of the text start of a line in the window: before its first column.
  const bool shown = line >= state->topLine && line - state->topLine < state->windowRows;
  int16_t col =
      shown && docX < ColToPix(state, -1, line, 0) ? int16_t{-1} : PixToCol(state, docX, line);
  // The right half of a character stands for the column after it (not so for a picture).
  if (col >= 0 && !(FontStyle(state, CharFontIdAt(state, line, col)) & CS_PICTURE) &&
      docX > ColToPix(state, col, line, kColCentre))
    ++col;
  const LineRecord* rec = Line(state, line);
  const int16_t length = rec ? std::max<int16_t>(rec->length, 0) : 0;
  if (col >= length) {
    col = length;
    // With word wrap the paragraph mark itself is not a place to stand after.
    if (state->wordWrap && rec && (rec->lineFlags & LF_ENDS_PARAGRAPH) && col > 0) --col;
  }
  state->mouseCol = std::max<int16_t>(col, 0);
  return 1;
}

int16_t BeginShiftSelection(WindowState* state) {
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

int16_t ToggleLineBlock(WindowState* state) {
  if (state->blockMode) {
    if (state->selecting) {
      // The block stops following the cursor.
      state->selecting = 0;
      return 1;
    }
    state->blockMode = 0;
    PaintWindow(state);
    return 1;
  }
  state->blockMode = 1;
  state->blockBeginLine = state->blockEndLine = state->curLine;
  state->blockBeginCol = state->blockEndCol = state->curCol;
  state->selecting = 1;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
