// The room paragraph frames take across a line in print view: the span of the line's column
// that the frames of its page block, and how far a line is pushed down when a frame leaves no
// useful room beside it. Also the current page from a y of the page view.
#include <algorithm>
#include <vector>

#include "core/layout/geometry.h"
#include "core/library/narrowing.h"
#include "core/text/line_store.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

namespace {

constexpr uint16_t kFrameOverlapsLine = 0x1000;  // transient: the frame meets the line measured

// Frames placed relative to their paragraph whose y is still unset (negative) take the height
// of the first line after their own lines, plus one printer pixel.
void PlaceUnsetFrames(WindowState* state, int ppy) {
  WindowState& s = *state;
  Table<ParaFrame>& frames = s.paraFrames;
  bool any = false;
  for (int16_t i = 1; i < frames.count && i <= frames.capacity && !any; ++i) {
    const ParaFrame& f = frames.items[i];
    any = f.y < 0 && !(f.frameFlags & (PFR_Y_FROM_PAGE | PFR_Y_FROM_MARGIN));
  }
  if (!any) return;
  // The last line of each frame, in one pass over the lines.
  std::vector<int32_t> lastLine(static_cast<size_t>(frames.count), -1);
  for (int32_t l = 0; l < s.lineCount; ++l) {
    const LineRecord* rec = Line(state, l);
    if (rec && rec->paraFrameId > 0 && rec->paraFrameId < frames.count)
      lastLine[static_cast<size_t>(rec->paraFrameId)] = l;
  }
  for (int16_t i = 1; i < frames.count && i <= frames.capacity; ++i) {
    ParaFrame& f = frames.items[i];
    if (f.y >= 0 || (f.frameFlags & (PFR_Y_FROM_PAGE | PFR_Y_FROM_MARGIN))) continue;
    const int32_t last = lastLine[static_cast<size_t>(i)];
    if (last < 0) continue;
    for (int32_t l = last + 1; l < s.lineCount; ++l) {
      const LineRecord* rec = Line(state, l);
      if (!rec || rec->paraFrameId > 0) continue;
      f.y = Saturate16(MulDiv(rec->lineHeight + 1, 1440, ppy));
      break;
    }
  }
}

}  // namespace

int16_t FrameWrapRoom(WindowState* state, int32_t line, const RECT* area, int16_t* left,
                      int16_t* width, int16_t* pushDown) {
  if (left) *left = 0;
  if (width) *width = 0;
  if (pushDown) *pushDown = 0;
  WindowState& s = *state;
  if (!s.printView) return 1;
  const int ppx = s.printerPxPerInchX > 0 ? s.printerPxPerInchX : ZoomedPxPerInchX(state);
  const int ppy = PrinterPxPerInchY(state);
  const int spx = ZoomedPxPerInchX(state), spy = ZoomedPxPerInchY(state);
  const bool real = line >= 0;
  LineRecord* rec = nullptr;
  bool previousPushed = false;
  int32_t top = 0, bottom = 0;
  int16_t page = 0;
  if (real) {
    rec = Line(state, line);
    if (!rec || rec->paraFrameId > 0 || rec->cellId > 0) return 1;
    previousPushed = (LineInfoFlags(state, line - 1) & LI_FIXED_HEIGHT) != 0;
    if (LineInfoFlags(rec) & (LI_PAGE_HEADER | LI_PAGE_FOOTER)) return 1;
    if (rec->lineY == 0 || rec->lineHeight == 0) return 1;
    page = PageOfLine(state, line);
    top = rec->lineY;
    bottom = rec->lineY + rec->lineHeight;
  } else {
    if (!area) return 1;
    page = s.curPage;
    top = MulDiv(area->top, ppy, spy);
    bottom = MulDiv(area->bottom, ppy, spy);
  }

  bool blocked = false;
  int32_t blockedLeft = 0, blockedRight = 0, lowest = 0;
  Table<ParaFrame>& frames = s.paraFrames;
  for (int16_t i = 1; frames.items && i < frames.count && i <= frames.capacity; ++i) {
    ParaFrame& f = frames.items[i];
    f.frameFlags = static_cast<uint16_t>(f.frameFlags & ~kFrameOverlapsLine);
    if ((f.frameFlags & PFR_DRAWING_OBJECT) || f.page != page) continue;
    const int32_t fTop = MulDiv(f.yOnPage, ppy, 1440);
    const int32_t fBottom = MulDiv(f.yOnPage + f.heightOnPage, ppy, 1440);
    if (fBottom <= top || fTop >= bottom) continue;
    const int32_t l = MulDiv(f.x - f.distanceFromText, ppx, 1440);
    const int32_t r = MulDiv(f.x + f.width + f.distanceFromText, ppx, 1440);
    blockedLeft = blocked ? std::min(blockedLeft, l) : l;
    blockedRight = blocked ? std::max(blockedRight, r) : r;
    lowest = blocked ? std::max(lowest, fBottom) : fBottom;
    blocked = true;
    f.frameFlags |= kFrameOverlapsLine;
  }
  if (!blocked) return 1;

  int32_t columnLeft = 0, columnWidth = 0, minimum = 0;
  if (real) {
    columnLeft = rec->lineX;
    int16_t section = GetLineSection(state, line);
    if (!SectionIndexOk(state, section)) section = 0;
    if (SectionIndexOk(state, section)) {
      const SectionRecord& sec = s.sections.items[section];
      const float pageWidth = s.sectionPages.items[section].pageWidth > 0
                                  ? s.sectionPages.items[section].pageWidth
                                  : 8.5f;
      const int32_t text = InchesToPrinterX(state, pageWidth) -
                           InchesToPrinterX(state, sec.leftMargin) -
                           InchesToPrinterX(state, sec.rightMargin);
      columnWidth = text / std::max<int16_t>(sec.columns, 1);
    }
    minimum = ppx;  // one inch
  } else {
    columnLeft = MulDiv(area->left, ppx, spx);
    columnWidth = MulDiv(area->right - area->left, ppx, spx);
  }
  if (s.pageBorderShown) {
    const int16_t margin = PageLeftMarginPix(state, page);
    blockedLeft += margin;
    blockedRight += margin;
  }
  int32_t roomLeft = std::max<int32_t>(blockedLeft - columnLeft, 0);
  int32_t roomRight = std::min(std::max(blockedRight - columnLeft, roomLeft), columnWidth);
  if (roomLeft < minimum) roomLeft = 0;
  if (roomRight + minimum > columnWidth) roomRight = columnWidth;
  if (left) *left = Saturate16(roomLeft);
  if (width) *width = Saturate16(roomRight - roomLeft);

  int32_t push = 0;
  if (roomLeft == 0 && roomRight == columnWidth && pushDown) {
    push = MulDiv(50, ppy, 1440) + lowest - top;
    if (real && push != rec->lineHeight) {
      // The line takes the push-down as its height; the lines after it in its frame follow.
      rec->lineHeight = Saturate16(push);
      const int32_t end = AbsPageStart(state, page + 1);
      LineRecord* prev = rec;
      for (int32_t j = line + 1; j < end; ++j) {
        LineRecord* next = Line(state, j);
        if (!next || next->lineX != rec->lineX || next->paraFrameId != rec->paraFrameId ||
            next->lineY < rec->lineY || (next->lineFlags & LF_FRAME_FIRST))
          break;
        next->lineY = Saturate16(prev->lineY + prev->lineHeight);
        prev = next;
      }
    }
    *pushDown = Saturate16(push);
  }
  if (previousPushed && push > 0) {
    // The line before was already pushed below a frame: no second push.
    if (width) *width = 0;
    if (pushDown) *pushDown = 0;
    push = 0;
  }
  if (push > 0) PlaceUnsetFrames(state, ppy);
  return 1;
}

int16_t SetCurrentPageFromY(WindowState* state, int16_t y) {
  WindowState& s = *state;
  if (!s.pageMode) return 1;
  int32_t page = s.firstShownPage + (y > s.firstPageBottom ? 1 : 0);
  page = std::min<int32_t>(page, s.pageCount - 1);
  s.curPage = static_cast<int16_t>(std::max<int32_t>(page, 0));
  return 1;
}

}  // namespace kal
