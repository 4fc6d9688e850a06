// What the page-mode pass asks of the page view: the page of a line, keeping the cursor
// line at its screen offset, applying the scroll origin, and the drag-object handles.
#include <algorithm>

#include "pages/pages.h"
#include "core/navigation/caret.h"
#include "core/layout/geometry.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"

namespace kal {

namespace {

// A frame that takes part in line lookup holds the line.
bool HeldByFrame(WindowState* state, int32_t line) {
  for (int16_t i = 0; const PageFrame* frame = LaidOutFrame(state, i); ++i)
    if (frame->kind == 0 && frame->firstLine <= line &&
        line < static_cast<int64_t>(frame->lastLine) + 1)
      return true;
  return false;
}

}  // namespace

int16_t GetLinePage(WindowState* state, int32_t line) {
  const int16_t count = std::min(state->pageCount, state->pageCapacity);
  if (!state->pageFirstLines || count <= 0) {
    state->curPage = 0;
    return 0;
  }
  int16_t page = 0;
  if (line >= state->lineCount) {
    page = static_cast<int16_t>(count - 1);
  } else if (state->pageMode && state->hdrFtrMode && IsHdrFtrText(state, line) &&
             HeldByFrame(state, line)) {
    // A header or footer line shown on the pages laid out stays on the page being shown
    // (kept within the pages there are).
    page = std::clamp<int16_t>(state->curPage, 0, static_cast<int16_t>(count - 1));
  } else {
    for (int16_t p = 0; p < count; ++p) {
      const int64_t first = state->pageFirstLines[p];
      if ((first < 0 ? -first : first) > line) break;
      page = p;
    }
  }
  state->curPage = page;
  return page;
}

int16_t KeepLineScreenOffset(WindowState* state, int32_t line) {
  const PageFrame* frame = LaidOutFrame(state, FrameOfLine(state, line));
  if (!frame) return 0;
  int y = frame->pageY + frame->topOffset;
  for (int32_t l = std::max<int32_t>(frame->firstLine, 0); l < line; ++l)
    y += LineHeightPix(state, l);
  int offset = state->cursorLineOffset;
  offset = std::min(offset, state->textHeight - LineHeightPix(state, line));
  offset = std::max(offset, 0);
  offset = std::min(offset, y);
  state->cursorLineOffset = static_cast<int16_t>(offset);
  if (state->scrollY != y - offset) {
    state->scrollY = static_cast<int16_t>(y - offset);
    RefreshScrollOrigin(state);
  }
  return 1;
}

int16_t RefreshScrollOrigin(WindowState* state) {
  DropSizingHandles(state);
  DestroyControlCaret(state);
  if (!!state->hDC) SetWindowOrg(state->hDC, state->scrollX, state->scrollY);
  PositionCaret(state);
  FlushPaintCache(state, 0);
  state->rulerDirty = 1;
  return 1;
}

// The page's width is not laid out yet (0): callers keep the horizontal scroll as it is.
int16_t PageWidthPix(WindowState*) { return 0; }

// Table handles are not made yet: no drag object (0).
int16_t AddColumnBorderHandle(WindowState*, int16_t, int16_t, int16_t, int16_t, int16_t) {
  return 0;
}

// Sizing handles are not made yet: no drag object (0).
int16_t AddPictureHandles(WindowState*, int16_t) { return 0; }
int16_t AddFrameHandles(WindowState*, int16_t) { return 0; }

}  // namespace kal
