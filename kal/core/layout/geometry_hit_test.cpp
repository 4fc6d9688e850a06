// The line under a point: the shown lines of the normal layout's one frame, or in page mode
// the page frame under the point and the line of that frame at its y.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/layout/geometry.h"
#include "core/text/line_store.h"

namespace kal {

namespace {

constexpr int16_t kObjectMarginTwips = 60;  // drawing objects are hit a little outside
constexpr uint16_t kParaFrameDrawingLine = 0x0100;

// The line of the frame at y: its lines are stacked from the frame's text top.
int32_t LineAtFrameY(WindowState* state, const PageFrame& frame, int y) {
  const int32_t last = frame.lastLine < state->lineCount ? frame.lastLine : state->lineCount - 1;
  int32_t line = frame.firstLine < 0 ? 0 : frame.firstLine;
  int bottom = frame.pageY + frame.topOffset;
  for (; line < last; ++line) {
    bottom += LineHeightPix(state, line);
    if (y < bottom) break;
  }
  return line;
}

int32_t NormalLayoutLine(WindowState* state, int y) {
  const PageFrame* frame = LaidOutFrame(state, 0);
  if (!frame || frame->firstLineShown < 0) return 0;
  const int32_t first = frame->firstLineShown;
  const int32_t last = frame->lastLineShown < first ? first : frame->lastLineShown;
  // Only the entries the tables hold take part; later lines fall to the last band.
  const int64_t lastEntry = static_cast<int64_t>(frame->firstScreenLine) + (last - first);
  if (frame->firstScreenLine < 0 || frame->firstScreenLine >= kScreenLines) return first;
  const int32_t stop =
      lastEntry < kScreenLines ? last : first + (kScreenLines - 1 - frame->firstScreenLine);
  const int16_t* ys = state->screenLineY + frame->firstScreenLine;
  if (y < ys[0]) return first;
  for (int32_t line = first; line < stop; ++line) {
    const int32_t i = line - first;
    if (y >= ys[i] && y < ys[i + 1]) return line;
  }
  return stop;
}

bool Holds(int left, int top, int right, int bottom, int x, int y) {
  return x >= left && x < right && y >= top && y < bottom;
}

int32_t AbsPageFirstLine(WindowState* state, int16_t page) {
  if (!state->pageFirstLines || page < 0 || page >= state->pageCount || page >= state->pageCapacity)
    return -1;
  return std::abs(state->pageFirstLines[page]);
}

// The cursor line when it lies on the current page.
bool CurLineOnCurPage(WindowState* state) {
  const int32_t first = AbsPageFirstLine(state, state->curPage);
  if (first < 0) return false;
  const int32_t next = state->curPage + 1 < state->pageCount
                           ? AbsPageFirstLine(state, static_cast<int16_t>(state->curPage + 1))
                           : state->lineCount;
  if (next < 0) return false;
  return state->curLine >= first &&
         (state->curPage + 1 < state->pageCount ? state->curLine < next
                                                : state->curLine <= next - 1);
}

int32_t PageModeLine(WindowState* state, int x, int y) {
  const int16_t margin =
      static_cast<int16_t>(MulDiv(kObjectMarginTwips, ZoomedPxPerInchY(state), 1440));
  // 1. Paragraph frames and drawing objects lie over the text.
  if (state->pageHasParaFrames) {
    for (int16_t i = 0; const PageFrame* f = LaidOutFrame(state, i); ++i) {
      if (f->kind != 0 || f->paraFrameId < 1) continue;
      int widen = 0;
      const Table<ParaFrame>& frames = state->paraFrames;
      if (frames.items && f->paraFrameId < frames.count && f->paraFrameId <= frames.capacity &&
          (frames.items[f->paraFrameId].frameFlags & kParaFrameDrawingLine))
        widen = margin;
      if (Holds(f->screenX - widen, f->pageY - widen, f->screenX + f->width + widen,
                f->pageY + f->height + widen, x, y))
        return LineAtFrameY(state, *f, y);
    }
  }
  // 2. The text frames under the point.
  for (int16_t i = 0; const PageFrame* f = LaidOutFrame(state, i); ++i) {
    if (f->kind != 0 || f->paraFrameId >= 1) continue;
    if (Holds(f->screenX, f->pageY, f->screenX + f->width, f->pageY + f->height, x, y))
      return LineAtFrameY(state, *f, y);
  }
  // 3. A text frame level with the point, whatever its x; meanwhile the frames of the page
  // the point lies on and the one whose edge is nearest.
  int16_t firstOnPage = -1, lastOnPage = -1, nearest = -1;
  int nearestDistance = 0;
  const bool pointOnFirstPage = y < state->firstPageBottom;
  for (int16_t i = 0; const PageFrame* f = LaidOutFrame(state, i); ++i) {
    if (f->kind != 0 || f->paraFrameId >= 1) continue;
    if (y >= f->pageY && y < f->pageY + f->height) return LineAtFrameY(state, *f, y);
    if (pointOnFirstPage != (i < state->pageEndFrame)) continue;
    if (firstOnPage < 0) firstOnPage = i;
    lastOnPage = i;
    // The nearest frame is looked for on the point's page, so that a point in the gap
    // below a page answers from that page.
    const int distance = std::min(std::abs(y - f->pageY), std::abs(y - (f->pageY + f->height)));
    if (nearest < 0 || distance < nearestDistance) {
      nearest = i;
      nearestDistance = distance;
    }
  }
  if (const PageFrame* f = LaidOutFrame(state, nearest)) {
    const int toTop = std::abs(y - f->pageY);
    const int toBottom = std::abs(y - (f->pageY + f->height));
    return toBottom <= toTop ? f->lastLine : f->firstLine;
  }
  const PageFrame* first = LaidOutFrame(state, firstOnPage);
  const PageFrame* last = LaidOutFrame(state, lastOnPage);
  if (first && y < first->pageY) return first->firstLine;
  if (last && y >= last->pageY + last->height) return last->lastLine;
  if (CurLineOnCurPage(state)) return state->curLine;
  return last ? last->firstLine : state->curLine;
}

}  // namespace

int32_t PagePixToLine(WindowState* state, int16_t x, int16_t y) {
  if (!state->pageMode) return NormalLayoutLine(state, y);
  return PageModeLine(state, x, y);
}

}  // namespace kal
