// Lines on the screen: the y of a line, its text start and painted height from the
// screen-line tables, and the page frame that holds a line.
#include <cstdint>

#include "core/layout/geometry.h"
#include "core/text/line_store.h"

namespace kal {

namespace {

uint16_t ParaFlags(WindowState* state, int32_t line) {
  const ParaFormat* format = LineParaFormat(state, line);
  return format ? format->flags : 0;
}

// The entry of a screen-line table for a line the frame shows; 0 for a line it does not
// show or an index outside the tables.
int16_t ScreenEntry(const int16_t (&table)[kScreenLines], const PageFrame* frame, int32_t line) {
  if (!frame || frame->firstLineShown < 0) return 0;
  if (line < frame->firstLineShown || line > frame->lastLineShown) return 0;
  const int64_t index = static_cast<int64_t>(frame->firstScreenLine) +
                        (static_cast<int64_t>(line) - frame->firstLineShown);
  if (index < 0 || index >= kScreenLines) return 0;
  return table[index];
}

// The frame whose screen-line entries a line's are: the holding page frame in page mode,
// else the one frame of the normal layout.
const PageFrame* EntryFrame(WindowState* state, int32_t line) {
  return LaidOutFrame(state, state->pageMode ? FrameOfLine(state, line) : 0);
}

// A header or footer marker line stands for the text it opens or closes: the next line when
// that is of the marker's kind, else the line before.
int32_t MarkedTextLine(WindowState* state, int32_t line) {
  const struct {
    uint16_t marker;
    uint16_t kind;
  } kinds[] = {{LI_PAGE_HEADER, PF_PAGE_HEADER}, {LI_PAGE_FOOTER, PF_PAGE_FOOTER}};
  for (const auto& k : kinds) {
    if (!(LineInfoFlags(state, line) & k.marker)) continue;
    if (line + 1 < state->lineCount && (ParaFlags(state, line + 1) & k.kind))
      ++line;
    else if (line > 0)
      --line;
  }
  return line;
}

}  // namespace

int16_t LineToPix(WindowState* state, int32_t line) {
  if (line != -1) return ScreenLineY(state, line);
  const RECT text = state->textRect;
  int y = text.bottom - text.top + state->scrollY;
  if (state->borderMargin) {
    const int16_t dpi = state->screenPxPerInchY > 0 ? state->screenPxPerInchY : 96;
    y += MulDiv(75, dpi, 1440);
  }
  return static_cast<int16_t>(y);
}

int16_t ScreenLineY(WindowState* state, int32_t line) {
  if (!state->pageMode) {
    const PageFrame* frame = LaidOutFrame(state, 0);
    if (!frame || frame->firstLineShown < 0) return 0;
    // A line off the screen takes the nearest shown line's y.
    if (line < frame->firstLineShown || frame->lastLineShown < frame->firstLineShown)
      line = frame->firstLineShown;
    else if (line > frame->lastLineShown)
      line = frame->lastLineShown;
    return ScreenEntry(state->screenLineY, frame, line);
  }
  line = MarkedTextLine(state, line);
  const PageFrame* frame = LaidOutFrame(state, FrameOfLine(state, line));
  if (!frame) return 0;
  int y = frame->pageY + frame->topOffset;
  for (int32_t l = frame->firstLine < 0 ? 0 : frame->firstLine; l < line; ++l)
    y += LineHeightPix(state, l);
  return static_cast<int16_t>(y);
}

int16_t LineTextStartX(WindowState* state, int32_t line) {
  return ScreenEntry(state->screenLineX, EntryFrame(state, line), line);
}

int16_t ScreenLineTextHeight(WindowState* state, int32_t line) {
  return ScreenEntry(state->screenLineHeight, EntryFrame(state, line), line);
}

int16_t FrameOfLine(WindowState* state, int32_t line) {
  if (!state->pageMode) return 0;
  // A header or footer line is held by a frame on every page: the one on the first page
  // shown when the current page is that page, else the last one.
  const bool everyPage = (ParaFlags(state, line) & (PF_PAGE_HEADER | PF_PAGE_FOOTER)) != 0;
  const bool onFirstShown = state->curPage == state->firstShownPage;
  int16_t last = -1;
  for (int16_t i = 0; LaidOutFrame(state, i); ++i) {
    const PageFrame* frame = LaidOutFrame(state, i);
    if (frame->kind != 0 || line < frame->firstLine || line > frame->lastLine) continue;
    if (!everyPage) return i;
    if (onFirstShown && frame->pageY < state->firstPageBottom) return i;
    last = i;
  }
  return last;
}

}  // namespace kal
